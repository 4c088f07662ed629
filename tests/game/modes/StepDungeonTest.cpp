/*
 * Tests the staircase run, from the generator that lays out steps and items to the windows that
 * end and restart a run. The generator is measured alone over many batches. The other tests climb
 * through the two buttons, choosing by the lane of the next step, and compare tiles, items, time
 * and saved records. A run ends on a wrong button or when the time is up, and both ways lead to
 * the same result window.
 */
#include "engine/core/Random.h"
#include "game/growth/items/InvenListSlot.h"
#include "game/modes/dungeons/ResultWindows.h"
#include "game/modes/step/StepDungeonManager.h"
#include "game/net/UserData.h"
#include "game/stage/StageTest.h"
#include "game/stage/hud/StageCounters.h"

namespace
{
class StepDungeon : public StageTest
{
protected:
    static StepDungeonManager& Steps() { return *Main::m_StepDungeonManager; }
    // The step after the climber's current one. It changes with each press, so read it before
    // climbing. The call to at() throws if the list has not grown far enough.
    static const StepInfo& Ahead() { return Steps().m_StepList.at(size_t(Main::m_UserData->m_iMyStep_Cur + 1)); }

    // Presses the key that keeps the climber on the staircase, or the one that does not.
    static void Climb(bool right)
    {
        const bool sameLane = Ahead().m_Level == Steps().m_iCurLevel;
        sameLane == right ? Steps().ClickForwardBtn() : Steps().ClickChangeBtn();
    }

    // Every tile shows the step that it is bound to, and that step knows its tile.
    static void ExpectTilesBound()
    {
        for (const Ref<StepPanel>& tile : Steps().m_StepPanel)
        {
            ASSERT_EQ(tile->m_pStepInfo, &Steps().m_StepList.at(size_t(tile->m_CurPos)));
            ASSERT_EQ(tile->m_pStepInfo->m_StepPanel, tile.Get());
            ASSERT_EQ(tile->GetNode().position.x, StepRules::StepWidth * float(tile->m_CurPos));
            ASSERT_EQ(tile->m_Root->position.y, StepRules::LaneHeight * float(tile->m_pStepInfo->m_Level));
            ASSERT_EQ(tile->m_Inven->GetNode().ActiveSelf(), tile->m_pStepInfo->m_INVType != StepInfo::NoItem);
        }
    }
};
}

TEST(StepRules, BatchesRunInLanesAndCarryTheirShareOfItems)
{
    // At 30 to 35 steps a batch this gives at least 120000 steps, enough to measure a ruby share
    // of one in a thousand. The fixed seed makes the result repeatable.
    constexpr int Batches = 4000;
    std::deque<StepInfo> steps;
    int lane = 0, gold = 0, exp = 0, rubies = 0;
    Rng rng(5);
    for (int batch = 0; batch < Batches; ++batch)
    {
        const size_t start = steps.size();
        const int startLane = lane;
        // The lane is passed by reference: the batch starts on it and leaves in it the lane for
        // the next batch.
        StepRules::AddBatch(steps, lane, rng, 7, 3);
        ASSERT_GE(steps.size() - start, 30u);
        ASSERT_LE(steps.size() - start, 35u);
        ASSERT_EQ(steps[start].m_Level, startLane);
        ASSERT_NE(steps.back().m_Level, lane) << "the next batch starts on the other lane";

        // Runs of one lane: the first 3 to 5 long, the rest 1 to 6; the last may be cut short by the batch's end.
        std::vector<int> runs{1};
        for (size_t i = start + 1; i < steps.size(); ++i)
            steps[i].m_Level == steps[i - 1].m_Level ? ++runs.back() : (runs.push_back(1), 0);
        ASSERT_GE(runs.front(), 3);
        ASSERT_LE(runs.front(), 5);
        for (size_t run = 1; run < runs.size(); ++run)
            ASSERT_LE(runs[run], 6);
    }
    for (const StepInfo& step : steps)
    {
        // An item counts only with the right amount: 10 times the 7 and the 3 passed to AddBatch.
        // A wrong amount therefore shows up as a missing share.
        gold += step.m_INVType == Inv::Gold && step.m_INVCnt == 70;
        exp += step.m_INVType == Inv::Exp && step.m_INVCnt == 30;
        rubies += step.m_INVType == Inv::Ruby && step.m_INVCnt == 10000;
        ASSERT_TRUE(step.m_INVType == StepInfo::NoItem || step.m_INVType == Inv::Gold || step.m_INVType == Inv::Exp ||
                    step.m_INVType == Inv::Ruby);
    }
    const double all = double(steps.size());
    EXPECT_NEAR(gold / all, 0.15, 0.01);
    EXPECT_NEAR(exp / all, 0.049, 0.005);
    EXPECT_NEAR(rubies / all, 0.001, 0.0005);
}

