/*
 * Runs an allied fighter built from another player's snapshot. SetData resets the slot, picks the
 * stats for the stage, builds the model and switches the ally on. OnUpdate then lets ApproachCore
 * find and chase a target and restores HP, while damage goes out only when the model's animation
 * events reach AttackEvent. Hits on the ally come in through AddDamage, which ends in Die at zero
 * HP. Disable drops the model and the snapshot, so the slot needs a new SetData before it can
 * fight again.
 */
#include "game/battle/FollowChar.h"

#include "engine/animation/Figure.h"
#include "engine/physics/Physics.h"
#include "game/battle/ApproachCore.h"
#include "game/battle/DamageTextManager.h"
#include "game/battle/EffectPack.h"
#include "game/battle/MyCharManager.h"
#include "game/net/CharModelBuilder.h"
#include "game/net/FriendData.h"
#include "game/net/UserData.h"
#include "game/shell/Game.h"
#include "game/shell/SFXManager.h"
#include "game/stage/StageKind.h"
#include "game/stage/StageManager.h"
#include "game/stage/hud/DamageRankingWindow.h"

COMPONENT(FollowChar, Component,
          FIELDS(m_ModelingRoot, m_NameLabel, m_HPBar, m_DamageTextManager, m_HitEffectPack, m_Collider2D,
                 m_pDamageRankingSlot));

namespace
{
// Its search is measured from itself: an ally goes its own way.
constexpr ApproachCore::Rules Rules{.attackRange = 400, .searchRange = 10000, .attackInterval = 2};
// The snapshot keeps the speeds as the stat model counts them.
constexpr float SpeedScale = 6500, MoveSpeedFactor = 32;

bool InTerritoryWar()
{
    return Main::m_StageManager->m_StageType == StageType::AzitBattle;
}
}

// Everything the last battle changed is put back here, because the slot is reused. The attack
// countdown is the exception and keeps its value.
void FollowChar::SetData(std::shared_ptr<const FriendData> snapshot)
{
    m_pFriendData = std::move(snapshot);
    const FriendData& friendData = *m_pFriendData;
    // The first call remembers where the scene placed the node. Later calls return the ally there,
    // since walking moves the node itself.
    if (std::exchange(m_FirstOpen, false))
        vStartPos = GetNode().position;
    GetNode().position = vStartPos;
    GetNode().scale = {1, 1, 1};

    m_NameLabel->SetLiteral(friendData.m_UserName);
    m_Collider2D->SetEnabled(true);
    m_fUpdateHPRec = 1;
    m_HPBar->SetActive(true);
    m_CurTarget = nullptr;
    m_RunOnce = m_IdleOnce = true;
    m_isDie = false;
    m_AttackEndTime = 0;
    m_AttackRange = Rules.attackRange;

    const bool war = InTerritoryWar();
    m_CurATK = war ? friendData.m_CurATK_PvP : friendData.m_CurATK;
    m_MaxHP = m_CurHP = war ? friendData.m_MaxHP_PvP : friendData.m_MaxHP;
    m_HPRecv = war ? friendData.m_HPRecSec_PvP : friendData.m_HPRecSec;
    // A snapshot speed of 6500 becomes 32 units a frame, and 1625 becomes 8.
    m_CurMoveSpeed = friendData.m_CurMoveSpeed / SpeedScale * MoveSpeedFactor;
    // A value of 13000 becomes 2, which takes two seconds off the attack countdown in each second.
    m_AttackSpeed = friendData.m_AttackSpeed / SpeedScale;
    m_HPBar->SetValue(1);

    BuildModel(friendData);
    m_Enable = true;
    SetActive(true);
    m_pDamageRankingSlot->SetData(this, friendData.m_UserName, friendData.m_iHeroWeapon012);
    m_pDamageRankingSlot->SetActive(true);
    // In the territory war an ally who fought in the clan's registered war starts from the damage it did there.
    if (war &&
        friendData.m_LastEnterAzitBattleUniqueIndex == Main::m_UserData->m_MyClanData.m_CurRegAzitBattleUniqueIndex)
        m_pDamageRankingSlot->m_TotalDamage = friendData.m_AzitBattleMaxAttackPoint;
}

void FollowChar::BuildModel(const FriendData& friendData)
{
    CharModelBuilder::Options options;
    options.mode = CharModelBuilder::Mode::Battle;
    options.swordEffects = false;
    options.relay = [this](std::string_view event) {
        if (event == "AttackEvent")
            AttackEvent();
        else if (event == "AttackEndEvent")
            AttackEndEvent();
    };
    // The old model goes first, so that the root holds one figure however often the slot is
    // filled.
    m_ModelingRoot->DestroyChildren();
    m_Animator = CharModelBuilder::Build(*m_ModelingRoot, Appearance::Of(friendData), options);
    m_ModelingObj = m_Animator ? &m_Animator->GetNode() : nullptr;
    // The new model stands idle, whatever the last one was doing.
    m_LastAniName.clear();
    // SetAnimation ignores a name that is already current. Had the name not been cleared, a new
    // figure following an idle one would never be told to play.
    SetAnimation("idle");
}

