// The player's character from frame to frame: regeneration, walking, and the normal hit.

#include "game/battle/MyCharManager.h"

#include "engine/animation/Figure.h"
#include "engine/physics/Physics.h"
#include "game/battle/Battlefield.h"
#include "game/battle/DamageTextManager.h"
#include "game/battle/DummyChar.h"
#include "game/battle/EnemyManager.h"
#include "game/battle/FollowChar.h"
#include "game/battle/MonsterCharManager.h"
#include "game/battle/MyStat.h"
#include "game/net/UserData.h"
#include "game/shell/Game.h"
#include "game/skills/procs/SkillSlot.h"
#include "game/stage/StageManager.h"
#include "game/stage/StageWindow.h"
#include "game/stage/hud/Bars.h"
#include "game/stage/hud/DamageRankingWindow.h"
#include "game/stage/hud/NormalCharDamageSlot.h"
#include "game/stage/hud/UIJoystick.h"

#include <algorithm>

COMPONENT(Follow, Component, OPTIONAL_FIELDS(target, offset));
COMPONENT(MyCharManager, Component,
          FIELDS(m_Stat, m_Follow, m_Collider2D, m_ModelingRoot, m_FireEffectRootObj, m_AbnormalRoot, m_HitEffect,
                 m_HitEffectBoss, m_SkillHitEffect, m_HealEffect, m_SkillNameRoot, m_SkillNameLabel, m_HPBar,
                 m_DamageTextManager, m_DPSCharDamageSlot, m_StatYongSa, m_SkillYongSa, m_SuperSkillYongSa,
                 m_KImAutoMove),
          OPTIONAL_FIELDS(m_FollowChar, m_DamageRankingSlot, m_HPShieldBar, m_TornadoPrefab));

namespace
{
// Divisor for both the attack speed and the move speed: a stat of 6500 counts as 1, one of 13000
// as 2.
constexpr float SpeedUnit = 6500;
// At a move speed of 6500 without haste or boost, the stick moves the character 8 units a frame
// and the automatic walk 32.
constexpr float JoystickStep = 8, AutoWalkFactor = 4;
constexpr float WalkMinY = -500, WalkMaxY = 325;
// A target that was reached may drift this much further before the character walks again.
constexpr float RangeSlack = 40;
// Time from the start of the attack clip to the blow.
constexpr float HitDelay = 0.31f;
constexpr float SplashRadius = 300, GodModeSplashRadius = 600;

// The character also acts between two waves, and while the boss is announced.
bool MayAct()
{
    const STAGESTATE state = Main::m_StageManager->m_StageState;
    return state == STAGESTATE::PLAYING || state == STAGESTATE::KillAllMonster || state == STAGESTATE::SPAWN_NBOSS;
}
}

void Follow::OnLateUpdate()
{
    if (target)
        GetNode().SetWorldPosition(target->WorldPosition() + offset);
}

void MyCharManager::OnAwake()
{
    m_Collider2D->onContact = [this](CircleBody& other, bool) {
        // Touching a node named "Collider" undoes the last step. m_LastInPos is written by WalkTo
        // alone, so it holds the position before that step.
        if (other.GetNode().name == "Collider" && Battlefield::InPlay())
            GetNode().position = m_LastInPos;
    };
}

void MyCharManager::OnUpdate()
{
    if (Battlefield::InPlay())
        UpdateAddSecBuff();
    if (MayAct())
    {
        // The distance is measured before HeronUpate walks, so it covers everything that moved the
        // character since the last measurement, knock-backs included.
        KImAutoMoveAutoMoveAni();
        HeronUpate();
    }
    UpdateBuffs();
    UpdateCostumeUseTime();
}

