// What skills do to a monster for a while: the nine statuses, and the three pushes.

#include "game/battle/MonsterCharManager.h"

#include "engine/animation/Figure.h"
#include "game/battle/MyCharManager.h"
#include "game/shell/Game.h"
#include "game/stage/StageManager.h"

namespace
{
constexpr Color IceTint{0.55f, 0.8f, 1, 1};

bool Playing()
{
    return Main::m_StageManager->m_StageState == STAGESTATE::PLAYING;
}

// Lowers a running timer; true on the frame on which it runs out.
bool CountDown(float& time)
{
    // Zero marks a timer that isn't running. Without this test an unused timer would report an end
    // on every frame, and that of Chaos would keep putting the monster back to waiting.
    if (time == 0)
        return false;
    time -= Time::Delta();
    if (time >= 0)
        return false;
    // With 0.01 seconds left, a frame of 0.016 gives -0.006; the timer is set to 0 and the end is
    // reported.
    time = 0;
    return true;
}
}

void MonsterCharManager::ShowStatus(const Ref<Node>& effect, bool shown)
{
    if (effect)
        effect->SetActive(shown);
}

void MonsterCharManager::Frozen(float addTime)
{
    m_Status.m_FrozenTime = addTime;
    // The tint is the only sign of frost, as it has no effect node. UpdateStatuses takes it off
    // when the time runs out.
    if (m_Animator)
        m_Animator->tint = IceTint;
}

void MonsterCharManager::Chaos(float addTime)
{
    m_Status.m_ChaosTime = addTime;
    // Chaos rouses a monster that hasn't noticed anyone yet.
    m_Activate = true;
    ShowStatus(m_ChaosEffect, true);
}

void MonsterCharManager::SlowDown(float addTime)
{
    m_Status.m_SlowdownTime = addTime;
    ShowStatus(m_SlowDownEffect, true);
}

void MonsterCharManager::SlowAttack(float addTime)
{
    m_Status.m_SlowAttackTime = addTime;
    ShowStatus(m_SlowAttackEffect, true);
}

void MonsterCharManager::Sleep(float addTime)
{
    m_Status.m_SleepTime = addTime;
    ShowStatus(m_SleepEffect, true);
}

void MonsterCharManager::BloodDrain(float addTime, float value)
{
    m_Status.m_BloodDrainTime = addTime;
    m_Status.m_BloodDrainValue = value;
    ShowStatus(m_BloodDrainEffect, true);
}

// Takes the value first and the time second, the other way round from the other setters with a
// value.
void MonsterCharManager::DamageAddPer(float addPer, float addTime)
{
    m_Status.m_DamageAddTime = addTime;
    m_Status.m_DamageAddValue = addPer;
    ShowStatus(m_DamageAddEffect, true);
}

void MonsterCharManager::DamageFieldBuff(float time, float value)
{
    m_Status.m_DamageFieldTime = time;
    m_Status.m_DamageFieldValue = value;
}

void MonsterCharManager::AtkSlowFieldBuff(float time, float value)
{
    m_Status.m_AtkSlowFieldTime = time;
    m_Status.m_AtkSlowFieldValue = value;
}

// A status stands still outside play, on a dead monster, and, for most, until the monster has noticed its target.
void MonsterCharManager::UpdateStatuses()
{
    if (!Playing())
        return;
    MonsterStatus& s = m_Status;
    const bool alive = !m_isDie, awake = alive && m_Activate;
    // The order of the conditions matters: the timer moves only if the monster is awake, and it
    // moves even when there is no figure to tint.
    if (awake && CountDown(s.m_FrozenTime) && m_Animator)
        m_Animator->tint = Color{};
    if (awake && CountDown(s.m_SlowdownTime))
        ShowStatus(m_SlowDownEffect, false);
    if (awake && CountDown(s.m_SlowAttackTime))
    {
        if (m_Animator)
            m_Animator->speed = 1;
        ShowStatus(m_SlowAttackEffect, false);
    }
    if (alive && CountDown(s.m_SleepTime))
        ShowStatus(m_SleepEffect, false);
    if (awake && CountDown(s.m_BloodDrainTime))
        ShowStatus(m_BloodDrainEffect, false);
    if (awake && CountDown(s.m_DamageAddTime))
        ShowStatus(m_DamageAddEffect, false);
    if (alive && CountDown(s.m_ChaosTime))
    {
        // After Chaos the monster waits again, until it notices someone or is hit.
        m_Activate = false;
        ShowStatus(m_ChaosEffect, false);
    }
    // The field timers ask neither for life nor for waking, so they run down whenever the stage is
    // playing.
    CountDown(s.m_DamageFieldTime);
    if (CountDown(s.m_AtkSlowFieldTime) && m_Animator)
        m_Animator->speed = 1;
}

void MonsterCharManager::HitBack_ForBoss(Vec3 sourcePos, float backForce)
{
    Node& node = GetNode();
    // These are the values for a monster with no HP left: it is flung 900 units. The five seconds
    // are cut short when Disable cancels the node's tweens.
    float distance = 900, seconds = 5;
    if (m_Stat->m_CurHP > 0)
    {
        const MyCharManager& player = *Main::m_MyCharManager;
        // A living monster is pushed by the force, multiplied while the player's knock-back bonus
        // runs: 30 with a bonus value of 2 gives 60.
        distance = backForce * (player.m_EnemyHItBackTime > 0 ? player.m_EnemyHItBackValue : 1.f);
        seconds = 0.5f;
    }
    else if (m_isBoss != StageBoss)
        Tween::RotateTo(*m_ModelingRoot, float(Random.Range(10, 360)), 1.25f).Ease(Ease::OutCirc);
    const Vec3 toSource = Vec3{sourcePos.x - node.position.x, sourcePos.y - node.position.y, 0}.Normalized();
    // A source on the very same spot gives no direction, so there is no push.
    if (distance == 0 || toSource == Vec3{})
        return;
    // Subtracting the direction moves it away from the source: struck from x 0 while at x 100, a
    // push of 30 ends at 130.
    Tween::Move(node, node.position - toSource * distance, seconds).Ease(Ease::OutCirc);
}

void MonsterCharManager::HitIn(Vec3 sourcePos, float backForce)
{
    if (m_isBoss == StageBoss)
        return;
    Node& node = GetNode();
    const Vec3 toSource = Vec3{sourcePos.x - node.position.x, sourcePos.y - node.position.y, 0}.Normalized();
    // A monster 100 units away pulled with a force of 60 ends 40 units from the source.
    Tween::Move(node, node.position + toSource * backForce, 0.25f).Ease(Ease::OutExpo);
}

void MonsterCharManager::HitInDistance(Vec3 sourcePos)
{
    Node& node = GetNode();
    // Ends on the source itself, whatever the distance, and keeps the monster's own z.
    Tween::Move(node, {sourcePos.x, sourcePos.y, node.position.z}, 0.1f).Ease(Ease::OutExpo);
}
