/*
 * Exercises the story dungeon: its option draws, missions, chapter choice, season change and boss
 * stage list. A saved counter drives the draws, so the tests set it to replay a known sequence or
 * to search for a wanted offer. Missions and shop limits also live in saved values, which the
 * tests write directly before opening the windows. The hub owns the mission and chapter windows,
 * while the option window stands apart and is handed its chapter.
 */
#include "game/growth/items/InvenListSlot.h"
#include "game/modes/story/MainStoryDungeonWindow.h"
#include "game/net/UserData.h"
#include "game/stage/StageTest.h"

#include <set>

namespace
{
class Story : public StageTest
{
protected:
    static MainStoryDungeonWindow& Hub() { return *Main::m_MainStoryDungeonWindow; }
    static StoryDungeonOptionSelectWindow& Options() { return *Main::m_StoryDungeonOptionSelectWindow; }
    static StoryRewardWindow& Missions() { return *Hub().m_StoryRewardWindow; }
    static StoryDungeonTable& Chapter(int row) { return Tables().m_STDT[row]; }

    // Copies the row and value of each slot, so the result can still be compared after the window
    // has drawn new offers.
    static std::vector<std::pair<int, int>> Offers()
    {
        std::vector<std::pair<int, int>> offers;
        for (const Ref<StoryDungeonOptionSlot>& slot : Options().m_StoryDungeonOptionSlot)
            offers.emplace_back(slot->m_iBufIndex, slot->m_iBufValue);
        return offers;
    }
};
}

TEST_F(Story, DrawsFollowTheCounterAndStayWithinTheirGrade)
{
    std::set<int> kinds;
    for (const int grade : {0, 3, 7})
    {
        // A copy, so that changing the grade does not alter the table's own chapter.
        StoryDungeonTable chapter = Chapter(0);
        chapter.m_BufGrade = grade;
        for (int counter = 0; counter < 300; ++counter)
        {
            int first = counter, again = counter;
            const StoryOptions::Offer offer = StoryOptions::Draw(chapter, first);
            // Drawing twice from one counter value must give the same offer; the counter is the
            // whole state of the sequence. Each draw moves it on by one.
            const StoryOptions::Offer same = StoryOptions::Draw(chapter, again);
            ASSERT_EQ(first, counter + 1);
            ASSERT_EQ(std::tie(offer.row, offer.value, offer.grade), std::tie(same.row, same.value, same.grade));
            const JewelEquipRandomBuff& option = Tables().m_JER[offer.row];
            ASSERT_LE(offer.grade, grade);
            ASSERT_GE(offer.value, option.m_iMinValue[size_t(offer.grade)]);
            ASSERT_LE(offer.value, option.m_iMaxValue[size_t(offer.grade)]);
            // An offer is good when it reaches the chapter's own grade and that grade is above 5.
            // Of the three grades here, only 7 can give one.
            ASSERT_EQ(offer.good, grade > 5 && offer.grade == grade);
            kinds.insert(offer.row);
        }
    }
    // An exact comparison: each of these rows must turn up, and no other may.
    EXPECT_EQ(kinds, (std::set<int>{3, 11, 19}));
}

TEST_F(Story, AWonChapterOffersItsDrawsAgainForTheSameCounterAndPaysEachDraw)
{
    Main::m_MainStoryDungeonWindow->m_StoryDungeonWindow->m_pSTDT = &Chapter(0);
    SelValue(Sel::StoryOptionDraws) = 40;
    Options().OpenWindow(Chapter(0));
    const auto first = Offers();
    // One draw for each of three slots takes the counter from 40 to 43.
    EXPECT_EQ(SelValue(Sel::StoryOptionDraws), 43);
    EXPECT_EQ(ToInt64(InvCount(Inv::StoryCoin)), 100);

    // Winding the counter back must bring back the same offers. Opening again still pays 100
    // coins, which is why the total is 300 after the reroll.
    SelValue(Sel::StoryOptionDraws) = 40;
    Options().OpenWindow(Chapter(0));
    EXPECT_EQ(Offers(), first);

    // A reroll goes on with the sequence and costs the chapter's tickets.
    Run("set inv 28 35");
    Options().ClickReOpenBtn();
    EXPECT_EQ(SelValue(Sel::StoryOptionDraws), 46);
    EXPECT_EQ(ToInt64(InvCount(28)), 0);
    EXPECT_EQ(ToInt64(InvCount(Inv::StoryCoin)), 300);
    // The 35 tickets covered one reroll. With none left this click must not move the counter on
    // from 46.
    Options().ClickReOpenBtn();
    EXPECT_EQ(SelValue(Sel::StoryOptionDraws), 46);

    Options().m_StoryDungeonOptionSlot[2]->ClickBtn();
    EXPECT_EQ(SelValue(Chapter(0).m_BufIndex_Sel), Offers()[2].first);
    EXPECT_EQ(SelValue(Chapter(0).m_BufValue_Sel), Offers()[2].second);
    EXPECT_FALSE(Options().m_isVisible);
}

