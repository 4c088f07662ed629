// What happens to the player's character: hits, knock-backs, healing and death.

#include "game/battle/MyCharManager.h"

#include "game/battle/Battlefield.h"
#include "game/battle/DamageTextManager.h"
#include "game/battle/FollowChar.h"
#include "game/battle/MonsterCharManager.h"
#include "game/battle/MyStat.h"
#include "game/net/UserData.h"
#include "game/shell/Game.h"
#include "game/shell/SFXManager.h"
#include "game/stage/StageManager.h"

#include <algorithm>

// The order of the checks decides what a hit does: first the returned share, then guard and dodge,
// then the shield, and health last. Each defence that takes the hit returns, so the effects,
// counters and damage text below belong to hits that reach health.
void MyCharManager::AddDamage(double damage, bool isSkillAttack, const MonsterCharManager* attacker, int enemyType)
{
    if (!Battlefield::InPlay())
        return;

    // This comes before the guard, so a guarded hit is returned too. With a share of 0.5, a hit of
    // 400 sends back 200. The attacker may be null, and then nothing is returned.
    if (m_DamageReturnTime > 0 && attacker)
        const_cast<MonsterCharManager*>(attacker)->AddDamage(damage * m_DamageReturnValue);
    // The test for a chance above 0 is needed because a roll of 0 would otherwise satisfy the
    // comparison and dodge for a character without any dodge.
    if (m_ShieldBuffTime > 0 || (m_Stat->m_DodgePercent > 0 && m_Stat->m_DodgePercent >= float(Random.Range(0, 100))))
    {
        m_DamageTextManager->AddDamageText("Guard");
        Main::m_SFXManager->Play3DSound(GetNode().position, "Debuff 18");
        return;
    }
    if (m_CurShieldHP > 0)
    {
        // The shield takes the whole of the hit that breaks it: with 50 left, a hit of 300 empties
        // it and the other 250 do not reach health.
        m_CurShieldHP -= damage;
        if (m_CurShieldHP <= 0)
            m_CurShieldHP = 0;
        if (m_HPShieldBar)
        {
            m_HPShieldBar->SetRatio(m_CurShieldHP, m_MaxShieldHP);
            m_HPShieldBar->SetActive(m_CurShieldHP > 0);
        }
        return;
    }

    Main::m_SFXManager->Play3DSound(GetNode().position, "takingdamage333");
    m_Stat->AddHP(-damage);
    if (isSkillAttack)
        m_SkillHitEffect->Restart();
    else
    {
        // The two effects do not exclude each other. A boss that strikes at close range shows
        // both, a ranged boss only its own.
        if (attacker && attacker->m_isBoss == MonsterCharManager::StageBoss)
            m_HitEffectBoss->Restart();
        if (enemyType != MonsterCharManager::Ranged)
            m_HitEffect->Restart();
    }

    UserData& user = *Main::m_UserData;
    // m_MinDamage climbs to the largest hit so far and m_GetDamCnt2 counts the climbs. From 0,
    // hits of 10, 30, 20 and 40 make three climbs, while m_GetDamCnt counts all four.
    if (damage > user.m_MinDamage)
    {
        user.m_MinDamage = damage;
        user.m_GetDamCnt2 = SaturatingAdd(user.m_GetDamCnt2, 1);
    }
    user.m_GetDamCnt = SaturatingAdd(user.m_GetDamCnt, 1);
    m_DamageTextManager->AddDamageText(damage, false);

    // The exact comparison works because MyStat::AddHP clamps at 0, so a deadly hit leaves exactly
    // 0.
    if (m_Stat->m_CurHP != 0)
        return;
    StageManager& stage = *Main::m_StageManager;
    const bool alliesFightOn = stage.m_StageType == StageType::Dungeon7 || stage.m_StageType == StageType::Dungeon8;
    // In these two dungeons the stage goes on while a companion from m_FollowChar still lives.
    if (!alliesFightOn || isAllDie_FollowChar())
        stage.PlayerDied();
    // The clip must start before the flag is set, since SetAnimation refuses everything once
    // m_isDie is true.
    SetAnimation("die");
    m_isDie = true;
}

bool MyCharManager::isAllDie_FollowChar() const
{
    // With no companions in the list, none_of is true and the player's own health decides.
    return m_Stat->m_CurHP <= 0 &&
           std::none_of(m_FollowChar.begin(), m_FollowChar.end(), [](const auto& ally) { return ally->IsLive(); });
}

void MyCharManager::HitBack(Vec3 sourcePos, float hitForce)
{
    constexpr float FallenForce = 200;
    const Vec3 here = GetNode().position;
    // The vector points towards the source and is subtracted below, so the character flies away
    // from it: a source to the right with a force of 50 moves it 50 to the left. Without health
    // left, the fixed force replaces the given one.
    const Vec2 push = (sourcePos.XY() - here.XY()).Normalized() * (m_Stat->m_CurHP > 0 ? hitForce : FallenForce);
    Tween::Move(GetNode(), here - push, 0.25f).Ease(Ease::OutCirc);
}

void MyCharManager::AddHP(double amount)
{
    if (!Battlefield::InPlay())
        return;
    m_Stat->AddHP(amount);
    // The text shows the amount asked for, while MyStat::AddHP stops at the maximum.
    m_DamageTextManager->AddHPText("+" + CommonFuctions::GetMoneyString(amount));
}

void MyCharManager::ShowHealEffect()
{
    m_HealEffect->Restart();
}

void MyCharManager::ShowSkillTalkBox(const SkillTable& skill)
{
    m_SkillNameLabel->SetText(Format("{0}!", skill.m_Name.Get()));
    m_SkillNameRoot->SetActive(true);
    Tween::Call(*m_SkillNameRoot, 2, [this] { HideCharSkillTalk(); });
}

void MyCharManager::HideCharSkillTalk()
{
    m_SkillNameRoot->SetActive(false);
}
