/*
 * Drives a companion of the player from the moment SetData gives it a model until its life runs
 * out or Disable is called. While the battlefield is in play, OnUpdate hands the frame to
 * ApproachCore when that has a target, and to Follow otherwise. Damage is not dealt there: the
 * model's animation reports back through the handler that SetData installs, and AttackEvent then
 * strikes whatever m_CurTarget holds at that moment.
 */
#include "game/battle/DummyChar.h"

#include "engine/animation/Figure.h"
#include "game/battle/ApproachCore.h"
#include "game/battle/MyCharManager.h"
#include "game/battle/MyStat.h"
#include "game/shell/Game.h"
#include "game/skills/procs/SkillSlot.h"
#include "game/stage/hud/NormalCharDamageSlot.h"

COMPONENT(DummyChar, Component,
          FIELDS(m_ModelingRoot, m_SkillNameRoot, m_SkillNameLabel, m_LifeTimeLabel, m_DPSCharDamageSlot,
                 m_OnceAttack));

namespace
{
// Its search is measured from the player, so that the party keeps together.
constexpr ApproachCore::Rules Rules{.attackRange = 600, .searchRange = 1200, .attackInterval = 2};
// The distance at which it stops beside the player, and the larger one at which it sets off again.
constexpr float FollowRange = 350, FollowLeaveRange = 450;
constexpr float LifeLabelFrom = 100;
}

void DummyChar::SetData(std::string_view modelingFileName, bool aggro, int deckArrayIndex)
{
    // The place of the node at the first call is kept as the start, and later calls put the
    // companion back there.
    if (std::exchange(m_FirstOpen, false))
        vStartPos = GetNode().position;
    GetNode().position = vStartPos;

    m_CurTarget = nullptr;
    m_DeckArrayIndex = deckArrayIndex;
    m_RunOnce = m_IdleOnce = true;
    m_AttackEndTime = 0;

    m_ModelingRoot->DestroyChildren();
    m_Animator = &Figure::Create(*m_ModelingRoot, modelingFileName);
    m_ModelingObj = &m_Animator->GetNode();
    // The new model stands idle, whatever the last one was doing.
    m_LastAniName.clear();
    m_Animator->onEvent = [this](std::string_view event) {
        if (event == "AttackEvent")
            AttackEvent();
        else if (event == "AttackEndEvent")
            AttackEndEvent();
    };

    m_Aggro = aggro;
    // Floats of this size lie 64 apart, so taking off a frame's delta changes nothing and the life
    // never runs down. A limited life has to be set after this call, which overwrites it.
    m_LifeTime = 1e9f;
    m_Enable = true;
    m_AttackedMonsterList.clear();
    SetActive(true);
}

void DummyChar::Disable()
{
    m_CurTarget = nullptr;
    m_ModelingRoot->DestroyChildren();
    m_Enable = false;
    SetActive(false);
}

void DummyChar::OnUpdate()
{
    if (!m_Enable)
        return;
    m_LifeTime -= Time::Delta();
    if (m_LifeTime < 0)
    {
        m_Enable = false;
        SetActive(false);
        return;
    }
    m_LifeTimeLabel->SetActive(m_LifeTime <= LifeLabelFrom);
    if (m_LifeTime <= LifeLabelFrom)
        m_LifeTimeLabel->SetText(Format("{0:F1}", m_LifeTime));
    if (Battlefield::InPlay())
        HeronUpate();
}

void DummyChar::HeronUpate()
{
    // The wait runs down while following too, so time spent without a target counts towards it.
    m_LeftAttackInterval -= Time::Delta();
    if (!ApproachCore::Target(*this, Main::m_MyCharManager->GetNode(), Rules))
        return Follow();
    ApproachCore::Step(*this, Rules, Main::m_MyCharManager->m_MoveSpeed);
}

void DummyChar::Follow()
{
    const Vec3 player = Main::m_MyCharManager->GetNode().position;
    // Two distances keep it from switching between idle and run at one border. Having stopped
    // within 350, it stands until the player is more than 450 away; at 400 it goes on with
    // whatever it was doing.
    if (Distance(player, GetNode().position) <= m_FollowMinDistance)
    {
        m_FollowMinDistance = FollowLeaveRange;
        SetAnimation("idle");
        return;
    }
    m_FollowMinDistance = FollowRange;
    SetAnimation("run");
    m_ModelingObj->mirror = player.x <= GetNode().position.x;
    StepTowards(player);
}

void DummyChar::StepTowards(Vec3 goal)
{
    Vec3& position = GetNode().position;
    position += (goal.XY() - position.XY()).Normalized() * Main::m_MyCharManager->m_MoveSpeed * Time::Scale();
}

void DummyChar::AttackEvent()
{
    DelayAttack();
    // The procs fire even when there was no target to damage, and after a single-strike hit
    // m_CurTarget is already null here.
    for (const Ref<SkillSlot>& slot : m_SkillSlots)
        slot->SkillAttack();
}

void DummyChar::DelayAttack()
{
    if (!m_CurTarget)
        return;
    const double damage = Main::m_MyStat->GetRealAttackStr();
    m_CurTarget->m_AttackerCharDeckArrayIndex = m_DeckArrayIndex;
    m_CurTarget->AddDamage(damage);
    m_DPSCharDamageSlot->AddDamage(damage, 0);
    if (m_Aggro)
        m_CurTarget->m_TargetDummyChar = this;
    // The list holds spawn numbers, not slots, so the next monster in the same pool slot can be
    // struck again.
    if (m_OnceAttack)
        m_AttackedMonsterList.push_back(std::exchange(m_CurTarget, nullptr)->m_Index);
    m_AttackEndTime = Time::Now();
}

void DummyChar::AttackEndEvent()
{
    // With the name forgotten, SetAnimation cannot skip the idle as already playing.
    m_LastAniName.clear();
    SetAnimation("idle");
}

void DummyChar::SetAnimation(std::string_view name)
{
    if (name == m_LastAniName)
        return;
    m_LastAniName = name;
    if (m_Animator)
        m_Animator->Play(name);
}

void DummyChar::ShowSkillName(const std::string& skillName)
{
    m_SkillNameLabel->SetText(skillName);
    m_SkillNameRoot->SetActive(true);
    Tween::Call(*m_SkillNameRoot, 1, [this] { m_SkillNameRoot->SetActive(false); });
}
