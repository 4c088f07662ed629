/*
 * Plays the dungeon modes from entry to result and checks tickets, counters, stage states and
 * rewards. Most tests set table rows, inventory or selections first, then drive the windows by
 * script and read the same tables and the stage afterwards. Runs are often cut short by calling
 * the stage's own end, such as TimeRanOut or LastMonsterDied, so that a result can be checked
 * without fighting for it.
 */
#include "engine/animation/Figure.h"
#include "game/battle/EnemyManager.h"
#include "game/battle/MonsterCharManager.h"
#include "game/modes/castles/MainClassGateRankingWindow.h"
#include "game/modes/dungeons/DunGeonWindow.h"
#include "game/modes/dungeons/DungeonRules.h"
#include "game/modes/dungeons/ResultWindows.h"
#include "game/modes/story/MainStoryDungeonWindow.h"
#include "game/net/PHPServerLayer.h"
#include "game/net/UserData.h"
#include "game/stage/StageTest.h"
#include "game/stage/hud/StageCounters.h"

namespace
{
class Dungeons : public StageTest
{
protected:
    static DungeonEnterWindow& Entry() { return *Main::m_DungeonEnterWindow; }

    void Give(int item, int count) { Run(Format("set inv {0} {1}", item, count)); }

    // Opens the entry window directly, without going through a list, and gives it time to settle.
    // The returned row is the live table entry, so a change to it reaches the game.
    DungeonTable& Open(int row)
    {
        Entry().OpenWindow(Tables().m_DGT[row]);
        Wait(0.6f);
        return Tables().m_DGT[row];
    }

    // How often the action was counted for the daily and weekly missions.
    static int Counted(int type)
    {
        // The first mission of the type stands for the others. A type that no mission has throws,
        // so a wrong number cannot pass as a count of 0.
        for (const NewMissionTable& mission : Tables().m_NMST)
            if (mission.m_MissionType == type)
                return SelValue(mission.m_Cnt_Sel);
        throw std::logic_error("no mission counts it");
    }
};
}

TEST_F(Dungeons, DropsFollowEveryTwentiethStageRow)
{
    // Stage 9 reads row 9 * 20 = 180.
    const StageTable& row = Tables().m_SST[180];
    const auto gold = DungeonRules::Drops(Tables().m_DGT[0], 9), exp = DungeonRules::Drops(Tables().m_DGT[1], 9);
    EXPECT_EQ(gold.at(0).amount, row.m_MobGold * 1000);
    EXPECT_EQ(gold.at(1).amount, row.m_SpecialReward);
    EXPECT_EQ(exp.at(0).amount, row.m_MobExp * 1000);
    EXPECT_EQ(DungeonRules::Drops(Tables().m_DGT[Dgt::Follow], 1250).size(), 1u);
    // INT_MAX * 20 does not fit an int, so the row has to be limited without overflowing on the
    // way.
    EXPECT_EQ(DungeonRules::StageRow(INT_MAX), Sst::LastStage);
}

TEST_F(Dungeons, EveryStageUpToTheHighestCanBePicked)
{
    DungeonTable& dungeon = Tables().m_DGT[0];
    for (int top = 0; top <= 1250; ++top)
    {
        // With the highest and the current stage equal, the window opens at the top of its range.
        SelValue(dungeon.m_MaxStage_Sel) = SelValue(dungeon.m_CurStage_Sel) = top;
        Entry().OpenWindow(dungeon);
        ASSERT_EQ(Entry().m_CurStageIndex, top);
        ASSERT_EQ(Entry().m_StageSlider->Enabled(), top > 0);
        // Ten down and eleven up passes the top by one unless the low end has cut the way down, so
        // both limits are tried: 25 goes 15, 16, 25, and 4 goes 0, 1, 4.
        Entry().ClickMin10();
        ASSERT_EQ(Entry().m_CurStageIndex, std::max(top - 10, 0));
        Entry().ClickAdd1();
        Entry().ClickAdd10();
        ASSERT_EQ(Entry().m_CurStageIndex, top);
    }
}

TEST_F(Dungeons, NoOtherDungeonOpensDuringARun)
{
    PlayDungeon(2);
    Open(0);
    Run("expect closed DungeonEnterWindow\nexpect text \"A dungeon is in progress\"");
    // The refused window must not have replaced the dungeon that is being played.
    EXPECT_EQ(Entry().m_pDGT->m_Index, 2);
}

