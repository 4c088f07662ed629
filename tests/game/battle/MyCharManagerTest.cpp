/*
 * Drives the player character and its companions through a simulated battle in fixed steps and
 * checks positions, health, counters and effects against worked-out figures. A test places
 * monsters with Dummy, overwrites the figures in Stat(), then either calls one method of the
 * character directly or enables the character and lets Steps run the battle. A step is a thirtieth
 * of a second, so a lifetime of 1 reads 0.5 after 15 steps. A dummy has 1e6 health unless a second
 * argument sets it, so expected health is written as 1e6 minus the damage.
 */
#include "engine/physics/Physics.h"
#include "game/battle/DamageTextManager.h"
#include "game/battle/DummyChar.h"
#include "game/stage/StageWindow.h"
#include "game/stage/hud/NormalCharDamageSlot.h"
#include "game/stage/hud/UIJoystick.h"
#include "support/ArenaTest.h"

namespace
{
using MyCharManagerTest = ArenaTest;

TEST_F(MyCharManagerTest, WalksUpToTheNearestMonsterAndHitsOnceAnInterval)
{
    MonsterCharManager& far = Dummy({-2000, 0});
    MonsterCharManager& near = Dummy({1000, 0});
    Stat().m_CurMoveSpeed = Stat().m_AttackSpeed = 6500;
    Stat().m_CurAttackInterval = 1;
    Stat().m_CurATK = 10;
    Player().SetEnabled(true);

    Steps(10);
    // Ten steps of 32 units, towards the monster at 1000 and not the one at -2000.
    EXPECT_FLOAT_EQ(Player().GetNode().position.x, 320);
    EXPECT_EQ(Player().m_LastAniName, "run");
    // In range after 22 steps, and the blow lands 0.31 s after it starts.
    Steps(21);
    EXPECT_EQ(near.m_Stat->m_CurHP, 1e6);
    Steps(3);
    EXPECT_EQ(near.m_Stat->m_CurHP, 1e6 - 10);
    EXPECT_FLOAT_EQ(Player().GetNode().position.x, 704);

    // A target that steps back a little stays in reach.
    near.GetNode().position.x += 40;
    // The distance grows from 1000 - 704 = 296 to 336. The 95 steps last a little over three
    // seconds, so an interval of 1 gives three more blows, and 10 + 30 = 40 in all.
    Steps(95);
    EXPECT_EQ(near.m_Stat->m_CurHP, 1e6 - 40);
    EXPECT_FLOAT_EQ(Player().GetNode().position.x, 704);
    EXPECT_EQ(far.m_Stat->m_CurHP, 1e6);
}

TEST_F(MyCharManagerTest, ACriticalSplashesInFullAndFurtherInGodMode)
{
    MonsterCharManager &target = Dummy({100, 0}), &edge = Dummy({0, 300}), &outside = Dummy({-600, 0});
    Player().m_CurTarget = &target;
    Stat().m_CurATK = Stat().m_CriPer = 100;
    Stat().m_CriDam = 50;

    Player().DelayAttack();
    // A critical is certain at a chance of 100 and adds 50 percent to the attack of 100. The
    // splash passes on the same 150, not a reduced share.
    EXPECT_EQ(target.m_Stat->m_CurHP, 1e6 - 150);
    EXPECT_EQ(edge.m_Stat->m_CurHP, 1e6 - 150);
    EXPECT_EQ(outside.m_Stat->m_CurHP, 1e6);

    // The monster at -600 escaped the first blow, so its whole loss of 150 comes from the second.
    Main::m_UserData->m_GodmodeActive = true;
    Player().DelayAttack();
    EXPECT_EQ(outside.m_Stat->m_CurHP, 1e6 - 150);
}

TEST_F(MyCharManagerTest, AKillInsideASplashMayGrowThePool)
{
    Steps(45);
    Player().m_CurTarget = &Dummy({100, 0}, 1);
    Dummy({-100, 0}, 1);
    // Read after both dummies have joined the list, so any growth comes from the blow that kills
    // them.
    const size_t slots = Enemies().m_EnemyCharList.size();
    Stage().m_StageType = StageType::DefenceTower;
    Player().DelayAttack();
    EXPECT_GT(Enemies().m_EnemyCharList.size(), slots);
    EXPECT_EQ(Enemies().m_CurMonCnt, 60);
}

TEST_F(MyCharManagerTest, EitherAxisOfTheStickSteersAndMapCollidersStopIt)
{
    Dummy({5000, 0});
    Stat().m_CurMoveSpeed = 6500;
    Player().SetEnabled(true);
    UIJoystick& stick = *Main::m_StageWindow->m_Joystick;
    stick.position = {0, 1};
    // While the stick is held, the monster at 5000 does not draw the character sideways: ten steps
    // of 8 go straight up. Another 60 would lead to 560, but the walk is held at 325.
    Steps(10);
    EXPECT_EQ(Player().GetNode().position, Vec3(0, 80));
    Steps(60);
    EXPECT_EQ(Player().GetNode().position, Vec3(0, 325));

    Node& wall = Player().GetNode().Parent()->CreateChild("Collider");
    wall.position = {-400, 325};
    // Two circles touch when their centres are as far apart as the sum of their radii. The
    // tolerance of 8 below equals the step length measured above.
    const float reach = wall.Add<CircleBody>().radius + Player().m_Collider2D->radius;
    stick.position = {-1, 0};
    Steps(90);
    EXPECT_NEAR(Player().GetNode().position.x, -400 + reach, 8);
}

TEST_F(MyCharManagerTest, HitsAreDodgedOrCountedAndTheDeadLieStill)
{
    const UserData& user = *Main::m_UserData;
    const int64_t hits = user.m_GetDamCnt, records = user.m_GetDamCnt2;
    Stat().m_DodgePercent = 100;
    Player().AddDamage(1e9, false, nullptr, 0);
    EXPECT_EQ(Stat().m_CurHP, Stat().m_MaxHP);
    EXPECT_EQ(Player().m_DamageTextManager->m_TextList[0]->m_Label->Text(), "Guard");

    Stat().m_DodgePercent = 0;
    // The first 300 is a new highest hit, the second only equals it and 1e9 beats it, so three
    // hits give two records. The guarded 1e9 entered neither count, or 300 could not have been a
    // record.
    for (double damage : {300., 300., 1e9})
        Player().AddDamage(damage, false, nullptr, 0);
    EXPECT_EQ(user.m_GetDamCnt - hits, 3);
    EXPECT_EQ(user.m_GetDamCnt2 - records, 2);
    ASSERT_TRUE(Player().m_isDie);

    // The lab has no ending, so the stage goes on around the body.
    MonsterCharManager& monster = Dummy({400, 0});
    // Enabling must not revive a dead character: in three seconds it neither walks to the monster,
    // nor strikes it, nor regenerates from 0.
    Player().SetEnabled(true);
    Steps(90);
    EXPECT_EQ(Player().GetNode().position, Vec3());
    EXPECT_EQ(monster.m_Stat->m_CurHP, 1e6);
    EXPECT_EQ(Stat().m_CurHP, 0);
    EXPECT_EQ(Player().m_LastAniName, "die");
}

TEST_F(MyCharManagerTest, RegeneratesEachSecondAndWearsItsCostumeIn)
{
    Stat().m_CurHP = Stat().m_CurMP = 1;
    Stat().m_HPRecSec = 100;
    Stat().m_MPRecSec = 2.9;
    SelValue(Sel::RegenBoostEnd) = SelValue(Sel::StrongRegenBoostEnd) = ServerSeconds() + 100;
    int &owned = SelValue(Tables().m_COS[1].m_BuySelIndex), &borrowed = SelValue(Tables().m_COS[31].m_BuySelIndex);
    owned = 1;
    SelValue(Sel::WornDress) = 1;
    SelValue(Sel::WornLeftWeapon) = 31;

    Player().SetEnabled(true);
    Steps(62);
    // The 62 steps hold two whole seconds. The boosts raise the 100 a second to 120, so 1 + 2 *
    // 120 = 241.
    EXPECT_NEAR(Stat().m_CurHP, 241, 0.01);
    // The boosts leave mana alone, and the fraction of 2.9 is dropped each second: 1 + 2 + 2 = 5.
    // Dropping it from the sum instead would give 6.
    EXPECT_EQ(Stat().m_CurMP, 5);
    // The value that marks a costume as owned also counts the seconds it is worn, here from 1 to
    // 3. It must stay 0 for a costume that is worn but not owned, or wearing it would make it
    // owned.
    EXPECT_EQ(owned, 3);
    EXPECT_EQ(borrowed, 0);
}

TEST_F(MyCharManagerTest, ACompanionFollowsThePlayerAndFightsWhatIsNearThePlayer)
{
    SelValue(Sel::SkillHeroDeck + 1) = 1;
    Player().SpawnSkillYongSaChar();
    Player().m_MoveSpeed = 10;
    Stat().m_CurATK = 10;
    EXPECT_FALSE(Player().m_SkillYongSa[0]->m_Enable);
    DummyChar& companion = *Player().m_SkillYongSa[1];
    Vec3& place = companion.GetNode().position;
    MonsterCharManager& monster = Dummy({1201, 0});

    place = {300, 0};
    Steps(30);
    // The companion tolerates a distance of 440 but sets off at 460 and then closes in to 350.
    // Starting farther out than it stops keeps it from setting off again at every small move.
    place = {440, 0};
    Steps(30);
    EXPECT_EQ(place, Vec3(440, 0));
    place = {460, 0};
    Steps(30);
    EXPECT_EQ(place, Vec3(350, 0));
    EXPECT_FALSE(companion.m_CurTarget);

    // The reach of 1200 is measured from the player at 0. One unit more was ignored, although the
    // companion at 350 stood much nearer to the monster.
    monster.GetNode().position.x = 1200;
    // At 10 a step, 25 steps cover the way from 350 to 600. After that, each 61 steps hold one
    // blow of 10.
    Steps(25 + 3 * 61);
    EXPECT_EQ(place, Vec3(600, 0));
    EXPECT_EQ(monster.m_Stat->m_CurHP, 1e6 - 30);

    // Standing a little in front of the player, it still draws behind, so that the party never hides the player.
    for (const auto& [depth, behind] : {std::pair(-100.f, true), {-200, false}})
    {
        place = Player().GetNode().position + Vec3(0, depth);
        Steps(1);
        EXPECT_EQ(companion.GetNode().SortOrder() < Player().GetNode().SortOrder(), behind) << depth;
    }
}

TEST_F(MyCharManagerTest, ABlowInFlightIsDroppedAtDeath)
{
    MonsterCharManager& monster = Dummy({100, 0});
    Stat().m_LeftAttackInterval = 0;
    Player().SetEnabled(true);
    // Three steps start the attack, but its blow would land only after about 0.31 s, some nine
    // steps. Death falls in between, and the 30 steps afterwards give a blow that was not
    // cancelled time to show.
    Steps(3);
    ASSERT_TRUE(Player().m_AttackAni);
    Player().AddDamage(1e300, false, nullptr, 0);
    Steps(30);
    EXPECT_EQ(monster.m_Stat->m_CurHP, 1e6);
}

TEST_F(MyCharManagerTest, TheCounterTakesTheBlowButNotItsSplash)
{
    Player().m_CurTarget = &Dummy({100, 0});
    Dummy({-100, 0});
    Stat().m_CurATK = 10;
    Player().DelayAttack();
    // Both monsters are hit, so a counter that included the splash would read 20.
    EXPECT_EQ(Player().m_DPSCharDamageSlot->m_NormalDamage, 10);
}

TEST_F(MyCharManagerTest, EachKindOfHitShowsItsEffect)
{
    MonsterCharManager& attacker = Dummy({900, 0});
    const struct
    {
        bool skill;
        int boss, army;
        std::array<bool, 3> plainBossSkill;
    } cases[] = {{false, 0, 0, {true, false, false}},
                 {false, 2, 0, {true, true, false}},
                 {false, 0, 1, {false, false, false}},
                 {true, 2, 0, {false, false, true}}};
    // No step runs between the cases, so one case's effects must be gone by the next check: the
    // third expects none right after the second showed two.
    for (const auto& c : cases)
    {
        Player().ResetBuff();
        attacker.m_isBoss = c.boss;
        Player().AddDamage(1, c.skill, &attacker, c.army);
        EXPECT_EQ((std::array{Player().m_HitEffect->ActiveSelf(), Player().m_HitEffectBoss->ActiveSelf(),
                              Player().m_SkillHitEffect->ActiveSelf()}),
                  c.plainBossSkill);
    }
    EXPECT_GT(Player().m_HitEffectBoss->SortOrder(), Player().m_FireEffectRootObj->SortOrder());
}

TEST_F(MyCharManagerTest, ACastShowsItsNameAndMayCarryTheCharacter)
{
    SkillTable skill;
    skill.m_Name = Tables().m_INV[Inv::Gold].m_Name;
    Player().ShowSkillTalkBox(skill);
    Player().ShowHealEffect();
    Node& carrier = Player().GetNode().Parent()->CreateChild();
    carrier.position = {500, 0};
    Player().m_Follow->target = &carrier;
    Player().SetAnimation("run");
    // The name stays up for about two seconds: it is there after 58 steps and gone after 62.
    Steps(58);
    EXPECT_EQ(Player().m_SkillNameLabel->Text(), skill.m_Name.Get() + "!");
    EXPECT_TRUE(Player().m_SkillNameRoot->ActiveSelf() && Player().m_HealEffect->ActiveSelf());
    EXPECT_EQ(Player().GetNode().position, carrier.position);
    EXPECT_EQ(Player().m_LastAniName, "idle");
    Steps(4);
    EXPECT_FALSE(Player().m_SkillNameRoot->ActiveSelf());
}

TEST_F(MyCharManagerTest, ACompanionMayTauntStrikeOnceAndRunOut)
{
    DummyChar& companion = *Player().m_StatYongSa[0];
    companion.SetData(Tables().m_YST[1].m_ModelFileName, true, 2);
    companion.m_OnceAttack = true;
    MonsterCharManager& monster = Dummy({100, 0});
    companion.m_CurTarget = &monster;
    // The strike turns the monster on the companion, hands it the deck index 2 given to SetData,
    // notes the monster as already struck and lets go of the target.
    companion.AttackEvent();
    EXPECT_EQ(monster.m_TargetDummyChar.Get(), &companion);
    EXPECT_EQ(monster.m_AttackerCharDeckArrayIndex, 2);
    EXPECT_EQ(companion.m_AttackedMonsterList, std::vector{monster.m_Index});
    EXPECT_FALSE(companion.m_CurTarget);

    companion.m_LifeTime = 1;
    Steps(15);
    EXPECT_EQ(companion.m_LifeTimeLabel->Text(), "0.5");
    Steps(17);
    EXPECT_FALSE(companion.m_Enable || companion.ActiveSelf());
}
}
