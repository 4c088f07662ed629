/*
 * Carries one pooled monster from its spawn to its reward. Enable clears what the slot's last
 * monster left, and Spawn_Monster gives it a table row, a figure and its numbers. OnUpdate then
 * runs the timers and statuses, corrects the walk clip and lets HeronUpate wait, chase or start an
 * attack, whose damage is dealt later by the clip's event in DelayAttack. AddDamage takes the
 * hits, and at zero HP Die counts the kill, pays for it and schedules the return of the slot.
 * m_Activate separates waiting from fighting, and m_isDie shuts out nearly everything else.
 */
#include "game/battle/MonsterCharManager.h"

#include "engine/animation/Figure.h"
#include "engine/physics/Physics.h"
#include "game/battle/Battlefield.h"
#include "game/battle/DamageTextManager.h"
#include "game/battle/DropItemManager.h"
#include "game/battle/EffectPack.h"
#include "game/battle/EnemyManager.h"
#include "game/battle/FollowChar.h"
#include "game/battle/MyCharManager.h"
#include "game/battle/MyStat.h"
#include "game/net/UserData.h"
#include "game/shell/Game.h"
#include "game/shell/OptionWindow.h"
#include "game/skills/procs/UserHandStageSkill.h"
#include "game/stage/StageManager.h"
#include "game/stage/StageWindow.h"
#include "game/stage/hud/StageCounters.h"
#include "game/stage/hud/StageTopPanel.h"
#include "game/stage/windows/SleepModeWindow.h"

#include <algorithm>

COMPONENT(EnemyStat, Component);
COMPONENT(MonsterCharManager, Component,
          FIELDS(m_Stat, m_CircleCollider2D, m_ModelingRoot, m_AbnormalRoot, m_OverheadObj, m_UIPanelObj,
                 m_AutoDetectMarkObj, m_AttackRangeObj, m_HitEffectPack, m_SkillEffectPack, m_DamageTextManager,
                 m_HPBar, m_LevelLabel, m_ArmyType),
          OPTIONAL_FIELDS(m_SlowDownEffect, m_SlowAttackEffect, m_SleepEffect, m_BloodDrainEffect, m_DamageAddEffect,
                          m_ChaosEffect));

namespace
{
// The MON type of a crystal, which neither moves nor attacks and shatters at its death.
constexpr int StandingObject = 10;
constexpr float WalkMinY = -200, WalkMaxY = 400;
constexpr float CheckPeriod = 0.25f;
constexpr float FlashSeconds = 0.1f;
constexpr float HitForce = 30;
constexpr float PlayerHeight = 300;
// The highest that a bar or a number over a fighter may stand, so that the HUD's top row never covers it.
constexpr float OverheadTop = 560;

StageType CurrentStageType()
{
    return Main::m_StageManager->m_StageType;
}

bool IsDamageTest(StageType type)
{
    return type == StageType::DPSDungeon || type == StageType::GATEDungeon;
}

// A stage's boss is the same monster as its waves, so the art may give it a grander form.
std::string FigureOf(const MonsterTable& monster, bool stageBoss)
{
    const std::string giant = monster.m_ModelingFileName + "_giant";
    // A boss whose art has no "_giant" figure falls back to the common one.
    return stageBoss && Figure::Exists(giant) ? giant : monster.m_ModelingFileName;
}

// Both steps are taken in single precision, and stop at the largest count instead of wrapping.
int64_t KillReward(int64_t base, float percent, const Boost& boost)
{
    // The percentage comes first and its result is made whole before the boost applies: a base of
    // 200 at 150 percent is 300, and a boost factor of 2 makes it 600.
    const int64_t plain = ToInt64(percent / 100 * float(base));
    return ToInt64(float(plain) * boost.Factor());
}
}

void EnemyStat::AddHP(double amount)
{
    // Only a result below zero is replaced: 100 HP less 130 becomes 1 in the damage tests and the
    // territory war, and 0 elsewhere. AddDamage takes exactly 0 as death, so HP must never stay
    // negative.
    m_CurHP += amount;
    if (m_CurHP < 0)
        m_CurHP = IsDamageTest(CurrentStageType()) || CurrentStageType() == StageType::AzitBattle ? 1 : 0;
}