TEST_F(Story, ATopGradeOfferWarnsOnceBeforeTheWindowLetsGo)
{
    StoryDungeonTable& chapter = Chapter(9);
    ASSERT_GT(chapter.m_BufGrade, 5);
    int counter = 0;
    // The first counter whose three draws hold a top-grade offer.
    for (;; counter += 1)
    {
        int probe = counter;
        // The single | matters: it evaluates all three draws, and each moves the probe on. From
        // counter 10 they are draws 10, 11 and 12, the same three that the window will make. With
        // || the probe would stop at the first good one.
        const bool good = StoryOptions::Draw(chapter, probe).good | StoryOptions::Draw(chapter, probe).good |
                          StoryOptions::Draw(chapter, probe).good;
        if (good)
            break;
    }
    SelValue(Sel::StoryOptionDraws) = counter;
    Options().OpenWindow(chapter);
    ASSERT_TRUE(Options().m_GetGoodOption);
    Options().m_StoryDungeonOptionSlot[0]->ClickBtn();
    EXPECT_TRUE(Options().m_isVisible);
    // The first click already saves slot 0's option although the window stays open for the
    // warning. After the answer, a click on slot 1 replaces it and closes the window.
    EXPECT_EQ(SelValue(chapter.m_BufIndex_Sel), Offers()[0].first);
    Run("until open MessageBoxManager 1\ntap MessageBoxManager::ClickYes");
    Options().m_StoryDungeonOptionSlot[1]->ClickBtn();
    EXPECT_FALSE(Options().m_isVisible);
    EXPECT_EQ(SelValue(chapter.m_BufIndex_Sel), Offers()[1].first);
}

TEST_F(Story, MissionsCountUpToTheirGoalAndATakenOneStaysTaken)
{
    // Returns a reference, so the test can also write a mission's progress through it.
    const auto progress = [](int row) -> int& { return SelValue(Tables().m_SMST[row].m_GetState_Sel); };
    Missions().AddMissionCnt_Set(1, 5);
    // One call reaches both missions of kind 1: row 0 stops at its goal of 3 while row 1 takes the
    // full 5. The next call shows that setting also lowers a value, to 2.
    EXPECT_EQ(progress(0), 3);
    EXPECT_EQ(progress(1), 5);
    Missions().AddMissionCnt_Set(1, 2);
    EXPECT_EQ(progress(1), 2);

    Missions().AddMissionCnt(3, 1);
    EXPECT_EQ(progress(3), 1);
    progress(3) = 4;
    Missions().AddMissionCnt(3, 1);
    // One step past the goal: from 4, two additions must end at 5 and not at 6.
    Missions().AddMissionCnt(3, 1);
    EXPECT_EQ(progress(3), 5);

    Hub().OpenWindow();
    Hub().ClickMissionBtn();
    Run("wait 0.6\ntap StoryHub/Claim");
    EXPECT_EQ(progress(3), -1);
    // Taking a reward itself counts towards the mission in row 5.
    EXPECT_EQ(progress(5), 1);
    // Here -1 marks a reward as taken. If this addition counted, the mission would become 0 and
    // could be earned again.
    Missions().AddMissionCnt(3, 1);
    EXPECT_EQ(progress(3), -1);
}

TEST_F(Story, ChoosingAnotherChapterDuringARunKeepsTheRunsChapter)
{
    Main::m_MainStoryDungeonWindow->m_StoryDungeonWindow->m_pSTDT = &Chapter(0);
    Main::m_DungeonEnterWindow->m_pDGT = &Tables().m_DGT[Dgt::Story];
    Stage().LoadStage(StageType::StoryDungeon);
    Run("until open TalkWindowManager 5\ntap TalkWindowManager::ClickBtn 2\nuntil state PLAYING 5");
    SelValue(Chapter(0).m_BufIndex_Sel) = 3;
    Hub().OpenWindow();
    Hub().ClickStoryBtn();
    Run("wait 0.6\ntap StoryHub/Chapter2/Enter\nexpect text \"A dungeon is in progress\"");
    // The refused tap must not leave the newly chosen chapter behind in the window.
    EXPECT_EQ(Hub().m_StoryDungeonWindow->m_pSTDT, &Chapter(0));
}

TEST_F(Story, ANewSeasonClearsTheCountersOnce)
{
    SelValue(Sel::Attendance14Taken) = 9;
    SelValue(Sel::StoryOptionDraws) = 77;
    SelValue(Tables().m_STST[0].m_iBuyLimit_SEL) = 4;
    // A taken mission is included, because the new season has to reopen it as well as clear plain
    // counts.
    SelValue(Tables().m_SMST[2].m_GetState_Sel) = -1;
    Hub().OpenWindow();
    // The stored season still matches the hub's, so this opening must clear nothing.
    EXPECT_EQ(SelValue(Sel::Attendance14Taken), 9);
    Hub().CloseWindow();
    // Now the hub's season differs from the stored one. Opening clears the counters and stores
    // season 1, so the two match again.
    Hub().m_CurMainStoryIndex = 1;
    Hub().OpenWindow();
    EXPECT_EQ(SelValue(Sel::MainStory), 1);
    EXPECT_EQ(SelValue(Sel::Attendance14Taken), 0);
    EXPECT_EQ(SelValue(Sel::StoryOptionDraws), 0);
    EXPECT_EQ(SelValue(Tables().m_STST[0].m_iBuyLimit_SEL), 0);
    EXPECT_EQ(SelValue(Tables().m_SMST[2].m_GetState_Sel), 0);
}

TEST_F(Story, TheBossStageListHasARowForEveryStage)
{
    StoryListWindow& list = *Main::m_StoryListWindow;
    int stages = 0;
    // Counts by walking the table, so the expected number follows the data.
    for ([[maybe_unused]] const StageTable& stage : Tables().m_SST)
        ++stages;
    list.OpenWindow();
    EXPECT_EQ(list.m_Grid->Count(), stages);
    // Switching to the other boss type must refill the list with the same number of rows.
    list.ClickBossKing();
    EXPECT_EQ(list.m_BossStageType, 1);
    EXPECT_EQ(list.m_Grid->Count(), stages);
    Run("wait 0.6\nlint\nkey Escape\nwait 0.6\nexpect closed StoryListWindow");
}