void MyCharManager::UpdateAddSecBuff()
{
    fAddSecBuffLeftTime -= Time::Delta();
    if (fAddSecBuffLeftTime >= 0)
        return;
    // The timer is set to 1, not raised by 1, so the time overrun is dropped. It starts at 0, so
    // the first tick comes at once.
    fAddSecBuffLeftTime = 1;
    // The comparison also keeps the healing text from popping up every second at full health.
    if (m_Stat->m_CurHP != m_Stat->m_MaxHP)
        AddHP(m_Stat->m_HPRecSec * Boost::Regen.Factor());
    // Only whole points are added: a rate of 2.7 gives 2 a second, and one below 1 gives none.
    if (m_Stat->m_CurMP != m_Stat->m_MaxMP)
        m_Stat->AddMP(std::trunc(m_Stat->m_MPRecSec));
}

void MyCharManager::KImAutoMoveAutoMoveAni()
{
    // ElacBallAttack reads m_fMoveValue too. Both values are refreshed before the return for a
    // cast, so no old distance is left over when the cast ends.
    const float moved = m_fMoveValue = (GetNode().position - vOldPos).Length();
    vOldPos = GetNode().position;
    if (m_SkillCastingNoMove)
        return;
    // Only "run" and "idle" are exchanged here, so attack clips play on. A distance above 0 and up
    // to 1 changes nothing, which keeps tiny moves from flickering between the two.
    if (moved == 0 && m_LastAniName == "run")
        SetAnimation("idle");
    else if (moved > 1 && m_LastAniName == "idle")
        SetAnimation("run");
}

void MyCharManager::HeronUpate()
{
    // The interval shrinks by 1 a second at an attack speed of 6500 and by 2 at 13000, so a higher
    // stat gives more hits.
    m_Stat->m_LeftAttackInterval -= m_Stat->m_AttackSpeed / SpeedUnit * Time::Delta();
    const float haste = m_MoveBuffTime > 0 ? m_MoveBuffValue : 0;
    // Haste is added to the speed as a share of SpeedUnit: at a speed of 6500, a buff of 0.5 gives
    // (1 + 0.5) * 8 = 12.
    const float step = (m_Stat->m_CurMoveSpeed / SpeedUnit + haste) * JoystickStep;
    const float boost = Boost::Speed.Factor();
    if (!m_isDie)
    {
        // This call must come first: it refreshes m_isActiveJoystick, which the next line uses to
        // choose the step.
        JoyStickMove(step * boost);
        m_MoveSpeed = (m_isActiveJoystick ? step : step * AutoWalkFactor) * boost;
        SearchNearTarget();
        if (m_CurTarget)
            FightTarget();
    }
    // WalkTo clamps its own steps. This also catches moves that bypass it, such as the tween of
    // HitBack, and it runs for a dead character as well.
    GetNode().position.y = std::clamp(GetNode().position.y, WalkMinY, WalkMaxY);
}

void MyCharManager::JoyStickMove(float step)
{
    const Vec2 stick = Main::m_StageWindow->m_Joystick->position;
    const bool wasHeld = std::exchange(m_isActiveJoystick, stick != Vec2{});
    if (!m_isActiveJoystick)
    {
        // On release the nearest monster is chosen afresh, even if the old target lives, because
        // the player may have walked far from it.
        if (wasHeld)
            NewSearchNearTarget();
        return;
    }
    // The stick's state is already stored at this point, so a held stick still counts as held
    // during a cast.
    if (m_SkillCastingNoMove)
        return;

    // In mid-attack the character keeps facing its target, so it can back away while it strikes. A
    // purely vertical stick leaves the direction alone.
    if (m_AttackAni && m_CurTarget)
        Face(m_CurTarget->GetNode().position.x > GetNode().position.x);
    else if (stick.x != 0)
        Face(stick.x > 0);
    WalkTo(GetNode().position + stick * step * Time::Scale());
}

