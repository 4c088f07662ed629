/*
 * Runs the fighters of a PvP match, their panels and the camera's centre. SetData readies a
 * fighter from its team's data; from then on OnUpdate picks a target, walks up to it and starts an
 * attack animation on a timer. The blow lands later, when the figure sends "AttackEvent" back
 * through the relay. The target's AddDamage then lowers its health, credits the attacker and sets
 * the stage's end state once its whole team is down. m_isDie decides who takes part, and an empty
 * deck slot carries it too.
 */
#include "game/modes/pvp/PvPDummyChar.h"

#include "engine/animation/Figure.h"
#include "game/battle/Battlefield.h"
#include "game/battle/DamageTextManager.h"
#include "game/battle/EffectPack.h"
#include "game/modes/pvp/PvPManager.h"
#include "game/net/CharModelBuilder.h"
#include "game/shell/Game.h"
#include "game/skills/procs/PvPSkillSlot.h"
#include "game/stage/StageKind.h"
#include "game/stage/StageManager.h"

COMPONENT(PvPCharDamageSlot, Component, FIELDS(m_FaceSprite, m_DamageLabel, m_HPBar, m_XMark));
COMPONENT(PvPCamCenter, Component, FIELDS(m_TargetList));
COMPONENT(PvPDummyChar, Component,
          FIELDS(m_ModelingRoot, m_AllyMarkObj, m_EnemyMarkObj, m_SkillNameRoot, m_SkillNameLabel, m_HPBar,
                 m_DamageTextManager, m_HitEffectPack, m_SkillEffectPack, m_DamageSlot, m_CurAttackInterval));

namespace
{
// Speeds travel on a scale on which 6500 is one step of the clock.
constexpr float SpeedScale = 6500, FramesPerSecond = 24;
constexpr float SearchRange = 10000, LeaveMargin = 50, RunAfterHit = 0.25f, LeastAttackGap = 0.05f;
constexpr float PushAlive = 10, PushFallen = 500, PushSeconds = 0.25f, NameSeconds = 1;
// SetData multiplies health by level / 50, so level 25 halves it and level 100 doubles it.
constexpr float LevelForFullHealth = 50;

// Stat heroes, skill heroes, super-skill heroes, then the main character.
constexpr float RangeOfSlot[PvPManager::TeamSize] = {200, 200, 300, 300, 400, 400, 500};

bool Fighting()
{
    return Main::m_StageManager->m_StageState == STAGESTATE::PLAYING;
}

// The hero of a deck slot: its model and its face; nothing for an empty slot.
struct Hero
{
    std::string model, face;
};

template <class Row>
std::optional<Hero> HeroOf(const Table<Row>& table, int row)
{
    if (row <= 0 || !table.Has(row))
        return std::nullopt;
    return Hero{table[row].m_ModelFileName, table[row].m_IconFileName};
}

// Slot 3 reads skill hero 1 and slot 5 super-skill hero 1. The slot must be 0 to 5: the main
// character in slot 6 has no hero row, so SetData keeps it away from here.
std::optional<Hero> HeroOf(const FriendData& team, int slot)
{
    const GameTableManager& tables = Tables();
    if (slot < 2)
        return HeroOf(tables.m_YST, team.m_iYongSaIndex[slot]);
    if (slot < 4)
        return HeroOf(tables.m_SYST, team.m_iSkillYongSaIndex[slot - 2]);
    return HeroOf(tables.m_SSYST, team.m_iSuperSkillYongSaIndex[slot - 4]);
}
}

void PvPCharDamageSlot::UpdateUI(double totalDamage, double curHP, double maxHP)
{
    SetActive(true);
    m_DamageLabel->SetText(CommonFuctions::GetMoneyString(totalDamage));
    // A maximum of 0 gives an empty bar instead of a division by zero.
    m_HPBar->SetValue(maxHP > 0 ? curHP / maxHP : 0);
    m_XMark->SetActive(curHP <= 0);
}

