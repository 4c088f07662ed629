#pragma once

#include "engine/Engine.h"
#include "game/battle/Battlefield.h"
#include "game/battle/EnemyManager.h"
#include "game/battle/MonsterCharManager.h"
#include "game/shell/Main.h"

#include <utility>

// The walk to a monster and the attack in reach, which the companions and the allied players share. A fighter lends
// its own fields: m_CurTarget, m_ModelingObj, m_AttackDistance, m_RunOnce, m_IdleOnce, m_AttackEndTime,
// m_fLastAttackTime, m_LeftAttackInterval, iLastAttackIndex, and SetAnimation.
struct ApproachCore
{
    struct Rules
    {
        // It stops this near, and sets off again once the target is 50 further.
        float attackRange;
        // How far from the search centre it looks for a monster.
        float searchRange;
        float attackInterval;
    };
    static constexpr float LeaveMargin = 50;

    // Keeps a live target, or finds the nearest live monster around `centre`. False when there is none.
    template <class Fighter>
    static bool Target(Fighter& fighter, const Node& centre, const Rules& rules)
    {
        if (fighter.m_CurTarget && !fighter.m_CurTarget->isDie())
            return true;
        MonsterCharManager* found = Main::m_EnemyManager->SearchNearTarget(centre, rules.searchRange);
        if (!found)
            return false;
        fighter.m_CurTarget = found;
        return true;
    }

    // One frame towards the target, or an attack once it is in reach. `step` is the distance of one frame.
    template <class Fighter>
    static void Step(Fighter& fighter, const Rules& rules, float step)
    {
        const Vec3 goal = fighter.m_CurTarget->GetNode().position;
        Vec3& position = fighter.GetNode().position;
        if (fighter.m_ModelingObj)
            fighter.m_ModelingObj->mirror = goal.x <= position.x;
        const Vec2 toGoal = goal.XY() - position.XY();
        if (toGoal.Length() > fighter.m_AttackDistance)
        {
            fighter.m_AttackDistance = rules.attackRange;
            position += toGoal.Normalized() * step * Time::Scale();
            fighter.m_IdleOnce = true;
            if (Time::Now() - fighter.m_AttackEndTime > 0.25 && std::exchange(fighter.m_RunOnce, false))
                fighter.SetAnimation("run");
            return;
        }

        fighter.m_RunOnce = true;
        fighter.m_AttackDistance = rules.attackRange + LeaveMargin;
        if (std::exchange(fighter.m_IdleOnce, false))
            fighter.SetAnimation("idle");
        if (fighter.m_LeftAttackInterval < 0)
        {
            fighter.m_LeftAttackInterval = rules.attackInterval;
            StartAttack(fighter);
        }
    }

    // The swing; its hit comes with the clip's attack event.
    template <class Fighter>
    static void StartAttack(Fighter& fighter)
    {
        if (Time::Now() - fighter.m_fLastAttackTime < 0.05)
            return;
        fighter.m_fLastAttackTime = Time::Now();
        if (!fighter.m_CurTarget->m_Stat->isAlive())
            return;
        fighter.iLastAttackIndex = Battlefield::NextAttackIndex(fighter.iLastAttackIndex);
        fighter.SetAnimation(fighter.iLastAttackIndex == 0 ? "attack1" : "attack2");
    }
};