void MyCharManager::FightTarget()
{
    const Vec2 toTarget = m_CurTarget->GetNode().position.XY() - GetNode().position.XY();
    if (!m_isActiveJoystick)
        Face(toTarget.x > 0);

    // The base range works as a hysteresis. With an m_AttackRange of 300 the character stops at
    // 300, the base then grows to 340, and only a target beyond 340 makes it walk again and sets
    // the base back to 300. The other ranges are added on top.
    float range =
        m_fDefaultAttackRange + m_Stat->m_AttackRange_Skin + m_Stat->m_AttackRange_Pet + m_Stat->m_AttackRange_Gun;
    // The buff scales the base alone, not the ranges of skin, pet and gun: a value of 0.5 on a
    // base of 300 adds 150.
    if (m_NormalAttackRangeBuffTime > 0)
        range += m_fDefaultAttackRange * m_NormalAttackRangeBuffValue;
    if (toTarget.Length() > range)
    {
        m_fDefaultAttackRange = m_Stat->m_AttackRange;
        // A cast closes in on its target even without the automatic walk, unless it holds the character still.
        if (!m_isActiveJoystick && (m_KImAutoMove || m_isAttacking) && !m_SkillCastingNoMove)
        {
            const Vec2 step = toTarget.Normalized() * m_MoveSpeed * Time::Scale();
            Main::m_UserData->m_MoveDistance += step.Length();
            WalkTo(GetNode().position + step);
        }
        // The exchange stands last so that m_RunOnce is used up only when the other conditions
        // hold. It is set again on reaching the target, which gives one start of "run" per chase,
        // and not within 0.15 s of a blow.
        if (!m_isAttacking && !m_SkillCastingNoMove && Time::Now() - m_AttackEndTime > 0.15 &&
            std::exchange(m_RunOnce, false))
            SetAnimation("run");
        return;
    }

    m_fDefaultAttackRange = m_Stat->m_AttackRange + RangeSlack;
    m_RunOnce = true;
    if (m_Stat->m_LeftAttackInterval < 0 && !m_isAttacking)
    {
        m_Stat->m_LeftAttackInterval = m_Stat->m_CurAttackInterval;
        SetAttackAni();
        if (m_ElacBallBuffTime > 0)
            ElacBall();
        // The character can die or lose its target during the delay, so InstantAttack and
        // DelayAttack check for both again.
        Tween::Call(GetNode(), HitDelay, [this] { InstantAttack(); });
    }
}

void MyCharManager::Face(bool right)
{
    if (m_SkillCastingNoDirChange)
        return;
    // Model and effects turn together. There is no model before the first SpawnMyChar.
    if (m_ModelingObj)
        m_ModelingObj->mirror = !right;
    m_FireEffectRootObj->mirror = !right;
}

void MyCharManager::WalkTo(Vec3 position)
{
    position.y = std::clamp(position.y, WalkMinY, WalkMaxY);
    // The old position is kept for the contact handler in OnAwake. A walking step that bypassed
    // this method could not be undone there.
    m_LastInPos = std::exchange(GetNode().position, position);
}

void MyCharManager::SearchNearTarget()
{
    if (m_CurTarget && !m_CurTarget->isDie())
        return;
    // Clearing first matters where NewSearchNearTarget finds nothing or returns early, as in PvP:
    // the dead target would otherwise stay.
    m_CurTarget = nullptr;
    NewSearchNearTarget();
}

void MyCharManager::NewSearchNearTarget()
{
    const StageType type = Main::m_StageManager->m_StageType;
    if (type == StageType::PvP || type == StageType::TotalPvP || type == StageType::RandomPvP)
        return;
    // If no monster is found, the current target and its health bar stay as they are.
    if (MonsterCharManager* nearest = Main::m_EnemyManager->SearchNearTarget(GetNode(), 1000000))
    {
        m_CurTarget = nearest;
        Main::m_MonsterHPBar->Init(nearest);
    }
}