void PvPCharDamageSlot::SetFace(std::string_view name)
{
    m_FaceSprite->SetSprite(name);
}

void PvPCamCenter::OnUpdate()
{
    Vec3 sum;
    int count = 0;
    for (const Ref<Node>& target : m_TargetList)
        if (target->ActiveInHierarchy())
        {
            sum += target->position;
            ++count;
        }
    if (count > 0)
        GetNode().position = sum / float(count);
}

void PvPDummyChar::SetData(int team, int slot)
{
    // A "die" left from the last match would make SetAnimation refuse every animation of the new
    // one.
    m_LastAniName.clear();
    m_fNormalDamage = m_fSkillDamage = 0;
    m_fUpdateHPRec = 1;
    m_TeamIndex = team;
    m_DeckArrayIndex = slot;
    PvPManager& match = *Main::m_PvPManager;
    m_pFriendData = team == 0 ? &match.m_MyPvPData : &match.m_EnemyPvPData;
    const FriendData& data = *m_pFriendData;

    m_CurTarget = nullptr;
    m_RunOnce = m_IdleOnce = true;
    m_ModelingRoot->DestroyChildren();
    m_Animator = nullptr;
    m_AttackRange = RangeOfSlot[slot];
    m_AttackDistance = m_AttackRange;
    iLastAttackIndex = -1;
    m_LeftAttackInterval = 0;

    std::optional<Hero> hero;
    if (slot != MainCharSlot)
    {
        hero = HeroOf(data, slot);
        // An empty slot, a row the table lacks and a model that does not exist all end here, as a
        // disabled fighter.
        if (!hero || !Figure::Exists(hero->model))
            return Disable();
        m_DamageSlot->SetFace(hero->face);
    }

    // Both teams' health follows the local player's level, so that a match between two levels is fair to neither.
    const float level = float(std::max(SelValue(Sel::PlayerLevel), 1)) / LevelForFullHealth;
    m_CurATK = data.m_CurATK_PvP;
    // The floor of 1 keeps a fighter from entering the match with no health while it counts as
    // alive.
    m_MaxHP = m_CurHP = std::max(data.m_MaxHP_PvP * level, 1.0);
    m_HPRecv = data.m_HPRecSec_PvP;
    // A speed of 6500 gives 2, so an attack interval of 2 runs out in one second.
    m_AttackSpeed = data.m_AttackSpeed / SpeedScale * 2;
    m_CurMoveSpeed = data.m_CurMoveSpeed / SpeedScale * 2 * FramesPerSecond;
    UpdateStageWindowDamageUI();

    const auto relay = [this](std::string_view event) {
        if (event == "AttackEvent")
            AttackEvent();
        else if (event == "AttackEndEvent")
            AttackEndEvent();
    };
    if (hero)
    {
        m_Animator = &Figure::Create(*m_ModelingRoot, hero->model);
        m_Animator->onEvent = relay;
    }
    else
        m_Animator = CharModelBuilder::Build(*m_ModelingRoot, Appearance::Of(data),
                                             {.mode = CharModelBuilder::Mode::Battle, .relay = relay});

    m_Enable = true;
    m_isDie = false;
    m_HPBar->SetActive(true);
    m_HPBar->SetValue(1);
    m_DamageTextManager->Disable();
    SetActive(true);
    GetNode().scale = {1, 1, 1};

    // The first setup records the fighter's place in the scene. Later matches start from there
    // again, since walking and pushes move the node.
    if (m_vStartPos.x == 0)
        m_vStartPos = GetNode().position;
    // A push still running would carry the node off its start position.
    Tween::Cancel(GetNode());
    GetNode().position = m_vStartPos;
    m_AllyMarkObj->SetActive(team == 0);
    m_EnemyMarkObj->SetActive(team == 1);
    if (m_Animator)
        m_Animator->GetNode().mirror = team == 1;
    SetAnimation("idle");
}