// Readies the slot but leaves m_isDie as it was. Only Spawn_Monster lowers it, so until then a
// reused slot still counts as dead.
void MonsterCharManager::Enable()
{
    Node& node = GetNode();
    // Die leaves two delayed calls on this node. If one outlived the reuse, it would delete the
    // new monster's model or switch the slot off.
    Tween::Cancel(node);
    node.scale = {1, 1, 1};
    node.rotation = m_ModelingRoot->rotation = 0;
    m_CircleCollider2D->SetEnabled(true);
    SetActive(true);

    m_Enable = m_RunOnce = m_IdleOnce = true;
    m_Activate = m_isAttacking = false;
    m_AbnormalRoot->DestroyChildren();
    m_AutoDetectMarkObj->SetActive(false);
    // The slot's last monster may have been retired in the middle of a status; none of it passes to this one.
    m_Status = {};
    // The cleared timers stand at zero, and a timer at zero never reports its end, so the effects
    // have to be hidden by hand.
    for (const Ref<Node>* effect : {&m_SlowDownEffect, &m_SlowAttackEffect, &m_SleepEffect, &m_BloodDrainEffect,
                                    &m_DamageAddEffect, &m_ChaosEffect})
        ShowStatus(*effect, false);
    m_TargetDummy = nullptr;
    m_TimeBombAggroObj = nullptr;
    m_fSkillEffectDontMoveLeftTime = m_FlashLeftTime = 0;
    m_Stat->m_LeftAttackInterval = 0;
    m_LastAniName.clear();
}

// m_isBoss must be set before this call, because it decides which figure is loaded.
void MonsterCharManager::Spawn_Monster(int monsterIndex, double atk, double hp)
{
    m_AttackRangeObj->SetActive(false);
    DeleteMonsterModeling();
    m_pMon = &Tables().m_MON[monsterIndex];
    m_Animator = &Figure::Create(*m_ModelingRoot, FigureOf(*m_pMon, m_isBoss == StageBoss));
    m_MonObj = &m_Animator->GetNode();
    // It waits facing left, where the player comes from.
    m_MonObj->mirror = true;
    // The handler belongs to the figure, so each newly created figure needs it again. Without it
    // the attack clip would play but deal no damage.
    m_Animator->onEvent = [this](std::string_view event) {
        if (event == "AttackEvent")
            DelayAttack();
        else if (event == "AttackEndEvent")
            AttackEndEvent();
    };
    m_isDie = false;
    m_Stat->m_CurHP = m_Stat->m_MaxHP = hp;
    m_Stat->m_CurATK = atk;

    const StageManager& stage = *Main::m_StageManager;
    const float skillScale = IsDamageTest(stage.m_StageType) ? 1.5f : 1;
    m_SkillEffectPack->GetNode().scale = {skillScale, skillScale, 1};
    m_HPBar->SetValue(1);
    m_HPBar->SetActive(true);
    const bool hasLevel = stage.m_StageType == StageType::SpecialBoss && stage.m_CurSBT;
    m_LevelLabel->SetText(hasLevel ? Format("Lv.{0}", stage.m_CurSBT->m_CurClearLevel) : "");
    m_UIPanelObj->SetActive(OptionWindow::Options().GetOptionOnOffState(OptionTypeIndex::ShowEnemyHP));
    // Comes after the figure is created, because the size is measured from its bounds.
    SetModelScale(1);
}

void MonsterCharManager::SetModelScale(float scale)
{
    m_MonObj->scale = {scale, scale, 1};
    const Rect bounds = m_Animator->Bounds();
    // The height of the model's top after scaling. Bounds with y -10 and h 310 at scale 2 give
    // 600: the bar stops at 560, the sorting moves back by 300, the numbers start at 420 and the
    // hit effect sits at 180.
    const float height = (bounds.y + bounds.h) * scale;
    m_OverheadObj->position.y = std::min(height, OverheadTop);
    // A giant would hide whoever fights at its feet.
    GetNode().Get<DepthSort>()->setBack = std::max(height - PlayerHeight, 0.f);
    // Numbers start on the body, so that those of a giant stay in view.
    m_DamageTextManager->GetNode().position.y = std::min(height, OverheadTop - 140);
    // Models up to 240 high keep the effect at the node's own height.
    m_HitEffectPack->GetNode().position.y = std::max(height / 2 - 120, 0.f);
}

// The references are cleared with the model, because other methods test m_Animator before they use
// it. HeronUpate uses m_MonObj without a test, so the model may be removed only from a monster
// that is dead or dies in the same step.
void MonsterCharManager::DeleteMonsterModeling()
{
    m_ModelingRoot->DestroyChildren();
    m_Animator = nullptr;
    m_MonObj = nullptr;
}