void MyCharManager::SetAnimation(std::string_view name, float normalizedTime)
{
    // A refused clip leaves m_LastAniName alone too. "run" is refused while Follow has a target,
    // since Follow then sets the position.
    if (m_isDie || (name == "run" && m_Follow->target))
        return;
    m_LastAniName = name;
    // A run cuts off the attack clip, whose AttackEndEvent may then never arrive to clear this
    // flag.
    if (name == "run")
        m_AttackAni = false;
    if (m_Animator)
        m_Animator->Play(name, normalizedTime);
}

void MyCharManager::SetAttackAni()
{
    constexpr const char* Clips[] = {"attack1", "attack2", "attack3"};
    iLastAttackIndex = Battlefield::NextAttackIndex(iLastAttackIndex);
    m_AttackAni = true;
    // NextAttackIndex must give 0 to 2, as the array has three clips.
    SetAnimation(Clips[iLastAttackIndex]);
}

void MyCharManager::InstantAttack()
{
    if (m_isDie)
        return;
    DelayAttack();
    for (const Ref<SkillSlot>& slot : m_SkillSlot_Weapon)
        slot->SkillAttack();
}

void MyCharManager::DelayAttack()
{
    MonsterCharManager* target = m_CurTarget.Get();
    if (!target)
        return;

    double damage = m_Stat->GetRealAttackStr();
    if (m_NormalAttackBuffTime > 0)
        damage *= 1 + double(m_NormalAttackBuffValue);
    const bool critical = m_Stat->isCritical();
    // The critical share comes from the attack without the buff. With an attack of 1000, a buff of
    // 0.5 and an m_CriDam of 150, the hit is 1500 + 1500 = 3000, not 3750.
    if (critical)
        damage += m_Stat->GetRealAttackStr() * m_Stat->m_CriDam / 100;

    // A kill may spawn the next group and grow the pool. The slots that it adds were not there for this blow.
    const auto& pool = Main::m_EnemyManager->m_EnemyCharList;
    const size_t count = pool.size();
    target->AddDamage(damage, critical);
    if (IsPartyBattle(Main::m_StageManager->m_StageType))
        m_DamageRankingSlot->AddDamage(damage);
    // Both meters get the main blow alone, without the splash or the second blow of HitIn.
    m_DPSCharDamageSlot->AddDamage(damage, 0);

    const float radius = Main::m_UserData->m_GodmodeActive ? GodModeSplashRadius : SplashRadius;
    // The loop goes by index because a kill inside it can grow the vector, which would invalidate
    // iterators.
    for (size_t i = 0; i < count; ++i)
    {
        MonsterCharManager& other = *pool[i];
        // The radius is measured from the character, not from the target. Others in reach take the
        // full damage, including a critical share.
        if (&other != target && !other.isDie() && Distance(other.GetNode().position, GetNode().position) <= radius)
            other.AddDamage(damage);
    }
    HitIn(*target, damage);
    // This search replaces even a living target, as 0.3 s later another monster may be the
    // nearest.
    if (m_EnemyHItBackTime > 0)
        Tween::Call(GetNode(), 0.3f, [this] { NewSearchNearTarget(); });
    // FightTarget waits 0.15 s from this moment before it may start "run".
    m_AttackEndTime = Time::Now();
}

void MyCharManager::UpdateCostumeUseTime()
{
    m_fUpdateCostumeUseTime += Time::Delta();
    if (m_fUpdateCostumeUseTime <= 1)
        return;
    // Subtracting 1 keeps the fraction, so the count does not drift: 1.02 s leaves 0.02 for the
    // next round.
    m_fUpdateCostumeUseTime -= 1;
    // A cell holding 0 means that nothing is worn in that place.
    for (int cell : {Sel::WornDress, Sel::WornLeftWeapon, Sel::WornRightWeapon})
        if (const int costume = SelValue(cell))
        {
            int& wornSeconds = SelValue(Tables().m_COS[costume].m_BuySelIndex);
            // Only a count that has already begun goes on: 1 becomes 2, but 0 stays 0.
            if (wornSeconds >= 1)
                wornSeconds = SaturatingAdd(wornSeconds, 1);
        }
}
