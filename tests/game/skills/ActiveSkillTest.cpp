/*
 * Casts each of the 84 skills at levels 1 and 5 against the same four monsters, and checks how
 * long the cast holds the player and what it leaves behind. The table Cases holds one row per
 * skill, with cast lengths and a check function; a single test walks it, clears the arena, casts,
 * steps a little further and runs the check. The checks are plain lambdas outside the fixture, so
 * the helpers and the monster list they share are static. All casts run in one scene, so a row is
 * only as reliable as the clearing before it.
 */
#include "game/skills/active/ActiveSkill.h"

#include "engine/animation/Figure.h"
#include "game/skills/ActiveSkillSlot.h"
#include "game/skills/objects/SkillChaser.h"
#include "game/skills/objects/SkillField.h"
#include "game/skills/objects/Turret.h"
#include "game/stage/StageWindow.h"
#include "support/ArenaTest.h"

#include <functional>

namespace
{
// The player's attack, chosen round so that expected damage reads as a multiple of it. It is a
// double because the checks compare in double.
constexpr double B = 100;

// The player at the origin with an attack of 100, and four monsters: three in a row to the right, one far away.
class ActiveSkillTest : public ArenaTest
{
public:
    using ArenaTest::Enemies;
    using ArenaTest::Player;
    using ArenaTest::Stage;
    using ArenaTest::Stat;
    using ArenaTest::Steps;

    void SetUp() override
    {
        // The base is set up first, then its enemies are removed and the scene runs on before the
        // stats are written and the test's own monsters are placed.
        ArenaTest::SetUp();
        Enemies().RemoveInstant();
        Steps(40);
        Stat().m_CurATK = B;
        // A maximum of 1000 gives round results: the shield of row 26 is 500 at level 1 and 3000
        // at level 5.
        Stat().m_MaxHP = Stat().m_CurHP = 1000;
        Monsters();
    }

    static void Monsters()
    {
        // The old pointers go first, since they refer to monsters that have been removed. The list
        // is static and outlives a single fixture object.
        monsters.clear();
        // Listed from nearest to farthest, and the checks rely on that order. The distances fall
        // on either side of the skills' reaches: 350 is inside 400, 450 is not, and the last lies
        // about 1530 away. Dummy is here a helper returning a monster by reference; in the table
        // below the same word names a type.
        for (Vec3 place : {Vec3{150, 0, 0}, Vec3{350, 0, 0}, Vec3{450, 0, 0}, Vec3{-1500, 300, 0}})
            monsters.push_back(&Dummy(place));
        // Skills that strike a target need one before the cast; it is the nearest monster,
        // straight to the right.
        Player().m_CurTarget = monsters[0];
    }

    // Gives the live table row, so the level that Cast writes is the one the skill reads, and
    // LifeTime sees the row as it stands after the cast.
    static SkillTable& Row(int index) { return Tables().m_SKT[index]; }

    // Casts the skill and steps until the cast has freed the player; the steps it took.
    static int Cast(int index, int level)
    {
        // The level must be in the row before UseSkill runs.
        Row(index).m_CurLevel = level;
        Main::m_MyStageSkillManager->Skill(index)->UseSkill();
        int steps = 0;
        // The bound of 600 steps is 20 seconds, far above the longest cast in the table, 270/60 s
        // or 135 steps. A cast that never ends leaves the flag set, and the test then fails on it.
        // A skill without a cast returns 0.
        while (Player().m_isAttacking && steps < 600)
        {
            Scene::Step();
            ++steps;
        }
        return steps;
    }

    // Times the player's attack each monster has lost.
    static double Lost(int monster) { return (1e6 - monsters[size_t(monster)]->m_Stat->m_CurHP) / B; }