// Takes the monster away without going through Die, so no kill is counted and no reward is paid. A
// second call changes nothing, which keeps the time of the first.
void MonsterCharManager::Disable()
{
    if (!m_Enable)
        return;
    m_fLastDisableTime = Time::Now();
    m_isDie = true;
    Tween::Cancel(GetNode());
    Tween::Cancel(*m_ModelingRoot);
    m_Enable = false;
    m_DamageTextManager->Disable();
    m_HitEffectPack->StopEffects();
    m_SkillEffectPack->StopEffects();
    SetActive(false);
}

void MonsterCharManager::RemoveInstant()
{
    DeleteMonsterModeling();
    Disable();
}

void MonsterCharManager::OnUpdate()
{
    if (m_Animator)
        m_Animator->flash = m_FlashLeftTime > 0 ? 0.8f : 0;
    // These two timers simply run on below zero, since their readers only ask whether they are
    // above it.
    m_FlashLeftTime -= Time::Delta();
    m_fSkillEffectDontMoveLeftTime -= Time::Delta();
    // Called before the test for death because the two field statuses also run down on a dead
    // monster.
    UpdateStatuses();
    if (m_isDie)
        return;
    UpdateWalkAnimation();
    HeronUpate();
}

void MonsterCharManager::SetAnimation(std::string_view name)
{
    // The time is stamped even when the clip stays the same, which keeps UpdateWalkAnimation from
    // overruling a recent request.
    m_AniChangeLastTimeRun = Time::Now();
    if (name == m_LastAniName)
        return;
    m_LastAniName = name;
    if (m_Animator)
        m_Animator->Play(name);
}

// A monster that is held or pushed shows what it does, not what it wants to do.
void MonsterCharManager::UpdateWalkAnimation()
{
    m_WalkCheckLeftTime -= Time::Delta();
    if (m_WalkCheckLeftTime > 0)
        return;
    m_WalkCheckLeftTime = CheckPeriod;
    if (!Battlefield::InPlay() || m_isAttacking)
        return;
    if (Time::Now() - m_AniChangeLastTimeRun > CheckPeriod)
    {
        // The distance covered since the last check, normally a quarter of a second ago. Moves
        // above 0 and up to 3 units change nothing, so a slight push doesn't make the clip flicker
        // between idle and run.
        const float moved = (GetNode().position - vOldPos).Length();
        if (moved == 0 && m_LastAniName == "run")
            SetAnimation("idle");
        else if (moved > 3 && m_LastAniName == "idle")
            SetAnimation("run");
    }
    vOldPos = GetNode().position;
}

// The search starts from the player, and a living ally replaces them only when strictly closer, so
// the player wins a tie. With the player at 500 and allies at 400 and 300, the ally at 300 is
// chosen. Outside party battles it is simply the player.
Vec3 MonsterCharManager::GetEnemyPos() const
{
    const MyCharManager& player = *Main::m_MyCharManager;
    const Vec3 here = GetNode().position;
    Vec3 nearest = player.GetNode().position;
    if (IsPartyBattle(CurrentStageType()))
        for (const Ref<FollowChar>& ally : player.m_FollowChar)
            if (ally->IsLive() && Distance(ally->GetNode().position, here) < Distance(nearest, here))
                nearest = ally->GetNode().position.XY();
    return nearest;
}

void MonsterCharManager::AutoActivate()
{
    // A monster without a detection range never wakes by itself; a hit or Chaos has to do it.
    if (m_AutoDetectEnemyRange <= 0)
        return;
    m_UpdateSearchEnemyTime -= Time::Delta();
    if (m_UpdateSearchEnemyTime >= 0)
        return;
    // The search goes over the allies too, so it runs four times a second rather than on each
    // frame.
    m_UpdateSearchEnemyTime = CheckPeriod;
    if (Distance(GetEnemyPos(), GetNode().position) < m_AutoDetectEnemyRange)
    {
        m_Activate = true;
        m_AutoDetectMarkObj->Restart();
    }
}

