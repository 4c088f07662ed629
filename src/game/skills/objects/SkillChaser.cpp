/*
 * Moves and fights for two kinds of autonomous helper. SkillChaser covers three behaviours by
 * m_Kind: the tornado and the guardian close in and strike on a timer, while the arrow shuttles
 * between a monster and the player. Dummy drives an animated model: its timer only starts an
 * attack clip, and the damage lands when the clip raises its event. Both hold one m_CurTarget
 * across frames and look for another once it is gone or dead.
 */
#include "game/skills/objects/SkillChaser.h"

#include "engine/animation/Figure.h"
#include "game/battle/EnemyManager.h"
#include "game/battle/MonsterCharManager.h"
#include "game/battle/MyCharManager.h"
#include "game/shell/Game.h"
#include "game/skills/objects/SkillWorld.h"

COMPONENT(SkillChaser, Component, FIELDS(m_Kind),
          OPTIONAL_FIELDS(m_Root, m_CurAttackInterval, m_CurMoveSpeed, m_LifeTime, m_CurATK, m_Enable));
COMPONENT(Dummy, Component, FIELDS(m_ModelingRoot, m_FireEffectRootObj, m_FireEffectObj),
          OPTIONAL_FIELDS(m_Enable, m_ModelName, m_CurAttackInterval));

using namespace SkillWorld;

void SkillChaser::SetData(double atk, float lifeTime, float third)
{
    m_LifeTime = lifeTime;
    m_CurATK = atk;
    m_Enable = true;
    switch (m_Kind)
    {
    // Here the third value is the speed. The picture is shifted by up to 50 each way on its own
    // node, so the position used for distances stays put.
    case ChaserKind::Tornado:
        m_CurMoveSpeed = third;
        if (m_Root)
            m_Root->position = {float(Random.Range(-50, 50)), float(Random.Range(-50, 50)), 1};
        break;
    // Here the third value is the height above the player at which it hovers when it has no
    // target; its speed stays as it was.
    case ChaserKind::Guardian:
        m_vOffset = {0, third, 0};
        m_YHeight = third;
        break;
    // The arrow ignores the third value and flies at a fixed 40.
    case ChaserKind::OneAttackArrow: m_CurMoveSpeed = 40; break;
    }
}

void SkillChaser::OnUpdate()
{
    if (!m_Enable)
        return;
    HeronUpate();
    // HeronUpate() may have ended the object in this very frame, so its state is tested again
    // before the node is touched.
    if (m_Kind != ChaserKind::OneAttackArrow && m_Enable && !GetNode().Destroyed())
        SortStep(GetNode(), m_fSortUpdateTime, 10);
}

void SkillChaser::SearchNearTarget()
{
    // A search that finds nobody leaves m_CurTarget as it was. The guardian therefore drops a dead
    // target first, which lets it return to the player instead of staying with the corpse.
    if (m_Kind == ChaserKind::Guardian && m_CurTarget && m_CurTarget->isDie())
        m_CurTarget = nullptr;
    if (!m_CurTarget || m_CurTarget->isDie())
        NewSearchNearTarget();
}

void SkillChaser::NewSearchNearTarget()
{
    const bool guardian = m_Kind == ChaserKind::Guardian;
    // The guardian searches around the player with a limit of 100, so it defends him rather than
    // roams; the other kinds search from their own position with a limit of 1000000.
    const Node& base = guardian ? Player().GetNode() : GetNode();
    if (MonsterCharManager* nearest = Main::m_EnemyManager->SearchNearTarget(base, guardian ? 100 : 1000000))
        m_CurTarget = nearest;
}