    // Collects the objects of one type below a root in the order of the tree. Nodes already marked
    // as destroyed are passed over, so leftovers of an earlier cast are not counted.
    template <class T>
    static std::vector<T*> Made(Node& root)
    {
        std::vector<T*> found;
        for (T* object : root.GetAllInChildren<T>())
            if (!object->GetNode().Destroyed())
                found.push_back(object);
        return found;
    }
    static Node& Field() { return *Stage().m_StageAbnormalRoot; }
    static Node& Decoys() { return *Stage().m_DummmyRoot; }
    // Searches the stage, the player and each monster, because a field may hang on whoever carries
    // it: the aura of row 9 sits below the player and the poison of row 47 below a monster. The
    // stage's fields come first in the result, then the player's, then those of the monsters in
    // list order.
    static std::vector<SkillField*> Fields(AreaKind kind)
    {
        std::vector<SkillField*> found;
        std::vector<Node*> roots{&Field(), Player().m_AbnormalRoot.Get()};
        for (MonsterCharManager* monster : monsters)
            roots.push_back(monster->m_AbnormalRoot.Get());
        for (Node* root : roots)
            for (SkillField* field : Made<SkillField>(*root))
                if (field->m_Kind == kind)
                    found.push_back(field);
        return found;
    }
    static SkillField& OneField(AreaKind kind)
    {
        const auto fields = Fields(kind);
        // None and several are both errors here. It throws because a reference must be returned,
        // and a failed expectation alone would let the code run on to fields[0].
        if (fields.size() != 1)
            throw std::logic_error(Format("{0} fields of kind {1}", fields.size(), int(kind)));
        return *fields[0];
    }
    static float LifeTime(int index) { return Row(index).m_LifeTime; }
    // Whether a slot of the stage window points at this skill's row. The match is by address, so
    // the slot must hold the table's own row and not a copy.
    static bool Indicated(int index)
    {
        for (const auto& slot : Main::m_StageWindow->m_ActiveSkillSlot)
            if (slot->m_pSKT == &Row(index))
                return true;
        return false;
    }

