// The player's timed buffs: their countdowns and what the normal hit takes from them.

#include "game/battle/MyCharManager.h"

#include "engine/animation/Figure.h"
#include "engine/widgets/Gauge.h"
#include "game/battle/MonsterCharManager.h"
#include "game/battle/MyStat.h"
#include "game/shell/Game.h"
#include "game/shell/SFXManager.h"
#include "game/skills/objects/SkillChaser.h"
#include "game/skills/objects/SkillWorld.h"
#include "game/stage/StageManager.h"

#include <algorithm>

namespace
{
// The three forms of the skin change: flame, frost and storm. Any other index is the player's own look.
Color SkinTint(int skinIndex)
{
    constexpr Color Forms[] = {{1, 0.62f, 0.5f, 1}, {0.62f, 0.85f, 1, 1}, {1, 0.95f, 0.55f, 1}};
    return skinIndex >= 0 && skinIndex <= 2 ? Forms[skinIndex] : Color{};
}

// Zero means that a buff is not running. The floor at zero keeps the last frame from leaving a
// remainder: 0.01 s left and a frame of 0.016 s end at 0, not at -0.006.
void Lower(float& time)
{
    if (time != 0)
        time = std::max(time - Time::Delta(), 0.f);
}
}

void MyCharManager::UpdateBuffs()
{
    // The turret places come round again in every state.
    m_TurretCountResetTime -= Time::Delta();
    if (m_TurretCountResetTime < 0)
        m_TurretCount = 0;
    if (Main::m_StageManager->m_StageState != STAGESTATE::PLAYING)
        return;
    // The countdowns stand still outside PLAYING, because of the return above, so a buff loses no
    // time between waves or during an announcement.
    for (float* time : {&m_NormalAttackBuffTime, &m_NormalAttackSpeedBuffTime, &m_NormalAttackRangeBuffTime,
                        &m_ElacBallBuffTime, &m_ShieldBuffTime, &m_MoveBuffTime, &m_FieldAttackBuffTime,
                        &m_DamageReturnTime, &m_NormalAttackHitInBuffTime})
        Lower(*time);
    // This countdown does not use Lower because its end has work to do: the character must be
    // rebuilt in its own look.
    if (m_SkinChangeTime != 0)
    {
        m_SkinChangeTime -= Time::Delta();
        if (m_SkinChangeTime < 0)
        {
            m_SkinChangeTime = 0;
            // The index is cleared before SkinTint reads it, so the lookup gets -1 and gives the
            // default colour. The tint comes after SpawnMyChar because that call can put a new
            // figure into m_Animator.
            m_SkinChaneIndex = -1;
            SpawnMyChar();
            if (m_Animator)
                m_Animator->tint = SkinTint(m_SkinChaneIndex);
        }
    }
    if (m_MakeTornadoBuffTime != 0)
    {
        m_MakeTornadoBuffTime -= Time::Delta();
        if (m_MakeTornadoBuffTime < 0)
            m_MakeTornadoBuffTime = m_MakeTornadoBuffValue = 0;
    }
    Lower(m_EnemyHItBackTime);
}

void MyCharManager::ChangeSkinBuff(float time, int skinIndex)
{
    // Time and index are stored before the range check. An index outside 0 to 2 changes nothing on
    // screen now, but its countdown still runs and ends in a rebuild.
    m_SkinChangeTime = time;
    m_SkinChaneIndex = skinIndex;
    if (skinIndex < 0 || skinIndex > 2)
        return;
    SpawnMyChar();
    if (m_Animator)
        m_Animator->tint = SkinTint(skinIndex);
}

void MyCharManager::HPShieldBuff(double hp)
{
    // A new shield replaces the old one and does not add to it: 500 granted over 200 left gives
    // 500, not 700. The maximum moves along, so the bar starts full.
    m_CurShieldHP = m_MaxShieldHP = hp;
    if (m_HPShieldBar)
    {
        m_HPShieldBar->SetValue(1);
        m_HPShieldBar->SetActive(true);
    }
}

void MyCharManager::ElacBall()
{
    // The strikes fall 0.08, 0.25, 0.42, 0.58 and 0.75 s after the call. Each looks up the target
    // when it fires, so a change of target in between redirects the rest.
    for (int sixtieths : {5, 15, 25, 35, 45})
        Tween::Call(GetNode(), float(sixtieths) / 60, [this] { ElacBallAttack(); });
}

void MyCharManager::MakeTornado()
{
    StageManager& stage = *Main::m_StageManager;
    const Vec3 at = GetNode().position;
    Node* copy = SkillWorld::Place(*stage.m_StageAbnormalRoot, m_TornadoPrefab, {at.x, at.y, 0});
    SkillChaser* tornado = copy ? copy->GetInChildren<SkillChaser>() : nullptr;
    if (!tornado)
        return;
    // The attack is read once, here: at 2000 the whirlwind gets 200, whatever happens to the stat
    // afterwards.
    tornado->SetData(0.1 * m_Stat->GetRealAttackStr(), 10, 12);
    stage.m_TornadoList.push_back(tornado);
}

void MyCharManager::ElacBallAttack()
{
    // The target may have gone since ElacBall set the timer, so it is checked again for each
    // strike.
    MonsterCharManager* target = m_CurTarget.Get();
    if (!target)
        return;
    Main::m_SFXManager->Play3DSound(target->GetNode().position, "SFX_WindHit_01");
    target->AddDamage(m_Stat->GetRealAttackStr(), false);
    // A character on the move gets another clip than one that stands. Both start part of the way
    // in, since the strike lands at this very moment.
    if (m_fMoveValue > 0.2f)
        SetAnimation("attack2", 0.45f);
    else
        SetAnimation("attack1", 0.55f);
    m_AttackAni = true;
}

// DelayAttack calls this after its own blow with the same damage, critical share included. While
// the buff runs, a hit of 300 therefore costs the target 300 twice.
void MyCharManager::HitIn(MonsterCharManager& target, double damage)
{
    if (m_NormalAttackHitInBuffTime <= 0)
        return;
    target.AddDamage(damage, false);
    Main::m_SFXManager->Play3DSound(target.GetNode().position, "Hover over button sound 49");
    target.HitInDistance(GetNode().position);
}