void PvPDummyChar::Disable()
{
    m_ModelingRoot->DestroyChildren();
    m_Animator = nullptr;
    m_DamageTextManager->Disable();
    // Counts an empty slot as fallen, so that target searches, the health sums and isAllDie pass
    // over it. Without this a team with a gap in its deck could not be beaten.
    m_isDie = true;
    m_Enable = false;
    m_CurTarget = nullptr;
    m_fNormalDamage = m_fSkillDamage = 0;
    m_HitEffectPack->StopEffects();
    m_SkillEffectPack->StopEffects();
    m_DamageSlot->SetActive(false);
    SetActive(false);
}

void PvPDummyChar::OnUpdate()
{
    if (!m_Enable)
        return;
    if (!m_isDie && Fighting())
        HeronUpate();
    if (!m_isDie)
        HPRecv();
}

void PvPDummyChar::HeronUpate()
{
    // The timer also runs down on the way, so a fighter that walked long enough strikes on
    // arrival.
    m_LeftAttackInterval -= Time::Delta() * m_AttackSpeed;
    // A target is kept until it falls, even when another fighter comes nearer.
    if (!m_CurTarget || m_CurTarget->isDie())
        if (PvPDummyChar* found = Main::m_PvPManager->SearchNearTarget(m_TeamIndex, GetNode(), SearchRange))
            m_CurTarget = found;
    if (!m_CurTarget || m_CurTarget->isDie())
        return;

    const Vec3 goal = m_CurTarget->GetNode().position;
    Vec3& position = GetNode().position;
    if (m_Animator)
        m_Animator->GetNode().mirror = !(goal.x > position.x);
    if (Distance(goal, position) <= m_AttackDistance)
    {
        m_RunOnce = true;
        // A fighter with a range of 200 stops at 200 but walks again only beyond 250, so a push of
        // 10 does not make it switch between idling and running.
        m_AttackDistance = m_AttackRange + LeaveMargin;
        if (std::exchange(m_IdleOnce, false))
            SetAnimation("idle");
        if (m_LeftAttackInterval < 0)
        {
            m_LeftAttackInterval = m_CurAttackInterval;
            NormalAttack();
        }
        return;
    }
    m_AttackDistance = m_AttackRange;
    position += (goal.XY() - position.XY()).Normalized() * (m_CurMoveSpeed * Time::Scale());
    m_IdleOnce = true;
    // The run animation waits a quarter of a second after a hit, so that it does not cut the
    // strike short. The time is tested first, or m_RunOnce would be used up during the wait.
    if (Time::Now() - m_AttackEndTime > RunAfterHit && std::exchange(m_RunOnce, false))
        SetAnimation("run");
}

void PvPDummyChar::HPRecv()
{
    m_fUpdateHPRec -= Time::Delta();
    if (m_fUpdateHPRec > 0)
        return;
    m_fUpdateHPRec = 1;
    // A fighter at 95 of 100 that recovers 10 ends at 100.
    m_CurHP = std::min(m_CurHP + m_HPRecv, m_MaxHP);
    ShowHealth();
}

void PvPDummyChar::ShowHealth()
{
    m_HPBar->SetValue(m_MaxHP > 0 ? m_CurHP / m_MaxHP : 0);
}

void PvPDummyChar::NormalAttack()
{
    if (Time::Now() - m_fLastAttackTime < LeastAttackGap)
        return;
    m_fLastAttackTime = Time::Now();
    if (m_CurTarget->isDie())
        return;
    iLastAttackIndex = Battlefield::NextAttackIndex(iLastAttackIndex);
    SetAnimation(iLastAttackIndex == 0 ? "attack1" : "attack2");
}

void PvPDummyChar::AttackEvent()
{
    DelayAttack();
    for (const Ref<PvPSkillSlot>& slot : m_SkillSlots)
        slot->SkillAttack();
}