TEST_F(Dungeons, ADungeonWithoutATicketIsFreeAndCannotBeSwept)
{
    // Dungeon 2 is opened first so that the window has just shown a real ticket. If the free
    // dungeon charged that one by mistake, the count of 1 would drop.
    const int lastTicket = Open(2).m_NeedTicketINV;
    Give(lastTicket, 1);
    Tables().m_DGT[4].m_NeedTicketINV = -1;
    const DungeonTable& free = Open(4);
    // The sweep is also called directly, since a hidden button alone would not show that the
    // action itself refuses.
    Run("expect not shown DungeonEntry/Sweep\ncall DungeonEnterWindow::ClickSotangBtn\nexpect closed SotangWindow");
    Run("tap DungeonEntry/Enter\nuntil state PLAYING 2");
    EXPECT_EQ(InvCount(lastTicket), 1);
    // With this ticket gone too, the next run has to start by itself after the result closes,
    // without asking for one.
    Give(lastTicket, 0);
    Stage().LastMonsterDied();
    Run("until open DungeonEndWindow 1\nuntil closed DungeonEndWindow 6\nuntil state PLAYING 2");
    EXPECT_EQ(Stage().m_StageType, StageType::Dungeon5);
    EXPECT_EQ(SelValue(free.m_CurStage_Sel), 1);
}

TEST_F(Dungeons, ARefusedSweepCountsItsMissionAndARefusedEntryDoesNot)
{
    // Without tickets both taps are refused. The count is read after each, so the 1 can only come
    // from the sweep.
    Give(Open(0).m_NeedTicketINV, 0);
    Run("tap DungeonEntry/Enter");
    EXPECT_EQ(Counted(12), 0);
    Run("tap DungeonEntry/Sweep\nexpect closed SotangWindow");
    EXPECT_EQ(Counted(12), 1);
    EXPECT_EQ(Stage().m_StageType, StageType::Normal);
}

TEST_F(Dungeons, TheStoryCosts35AndAMatchWaitsInTheEntryWindow)
{
    StoryDungeonTable& chapter = Tables().m_STDT[0];
    Main::m_MainStoryDungeonWindow->m_StoryDungeonWindow->m_pSTDT = &chapter;
    const int ticket = Open(Dgt::Story).m_NeedTicketINV;
    Run("expect not shown Reroll");
    SelValue(chapter.m_BufIndex_Sel) = 1;
    // One short of two entries at 35 each: 69 - 35 leaves 34, which also shows that the reroll
    // took no ticket.
    Give(ticket, 69);
    Open(Dgt::Story);
    Run("lint\ntap DungeonEntry/Reroll\nwait 0.6\ntap StoryOptions/Offer0/Keep\ntap DungeonEntry/Enter");
    Run("expect open DungeonEnterWindow");
    EXPECT_EQ(InvCount(ticket), 34);

    Give(Inv::PvPTicket, 2);
    Open(Dgt::PvP);
    // The button goes away after the tap, so waiting for the match cannot cost a second ticket.
    Run("lint\ntap DungeonEntry/Enter\nexpect open DungeonEnterWindow\nexpect not shown DungeonEntry/Enter");
    EXPECT_EQ(InvCount(Inv::PvPTicket), 1);
    EXPECT_EQ(Stage().m_StageType, StageType::Normal);
}

TEST_F(Dungeons, AFailedReportLeavesTheStageWaitingUntilThePlayerLeaves)
{
    PlayDungeon(Dgt::Dps);
    // A negative figure is what makes the report fail here.
    Hud().m_StageDPSWindow->m_CurDPS = -1;
    Stage().TimeRanOut();
    Run(R"(until open MessageBoxManager 3
           tap MessageBoxManager::ClickYes
           wait 6
           expect state DPSEndWait
           expect closed DPSEndWindow
           tap ClickOutBtn
           signin)");
    // Still 0 after signing in again, so the failed run was not counted as a play.
    EXPECT_EQ(SelValue(Sel::DpsPlays), 0);
    EXPECT_EQ(Stage().m_StageType, StageType::Normal);
}

