/*
 * Drives the objects that skills put on the field, such as ticking areas, hunters, decoys, turrets
 * and beams, and then whole casts, a counted number of frames at a time. A test places monsters at
 * chosen spots, instantiates a template, feeds it its numbers and steps the battle, then compares
 * health lost, positions and what is left of the object. Thirty steps make a second of battle
 * time, so step counts are picked to fall just before or just after a tick or an end of life.
 * Stage, player and stats are shared, so a change made early in a test still holds further down.
 */
#include "engine/widgets/Sprite.h"
#include "game/skills/active/ActiveSkill.h"
#include "game/skills/objects/SkillChaser.h"
#include "game/skills/objects/SkillField.h"
#include "game/skills/objects/Turret.h"
#include "support/ArenaTest.h"

#include <cmath>

namespace
{
class SkillObjectsTest : public ArenaTest
{
protected:
    void SetUp() override
    {
        ArenaTest::SetUp();
        // The removal is followed by 40 steps, more than a second, before anything is measured,
        // because an enemy still on the field could be hit or hunted in place of a test's own
        // monster.
        Enemies().RemoveInstant();
        Steps(40);
        Stat().m_CurATK = 100;
        Stat().m_MaxHP = Stat().m_CurHP = 1e6;
    }

    // Puts a copy of the template under the given root, or under the stage's abnormal root when
    // none is given, and hands out the T found in it. The template has to contain a T, since the
    // result is dereferenced unchecked. The reference is good only while the node lives, so tests
    // that outlast the object keep a Ref to its node instead.
    template <class T>
    static T& Make(std::string_view templateName, Vec3 at = {}, Node* root = nullptr)
    {
        Node& node = (root ? *root : *Stage().m_StageAbnormalRoot).Instantiate(templateName);
        node.position = at;
        return *node.GetInChildren<T>();
    }
    // Holds only for monsters that start with 1e6 health; one whose health is set by hand has to
    // be judged in another way.
    static double Lost(const MonsterCharManager& monster) { return 1e6 - monster.m_Stat->m_CurHP; }
    // Sets the level first, as the skill reads its strength from the table, and uses the skill
    // directly rather than through its button. The 150 steps are five seconds, in which the cast
    // has to finish.
    static void Cast(int index, int level)
    {
        Tables().m_SKT[index].m_CurLevel = level;
        Main::m_MyStageSkillManager->Skill(index)->UseSkill();
        Steps(150);
    }
};

TEST_F(SkillObjectsTest, AFieldTicksOnItsClockOverItsRangeAndStaysInertAfterItsLife)
{
    MonsterCharManager& edge = Dummy({200, 0});
    MonsterCharManager& beyond = Dummy({200.5f, 0});
    SkillField& field = Make<SkillField>("SkillElectricField");
    field.SetAtk(10);
    // The life of 2.05 seconds leaves room for ticks at the start and after one second, and is
    // over well before the last checks, even if the 60 steps of the intro do not count.
    field.m_LifeTime = 2.05f;
    Steps(1);
    EXPECT_EQ(Lost(edge), 10) << "the first tick comes at once, and the edge is inside";
    EXPECT_EQ(Lost(beyond), 0);
    Steps(29);
    EXPECT_EQ(Lost(edge), 10);
    Steps(2);
    EXPECT_EQ(Lost(edge), 20) << "the clock is reloaded, not advanced";
    // Outside PLAYING the field must not strike: two seconds pass here, enough for two ticks, and
    // the loss stays at 20.
    Stage().m_StageState = STAGESTATE::INTRO;
    Steps(60);
    Stage().m_StageState = STAGESTATE::PLAYING;
    EXPECT_EQ(Lost(edge), 20);
    Steps(40);
    EXPECT_FALSE(field.m_Enable);
    EXPECT_FALSE(field.m_HitEffect->ActiveSelf());
    EXPECT_FALSE(field.GetNode().Destroyed()) << "it waits, inert, for its root to be emptied";
}

TEST_F(SkillObjectsTest, TheBlastsCountDownAndHitInTheirRings)
{
    MonsterCharManager& inner = Dummy({99, 0});
    MonsterCharManager& rim = Dummy({300, 0});
    SkillField& meteor = Make<SkillField>("SkillMeteor");
    // Damage 1000 within 100 and 10 within 300, after 12.34 seconds. One step takes about 0.033
    // off, leaving 12.307, so the three sprites show the digits 1, 2 and 3: tens, units and
    // tenths.
    meteor.SetMeteor(1000, 10, 12.34f, 100, 300);
    Steps(1);
    EXPECT_EQ(meteor.m_Sprite000->sprite, "timebomb_1");
    EXPECT_EQ(meteor.m_Sprite00->sprite, "timebomb_2");
    EXPECT_EQ(meteor.m_Sprite0->sprite, "timebomb_3");
    // Less than one frame is left, so the blast comes within the next two steps without waiting
    // out the twelve seconds.
    meteor.m_LifeTime = 0.01f;
    Steps(2);
    EXPECT_EQ(Lost(inner), 1010) << "inside the inner ring both damages land";
    EXPECT_EQ(Lost(rim), 10) << "the outer rim is still hit";
    EXPECT_EQ(Stat().m_CurHP, 1e6 - 1010) << "the meteor hurts the player too";
    EXPECT_FALSE(meteor.GetNode().Destroyed());

    Stat().m_CurHP = 1e6;
    // The player's health is refilled and the player moved to the very edge before the second
    // blast, so that any loss seen afterwards could come from the bomb alone. The rim monster
    // keeps its earlier 10, hence 10 + 50 = 60.
    Player().GetNode().position = {500, 0, 0};
    SkillField& bomb = Make<SkillField>("SkillTimeBomb");
    bomb.SetAtk(50);
    bomb.m_LifeTime = 0.01f;
    Steps(2);
    EXPECT_EQ(Lost(rim), 60);
    EXPECT_EQ(Stat().m_CurHP, 1e6) << "a player exactly 500 away is spared";
}

TEST_F(SkillObjectsTest, TheBlackHoleSwallowsOrHoldsAndSparesWhatItsStageKeepsAlive)
{
    MonsterCharManager& small = Dummy({50, 0});
    MonsterCharManager& boss = Dummy({60, 10});
    // The same hole treats a boss differently: it takes the plain damage of 5 and is dragged to
    // the centre, where an ordinary monster dies.
    boss.m_isBoss = MonsterCharManager::StageBoss;
    SkillField& hole = Make<SkillField>("SkillBlackHole");
    hole.SetAtkTimeRange(5, 12, 100);
    Steps(2);
    EXPECT_TRUE(small.isDie());
    EXPECT_EQ(Lost(boss), 5);
    EXPECT_EQ(boss.GetNode().position, (Vec3{0, 0, 0}));

    Stage().m_StageType = StageType::DPSDungeon;
    MonsterCharManager& target = Dummy({30, 0});
    // 31 steps are just over a second, so at least one more tick finds the new monster at 30, well
    // inside the range of 100.
    Steps(31);
    EXPECT_FALSE(target.isDie()) << "a damage test's target is held, not swallowed";
    Stage().m_StageType = StageType::LAB;
}

TEST_F(SkillObjectsTest, PoisonCreepsOnePerTickAndSnowCalmsAllButBosses)
{
    MonsterCharManager& first = Dummy({0, 0});
    MonsterCharManager& near = Dummy({150, 0});
    MonsterCharManager& next = Dummy({300, 0});
    // The poison hangs below its victim's own abnormal root. Counting the fields below that root
    // is therefore how the test tells who is poisoned, and how often.
    SkillField& poison = Make<SkillField>("SkillPoison", {}, first.m_AbnormalRoot.Get());
    poison.SetPoison(&first, 7, 5);
    Steps(1);
    EXPECT_EQ(Lost(first), 7);
    EXPECT_EQ(near.m_AbnormalRoot->GetAllInChildren<SkillField>().size(), 1u);
    EXPECT_TRUE(next.m_AbnormalRoot->GetAllInChildren<SkillField>().empty()) << "one a tick";
    // A second tick carries the poison on from the monster at 150 to the one at 300. The first
    // victim is just as near to the second, yet its count stays at 1.
    Steps(31);
    EXPECT_EQ(next.m_AbnormalRoot->GetAllInChildren<SkillField>().size(), 1u);
    EXPECT_EQ(first.m_AbnormalRoot->GetAllInChildren<SkillField>().size(), 1u) << "never poisoned twice";

    next.m_isBoss = MonsterCharManager::StageBoss;
    Make<SkillField>("SkillSnow").SetAtk(1);
    Steps(1);
    EXPECT_FALSE(near.m_Activate);
    EXPECT_TRUE(next.m_Activate);
}

TEST_F(SkillObjectsTest, TheRainCalmsAndTheExplosionThrowsOutForAsLongAsItStands)
{
    MonsterCharManager& survivor = Dummy({100, 0});
    MonsterCharManager& frail = Dummy({0, 200}, 5);
    // Five health against a hit of 10 makes this one fall at the first blow, while the other
    // survives; the two cases are thrown by different distances, here from 200 to 800.
    frail.m_Stat->m_CurHP = frail.m_Stat->m_MaxHP = 5;
    SkillField& explosion = Make<SkillField>("SkillExplosion");
    explosion.SetAtk(10);
    Steps(50);
    EXPECT_NEAR(survivor.GetNode().position.x, 300, 0.5) << "a survivor ends on the rim";
    EXPECT_NEAR(frail.GetNode().position.y, 800, 2) << "a fallen one flies 600 further, until its slot is retired";
    Steps(600);
    EXPECT_TRUE(explosion.m_Enable) << "it never ends by itself";

    SkillField& rain = Make<SkillField>("SkillRain");
    // Taken while the rain still exists, because the plain reference may not be used once its node
    // is destroyed. The handle then turns empty, which is what the last check reads.
    const Ref<Node> rainNode = &rain.GetNode();
    rain.SetAtk(1);
    Steps(1);
    EXPECT_FALSE(survivor.m_Activate);
    Steps(160);
    EXPECT_FALSE(rainNode) << "it is gone";
}

TEST_F(SkillObjectsTest, ChasersHuntStrikeAndEndAsTheirKindDoes)
{
    MonsterCharManager& prey = Dummy({150, 0});
    SkillChaser& tornado = Make<SkillChaser>("SkillTornado");
    // Damage 10, a life of one second and a speed of 12 a frame. After six steps it has covered at
    // most 72 of the 150 to its prey, so the strike lands from a distance and not on contact.
    tornado.SetData(10, 1, 12);
    Steps(1);
    EXPECT_NEAR(tornado.GetNode().position.x, 12, 1e-4) << "a fixed step a frame";
    Steps(5);
    EXPECT_EQ(Lost(prey), 10);
    Steps(10);
    EXPECT_LT(prey.GetNode().position.x, 150) << "the strike pulls it in";
    // This makes 36 steps in all, past its one second. A spent tornado is switched off but its
    // node remains, unlike the guardian below, whose node is destroyed.
    Steps(20);
    EXPECT_FALSE(tornado.GetNode().ActiveSelf());

    prey.GetNode().position = {600, 0, 0};
    SkillChaser& guardian = Make<SkillChaser>("SkillGuardian");
    const Ref<Node> guardianNode = &guardian.GetNode();
    guardian.SetData(10, 0.5f, 200);
    Steps(5);
    EXPECT_GT(guardian.GetNode().position.y, 0) << "it waits above the player";
    Steps(12);
    EXPECT_FALSE(guardianNode) << "it is gone";

    // Read afresh because the guardian may have struck the prey in the meantime; the arrow's 100
    // is measured from here.
    const double before = Lost(prey);
    SkillChaser& arrow = Make<SkillChaser>("SkillArrow");
    arrow.SetData(100, 5);
    Steps(20);
    EXPECT_EQ(Lost(prey), before + 100);
    EXPECT_FALSE(arrow.m_CurTarget) << "it flies back after its strike";
}

TEST_F(SkillObjectsTest, TheCharacterLeavesOneTornadoAtItsFeetThatHuntsForTenSeconds)
{
    MonsterCharManager& prey = Dummy({400, 0});
    Player().GetNode().position = {-100, 30, 5};
    const size_t before = Stage().m_TornadoList.size();
    Player().MakeTornado();
    ASSERT_EQ(Stage().m_TornadoList.size(), before + 1);
    auto* tornado = dynamic_cast<SkillChaser*>(Stage().m_TornadoList.back().Get());
    // A failed cast would give null and the next line would dereference it, so the test has to
    // stop here.
    ASSERT_TRUE(tornado);
    const Node& node = tornado->GetNode();
    EXPECT_EQ(node.Parent(), Stage().m_StageAbnormalRoot.Get());
    EXPECT_EQ(node.position.x, -100);
    EXPECT_EQ(node.position.y, 30);
    // The player stands at depth 5, but the tornado is laid at depth 0; only x and y are taken
    // over.
    EXPECT_EQ(node.position.z, 0);
    EXPECT_EQ(node.rotation, 0);
    EXPECT_EQ(node.scale.x, 1);
    EXPECT_TRUE(tornado->m_Enable);
    EXPECT_EQ(tornado->m_CurATK, 10) << "a tenth of the attack";
    EXPECT_EQ(tornado->m_LifeTime, 10);
    EXPECT_EQ(tornado->m_CurMoveSpeed, 12);

    // The prey is 500 away, about 42 steps at 12 a frame, so 90 steps leave time for the hunt and
    // for strikes.
    Steps(90);
    EXPECT_GT(Lost(prey), 0);
    EXPECT_EQ(std::fmod(Lost(prey), 10), 0) << "it strikes for its own damage only";
    Steps(240);
    EXPECT_FALSE(tornado->GetNode().ActiveSelf()) << "ten seconds and it is spent";
}

TEST_F(SkillObjectsTest, ADecoyStrikesOnItsAnimationAndLeavesOnlyAnEmptyHandleBehind)
{
    // Within these tests Dummy alone names the helper that makes a monster, so the decoy's class
    // needs its leading colons below.
    MonsterCharManager& prey = Dummy({250, 0});
    ::Dummy& decoy = Make<::Dummy>("SkillDecoy", {}, Stage().m_DummmyRoot.Get());
    const Ref<Node> decoyNode = &decoy.GetNode();
    Stage().m_AndroidList.push_back(&decoy);
    decoy.SetData(0, 3, 40, true, false, 6, 1, 300);
    ASSERT_TRUE(decoy.m_Animator);
    // At 2.5 seconds the decoy still stands and its mark on the prey can be read; 30 steps later
    // it has passed its three seconds.
    Steps(75);
    EXPECT_GT(Lost(prey), 0);
    EXPECT_EQ(std::fmod(Lost(prey), 40), 0);
    EXPECT_EQ(prey.m_TargetDummy.Get(), &decoy) << "an aggro decoy marks what it strikes";
    Steps(30);
    EXPECT_FALSE(decoyNode) << "it is gone";
    Steps(1);
    ASSERT_EQ(Stage().m_AndroidList.size(), 1u);
    EXPECT_FALSE(Stage().m_AndroidList[0]) << "the list keeps a handle that knows its decoy is gone";
    EXPECT_FALSE(prey.m_TargetDummy);
}

TEST_F(SkillObjectsTest, TurretsKeepTheirTargetAndTheCarriedOneFiresPooledBeams)
{
    MonsterCharManager& prey = Dummy({100, 0});
    Turret& turret = Make<Turret>("SkillTurret");
    const Ref<Node> turretNode = &turret.GetNode();
    turret.SetData(0.1f, 5, 300, 1, true);
    Steps(1);
    EXPECT_EQ(Lost(prey), 0) << "the first shot comes before the first search";
    Steps(4);
    EXPECT_EQ(Lost(prey), 5);
    // Moving the prey after it was chosen tells keeping a target apart from searching for a new
    // one: a fresh search would not find it this far out.
    prey.GetNode().position.x = 900;
    Steps(3);
    EXPECT_EQ(Lost(prey), 10) << "a live target is kept out of range";
    Steps(30);
    EXPECT_FALSE(turretNode) << "it is gone";

    prey.GetNode().position.x = 300;
    Player().m_CurTarget = &prey;
    std::vector<Vec3> places;
    // The places repeat in a cycle of four, so it takes a fifth turret to see the first place come
    // round again.
    for (int i = 0; i < 5; ++i)
    {
        MyTurret& carried = Make<MyTurret>("SkillGuardianTurret", {}, Stage().m_DummmyRoot.Get());
        carried.SetData(0.2f, 1, 7, 1000, 2, false);
        places.push_back(carried.m_Follow->offset);
    }
    EXPECT_EQ(places[0], places[4]) << "above, right, below, left and above again";
    EXPECT_EQ(places[1], (Vec3{270, 0, 0}));
    Steps(3);
    EXPECT_EQ(Lost(prey), 10 + 5 * 7) << "each beam lands from its turret";
    LaserManager& beams = *Main::m_LaserManager;
    const size_t pool = beams.m_LaserList.size();
    EXPECT_GE(pool, 5u);
    beams.Disable();
    for (const auto& beam : beams.m_LaserList)
        EXPECT_FALSE(beam->m_Enable);
    // With no turret and, after the next line, no player target either, this beam has no one to
    // hit. The loss stays at 10 + 35 = 45.
    beams.AddLaser(nullptr, {}, {10, 0, 0}, 1, 3000);
    EXPECT_EQ(beams.m_LaserList.size(), pool) << "a free beam is used again";
    Player().m_CurTarget = nullptr;
    Steps(2);
    EXPECT_EQ(Lost(prey), 45) << "a beam without turret or player target does nothing";

    TurretBullet& bullet = Make<TurretBullet>("SkillTurretBullet", {280, 0, 0});
    MonsterCharManager& second = Dummy({310, 0});
    bullet.SetData(3, {1, 0, 0}, true);
    Steps(2);
    // The two monsters stand 10 apart in the bullet's path. The sum is compared because it shows
    // that one was hit without fixing which.
    EXPECT_EQ(Lost(prey) + Lost(second), 45 + 3) << "a single-shot bullet hits one monster";
}

TEST_F(SkillObjectsTest, CastsEndAndFreeThePlayerWhatEverTheyFind)
{
    // Nothing to dash at: the player heads for the origin it stands on and stays a number.
    for (int skill : {1, 5, 2, 6, 50, 51})
    {
        SCOPED_TRACE(skill);
        Player().m_CurTarget = nullptr;
        Cast(skill, 1);
        EXPECT_FALSE(Player().m_isAttacking);
        EXPECT_FALSE(Player().m_SkillCastingNoMove);
        EXPECT_FALSE(std::isnan(Player().GetNode().position.x));
    }
    // Level 0 is that of a skill not yet learned, so the chain has no strikes to count down and
    // must still release the player.
    Cast(4, 0);
    EXPECT_FALSE(Player().m_isAttacking) << "a burn chain of no level still ends";
}

TEST_F(SkillObjectsTest, TheCullAndTheBossSkillsChooseTheirMonsters)
{
    std::vector<MonsterCharManager*> crowd;
    for (int i = 0; i < 7; ++i)
        crowd.push_back(&Dummy({float(100 * i), 0}));
    MonsterCharManager& boss = Dummy({-100, 0});
    boss.m_isBoss = MonsterCharManager::StageBoss;
    // Seven ordinary monsters times 0.3 is 2.1, cut to 2. The boss is passed over even though it
    // stands no farther off than the second victim.
    Cast(36, 1);
    EXPECT_TRUE(crowd[0]->isDie());
    EXPECT_TRUE(crowd[1]->isDie());
    EXPECT_FALSE(crowd[2]->isDie()) << "7 x 0.3 is 2";
    EXPECT_FALSE(boss.isDie());

    Cast(48, 1);
    EXPECT_NEAR(boss.m_Status.m_SlowdownTime, 20, 0.01);
    EXPECT_EQ(crowd[2]->m_Status.m_SlowdownTime, 0);
    Cast(50, 3);
    // The attack of 100 times 200, in full, since the boss had lost nothing to the two earlier
    // casts.
    EXPECT_EQ(Lost(boss), 100 * 200);
    EXPECT_EQ(Player().m_CurTarget.Get(), &boss);

    Stage().m_StageType = StageType::AzitBattle;
    Cast(36, 5);
    EXPECT_FALSE(crowd[2]->isDie()) << "the territory war's monsters are spared";
    Stage().m_StageType = StageType::LAB;
}
}