void PvPDummyChar::DelayAttack()
{
    if (!m_CurTarget)
        return;
    // Critical blows belong to the main character alone. m_CriDam is a percentage of the attack,
    // so 200 doubles it.
    if (m_DeckArrayIndex == MainCharSlot && m_pFriendData->m_CriPer >= float(Random.Range(0, 100)))
    {
        m_CurTarget->AddDamage(*this, false, m_CurATK * (m_pFriendData->m_CriDam / 100), true);
        m_AttackEndTime = Time::Now();
        return;
    }
    m_CurTarget->AddDamage(*this, false, m_CurATK, false);
    m_CurTarget->HitBack(GetNode().position);
    m_AttackEndTime = Time::Now();
}

void PvPDummyChar::AttackEndEvent()
{
    // Although the name is cleared, a fallen fighter does not return to idle, because SetAnimation
    // refuses all but "die" once m_isDie is set.
    m_LastAniName.clear();
    SetAnimation("idle");
}

void PvPDummyChar::AddDamage(PvPDummyChar& attacker, bool isSkill, double damage, bool isCritical)
{
    if (!Fighting() || m_isDie)
        return;
    m_HitEffectPack->PlayEffect(HitEffect);
    // Health stops at exactly 0, which the comparison below relies on. The attacker is credited
    // with the full blow: 100 against a remaining 30 still adds 100.
    m_CurHP = std::max(0.0, m_CurHP - damage);
    ShowHealth();
    m_DamageTextManager->AddDamageText(damage, isCritical);
    (isSkill ? attacker.m_fSkillDamage : attacker.m_fNormalDamage) += damage;
    attacker.UpdateStageWindowDamageUI();
    UpdateStageWindowDamageUI();

    if (m_CurHP == 0)
    {
        // Die has to come before isAllDie, which would otherwise still find this fighter standing.
        Die();
        SetAnimation("die");
        const StageType type = Main::m_StageManager->m_StageType;
        if (IsPvPMatch(type) && Main::m_PvPManager->isAllDie(m_TeamIndex))
        {
            const StageKind& kind = StageKind::Of(type);
            // When the player's team, 0, is down the stage takes timeOut; when the opponents are
            // down it takes timeOutAhead.
            Main::m_StageManager->SetState(m_TeamIndex == 0 ? kind.timeOut : kind.timeOutAhead);
        }
    }
    HitBack(attacker.GetNode().position);
}

void PvPDummyChar::HitBack(Vec3 source)
{
    const Vec3 here = GetNode().position;
    Vec2 direction = (source.XY() - here.XY()).Normalized();
    // The direction points at the source and is subtracted below, so the push leads away from it.
    // A survivor moves along x alone: 10 units for a source straight to the side, about 7 for one
    // at 45 degrees. A fallen fighter flies the full 500 in any direction.
    if (m_CurHP > 0)
        direction.y = 0;
    const float push = m_CurHP > 0 ? PushAlive : PushFallen;
    Tween::Move(GetNode(), here - direction * push, PushSeconds).Ease(Ease::OutCirc);
}

void PvPDummyChar::Die()
{
    m_isDie = true;
    m_HPBar->SetActive(false);
}

void PvPDummyChar::SetAnimation(std::string_view name, float normalizedTime)
{
    // Nothing follows "die", a fallen fighter accepts nothing else, and a repeated name does not
    // restart the animation that already plays.
    if (m_LastAniName == "die" || (m_isDie && name != "die") || name == m_LastAniName)
        return;
    m_LastAniName = name;
    if (m_Animator)
        m_Animator->Play(name, normalizedTime);
}

void PvPDummyChar::ShowSkillName(const std::string& text)
{
    m_SkillNameLabel->SetText(text);
    m_SkillNameRoot->SetActive(true);
    Tween::Call(*m_SkillNameRoot, NameSeconds, [this] { m_SkillNameRoot->SetActive(false); });
}

void PvPDummyChar::UpdateStageWindowDamageUI()
{
    m_DamageSlot->UpdateUI(TotalDamage(), m_CurHP, m_MaxHP);
}
