/*
 * Runs a turret that aims at one monster and strikes it directly, and a bullet that flies straight
 * and damages monsters near it. Both do nothing until enabled, and they move, aim and attack only
 * while the stage is playing. The turret's update counts down, strikes, searches if it has no
 * living target, and then turns. The bullet must first be given its attack and direction; each
 * update then moves it, ages it and tests for hits, in that order. Both refresh their drawing
 * order by height on a timer of their own.
 */
#include "game/modes/tower/DefenceTowerTurret.h"

#include "game/battle/Battlefield.h"
#include "game/battle/EnemyManager.h"
#include "game/battle/MonsterCharManager.h"
#include "game/battle/MyStat.h"
#include "game/net/UserData.h"
#include "game/shell/Game.h"
#include "game/stage/StageManager.h"

#include <cmath>

COMPONENT(DefenceTowerTurret, Component,
          FIELDS(m_Enable, m_ArrayIndex, m_CurAttackInterval, m_ATKPercent, m_Range, m_RotRoot, m_FireEffectObj));
COMPONENT(DefenceTowerBullet, Component,
          FIELDS(m_Enable, m_OneAttack, m_LifeTime, m_CurAttackInterval, m_HitEffect, m_RotRoot));

namespace
{
constexpr float SortSeconds = 0.25f, TurnRate = 10, BulletSpeed = 600, BulletReach = 100;

bool Playing()
{
    return Main::m_StageManager->m_StageState == STAGESTATE::PLAYING;
}

// The angle in degrees of a direction in the plane; the turret's art looks up along its y axis.
float Heading(Vec3 direction)
{
    // Negating x makes a direction of (0, 1) give 0 degrees, (1, 0) give -90 and (-1, 0) give 90.
    return float(std::atan2(-direction.x, direction.y) * 180 / 3.14159265358979);
}

void ResortByHeight(Node& node, float& countdown)
{
    // The countdown belongs to the caller, so each object sorts at its own moments, about four
    // times a second instead of every frame.
    countdown -= Time::Delta();
    if (countdown > 0)
        return;
    countdown = SortSeconds;
    // A lower node gets a larger order: y of -120 gives 1200, and y of 50 gives -500.
    node.SetSorting(FieldLayer::Fighters, 10 * int(-node.position.y));
}
}

int DefenceTowerTurret::Level(int entry) const
{
    const std::vector<int>& levels = Main::m_UserData->m_TowerLevel;
    // Each turret owns a block of five entries: index 2 with entry 1 reads element 11.
    const size_t at = size_t(5 * m_ArrayIndex + entry);
    // A missing entry counts as level 0, which leaves the turret its base strength, interval and
    // range.
    return m_ArrayIndex >= 0 && at < levels.size() ? levels[at] : 0;
}

double DefenceTowerTurret::Damage() const
{
    // Levels add to the percentage, not to the result: a base of 10 at level 3 makes 40 percent,
    // so an attack of 1000 deals 400.
    return Main::m_MyStat->GetRealAttackStr() * ((m_ATKPercent + 10.0 * Level(0)) / 100);
}

float DefenceTowerTurret::Interval() const
{
    // Each level takes off a hundredth of a second: a base of 1 at level 20 gives 0.8.
    return m_CurAttackInterval - 0.01f * float(Level(1));
}

float DefenceTowerTurret::SearchRange() const
{
    return m_Range + 10.f * float(Level(2));
}

void DefenceTowerTurret::OnUpdate()
{
    if (!m_Enable)
        return;
    HeronUpate();
    UpdateSortLayer();
}

void DefenceTowerTurret::Search()
{
    m_pTarget = Main::m_EnemyManager->SearchNearTarget(GetNode(), SearchRange());
}