TEST_F(StepDungeon, AClimbPaysItsStepsKeepsItsTilesAndEndsOnTheWrongLane)
{
    // The highest stage picks the table row that sets the gold per step, so row 1234 is read again
    // below.
    SelValue(Sel::HighestStage) = 1234;
    Run("set inv 43 1\nopen MainStepRankingWindow\nwait 1\ntap StepHub/Tab1\nwait 0.6\ntap StepHub/Start");
    Run("until state PLAYING 5");
    EXPECT_EQ(InvCount(Inv::StepTicket), 0);
    const StepInfo& first = Steps().m_StepList.front();
    EXPECT_EQ(first.m_INVType, StepInfo::NoItem);
    EXPECT_TRUE(first.m_StepPanel->m_OnStep);
    ExpectTilesBound();

    // A tile left seven steps behind moves fifteen ahead. The first stone counts from the start, not from a step.
    StepPanel& firstTile = *first.m_StepPanel;
    const int64_t gold = ToInt64(InvCount(Inv::Gold));
    const StageTable& row = Tables().m_SST[1234];
    int64_t paidGold = 0;
    for (int step = 1; step <= 120; ++step)
    {
        const StepInfo& next = Ahead();
        // Added up before the climb, because afterwards Ahead() is already one step further.
        paidGold += next.m_INVType == Inv::Gold ? next.m_INVCnt : 0;
        ASSERT_TRUE(next.m_INVType != Inv::Gold || next.m_INVCnt == 10 * row.m_MobGold);
        Climb(true);
        // Integer division gives the jumps: step 6 leaves the tile at 0, step 7 gives 15 * (1 / 15
        // + 1) = 15, and step 21 gives 15 * (15 / 15 + 1) = 30.
        ASSERT_EQ(firstTile.m_CurPos, step < 7 ? 0 : 15 * ((step - 6) / 15 + 1));
        ASSERT_LE(Hud().m_StageLeftTimeWindow->m_fCurLeftTime, StepRules::MostTimeLeft);
        Run("wait 0.04");
        ExpectTilesBound();
    }
    EXPECT_EQ(State(), "PLAYING");
    EXPECT_EQ(ToInt64(InvCount(Inv::Gold)), gold + paidGold);
    // Steps 0 to 120 make 121, and the list must reach at least a full set of tiles beyond them.
    EXPECT_GE(int(Steps().m_StepList.size()), 121 + StepRules::TileCount);

    // The wrong step still pays, counts and adds its time.
    Hud().m_StageLeftTimeWindow->m_fCurLeftTime = 5;
    // The items are random, so a known ruby is planted on the step to make the payment exact.
    StepInfo& wrong = const_cast<StepInfo&>(Ahead());
    wrong.m_INVType = Inv::Ruby;
    wrong.m_INVCnt = 10000;
    const int64_t rubies = ToInt64(InvCount(Inv::Ruby));
    Climb(false);
    EXPECT_EQ(ToInt64(InvCount(Inv::Ruby)), rubies + 10000);
    EXPECT_EQ(State(), "StepDungeonEnd");
    EXPECT_FLOAT_EQ(Hud().m_StageLeftTimeWindow->m_fCurLeftTime, 5.15f);
    // The run is over, so neither button may count: the counter stays at 121, the 120 right steps
    // and the wrong one.
    Steps().ClickForwardBtn();
    Steps().ClickChangeBtn();
    EXPECT_EQ(Hud().m_StageStepWindow->m_CurStep, 121);

    Run("until open StepEndWindow 5\nexpect state StepEndWait\nlint");
    const UserData& user = *Main::m_UserData;
    EXPECT_EQ(user.m_iMyStep_Cur, 121);
    EXPECT_EQ(user.m_iMyStep_Max, 121);
    EXPECT_GE(user.m_iMyStepRanking, 1);
    EXPECT_EQ(SelValue(Sel::TotalSteps), 121);
    EXPECT_EQ(SelValue(Sel::LastStepReached), 121);
    EXPECT_EQ(Main::m_StepEndWindow->m_LastLabel->Text(), "121");
}

TEST_F(StepDungeon, TheTimeLimitEndsARunAndTheRestartStartsAfresh)
{
    Run("set inv 43 1");
    Play(StageType::StepDungeon);
    Climb(true);
    Climb(true);
    Stage().TimeRanOut();
    Run("until open StepEndWindow 5\ntap StepResult/Restart\nuntil state PLAYING 5");
    EXPECT_EQ(InvCount(Inv::StepTicket), 0);
    // The restart clears the current step but keeps the best one, which is 2 from the two climbs
    // above.
    EXPECT_EQ(Main::m_UserData->m_iMyStep_Cur, 0);
    EXPECT_EQ(Main::m_UserData->m_iMyStep_Max, 2);
    EXPECT_EQ(Hud().m_StageStepWindow->m_CurStep, 0);
    EXPECT_EQ(Steps().m_iCurLevel, 0);
    EXPECT_EQ(Steps().m_StepList.front().m_Level, 0);
    ExpectTilesBound();
}

TEST_F(StepDungeon, NoStepRunStartsDuringAnotherRun)
{
    // The single ticket must survive the refusal, and the running dungeon must stay the active
    // stage.
    Run("set inv 43 1");
    PlayDungeon(Dgt::Dps);
    Run("open MainStepRankingWindow\nwait 1\ntap StepHub/Tab1\nwait 0.6\ntap StepHub/Start");
    Run("expect text \"A dungeon is in progress\"");
    EXPECT_EQ(InvCount(Inv::StepTicket), 1);
    EXPECT_EQ(Stage().m_StageType, StageType::DPSDungeon);
}