// Decides one frame of behaviour: wait, walk or attack. Sleep, frost and a pause return before the
// countdown, so the time to the next attack stands still with the monster.
void MonsterCharManager::HeronUpate()
{
    if (m_Status.m_SleepTime > 0 || m_Status.m_FrozenTime > 0 || !Battlefield::InPlay() ||
        m_pMon->m_MonType == StandingObject)
        return;
    if (!m_Activate)
        return AutoActivate();

    // Runs during the chase as well, so a monster that walked long enough attacks as soon as it
    // arrives.
    m_Stat->m_LeftAttackInterval -= Time::Delta();
    Vec3& position = GetNode().position;
    const Vec2 toEnemy = GetEnemyPos().XY() - position.XY();
    m_MonObj->mirror = toEnemy.x <= 0;

    if (toEnemy.Length() > m_AttackRange)
    {
        float step = m_Status.m_SlowdownTime > 0 ? m_MoveSpeed / 2 : m_MoveSpeed;
        if (m_fSkillEffectDontMoveLeftTime > 0)
            step = 0;
        // The step is in units a frame and grows with the time scale: a speed of 4 at double time
        // moves 8.
        position += toEnemy.Normalized() * step * Time::Scale();
        position.y = std::clamp(position.y, WalkMinY, WalkMaxY);
        // The two flags work as a pair: walking arms the idle clip and standing arms the run clip,
        // so each is requested once per change. The exchange uses up the flag even during an
        // attack. If the monster walks off in mid-swing, UpdateWalkAnimation brings the run clip
        // back later.
        m_IdleOnce = true;
        if (std::exchange(m_RunOnce, false) && !m_isAttacking)
            SetAnimation("run");
        return;
    }

    m_RunOnce = true;
    if (std::exchange(m_IdleOnce, false) && !m_isAttacking)
        SetAnimation("idle");
    if (m_Stat->m_LeftAttackInterval < 0)
    {
        const bool slowed = m_Status.m_SlowAttackTime > 0 || m_Status.m_AtkSlowFieldTime > 0;
        // Either slowing status doubles the interval, from 2.5 to 5 seconds by default. Both
        // together do no more than one.
        m_Stat->m_LeftAttackInterval = m_Stat->m_CurAttackInterval * (slowed ? 2.f : 1.f);
        // Stays up until the clip's attack event, and keeps idle and run from cutting the swing
        // short before it lands.
        m_isAttacking = true;
        SetAnimation("attack1");
    }
}

// The moment the blow lands. Distances are measured anew, so whoever left the range during the
// swing is missed, while the player and every living ally still inside it are all hit in a party
// battle.
void MonsterCharManager::DelayAttack()
{
    m_isAttacking = false;
    if (m_isDie)
        return;
    const Vec3 here = GetNode().position;
    MyCharManager& player = *Main::m_MyCharManager;
    if (Distance(player.GetNode().position, here) <= m_AttackRange)
    {
        player.AddDamage(m_Stat->m_CurATK, false, this, m_ArmyType);
        player.HitBack(here, HitForce);
    }
    if (IsPartyBattle(CurrentStageType()))
        for (const Ref<FollowChar>& ally : player.m_FollowChar)
            if (ally->IsLive() && Distance(ally->GetNode().position, here) <= m_AttackRange)
                ally->AddDamage(m_Stat->m_CurATK);
}

void MonsterCharManager::AttackEndEvent()
{
    if (m_isDie)
        return;
    // Going back to idle also changes the recorded name. Otherwise the next "attack1" could be
    // ignored as a repeat.
    if (!m_isAttacking)
        SetAnimation("idle");
    m_AttackRangeObj->SetActive(false);
}

void MonsterCharManager::ShowHP()
{
    m_LevelLabel->GetNode().Restart();
}

bool MonsterCharManager::ItemListGradeSort(const ItemTable& first, const ItemTable& second)
{
    // Strictly greater, so equal grades come before each other in neither direction, as a sort's
    // comparison requires.
    return first.m_iGrade > second.m_iGrade;
}