void DefenceTowerTurret::HeronUpate()
{
    if (!Playing())
        return;
    // The countdown runs without a target too, so a newly found one may wait less than a full
    // interval for its first strike.
    m_LeftAttackInterval -= Time::Delta();
    if (m_LeftAttackInterval < 0)
    {
        m_LeftAttackInterval = Interval();
        // The strike comes before the search, so a target found now is struck at the next interval's end.
        if (m_pTarget)
        {
            if (m_FireEffectObj)
                m_FireEffectObj->Restart();
            m_pTarget->AddDamage(Damage());
        }
    }
    // A living target is kept even when another monster comes nearer; a new search needs an empty
    // or dead one.
    if (!m_pTarget || m_pTarget->isDie())
        Search();
    if (!m_pTarget)
        return;
    Vec3 toward = m_pTarget->GetNode().WorldPosition() - GetNode().WorldPosition();
    // Depth is dropped so that it affects neither the direction nor the length tested below.
    toward.z = 0;
    m_vDir = toward.Normalized();
    // With the target right on the turret there is no direction to face, so the last rotation
    // stays.
    if (m_RotRoot && toward.Length() > 0.00001f)
    {
        // A blend toward the look along the direction, by ten times the frame's share of a second.
        const float goal = Heading(m_vDir), now = m_RotRoot->rotation;
        // The remainder picks the shorter way round: from 170 to -170 the difference is -340,
        // which becomes a turn of 20.
        const float turn = std::remainder(goal - now, 360.f);
        // The cap prevents overshoot on frames longer than 0.1 seconds. A frame of 0.02 seconds
        // makes a fifth of the turn, so 20 degrees move by 4.
        m_RotRoot->rotation = now + turn * std::min(1.f, Time::Delta() * TurnRate);
    }
}

void DefenceTowerTurret::UpdateSortLayer()
{
    ResortByHeight(GetNode(), m_fSortUpdateTime);
}

void DefenceTowerBullet::SetData(double atk, Vec3 dir, bool oneAttack)
{
    m_OneAttack = oneAttack;
    m_vDir = dir;
    // Forgets the earlier victims, so a bullet armed again can hurt them once more.
    m_AttackedMonsterList.clear();
    if (m_RotRoot)
        m_RotRoot->rotation = Heading(dir);
    m_CurATK = atk;
    m_Enable = true;
    if (m_HitEffect)
        m_HitEffect->SetActive(true);
}

void DefenceTowerBullet::OnUpdate()
{
    if (!m_Enable)
        return;
    HeronUpate();
    // The update may have ended the bullet and destroyed its node, so the flag is read again
    // before the node is sorted.
    if (m_Enable)
        ResortByHeight(GetNode(), m_fSortUpdateTime);
}

void DefenceTowerBullet::HeronUpate()
{
    if (!Playing())
        return;
    Node& node = GetNode();
    m_vSavePos = node.position;
    // The direction's length scales the speed, so a unit vector gives 600 units a second, or 12 in
    // a frame of 0.02 seconds.
    node.position += m_vDir * (Time::Delta() * BulletSpeed);
    m_LifeTime -= Time::Delta();
    if (m_LifeTime < 0)
    {
        m_Enable = false;
        if (m_HitEffect)
            m_HitEffect->SetActive(false);
        node.Destroy();
        return;
    }
    m_LeftAttackInterval -= Time::Delta();
    if (m_LeftAttackInterval < 0)
    {
        m_LeftAttackInterval = m_CurAttackInterval;
        HitTest();
    }
}

void DefenceTowerBullet::HitTest()
{
    const Vec3 here = GetNode().WorldPosition();
    for (const Ref<MonsterCharManager>& monster : Main::m_EnemyManager->m_EnemyCharList)
    {
        if (monster->isDie() || std::ranges::count(m_AttackedMonsterList, monster->m_Index) > 0)
            continue;
        if (Distance(monster->GetNode().WorldPosition(), here) > BulletReach)
            continue;
        m_AttackedMonsterList.push_back(monster->m_Index);
        // Its knock-back has no force, so it moves nothing.
        monster->AddDamage(m_CurATK);
        if (m_OneAttack)
        {
            // The next playing frame takes the life below zero and ends the bullet before another
            // hit test, so no second monster is hurt.
            m_LifeTime = 0;
            return;
        }
    }
}