    static inline std::vector<MonsterCharManager*> monsters;
};

// A number of level 1, or of level 5.
double At(int level, double one, double five)
{
    // Float arguments are widened unchanged: 0.1f stays 0.100000001..., the value the game's
    // floats hold. Writing 0.1 instead would break the exact comparisons.
    return level == 1 ? one : five;
}

struct SkillCase
{
    // Serves both as the row in the skill table and as the number of the skill in the manager; the
    // test asserts that the two agree.
    int index;
    // Sixtieths of a second from the press to the end of the cast, at levels 1 and 5; -1 when it has no cast.
    int end1, end5;
    // Runs three steps after the cast has ended, so it sees effects that have already begun to
    // act.
    std::function<void(int level)> check;
};

using T = ActiveSkillTest;

// A row's check runs once for each level and gets the level as its argument. Where a value does
// not change with the level, the parameter is left unnamed.
const SkillCase Cases[] = {
    {0, 75, 175,
     [](int l) {
         // Ten more hits at level 5 go with a cast 100 sixtieths longer, ten for each extra hit.
         EXPECT_EQ(T::Lost(0), At(l, 7, 17));
         EXPECT_EQ(T::Stat().m_AttackRange, 300) << "the range comes back";
     }},
    {1, 61, 61,
     [](int) {
         // Only the total over the three in the row is fixed here, not each one's share.
         EXPECT_EQ(T::Lost(0) + T::Lost(1) + T::Lost(2), 3);
         EXPECT_EQ(T::Lost(3), 0);
         // The dash is still under way when the cast frees the player, so it gets another third of
         // a second to arrive.
         T::Steps(10);
         EXPECT_NEAR(T::Player().GetNode().position.x, 450 + 300, 1) << "the dash ends beyond the farthest";
     }},
    {2, 61, 61, [](int l) { EXPECT_EQ(T::Lost(0), At(l, 10, 25)); }},
    {3, 55, 55,
     [](int l) {
         EXPECT_EQ(T::Lost(0), 2);
         EXPECT_EQ(T::Lost(1), At(l, 0, 2)) << "350 is outside 200 and inside 400";
         EXPECT_EQ(T::Lost(2), 0);
     }},
    {4, 90, 270,
     [](int l) {
         // Four monsters: level 1 burns the three nearest, level 5 all of them.
         EXPECT_EQ(T::monsters[0]->m_AbnormalRoot->Children().size(), 1u);
         EXPECT_EQ(T::monsters[3]->m_AbnormalRoot->GetAllInChildren<SkillField>().size(), At(l, 0, 1));
         EXPECT_FALSE(T::Player().m_SkillCastingNoMove);
     }},
    {5, 61, 61,
     [](int l) {
         // The six follow from 450 / 70 = 6.4, rounded down to whole intervals.
         const auto patches = T::Fields(AreaKind::FireDamage_Field);
         ASSERT_EQ(patches.size(), 6u) << "one every 70 on the way to 450";
         EXPECT_NEAR(patches[0]->m_CurATK, B * double(At(l, 0.1f, 0.5f)), 1e-9);
         // A lower bound, because the number of burns suffered by now is not fixed.
         EXPECT_GE(T::Lost(2), 1) << "the strike, and the flames it ran through";
         EXPECT_EQ(T::Lost(3), 0);
     }},
    {6, 61, 61,
     [](int) {
         // Read after the cast from the player, who may hold another target than the first monster
         // by then. Lost takes a list index, so its formula is repeated for the pointer.
         const MonsterCharManager& target = *T::Player().m_CurTarget;
         EXPECT_EQ((1e6 - target.m_Stat->m_CurHP) / B, 4) << "the leap's hit and the ring from under it";
     }},
    {7, 55, 55,
     [](int l) {
         EXPECT_EQ(T::OneField(AreaKind::ElectricDamage_Field).m_CurATK, B * At(l, 1, 3));
         EXPECT_EQ(T::LifeTime(7), 10);
         EXPECT_TRUE(T::Indicated(7));
     }},
    {8, 33, 33,
     [](int l) {
         const auto tornadoes = T::Made<SkillChaser>(T::Field());
         EXPECT_EQ(tornadoes.size(), At(l, 3, 12));
         // Each tornado must also be entered in the stage's list, so the two counts have to match.
         EXPECT_EQ(T::Stage().m_TornadoList.size(), tornadoes.size());
         EXPECT_EQ(tornadoes[0]->m_CurATK, B / 2);
     }},
    {9, 55, 55,
     [](int) {
         SkillField& aura = T::OneField(AreaKind::Sword_Field);
         EXPECT_EQ(aura.m_CurATK, B * double(0.2f));
         // Hanging below the player's own root lets the aura move along with him.
         EXPECT_TRUE(aura.GetNode().IsBelow(*T::Player().m_AbnormalRoot));
     }},
    {10, 55, 55,
     [](int l) {
         EXPECT_EQ(T::Made<Dummy>(T::Decoys()).size(), At(l, 3, 12));
         // These decoys are registered with the stage as well; those of row 64 must not be.
         EXPECT_EQ(T::Stage().m_AndroidList.size(), At(l, 3, 12));
     }},
    {11, 55, 55, [](int l) { EXPECT_EQ(T::OneField(AreaKind::Ice_Field).m_Range, At(l, 250, 450)); }},
    {12, 55, 55, [](int) { EXPECT_NEAR(T::OneField(AreaKind::HPRecov_Field).m_LifeTime, 60, 1); }},
    {13, 55, 55,
     [](int l) {
         EXPECT_EQ(T::OneField(AreaKind::Blackhole_Field).m_Range, At(l, 100, 400));
         EXPECT_EQ(T::LifeTime(13), 12);
     }},
    {14, 55, 55,
     [](int l) {
         // The monsters at 150 and 450 lose the same, so within the reach of 500 the damage does
         // not fall off with distance.
         EXPECT_NEAR(T::Lost(0), double(At(l, 0.5f, 1)), 1e-9);
         EXPECT_NEAR(T::Lost(2), double(At(l, 0.5f, 1)), 1e-9);
         EXPECT_EQ(T::Lost(3), 0) << "outside 500";
     }},
    {15, 55, 55,
     [](int l) {
         EXPECT_EQ(T::Player().m_MoveBuffTime, At(l, 30, 120));
         // The level lengthens this buff but does not strengthen it.
         EXPECT_EQ(T::Player().m_MoveBuffValue, 0.5f);
     }},
    {16, 55, 55,
     [](int l) {
         // The expectation takes the row's own multiplier and scales it by 1 or 1.5, so a new
         // multiplier in the table does not break it.
         EXPECT_NEAR(T::OneField(AreaKind::TimeBomb_Field).m_CurATK,
                     B * T::Row(16).m_SkillATKMultiple * double(At(l, 1, 1.5f)), 1e-9);
     }},
    {17, 55, 55, [](int l) { EXPECT_EQ(T::Player().m_ShieldBuffTime, At(l, 5, 15)); }},
    {18, 55, 55, [](int l) { EXPECT_NEAR(T::OneField(AreaKind::FlowSword_Field).m_LifeTime, At(l, 10, 20), 1); }},
    {19, -1, -1,
     [](int l) {
         EXPECT_EQ(T::Lost(0), At(l, 2, 4));
         // Row 19 has -1 for its cast length, so its duration is not compared. A time scale left
         // below 1 would carry over into the later rows, which share the scene.
         EXPECT_EQ(Time::Scale(), 1) << "the slow motion ends with the hit";
     }},
    {20, 55, 55, [](int l) { EXPECT_EQ(T::Player().m_ElacBallBuffTime, At(l, 5, 15)); }},
    {21, 55, 55,
     [](int l) {
         SkillField& pulse = T::OneField(AreaKind::Pulsal_Field);
         EXPECT_EQ(pulse.m_CurATK, B * double(At(l, 0.5f, 0.9f)));
         EXPECT_EQ(T::LifeTime(21), 9);
     }},
    {22, 55, 55,
     [](int l) {
         EXPECT_EQ(T::monsters[1]->m_Status.m_SlowdownTime, At(l, 10, 30));
         EXPECT_EQ(T::monsters[2]->m_Status.m_SlowdownTime, 0) << "450 is outside 400";
     }},
    {23, 55, 55,
     [](int l) {
         EXPECT_EQ(T::monsters[2]->m_Status.m_SlowAttackTime, At(l, 10, 50));
         EXPECT_EQ(T::monsters[3]->m_Status.m_SlowAttackTime, 0);
     }},
    {24, 55, 55, [](int l) { EXPECT_NEAR(T::monsters[0]->m_Status.m_ChaosTime, At(l, 5, 25), 1); }},
    {25, 55, 55,
     [](int l) {
         SkillField& meteor = T::OneField(AreaKind::Meteor_Field);
         // The level itself is the factor: level 5 gives 5000 for the first value and 500 for the
         // second.
         EXPECT_EQ(meteor.m_CurATK, B * 10 * l);
         EXPECT_EQ(meteor.m_CurATKB, B * l);
         EXPECT_LE(meteor.GetNode().position.y, 99);
     }},
    {26, 55, 55, [](int l) { EXPECT_EQ(T::Player().m_CurShieldHP, 1000 * At(l, 0.5f, 3)); }},
    {27, 55, 55, [](int) { EXPECT_EQ(T::Fields(AreaKind::MiniDirectSword_Field).size(), 4u); }},
    {28, 55, 55, [](int) { EXPECT_EQ(T::Fields(AreaKind::MiniDirectSword_Field).size(), 6u); }},
    {29, 55, 55,
     [](int l) {
         const auto swords = T::Fields(AreaKind::MiniDirectSword_Field);
         ASSERT_EQ(swords.size(), 8u);
         EXPECT_EQ(swords[0]->m_CurATK, B * At(l, 1, 2));
     }},
    {30, 55, 55, [](int l) { EXPECT_EQ(T::monsters[2]->m_Status.m_DamageAddTime, At(l, 10, 50)); }},
    {31, 55, 55, [](int l) { EXPECT_EQ(T::monsters[0]->m_Status.m_BloodDrainTime, At(l, 10, 30)); }},
    {32, 55, 55,
     [](int l) {
         // The tolerance of 1 covers the time that passes between the moment the effect is applied
         // and this check. Timers compared exactly elsewhere in the table have no such slack.
         EXPECT_NEAR(T::monsters[2]->m_Status.m_SleepTime, At(l, 10, 30), 1);
         EXPECT_EQ(T::monsters[3]->m_Status.m_SleepTime, 0);
     }},
    {33, 55, 55, [](int l) { EXPECT_EQ(T::OneField(AreaKind::TimeBombAggro_Field).m_Range, At(l, 300, 700)); }},
    {34, 55, 55, [](int l) { EXPECT_EQ(T::OneField(AreaKind::Snow_Field).m_CurATK, B * double(At(l, 0.5f, 1))); }},
    {35, 55, 55,
     [](int l) {
         EXPECT_EQ(T::Player().m_DamageReturnTime, At(l, 5, 12));
         EXPECT_EQ(T::Player().m_ShieldBuffTime, At(l, 5, 12));
     }},
    {36, 55, 55, [](int) {}},
    {37, 55, 55,
     [](int l) {
         const auto decoys = T::Made<Dummy>(T::Decoys());
         ASSERT_EQ(decoys.size(), 1u);
         EXPECT_EQ(decoys[0]->m_CurATK, B * At(l, 10, 200));
         EXPECT_TRUE(decoys[0]->m_Aggro);
     }},
    {38, 55, 55,
     [](int l) {
         EXPECT_EQ(T::LifeTime(38), At(l, 60, 100));
         EXPECT_TRUE(T::Made<Dummy>(T::Decoys())[0]->m_OnceAttack);
     }},
    {39, 55, 55,
     [](int) {
         SkillField& sword = T::OneField(AreaKind::BigDirectSword_Field);
         // From the origin to the target at (150, 0, 0) the unit direction is (1, 0, 0).
         EXPECT_EQ(sword.m_vDir, (Vec3{1, 0, 0})) << "straight at the target";
     }},
    {40, 55, 55,
     [](int l) {
         // The strength is the same at both levels; only the life time below grows.
         EXPECT_EQ(T::OneField(AreaKind::AtkBuff_Field).m_Value, 100);
         EXPECT_EQ(T::LifeTime(40), At(l, 10, 30));
     }},
    {41, 55, 55, [](int l) { EXPECT_NEAR(T::OneField(AreaKind::AtkSlowBuff_Field).m_LifeTime, At(l, 10, 50), 1); }},
    {42, 55, 55,
     [](int l) { EXPECT_EQ(T::OneField(AreaKind::ArrowRain_Field).m_CurATK, B * double(At(l, 0.3f, 0.7f))); }},
    {43, 0, 0, [](int l) { EXPECT_EQ(T::LifeTime(43), At(l, 3, 20)); }},
    {44, 55, 55,
     [](int l) {
         // This turret is a MyTurret and stands among the decoys, while rows 74 to 76 look for a
         // Turret among the stage's fields.
         const auto turrets = T::Made<MyTurret>(T::Decoys());
         ASSERT_EQ(turrets.size(), 1u);
         EXPECT_EQ(turrets[0]->m_CurATK, B * double(At(l, 0.1f, 0.5f)));
         EXPECT_EQ(T::LifeTime(44), 20);
     }},
    {45, 55, 55, [](int l) { EXPECT_EQ(T::OneField(AreaKind::AtkPotion).m_Value, At(l, 20, 100)); }},
    {46, 55, 55, [](int) { EXPECT_EQ(T::LifeTime(46), 10); }},
    {47, 55, 55,
     [](int l) {
         const auto poisons = T::Fields(AreaKind::PoisonDamage);
         ASSERT_GE(poisons.size(), 1u) << "on a random monster when there is no boss, and then on its neighbour";
         // The first one found may belong to either monster, since the search goes by list order
         // and not by age.
         EXPECT_NEAR(poisons[0]->m_LifeTime, At(l, 5, 9), 1);
     }},
    {48, 55, 55, [](int) { EXPECT_EQ(T::monsters[0]->m_Status.m_SlowdownTime, 0) << "no boss, no slow"; }},
    {49, 55, 55, [](int) { EXPECT_EQ(T::monsters[0]->m_Status.m_SlowAttackTime, 0); }},
    {50, 61, 61, [](int) {}},
    {51, 61, 61, [](int) {}},
    {52, 33, 33,
     [](int l) {
         EXPECT_EQ(T::Made<SkillChaser>(T::Field())[0]->m_CurATK, B);
         EXPECT_EQ(T::LifeTime(52), At(l, 5, 15));
         EXPECT_TRUE(T::Indicated(52));
     }},
    {53, 33, 33,
     [](int l) {
         EXPECT_EQ(T::Made<SkillChaser>(T::Field())[0]->m_CurATK, B * At(l, 10, 100));
         EXPECT_EQ(T::LifeTime(53), 5);
     }},
    {54, 33, 33,
     [](int l) {
         EXPECT_EQ(T::Made<SkillChaser>(T::Field())[0]->m_CurATK, B * At(l, 30, 3000));
         // Unlike row 52, this skill must not take up a slot in the stage window.
         EXPECT_FALSE(T::Indicated(54));
     }},
    {55, 55, 55, [](int l) { EXPECT_EQ(T::Player().m_NormalAttackSpeedBuffTime, At(l, 20, 60)); }},
    {56, 55, 55, [](int l) { EXPECT_EQ(T::Player().m_NormalAttackSpeedBuffTime, At(l, 20, 160)); }},
    {57, 55, 55, [](int) { EXPECT_EQ(T::Player().m_NormalAttackSpeedBuffValue, 3); }},
    {58, 55, 55,
     [](int l) {
         EXPECT_EQ(T::Player().m_NormalAttackBuffTime, 20);
         EXPECT_EQ(T::Player().m_NormalAttackBuffValue, At(l, 1, 3));
     }},
    {59, 55, 55, [](int) { EXPECT_EQ(T::Player().m_NormalAttackBuffTime, 30); }},
    {60, 55, 55, [](int l) { EXPECT_EQ(T::Player().m_NormalAttackBuffValue, At(l, 10, 100)); }},
    {61, 55, 55,
     [](int l) {
         EXPECT_EQ(T::Player().m_NormalAttackRangeBuffTime, At(l, 40, 120));
         EXPECT_EQ(T::Player().m_NormalAttackRangeBuffValue, 1);
     }},
    {62, 55, 55, [](int) { EXPECT_EQ(T::Player().m_NormalAttackRangeBuffValue, 3); }},
    {63, 55, 55, [](int l) { EXPECT_EQ(T::Player().m_NormalAttackRangeBuffTime, At(l, 20, 160)); }},
    {64, 55, 55,
     [](int l) {
         const auto decoys = T::Made<Dummy>(T::Decoys());
         EXPECT_EQ(decoys.size(), At(l, 2, 6));
         EXPECT_EQ(decoys[0]->m_CurATK, B * double(0.1f));
         // The list is emptied before each cast, so an entry here could only come from these
         // decoys.
         EXPECT_TRUE(T::Stage().m_AndroidList.empty());
     }},
    {65, 55, 55, [](int l) { EXPECT_EQ(T::Made<Dummy>(T::Decoys()).size(), At(l, 2, 6)); }},
    {66, 55, 55,
     [](int l) {
         const auto decoys = T::Made<Dummy>(T::Decoys());
         EXPECT_EQ(decoys.size(), 4u);
         // Level 1 gives 100 * 5 * 2.5 = 1250 and level 5 gives 25000.
         EXPECT_EQ(decoys[0]->m_CurATK, B * At(l, 5, 100) * 2.5);
     }},
    {67, 55, 55, [](int l) { EXPECT_EQ(T::Made<Dummy>(T::Decoys())[4]->m_CurATK, B * At(l, 5, 100) * 2); }},
    {68, 55, 55,
     [](int l) {
         EXPECT_EQ(T::Player().m_NormalAttackHitInBuffTime, At(l, 5, 25));
         EXPECT_EQ(T::Player().m_NormalAttackRangeBuffTime, At(l, 5, 25));
     }},
    {69, 55, 55,
     [](int l) {
         EXPECT_EQ(T::Player().m_EnemyHItBackTime, At(l, 10, 50));
         // The row's life time stays at 30 at both levels, although the effect on the player lasts
         // 10 or 50.
         EXPECT_EQ(T::LifeTime(69), 30);
         EXPECT_FALSE(T::Indicated(69));
     }},
    {70, 55, 55,
     [](int l) {
         // 0 is a real form here, with rows 71 and 72 using 1 and 2, so the index alone does not
         // prove that anything changed; the tint below does.
         EXPECT_EQ(T::Player().m_SkinChaneIndex, 0);
         EXPECT_EQ(T::Player().m_SkinChangeTime, At(l, 5, 15));
         // Asserted, since the next line goes through the pointer.
         ASSERT_TRUE(T::Player().m_Animator);
         EXPECT_LT(T::Player().m_Animator->tint.g, 1) << "the flame form shows";
         EXPECT_EQ(T::Player().m_NormalAttackBuffValue, 1);
     }},
    {71, 55, 55, [](int) { EXPECT_EQ(T::Player().m_SkinChaneIndex, 1); }},
    {72, 55, 55, [](int) { EXPECT_EQ(T::Player().m_SkinChaneIndex, 2); }},
    {73, 55, 55,
     [](int l) {
         // Five seconds at either level.
         EXPECT_EQ(T::Player().m_NormalAttackBuffTime, At(l, 5, 5));
         EXPECT_EQ(T::Player().m_NormalAttackBuffValue, 1.5f);
     }},
    {74, 55, 55,
     [](int l) {
         const auto turrets = T::Made<Turret>(T::Field());
         ASSERT_EQ(turrets.size(), 1u);
         // Rows 75 and 76 halve this interval twice, to 0.1 and 0.05.
         EXPECT_EQ(turrets[0]->m_CurAttackInterval, 0.2f);
         EXPECT_EQ(turrets[0]->m_CurATK, B / 2);
         EXPECT_EQ(T::LifeTime(74), At(l, 20, 60));
     }},
    {75, 55, 55, [](int) { EXPECT_EQ(T::Made<Turret>(T::Field())[0]->m_CurAttackInterval, 0.1f); }},
    {76, 55, 55, [](int) { EXPECT_EQ(T::Made<Turret>(T::Field())[0]->m_CurAttackInterval, 0.05f); }},
    {77, 0, 0,
     [](int l) {
         EXPECT_EQ(T::Player().m_MoveBuffTime, At(l, 10, 50));
         EXPECT_EQ(T::Player().m_NormalAttackSpeedBuffValue, 3);
     }},
    {78, 0, 0, [](int) {}},
    {79, 0, 0, [](int) { EXPECT_EQ(T::Player().m_FieldAttackBuffValue, 2); }},
    {80, 0, 0, [](int) { EXPECT_EQ(T::LifeTime(80), 10); }},
    {81, 60, 60, [](int) { EXPECT_EQ(T::Stat().m_CurHP, 600); }},
    {82, 0, 0,
     [](int) {
         for (int m = 0; m < 4; ++m)
             EXPECT_EQ(T::Lost(m) * B, 1);
     }},
    {83, 0, 0, [](int) {}},
};

TEST_F(ActiveSkillTest, EverySkillRunsItsCastAndStrikesAtLevelsOneAndFive)
{
    // Without this count a skill dropped from the table would simply go untested.
    ASSERT_EQ(std::size(Cases), 84u);
    for (const SkillCase& c : Cases)
        for (int level : {1, 5})
        {
            // The checks are shared by both levels, so a failure inside one needs this to tell
            // which cast it came from.
            SCOPED_TRACE(Format("skill {0} at level {1}", c.index, level));
            Enemies().RemoveInstant();
            // The lists are emptied by hand along with the objects below, because rows 8, 10 and
            // 64 compare their sizes with what a single cast makes.
            Stage().m_AndroidList.clear();
            Stage().m_TornadoList.clear();
            Field().DestroyChildren();
            Decoys().DestroyChildren();
            Player().m_AbnormalRoot->DestroyChildren();
            // Stepping before the new monsters are placed keeps whatever the old objects still do
            // away from their full health.
            Steps(3);
            Monsters();
            // A dash may still be running, as in row 1, and would overwrite the position set next.
            // The cancel therefore comes first.
            Tween::Cancel(Player().GetNode());
            // The distances of the monsters, and so the reaches in the checks, are measured from
            // the origin.
            Player().GetNode().position = {};
            // Many rows test the same buff fields, so a timer left by one skill could make the
            // next one pass or fail wrongly.
            Player().ResetBuff();
            // Row 0 expects exactly this range back after its cast.
            Stat().m_AttackRange = 300;
            // Half of the maximum leaves room to heal: row 81 ends at 600, a gain of 100.
            Stat().m_CurHP = 500;
            // Empties the slots that Indicated searches; otherwise an earlier skill's entry could
            // remain.
            Main::m_StageWindow->ResetActiveSkill();
            ASSERT_EQ(Main::m_MyStageSkillManager->Skill(c.index)->m_pSKT, &Row(c.index));

            const int steps = Cast(c.index, level);
            const int end = level == 1 ? c.end1 : c.end5;
            // A negative end skips only the comparison of the duration; the flags below are still
            // checked.
            if (end >= 0)
            {
                // The table counts sixtieths and a step lasts a thirtieth, hence the halving: 61
                // becomes 30.5, and 29 to 32 steps pass. An end of 0 allows at most one step.
                EXPECT_NEAR(steps, end / 2.0, 1.5) << "the cast ends at " << end << "/60 s";
            }
            // Also catches a cast that Cast gave up on at its bound of steps.
            EXPECT_FALSE(Player().m_isAttacking);
            EXPECT_FALSE(Player().m_SkillCastingNoMove);
            // A tenth of a second more, so that objects made at the end of the cast have begun to
            // act before the check.
            Steps(3);
            c.check(level);
        }
}
}