TEST_F(Dungeons, ACastleRunFillsTheDpsFiguresAndItsResultWaits)
{
    // One ticket for the siege and one for the first restart. The second restart finds none and
    // must leave the result open.
    Give(Inv::GateTicket, 2);
    Run("open MainClassGateRankingWindow");
    Main::m_MainClassGateRankingWindow->m_ClassGateRankingWindow->OpenWindow(3);
    Run("wait 1\nlint\ntap Siege\nwait 0.6\nlint\ntap DungeonEntry/Enter\nuntil state PLAYING 2");
    Run("expect closed MainClassGateRankingWindow");
    // Too large for a float or any built-in integer, and compared exactly below, so it must stay a
    // double all the way through the report.
    Hud().m_StageGATEWindow->m_CurDPS = 1e80;
    Stage().TimeRanOut();
    Run("until open GATEEndWindow 3\nwait 7\nlint");
    const UserData& user = *Main::m_UserData;
    EXPECT_EQ(user.m_iMyDPSRanking, 1);
    EXPECT_EQ(user.m_iMyDPS_Cur, 1e80);
    EXPECT_EQ(SelValue(Sel::GatePlays), 1);

    Run("tap CastleResult/Restart\nuntil state PLAYING 2");
    Stage().TimeRanOut();
    Run("until open GATEEndWindow 3\nwait 0.6\ntap CastleResult/Restart\nexpect open GATEEndWindow\ntap "
        "CastleResult/Back");
    Run("open ClassGateRankingWindow\nwait 1");
    // Index 3 is the castle opened above. The best figure outlasts the second run, for which none
    // was set.
    EXPECT_EQ(user.m_iMyGateDPS_Max[3], 1e80);
    EXPECT_EQ(user.m_iMyGateDPSRanking[3], 1);
}

TEST_F(Dungeons, TheStepDungeonStartsFromItsTabAndItsResultOffersAnAdvert)
{
    Give(Inv::StepTicket, 2);
    Run("open MainStepRankingWindow\nwait 0.6\ntap StepHub/Tab1\nlint\ntap StepHub/Start\nuntil state PLAYING 2");
    EXPECT_EQ(Stage().m_StageType, StageType::StepDungeon);
    // This mode starts from its own tab, so the entry window was never given a dungeon.
    EXPECT_EQ(Entry().m_pDGT, nullptr);
    Run("open StepEndWindow\nwait 6\nlint\ntap StepResult/Restart\nexpect closed StepEndWindow");
    EXPECT_EQ(InvCount(Inv::StepTicket), 0);
    Run("open StepEndWindow\nwait 0.6\ntap StepResult/Advert");
    EXPECT_EQ(SelValue(Sel::StepResultAdverts), 1);
}

TEST_F(Dungeons, AStrongPlayerClimbsTheInfinityDungeonUntilAFloorIsTooHard)
{
    constexpr int Wall = 40;
    // Floors 1 to 39 get monsters with 1 health and 1 attack, while floor 40 keeps its table
    // values and stops the climb. The recorded floor is thus the one reached, 40, not the last one
    // cleared.
    for (int floor = 1; floor < Wall; ++floor)
    {
        StageTable& row = Tables().m_SST[floor * Sst::RowsPerInfinityStep];
        row.m_NMonHP = row.m_NMonATK = 1;
    }
    Main::m_MyCharManager->SetEnabled(true);
    PlayDungeon(Dgt::Infinity);
    Run("until open InfinityEndWindow 400");
    EXPECT_EQ(Main::m_UserData->m_iMyInfinityFloor_Max, Wall);
    EXPECT_EQ(SelValue(Sel::LastInfinityStep), Wall);
}

TEST_F(Dungeons, ACardShowsTheMonsterThatItsDungeonFights)
{
    for (int row = 0; row < 6; ++row)
    {
        DungeonTable& dungeon = Tables().m_DGT[row];
        SelValue(dungeon.m_MaxStage_Sel) = SelValue(dungeon.m_CurStage_Sel) = 40;
        Run("open DunGeonWindow\nwait 0.6");
        std::string shown;
        // The card is found by the table row it points to, so the order of the cards does not
        // matter.
        for (const DunGeonListSlot* card : Scene::Find<DunGeonWindow>()->GetNode().GetAllInChildren<DunGeonListSlot>())
            if (card->m_pDGT == &dungeon)
                shown = card->m_Monster->figure;
        ASSERT_FALSE(shown.empty()) << row;
        Run("tap DunGeonWindow/CloseWindow");
        PlayDungeon(row);
        std::set<std::string> fought;
        // The list also holds entries that are not in play, which would add monsters the dungeon
        // does not field.
        for (const Ref<MonsterCharManager>& monster : Main::m_EnemyManager->m_EnemyCharList)
            if (monster->m_Enable && monster->m_pMon)
                fought.insert(monster->m_pMon->m_ModelingFileName);
        EXPECT_TRUE(fought.contains(shown)) << dungeon.m_DungeonName.Get() << " shows " << shown;
        // Back to a normal stage, because no other dungeon opens while one is running.
        PlayNormal(1);
    }
}