void SkillChaser::HeronUpate()
{
    Node& node = GetNode();
    m_LifeTime -= Time::Delta();
    if (m_LifeTime < 0)
    {
        m_Enable = false;
        if (m_Kind == ChaserKind::Guardian)
            return node.Destroy();
        node.SetActive(false);
    }
    if (!Playing())
        return;

    if (m_Kind == ChaserKind::OneAttackArrow)
    {
        if (MonsterCharManager* target = m_CurTarget.Get())
        {
            // The distance is taken before the step, so a hit is judged on where the arrow stood
            // at the start of the frame.
            const float d = Distance(node.position, target->GetNode().position);
            StepTowards(node, target->GetNode().position, m_CurMoveSpeed);
            if (d < 80)
            {
                const MonsterCharManager* aimed = Player().m_CurTarget.Get();
                Sound((aimed ? *aimed : *target).GetNode().position, "Debuff 2");
                target->AddDamage(m_CurATK, false);
                // Clearing the target sends the arrow back: the next frames take the branch below,
                // and a new monster is sought only once the arrow is within 80 of the player.
                m_CurTarget = nullptr;
            }
            return;
        }
        const float d = Distance(node.position, PlayerPos());
        StepTowards(node, PlayerPos(), m_CurMoveSpeed);
        if (d < 80)
        {
            Sound(PlayerPos(), "Debuff 8");
            SearchNearTarget();
        }
        return;
    }

    // The timer also runs during the approach, so a chaser that has travelled longer than its
    // interval strikes as soon as it is in reach.
    m_LeftAttackInterval -= Time::Delta();
    SearchNearTarget();
    MonsterCharManager* target = m_CurTarget.Get();
    if (!target)
    {
        if (m_Kind == ChaserKind::Guardian)
            StepTowards(node, PlayerPos() + m_vOffset, m_CurMoveSpeed);
        return;
    }
    const float reach = m_Kind == ChaserKind::Tornado ? 100 : 200;
    // A frame either moves or strikes, never both.
    if (Distance(node.position, target->GetNode().position) > reach)
        return StepTowards(node, target->GetNode().position, m_CurMoveSpeed);
    if (m_LeftAttackInterval >= 0)
        return;
    m_LeftAttackInterval = m_CurAttackInterval;
    target->AddDamage(m_CurATK, false);
    if (m_Kind == ChaserKind::Tornado && target->m_Stat->m_CurHP > 0)
        target->HitIn(node.position, 70);
}

void Dummy::SetData(int masterCharIndex, float lifeTime, double atk, bool aggro, bool onceAttack, float moveSpeed,
                    float attackSpeed, float attackRange)
{
    m_LifeTime = lifeTime;
    m_CurATK = atk;
    m_OnceAttack = onceAttack;
    m_Aggro = aggro;
    m_CurMoveSpeed = moveSpeed;
    m_fAttackRange = m_AttackRangeOri = attackRange;
    m_AttackSpeed = attackSpeed;
    m_AttackedMonsterList.clear();
    // The random part keeps several decoys from striking in step. With an interval of 1 the wait
    // is 1.1 to 2; it is counted down at m_AttackSpeed, so at speed 2 it lasts 0.55 to 1 second.
    m_LeftAttackInterval = m_CurAttackInterval + Random.Range(0.1f, 1.0f);
    m_ModelingRoot->DestroyChildren();
    // Every decoy looks the same, whichever character it is said to stand for.
    (void)Tables().Find_CHT_Table(masterCharIndex);
    // Without a model there is no animator and so no hit event: the decoy can still move, but it
    // deals no damage.
    if (!Figure::Exists(m_ModelName))
        return;
    m_Animator = &Figure::Create(*m_ModelingRoot, m_ModelName);
    m_ModelingObj = &m_Animator->GetNode();
    // The callback captures this, so the figure must not raise events once this component is gone.
    m_Animator->onEvent = [this](std::string_view event) {
        if (event == "AttackEvent")
            DelayAttack();
        else if (event == "AttackEndEvent")
            AttackEndEvent();
    };
    m_LastAniName.clear();
    SetAnimation("idle");
}

void Dummy::SetAnimation(std::string_view name, float normalizedTime)
{
    // Asking again for the current clip would restart it, so repeats are dropped. AttackEndEvent()
    // clears the name to force a fresh start.
    if (name == m_LastAniName)
        return;
    m_LastAniName = name;
    if (m_Animator)
        m_Animator->Play(name, normalizedTime);
}

