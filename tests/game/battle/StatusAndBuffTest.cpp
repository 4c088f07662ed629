/*
 * Checks the timed states of monsters and of the player: when their clocks run, what they change
 * while active and what they leave behind. A status or buff is set by a method call, Steps lets
 * time pass at 30 steps a second, and the tests read the remaining time, health, position or look.
 * Time counts down only while the stage is in the PLAYING state, which the tests switch off and on
 * to prove it. Damage, knock-backs and attack intervals are then checked with several effects
 * active at once, since their combination is where the rules differ.
 */
#include "engine/animation/Figure.h"
#include "game/battle/DamageTextManager.h"
#include "support/ArenaTest.h"

#include <functional>

namespace
{
class StatusAndBuffTest : public ArenaTest
{
protected:
    void SetUp() override
    {
        ArenaTest::SetUp();
        // The tests need the field to themselves, so the monsters present are removed and 40 steps
        // pass before a dummy is placed. The first test repeats this pair after each case.
        Enemies().RemoveInstant();
        Steps(40);
    }
};

TEST_F(StatusAndBuffTest, EachStatusRunsItsTimeUnderItsConditionsAndEndsAsItShould)
{
    using S = MonsterStatus;
    // Each row sets its status for one second. The clock and the effect node are pointers to
    // members, so one loop can check them all, and a null effect marks a status whose node is not
    // checked.
    const struct
    {
        const char* name;
        std::function<void(MonsterCharManager&)> set;
        float S::*time;
        // Whether it waits for the monster to notice its target, and whether it runs on a dead one.
        bool needsActive, runsWhenDead;
        Ref<Node> MonsterCharManager::*effect;
    } cases[] = {
        {"frozen", [](auto& m) { m.Frozen(1); }, &S::m_FrozenTime, true, false, nullptr},
        {"chaos", [](auto& m) { m.Chaos(1); }, &S::m_ChaosTime, false, false, &MonsterCharManager::m_ChaosEffect},
        {"slow", [](auto& m) { m.SlowDown(1); }, &S::m_SlowdownTime, true, false,
         &MonsterCharManager::m_SlowDownEffect},
        {"slow attack", [](auto& m) { m.SlowAttack(1); }, &S::m_SlowAttackTime, true, false,
         &MonsterCharManager::m_SlowAttackEffect},
        {"sleep", [](auto& m) { m.Sleep(1); }, &S::m_SleepTime, false, false, &MonsterCharManager::m_SleepEffect},
        {"drain", [](auto& m) { m.BloodDrain(1, 0.1f); }, &S::m_BloodDrainTime, true, false,
         &MonsterCharManager::m_BloodDrainEffect},
        {"damage taken", [](auto& m) { m.DamageAddPer(30, 1); }, &S::m_DamageAddTime, true, false,
         &MonsterCharManager::m_DamageAddEffect},
        {"damage field", [](auto& m) { m.DamageFieldBuff(1, 30); }, &S::m_DamageFieldTime, false, true, nullptr},
        {"slowing field", [](auto& m) { m.AtkSlowFieldBuff(1, 1.5f); }, &S::m_AtkSlowFieldTime, false, true, nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        MonsterCharManager& monster = Dummy({900, 0});
        c.set(monster);
        const bool chaos = c.time == &S::m_ChaosTime;
        // Chaos is left out because it governs m_Activate itself and clears it when it ends. The
        // other monsters start without having noticed a target, which stops the clocks that need
        // it.
        if (!chaos)
            monster.m_Activate = false;
        if (c.effect)
        {
            EXPECT_TRUE((monster.*c.effect)->ActiveSelf());
        }
        // Half a second. A clock that waits still reads 1, one that runs reads 0.5.
        Steps(15);
        EXPECT_NEAR(monster.m_Status.*c.time, c.needsActive ? 1.f : 0.5f, 1e-5) << "it waits for the monster to notice";

        monster.m_Activate = true;
        // The monster is active now, so the stage state is the one thing that can hold the clock
        // during these 15 steps.
        Stage().m_StageState = STAGESTATE::INTRO;
        Steps(15);
        Stage().m_StageState = STAGESTATE::PLAYING;
        EXPECT_NEAR(monster.m_Status.*c.time, c.needsActive ? 1.f : 0.5f, 1e-5) << "it stands outside play";
        // At most one second is left, and 31 steps are one more than that takes. The clock must
        // stop at exactly 0, not below.
        Steps(31);
        EXPECT_EQ(monster.m_Status.*c.time, 0);
        if (c.effect)
        {
            EXPECT_FALSE((monster.*c.effect)->ActiveSelf());
        }
        if (chaos)
        {
            EXPECT_FALSE(monster.m_Activate) << "chaos ends in waiting";
        }

        c.set(monster);
        monster.Die();
        // Three steps would take 0.1 from a running clock, so a time still at 1 means that it
        // stopped at death.
        Steps(3);
        EXPECT_EQ(monster.m_Status.*c.time < 1, c.runsWhenDead);
        Enemies().RemoveInstant();
        Steps(40);
    }
}

TEST_F(StatusAndBuffTest, StatusesChangeHowAMonsterFightsAndTakesHitsAndGoWithItsSlot)
{
    MonsterCharManager& monster = Dummy({900, 0}, 1000);
    monster.m_Activate = true;
    // The shorter call comes second on purpose: if the longer time won, 3 would remain.
    monster.Frozen(3);
    monster.Frozen(1);
    EXPECT_EQ(monster.m_Status.m_FrozenTime, 1) << "a second call replaces the time";
    EXPECT_NE(monster.m_Animator->tint.r, 1);
    Steps(31);
    EXPECT_EQ(monster.m_Animator->tint.r, 1) << "the ice look goes with the freeze";

    monster.Sleep(5);
    monster.AddDamage(0);
    EXPECT_EQ(monster.m_Status.m_SleepTime, 0) << "a hit of 0 wakes it";

    Stat().m_MaxHP = 1000;
    Stat().m_CurHP = 500;
    monster.BloodDrain(5, 0.1f);
    monster.DamageAddPer(30, 5);
    monster.DamageFieldBuff(5, 20);
    // The shares of 30 and 20 percent both apply to the base of 100, giving 150. Multiplied in
    // turn they would give 156. The drain takes its tenth from the 150 actually dealt, so the
    // player gains 15.
    monster.AddDamage(100);
    EXPECT_NEAR(monster.m_Stat->m_CurHP, 1000 - 150, 1e-9) << "both shares of the base are added";
    EXPECT_NEAR(Stat().m_CurHP, 500 + 15, 1e-5) << "a tenth of the damage heals the player";

    monster.SlowAttack(5);
    monster.AtkSlowFieldBuff(5, 1.5f);
    // The range reaches the player from 900 away and the negative interval makes an attack due, so
    // the single step below attacks and sets the next wait. The field's factor of 1.5 does not
    // enter that wait.
    monster.m_AttackRange = 5000;
    monster.m_Stat->m_LeftAttackInterval = -1;
    Steps(1);
    EXPECT_FLOAT_EQ(monster.m_Stat->m_LeftAttackInterval, 2 * monster.m_Stat->m_CurAttackInterval)
        << "two slows of the attack still make it twice, not four times";

    monster.m_Animator->speed = 0.5f;
    // Less than one step remains on either clock, so both slows end within the two steps and the
    // animation must return to normal speed.
    monster.m_Status.m_SlowAttackTime = 0.01f;
    monster.m_Status.m_AtkSlowFieldTime = 0.01f;
    Steps(2);
    EXPECT_EQ(monster.m_Animator->speed, 1);

    monster.Chaos(10);
    monster.Sleep(10);
    monster.GetNode().scale = {};
    monster.Die();
    Steps(40);
    // The same object under a second name: a slot is used again for the next monster, so a status,
    // effect or scale that survived death would be inherited by it.
    MonsterCharManager& next = monster;
    next.Enable();
    next.Spawn_Monster(0, 1, 10);
    EXPECT_EQ(next.m_Status.m_ChaosTime, 0) << "the slot's next monster starts clean";
    EXPECT_FALSE(next.m_ChaosEffect->ActiveSelf());
    EXPECT_EQ(next.GetNode().scale, (Vec3{1, 1, 1}));
}

TEST_F(StatusAndBuffTest, KnockBacksPushPullAndHoldBossesAsTheirRulesSay)
{
    MonsterCharManager& monster = Dummy({400, 0}, 1000);
    monster.HitBack_ForBoss({0, 0, 0}, 100);
    Steps(20);
    EXPECT_NEAR(monster.GetNode().position.x, 500, 0.5);

    // 100 * 3 = 300, from 500 to 800.
    Player().EnemyHItBackBuff(5, 3);
    monster.HitBack_ForBoss({0, 0, 0}, 100);
    Steps(20);
    EXPECT_NEAR(monster.GetNode().position.x, 800, 0.5) << "the player's buff triples the force";
    // A time of 0 ends the buff, so the flight of 900 measured next owes nothing to its factor.
    Player().EnemyHItBackBuff(0, 3);

    // At 0 health the given force of 100 no longer sets the distance: the body goes from 800 to
    // 1700.
    monster.m_Stat->m_CurHP = 0;
    monster.HitBack_ForBoss({0, 0, 0}, 100);
    Steps(160);
    EXPECT_NEAR(monster.GetNode().position.x, 1700, 0.5) << "a fallen monster flies 900";
    EXPECT_NE(monster.m_ModelingRoot->rotation, 0);

    MonsterCharManager& boss = Dummy({400, 0}, 1000);
    boss.m_isBoss = MonsterCharManager::StageBoss;
    boss.HitIn({0, 0, 0}, 70);
    Steps(10);
    EXPECT_EQ(boss.GetNode().position.x, 400) << "a boss is not pulled in";
    boss.HitInDistance({10, 20, 0});
    Steps(5);
    EXPECT_NEAR(boss.GetNode().position.x, 10, 0.01) << "but it is drawn onto the player";
    MonsterCharManager& small = Dummy({400, 0}, 1000);
    small.HitIn({0, 0, 0}, 70);
    Steps(10);
    EXPECT_NEAR(small.GetNode().position.x, 330, 0.01);
}

TEST_F(StatusAndBuffTest, TimedBuffsCountDownInPlayAndChangeTheHitsWhereTheyAreRead)
{
    MyCharManager& player = Player();
    player.SetEnabled(true);
    // Without the automatic walk the player stays in place, so distances to the dummies change
    // only when the test moves something.
    player.m_KImAutoMove = false;
    Stat().m_CurATK = 100;
    Stat().m_MaxHP = Stat().m_CurHP = 1000;

    player.MoveBuff(1, 0.5f);
    player.ShieldBuff(-1);
    Stage().m_StageState = STAGESTATE::INTRO;
    Steps(10);
    EXPECT_EQ(player.m_MoveBuffTime, 1) << "buffs stand outside play";
    Stage().m_StageState = STAGESTATE::PLAYING;
    Steps(31);
    EXPECT_EQ(player.m_MoveBuffTime, 0);
    EXPECT_EQ(player.m_ShieldBuffTime, 0) << "a negative time becomes 0";

    // The guard, the returned damage and the shield of health, in the order the intake reads them.
    MonsterCharManager& attacker = Dummy({100, 0}, 1000);
    player.ShieldBuff(5);
    // The returned amount is a multiple of the incoming hit, 20 * 10 = 200, and does not depend on
    // how much health the player lost.
    player.DamageReturnBuff(5, 10);
    player.AddDamage(20, false, &attacker, 0);
    EXPECT_EQ(Stat().m_CurHP, 1000) << "guarded";
    EXPECT_EQ(attacker.m_Stat->m_CurHP, 1000 - 200) << "and returned all the same";
    player.m_ShieldBuffTime = player.m_DamageReturnTime = 0;
    // A shield of 100 absorbs a hit of 1000 completely and is used up by it. What exceeds the
    // shield is not passed on to health, and only the next hit of 10 gets through.
    player.HPShieldBuff(100);
    player.AddDamage(1000, false, &attacker, 0);
    EXPECT_EQ(Stat().m_CurHP, 1000) << "the shield takes the whole hit";
    EXPECT_EQ(player.m_CurShieldHP, 0);
    player.AddDamage(10, false, &attacker, 0);
    EXPECT_EQ(Stat().m_CurHP, 990);

    // The normal hit: doubled by the attack buff, then struck again and pulled in by the hit-in buff.
    MonsterCharManager& target = Dummy({200, 0}, 1e6);
    player.m_CurTarget = &target;
    // The attack of 100 is raised to 200, and the second strike repeats that raised blow: 200 +
    // 200 = 400.
    player.NormalAttackBuff(5, 1);
    player.NormalAttackHitInBuff(5, 0);
    player.DelayAttack();
    EXPECT_EQ(target.m_Stat->m_CurHP, 1e6 - 400);
    Steps(5);
    EXPECT_NEAR(target.GetNode().position.x, player.GetNode().position.x, 0.5);

    // The cast flags hold the character.
    player.m_NormalAttackBuffTime = player.m_NormalAttackHitInBuffTime = 0;
    target.GetNode().position = {900, 0, 0};
    player.m_isAttacking = player.m_SkillCastingNoMove = true;
    // Twelve steps are 0.4 s, longer than the 0.31 s a blow needs to land, so an attack already
    // under way is over before the position and health are noted.
    Steps(12);
    const Vec3 before = player.GetNode().position;
    const double health = target.m_Stat->m_CurHP;
    target.GetNode().position = before + Vec3{100, 0, 0};
    Steps(30);
    EXPECT_EQ(player.GetNode().position, before) << "no walk while the cast forbids it";
    EXPECT_EQ(target.m_Stat->m_CurHP, health) << "no normal attack during a cast";
    // With the target out of reach again and the movement hold lifted, m_isAttacking alone must
    // bring the character closer.
    target.GetNode().position = {900, 0, 0};
    player.m_SkillCastingNoMove = false;
    Steps(10);
    EXPECT_GT(player.GetNode().position.x, before.x) << "a cast closes in even without the automatic walk";

    player.m_isAttacking = false;
    // The reset leaves neutral values, not zeros: the knock-back factor returns to 1, since 0
    // would cancel the force it multiplies.
    player.ResetBuff();
    EXPECT_EQ(player.m_EnemyHItBackValue, 1);
    EXPECT_EQ(player.m_SkinChaneIndex, -1);
}
}