void MonsterCharManager::AddDamage(double damage, bool isCritical)
{
    if (!Battlefield::InPlay() || m_isDie)
        return;
    if (damage > 0)
        damage *= Boost::Damage.Factor();

    // Any hit wakes the monster, from whatever distance and even with zero damage.
    m_Activate = true;
    // Both bonuses are taken from the same base and so add up: 100 with bonuses of 20 and 30
    // percent gives 150, not 156.
    const double base = damage;
    if (m_Status.m_DamageFieldTime > 0)
        damage += base * m_Status.m_DamageFieldValue / 100;
    if (m_Status.m_DamageAddTime > 0)
        damage += base * m_Status.m_DamageAddValue / 100;
    damage = Finite(damage);
    m_Status.m_SleepTime = 0;

    m_HitEffectPack->PlayEffect("hit-blue-2_1_Grade3");
    if (isCritical)
        m_HitEffectPack->PlayEffect("hit_critical");
    m_FlashLeftTime = FlashSeconds;
    // A hit of zero still flashes and counts as a hit, but costs no HP and shows no number.
    if (damage != 0)
    {
        // The drain value is a plain factor, unlike the percentages above: 0.1 on 200 damage heals
        // 20. It applies to the whole damage, even beyond the HP that is left.
        if (m_Status.m_BloodDrainTime > 0)
            Main::m_MyCharManager->AddHP(damage * m_Status.m_BloodDrainValue);
        m_Stat->AddHP(-damage);
        m_HPBar->SetRatio(m_Stat->m_CurHP, m_Stat->m_MaxHP);
        m_DamageTextManager->AddDamageText(damage, isCritical);
    }

    UserData& user = *Main::m_UserData;
    if (damage > user.m_MaxDamage)
    {
        user.m_MaxDamage = damage;
        user.m_HItDamCnt2 = SaturatingAdd(user.m_HItDamCnt2, 1);
    }
    user.m_HItDamCnt = SaturatingAdd(user.m_HItDamCnt, 1);
    if (CurrentStageType() == StageType::DPSDungeon)
        Main::m_StageWindow->m_StageDPSWindow->AddDPS(damage);
    else if (CurrentStageType() == StageType::GATEDungeon)
        Main::m_StageWindow->m_StageGATEWindow->AddDPS(damage);

    // The exact comparison holds because EnemyStat::AddHP turns a negative result into 0 or 1.
    if (m_Stat->m_CurHP != 0)
        return PlaySfx("Hit_07");

    user.m_KillMonCnt = SaturatingAdd(user.m_KillMonCnt, 1);
    if (m_pMon->m_MonType == StandingObject)
    {
        // The crystal's model vanishes at once behind the effect, so the "die" request below only
        // records the name.
        m_HitEffectPack->PlayEffect("cristalexplo");
        DeleteMonsterModeling();
    }
    Die();
    SetAnimation("die");
    PlaySfx("Hit_01");
}

void MonsterCharManager::Die()
{
    // Lets the kill be counted and paid only once, however often Die is called.
    if (m_isDie)
        return;
    m_CircleCollider2D->SetEnabled(false);
    m_isDie = true;
    m_HPBar->SetActive(false);
    m_AutoDetectMarkObj->SetActive(false);
    m_HitEffectPack->PlayEffect("death_puff");

    StageWindow& hud = *Main::m_StageWindow;
    Main::m_UserData->m_CurMonsterKillCnt += 1;
    Main::m_SleepModeWindow->AddMonKillCnt();
    hud.m_StageTopPanel->UpdateGauge();
    // The body stays for one second so that the death clip can be seen. The slot is switched off a
    // tenth of a second later, after the model is gone.
    Tween::Call(GetNode(), 1, [this] { DeleteMonsterModeling(); });
    Tween::Call(GetNode(), 1.1f, [this] { Disable(); });
    // Lowered before the label is refreshed and before isAllDie is asked, so that whatever they
    // read from it already leaves this monster out.
    Main::m_EnemyManager->m_CurMonCnt -= 1;
    hud.UpdateLeftMonsterCntLabel();
    hud.m_UserHandStageSkill->AddHandAttack();
    if (CurrentStageType() == StageType::InfinityDungeon)
        hud.m_StageLeftTimeWindow->OpenWindow();

    if (Main::m_EnemyManager->isAllDie())
        Main::m_StageManager->LastMonsterDied();
    PayKillReward();
    Main::m_StageManager->GetNormalDungeonRewardItem();
}

void MonsterCharManager::PayKillReward()
{
    // The amounts come from the stage row whose index was put on this monster, not from the
    // monster's own table, so m_MobRewardStageIndex must be set before it dies.
    const StageTable& stage = Tables().m_SST[m_MobRewardStageIndex];
    const MyStat& stat = *Main::m_MyStat;
    const int64_t exp = KillReward(stage.m_MobExp, stat.m_ExpX, Boost::Exp);
    const int64_t gold = KillReward(stage.m_MobGold, stat.m_GoldX, Boost::Gold);
    Main::m_UserData->AddInvenItem(Inv::Exp, exp, false);
    Main::m_UserData->AddInvenItem(Inv::Gold, gold, false);

    // The coins only show what is already paid.
    const int coins = m_isBoss == StageBoss ? 16 : 2;
    // No coins drop when the kill paid no gold.
    for (int i = 0; gold > 0 && i < coins; ++i)
        Main::m_DropItemManager->CreateDropItem(DropItemType::Gold, 0, GetNode().position);
}