void Dummy::OnUpdate()
{
    if (!m_Enable)
        return;
    m_LifeTime -= Time::Delta();
    if (m_LifeTime < 0)
    {
        m_Enable = false;
        GetNode().Destroy();
    }
    HeronUpate();
    UpdateSortLayer();
}

void Dummy::SearchNearTarget()
{
    if (m_CurTarget && !m_CurTarget->isDie())
        return;
    const EnemyManager& enemies = *Main::m_EnemyManager;
    // In one-attack mode the list of monsters already struck goes into the search, so that the
    // decoy moves on to others.
    MonsterCharManager* found = m_OnceAttack ? enemies.SearchNearTargetListPass(GetNode(), m_AttackedMonsterList)
                                             : enemies.SearchNearTarget(GetNode(), 1000000);
    if (found)
        m_CurTarget = found;
}

void Dummy::HeronUpate()
{
    if (!Playing())
        return;
    m_LeftAttackInterval -= Time::Delta() * m_AttackSpeed;
    SearchNearTarget();
    MonsterCharManager* target = m_CurTarget.Get();
    if (!target)
        return;
    Node& node = GetNode();
    const Vec3 there = target->GetNode().position;
    const bool right = there.x - node.position.x > 0;
    if (m_ModelingObj)
        m_ModelingObj->mirror = !right;
    m_FireEffectRootObj->mirror = !right;

    // The reach has slack: once inside, it grows by 50, and it shrinks back when the target
    // leaves. With 300, a monster must go beyond 350 before the decoy runs again, so it does not
    // flicker between run and idle at the edge.
    if (Distance(node.position, there) > m_fAttackRange)
    {
        m_fAttackRange = m_AttackRangeOri;
        StepTowards(node, there, m_CurMoveSpeed);
        m_IdleOnce = true;
        // The time test comes first so that m_RunOnce is used up only when the clip really starts;
        // within 0.25 seconds of a hit the run clip is held back and tried again next frame.
        if (Time::Now() - m_AttackEndTime > 0.25 && std::exchange(m_RunOnce, false))
            SetAnimation("run");
        return;
    }
    m_RunOnce = true;
    m_fAttackRange = m_AttackRangeOri + 50;
    if (std::exchange(m_IdleOnce, false))
        SetAnimation("idle");
    if (m_LeftAttackInterval < 0)
    {
        m_LeftAttackInterval = m_CurAttackInterval + Random.Range(0.1f, 1.0f);
        NormalAttack();
    }
}

void Dummy::NormalAttack()
{
    if (Time::Now() - m_fLastAttackTime < 0.05)
        return;
    m_fLastAttackTime = Time::Now();
    if (!m_CurTarget || m_CurTarget->m_Stat->m_CurHP <= 0)
        return;
    int choice = Random.Range(0, 3);
    // A repeated draw moves on by one: 2 after 2 becomes 0 and plays attack1. Draws 1 and 2 share
    // attack2, so that clip can still follow itself.
    if (choice == iLastAttackIndex)
        choice = (choice + 1) % 3;
    iLastAttackIndex = choice;
    SetAnimation(choice == 0 ? "attack1" : "attack2");
}

void Dummy::DelayAttack()
{
    MonsterCharManager* target = m_CurTarget.Get();
    // The target may have vanished between the start of the clip and its hit event.
    if (!target)
        return;
    m_FireEffectObj->Restart();
    Sound(GetNode().position, "Sci Fi Sniper 1");
    target->AddDamage(m_CurATK, false);
    if (m_Aggro)
        target->m_TargetDummy = this;
    if (m_OnceAttack)
    {
        m_AttackedMonsterList.push_back(target->m_Index);
        m_CurTarget = nullptr;
    }
    m_AttackEndTime = Time::Now();
}

void Dummy::AttackEndEvent()
{
    m_LastAniName.clear();
    SetAnimation("idle");
}

void Dummy::UpdateSortLayer()
{
    SortStep(GetNode(), m_fSortUpdateTime);
}