// With m_Enable down IsLive is false, so monsters no longer approach or strike this slot. The
// start position is kept for the next SetData.
void FollowChar::Disable()
{
    m_ModelingRoot->DestroyChildren();
    m_Animator = nullptr;
    m_ModelingObj = nullptr;
    m_CurTarget = nullptr;
    m_pFriendData.reset();
    m_Enable = false;
    m_HitEffectPack->StopEffects();
    m_pDamageRankingSlot->SetActive(false);
    SetActive(false);
}

void FollowChar::OnUpdate()
{
    if (!m_Enable)
        return;
    HeronUpate();
    if (m_isDie)
        return;
    // Recovery comes once a second in a single portion and stops at the maximum: 950 of 1000 HP
    // with 80 a second gives 1000. The dead have returned above, so nobody recovers from zero.
    m_fUpdateHPRec -= Time::Delta();
    if (m_fUpdateHPRec > 0)
        return;
    m_fUpdateHPRec = 1;
    m_CurHP = std::min(m_CurHP + m_HPRecv, m_MaxHP);
    m_HPBar->SetRatio(m_CurHP, m_MaxHP);
}

void FollowChar::HeronUpate()
{
    if (m_isDie || !Main::m_StageManager->IsPlaying())
        return;
    // Lowered before a target is looked for, so the wait for the next strike also passes while the
    // ally has nobody to fight.
    m_LeftAttackInterval -= Time::Delta() * m_AttackSpeed;
    if (ApproachCore::Target(*this, GetNode(), Rules))
        ApproachCore::Step(*this, Rules, m_CurMoveSpeed);
}

void FollowChar::AttackEvent()
{
    // The event comes some way into the swing, and by then the target or the snapshot may be gone.
    if (!m_CurTarget || !m_pFriendData)
        return;
    const bool war = InTerritoryWar();
    // In the territory war the strike still lands with zero damage: the monster wakes and shows
    // the hit, but loses no HP.
    const double base = war ? 0 : m_CurATK;
    MonsterCharManager& target = *m_CurTarget;
    if (m_pFriendData->m_CriPer >= float(Random.Range(0, 100)))
    {
        // m_CriDam is a percentage of the attack: 250 turns 1000 into 2500.
        target.AddDamage(base * (m_pFriendData->m_CriDam / 100), true);
        Main::m_SFXManager->Play3DSound(GetNode().position, "SwordHitCritical_4");
    }
    else
        target.AddDamage(base);

    m_pDamageRankingSlot->SkillAttack();
    if (!war)
        m_pDamageRankingSlot->AddDamage(base);
    m_AttackEndTime = Time::Now();
}

void FollowChar::AttackEndEvent()
{
    // Clearing the name makes the idle clip start even if idle is already the recorded one.
    m_LastAniName.clear();
    SetAnimation("idle");
}

void FollowChar::AddDamage(double damage, std::string_view, std::string_view, bool isCritical)
{
    if (!Main::m_StageManager->IsPlaying() || !IsLive())
        return;
    m_HitEffectPack->PlayEffect("hit-blue-2_1_Grade3");
    // Comparing first makes HP land on exactly 0, which the death test below relies on: 1000
    // damage against 300 HP leaves 0, not -700.
    m_CurHP = damage < m_CurHP ? m_CurHP - damage : 0;
    m_HPBar->SetRatio(m_CurHP, m_MaxHP);
    m_DamageTextManager->AddDamageText(damage, isCritical);
    if (m_CurHP != 0)
        return;

    Die();
    SetAnimation("die");
    StageManager& stage = *Main::m_StageManager;
    // The allies are counted only after Die has marked this one. Outside these two dungeons an
    // ally's fall leaves the stage state alone.
    const bool dungeon = stage.m_StageType == StageType::Dungeon7 || stage.m_StageType == StageType::Dungeon8;
    if (dungeon && Main::m_MyCharManager->isAllDie_FollowChar())
        stage.SetState(StageKind::Of(stage.m_StageType).death);
}

// Takes the ally out of the fight but leaves the node and model in place, so the death clip can
// play. The caller starts that clip.
void FollowChar::Die()
{
    if (m_isDie)
        return;
    m_Collider2D->SetEnabled(false);
    m_isDie = true;
    m_HPBar->SetActive(false);
}

// Asking for the current clip again does nothing, so callers may repeat it freely. To replay a
// clip, clear m_LastAniName first. The name is recorded even when there is no figure.
void FollowChar::SetAnimation(std::string_view name, float normalizedTime)
{
    if (name == m_LastAniName)
        return;
    m_LastAniName = name;
    if (m_Animator)
        m_Animator->Play(name, normalizedTime);
}
