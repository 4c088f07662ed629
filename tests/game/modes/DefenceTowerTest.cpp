#include "game/modes/tower/DefenceTowerTurret.h"

#include "support/ArenaTest.h"

namespace
{
class DefenceTower : public ArenaTest
{
protected:
    DefenceTowerTurret& Turret(Vec3 at)
    {
        Node& node = Scene::Root().CreateChild();
        node.position = at;
        DefenceTowerTurret& turret = node.Add<DefenceTowerTurret>();
        turret.m_RotRoot = &node.CreateChild();
        turret.m_Enable = true;
        return turret;
    }

    static double Lost(const MonsterCharManager& monster, double hp) { return hp - monster.m_Stat->m_CurHP; }
};
}

TEST_F(DefenceTower, ATurretStrikesTheNearestMonsterInRangeAtItsInterval)
{
    Main::m_UserData->m_TowerLevel.assign(10, 0);
    MonsterCharManager &near = Dummy({200, 0, 0}), &far = Dummy({240, 0, 0}), &beyond = Dummy({-400, 0, 0});
    DefenceTowerTurret& turret = Turret({0, 0, 0});
    // The first interval runs out at once; the target it then finds is struck a second later, for 10% of the attack.
    Steps(2);
    EXPECT_EQ(turret.m_pTarget, &near);
    EXPECT_EQ(Lost(near, 1e6), 0);
    Steps(30);
    EXPECT_NEAR(Lost(near, 1e6), Stat().GetRealAttackStr() * 0.1, 1e-6);
    EXPECT_EQ(Lost(far, 1e6) + Lost(beyond, 1e6), 0);
    // It has turned to look along the direction, its art's up axis at the monster to its right.
    EXPECT_NEAR(turret.m_RotRoot->rotation, -90, 1);

    // Out of play it neither counts down nor strikes.
    Stage().m_StageState = STAGESTATE::NONE;
    Steps(90);
    EXPECT_NEAR(Lost(near, 1e6), Stat().GetRealAttackStr() * 0.1, 1e-6);
}

TEST_F(DefenceTower, ItsLevelsRaiseItsStrengthRateAndRange)
{
    // Turret 1 reads entries 5 to 7: attack level 2, speed level 50 and range level 20.
    Main::m_UserData->m_TowerLevel = {0, 0, 0, 0, 0, 2, 50, 20, 9, 9};
    MonsterCharManager& monster = Dummy({430, 0, 0});
    DefenceTowerTurret& turret = Turret({0, 0, 0});
    turret.m_ArrayIndex = 1;
    EXPECT_DOUBLE_EQ(turret.Damage(), Stat().GetRealAttackStr() * 0.3);
    EXPECT_FLOAT_EQ(turret.Interval(), 0.5f);
    EXPECT_FLOAT_EQ(turret.SearchRange(), 450);
    // A strike comes in the frame where the interval drops below 0: every 16th frame at 30 a second.
    Steps(1 + 16 * 4);
    EXPECT_NEAR(Lost(monster, 1e6), 4 * turret.Damage(), 1e-6);

    // A speed level of 100 or more leaves no interval: once the running one is over, it strikes every frame.
    Main::m_UserData->m_TowerLevel[6] = 120;
    Steps(16);
    const double before = Lost(monster, 1e6);
    Steps(10);
    EXPECT_NEAR(Lost(monster, 1e6) - before, 10 * turret.Damage(), 1e-6);
}

TEST_F(DefenceTower, ABulletHitsEachMonsterOnItsWayOnceOrOnlyTheFirst)
{
    for (const bool oneAttack : {false, true})
    {
        // Each case on a line of its own, out of the other's reach.
        const float line = oneAttack ? 1000 : 0;
        MonsterCharManager &first = Dummy({100, line, 0}), &second = Dummy({300, line + 40, 0});
        Node& node = Scene::Root().CreateChild();
        node.position = {0, line, 0};
        DefenceTowerBullet& bullet = node.Add<DefenceTowerBullet>();
        bullet.m_CurAttackInterval = 0;
        bullet.SetData(50, {1, 0, 0}, oneAttack);
        const Ref<Node> flying = &node;
        Steps(30);
        EXPECT_EQ(Lost(first, 1e6), 50) << oneAttack;
        EXPECT_EQ(Lost(second, 1e6), oneAttack ? 0 : 50) << oneAttack;
        // One that hits once is gone at its next step; the other flies on, each monster hit once.
        if (!oneAttack)
            EXPECT_EQ(bullet.m_AttackedMonsterList.size(), 2u);
        else
            EXPECT_FALSE(flying);
    }
}
