/*
 * Calls the enemy manager's spawners and checks what then stands in the arena: how many monsters,
 * with which attack, health, range and reward row. Some spawners read the selected stage, the wave
 * or the infinity step from shared game state, so the tests set these first. Monsters live in
 * slots that are used again, which is why Live() filters and sorts them and why steps are run
 * between spawns.
 */
#include "support/ArenaTest.h"

#include "engine/animation/Figure.h"

namespace
{
class EnemySpawnersTest : public ArenaTest
{
protected:
    // In the order of their spawning.
    static std::vector<MonsterCharManager*> Live()
    {
        std::vector<MonsterCharManager*> live;
        for (const Ref<MonsterCharManager>& monster : Enemies().m_EnemyCharList)
            if (!monster->isDie())
                live.push_back(monster.Get());
        // A slot used again gets a higher m_Index, so the index tells the order of spawning where
        // the list may not.
        std::sort(live.begin(), live.end(), [](auto* a, auto* b) { return a->m_Index < b->m_Index; });
        return live;
    }
};

TEST_F(EnemySpawnersTest, EachSpawnerMakesItsMonsters)
{
    GameTableManager& t = Tables();
    EnemyManager& e = Enemies();
    // The two values differ to show which one a spawner reads: the wave and boss rows are 29, the
    // clan's reward row is 33.
    SelValue(Sel::CurrentStage) = 29;
    SelValue(Sel::HighestStage) = 33;
    const DungeonTable& dungeon = t.m_DGT[4];
    SelValue(dungeon.m_CurStage_Sel) = 3;
    const StageNameTable& area = t.m_SNT[t.m_SST[60].m_SNTIndex];
    const QuestTable& quest = t.m_QST[1];
    const StoryDungeonTable& story = t.m_STDT[0];
    const int storyReward = t.m_SST[story.m_MonFloor].m_SNTIndex;

    // The figures are those of the first monster, as multiples of a stage row's.
    const struct
    {
        const char* name;
        std::function<void()> spawn;
        // The row of the stage table whose attack and health are multiplied. An infinity step
        // stands for 100 rows: step 2 takes row 200, and step 251, which would be 25100, stops at
        // 25000.
        int count, stageRow;
        // A factor of 1 / m_NMonATK cancels the row's figure and so expects a fixed attack of 1;
        // the ranking boss gets its 100 the same way.
        double atk, hp;
        int rewardRow;
        float range;
    } cases[] = {
        {"wave", [&] { e.CreateNormalMonster(); }, 20, 29, 1, 1, 29, 300},
        {"boss", [&] { e.CreateNormalBossMonster(); }, 1, 29, 1, 200, 29, 30000},
        {"infinity", [&] { Stage().m_InfinityDungeonCurStep = 2, e.CreateInfinityDungeonMonster(); }, 3, 200, 1, 1, 200,
         4000},
        {"past the table", [&] { Stage().m_InfinityDungeonCurStep = 251, e.CreateInfinityDungeonMonster(); }, 3, 25000,
         1, 1, 25000, 4000},
        {"dps", [&] { e.CreateDPSMonster(); }, 1, 10000, 1 / t.m_SST[10000].m_NMonATK, 100, 0, 1000},
        {"gate", [&] { e.CreateGATEMonster(); }, 1, 10000, 1 / t.m_SST[10000].m_NMonATK, 100, 0, 1000},
        {"dungeon 1", [&] { e.CreateDungeon1_Monster(dungeon); }, area.m_iDun1MonCnt + area.m_iDun1BossCnt, 60, 1, 1,
         60, 600},
        {"dungeon 2", [&] { e.CreateDungeon2_Monster(dungeon); }, 24, 60, 0.2f, 1, 60, 300},
        {"dungeon 3", [&] { e.CreateDungeon3_Monster(dungeon); }, 45, 60, 1, 1, 60, 300},
        {"dungeon 4", [&] { e.CreateDungeon4_Monster(dungeon); }, 90, 60, 1, 1, 60, 300},
        {"dungeon 5", [&] { e.CreateDungeon5_Monster(dungeon); }, 10, 60, 10, 100, 60, 3000},
        {"dungeon 6", [&] { e.CreateDungeon6_Monster(dungeon); }, 25, 60, 10, 1000, 60, 1200},
        {"clan", [&] { e.CreateClanDungeon_Monster(dungeon); }, 1, 60, 10, 1000, 33, 1000},
        {"quest", [&] { e.CreateQuestDungeon_Monster(quest); }, quest.m_SubMonCnt + quest.m_BossMonCnt,
         quest.m_iStartStageIndex, 1, 1, quest.m_iStartStageIndex, 600},
        {"story", [&] { e.CreateStoryDungeon_Monster(story); }, story.m_BossCnt + story.m_MonCnt, story.m_MonFloor,
         1000, 1000, storyReward, 500},
        {"special boss", [&] { e.CreateSpecialBossMonster(); }, 1, 1, 1, 200, 1, 300},
        {"ranking boss", [&] { e.CreateRankingBossMonster(); }, 1, 0, 100 / t.m_SST[0].m_NMonATK,
         100 / t.m_SST[0].m_NMonHP, 0, 1000},
        {"ruby", [&] { e.CreateRubyDungeonMonster(); }, 30, 1, 1, 1, 1, 300},
        {"ruby heap", [&] { e.CreateRuby(); }, 20, 1, 1, 1, 1, 0},
        {"tower", [&] { e.CreateDefenceTowerMonster(); }, 60, 1, 1, 1, 1, 300},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The last case's monsters are removed and 40 steps run, so that their slots have rested
        // and can serve the next spawn.
        e.RemoveInstant();
        Steps(40);
        c.spawn();
        ASSERT_EQ(int(Live().size()), c.count);
        // Both counters must start afresh with each spawn; had they added up, the boss after a
        // wave of 20 would give 21.
        EXPECT_EQ(e.m_CurMonCnt, c.count);
        EXPECT_EQ(e.m_MaxMonCnt, c.count);
        const MonsterCharManager& first = *Live().front();
        // The 0.2f of dungeon 2 is single-precision on purpose: 0.2 as a double differs from it by
        // more than this check allows.
        EXPECT_DOUBLE_EQ(first.m_Stat->m_CurATK, t.m_SST[c.stageRow].m_NMonATK * c.atk);
        EXPECT_DOUBLE_EQ(first.m_Stat->m_MaxHP, t.m_SST[c.stageRow].m_NMonHP * c.hp);
        EXPECT_EQ(first.m_MobRewardStageIndex, c.rewardRow);
        EXPECT_EQ(first.m_AttackRange, c.range);
    }
    EXPECT_EQ(e.m_EnemyCharList.size(), 90u) << "rested slots are used again";
}

TEST_F(EnemySpawnersTest, LaterWavesStandFurtherOnAndRangedMonstersReachEverything)
{
    Steps(40);
    // The first spawn takes the front slot, so only the first live monster has the ranged type and
    // its reach of 99999.
    Enemies().m_EnemyCharList.front()->m_ArmyType = MonsterCharManager::Ranged;
    Stage().m_CurWave = 2;
    Enemies().CreateNormalMonster();
    for (MonsterCharManager* monster : Live())
    {
        EXPECT_NEAR(monster->GetNode().position.x, 15000, 3200);
        EXPECT_EQ(monster->m_AttackRange, monster == Live().front() ? 99999 : 300);
    }
}

TEST_F(EnemySpawnersTest, OnlyTheBossTakesTheGiantFormAndItStandsBehindThePlayer)
{
    for (int stage = 9; stage <= Sst::LastStage; stage += 10)
    {
        const int row = Tables().m_SNT[Tables().m_SST[stage].m_SNTIndex].m_iMonIndex;
        ASSERT_TRUE(Figure::Exists(Tables().m_MON[row].m_ModelingFileName + "_giant")) << stage;
    }

    SelValue(Sel::CurrentStage) = 9;
    Enemies().CreateNormalMonster(false);
    EXPECT_EQ(Live().at(0)->m_Animator->figure, "slime_green");

    Enemies().CreateNormalBossMonster();
    MonsterCharManager& boss = *Enemies().SearchBossTarget();
    EXPECT_EQ(boss.m_Animator->figure, "slime_green_giant");
    // Its bar stays on its body, below the HUD's top row; a plain monster's stands on its head.
    const Rect body = boss.m_Animator->Bounds();
    // The scaled body has to reach above 560, or a bar at its top could pass the next check
    // without having been held down.
    EXPECT_GT((body.y + body.h) * boss.m_MonObj->scale.y, 560);
    EXPECT_EQ(boss.m_OverheadObj->position.y, 560);
    const MonsterCharManager& wave = *Live().at(0);
    EXPECT_NEAR(wave.m_OverheadObj->position.y, wave.m_Animator->Bounds().y + wave.m_Animator->Bounds().h, 1);
    Node& player = Main::m_MyCharManager->GetNode();
    player.position = boss.GetNode().position + Vec3{-280, 100};
    Steps(1);
    EXPECT_LT(boss.GetNode().SortOrder(), player.SortOrder());
}

TEST_F(EnemySpawnersTest, TheSpawnPointsGoRoundFromAFixedOne)
{
    const auto& points = Stage().m_MonSpwanPos;
    // Asking for the last point also sets where the next call without an argument goes on, which
    // is back at the first.
    EXPECT_EQ(Enemies().GetNextMonSpawnPos(int(points.size()) - 1), points.back()->position);
    EXPECT_EQ(Enemies().GetNextMonSpawnPos(), points.front()->position);
}

TEST_F(EnemySpawnersTest, AMissingGroupIsLeftOutAndTheTerritoryBossKeepsItsWounds)
{
    // A copy, so that the -1 does not reach the shared table.
    QuestTable quest = Tables().m_QST[1];
    quest.m_SubMonIndex = -1;
    Enemies().CreateQuestDungeon_Monster(quest);
    ASSERT_EQ(int(Live().size()), quest.m_BossMonCnt);
    // With the lesser group gone the first monster is a boss, with 200 times the row's health.
    EXPECT_EQ(Live()[0]->m_Stat->m_MaxHP, Tables().m_SST[quest.m_iStartStageIndex].m_NMonHP * 200);

    Enemies().RemoveInstant();
    Enemies().CreateAzitDungeon_Monster({.azitIndex = 1, .maxHP = 900, .leftHP = 400});
    const EnemyStat& boss = *Live().at(0)->m_Stat;
    EXPECT_EQ(boss.m_CurATK, Tables().m_AZT[1].m_BossATK);
    EXPECT_EQ(boss.m_MaxHP, 900);
    EXPECT_EQ(boss.m_CurHP, 400);
}
}
