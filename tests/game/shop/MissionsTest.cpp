/*
 * Checks the two mission systems that count the player's deeds: the daily and weekly missions of
 * NewMissionWindow, and the chain of stage missions on the stage window's panel. Progress lives in
 * selectors, so the tests set a selector, report a deed or tap a button, and read the selectors
 * back. Where nothing may happen, they compare the whole selector state as text before and after.
 * The last test plays the entire chain through the buttons as a new player would.
 */
#include "game/shop/missions/Missions.h"

#include "game/growth/character/MainCharWindow.h"
#include "game/growth/summons/SummonWindow.h"
#include "game/growth/weapons/MainGearWindow.h"
#include "game/modes/dungeons/DungeonEnterWindow.h"
#include "game/net/UserData.h"
#include "game/shell/Game.h"
#include "game/shop/achievements/AchieveWindow.h"
#include "game/shop/missions/NewMissionWindow.h"
#include "game/shop/missions/StageMissionPanel.h"
#include "game/stage/StageManager.h"
#include "game/stage/StageWindow.h"
#include "support/GameTest.h"

namespace
{
class MissionsTest : public GameTest
{
protected:
    void SetUp() override { Run("signin"); }

    static StageMissionPanel& Chain() { return *Main::m_StageWindow->m_StageMissionPanel; }
    static int& Progress() { return SelValue(Sel::StageMissionProgress); }

    static NewMissionTable& Mission(int category, int type)
    {
        // The search result is dereferenced unchecked, so the pair must exist. The reference
        // points into the table, so edits through it take effect in the game.
        return *std::ranges::find_if(Tables().m_NMST, [=](const NewMissionTable& mission) {
            return mission.m_CategoryType == category && mission.m_MissionType == type;
        });
    }
};

TEST_F(MissionsTest, ACountStopsAtTheTargetAndSkipsTakenAndUnusedMissions)
{
    NewMissionTable &daily = Mission(0, MissionType::LevelEnhance), &weekly = Mission(1, MissionType::LevelEnhance);
    // Two presses more than the daily target. Each call adds one, whatever the 50 is: with a
    // target of 10, the daily count would stop at 10 while the weekly one reached 12.
    for (int press = 0; press < daily.m_SuccessCnt + 2; ++press)
        Main::m_NewMissionWindow->AddMissionCnt(MissionType::LevelEnhance, 50);
    EXPECT_EQ(SelValue(daily.m_Cnt_Sel), daily.m_SuccessCnt);
    EXPECT_EQ(SelValue(weekly.m_Cnt_Sel), daily.m_SuccessCnt + 2);
    EXPECT_EQ(SelValue(Mission(0, MissionType::GoldEnhance).m_Cnt_Sel), 0);

    // -1 marks a mission whose reward was taken; counting on would turn it back into an open one.
    SelValue(daily.m_Cnt_Sel) = -1;
    // A mission with this m_Use value is out of use and must not count.
    weekly.m_Use = 2;
    // The feats that count the same deed are taken too.
    for (const AchieveTable& feat : Tables().m_ACV)
        if (feat.m_MissionTypeIndex == MissionType::LevelEnhance)
            Achievements::CountOf(feat, false) = Achievements::CountOf(feat, true) = -1;
    const std::string before = UserData::CreateSelectedState();
    Missions::Count(MissionType::LevelEnhance);
    EXPECT_EQ(UserData::CreateSelectedState(), before);
}

TEST_F(MissionsTest, TheChainCountsUncappedOutsideNormalStagesAndIsCappedOnTheReturn)
{
    const MissionTable& first = Tables().m_MST[0];
    // Outside normal stages the panel is hidden, yet deeds still count and nothing caps them.
    Main::m_StageManager->m_StageType = StageType::Dungeon1;
    for (int press = 0; press < first.m_SuccessCnt + 2; ++press)
        Chain().AddMissionCnt(first.m_MissionType);
    EXPECT_FALSE(Chain().ActiveSelf());
    EXPECT_EQ(Progress(), first.m_SuccessCnt + 2);

    Main::m_StageManager->m_StageType = StageType::Normal;
    // The first refresh back in a normal stage shows the panel and cuts the surplus of two.
    Chain().UpdateMissionPanel();
    EXPECT_TRUE(Chain().ActiveSelf());
    EXPECT_EQ(Progress(), first.m_SuccessCnt);
}

TEST_F(MissionsTest, TheChainStartsTheNewDayBeforeItCountsTheDaysFirstAction)
{
    const MissionTable& first = Tables().m_MST[0];
    // Yesterday's mission was further on, and the chain was finished too.
    for (const int position : {3, Tables().m_MST.size()})
    {
        SelValue(Sel::StageMission) = position;
        Progress() = 0;
        Chain().UpdateMissionPanel();
        // An old day stamp with no refresh after it: AddMissionCnt itself has to reset the chain
        // before it counts, or the deed would go to the old position and be lost.
        SelValue(Sel::StageMissionDay) = 0;
        Chain().AddMissionCnt(first.m_MissionType);
        EXPECT_EQ(SelValue(Sel::StageMission), 0) << position;
        EXPECT_EQ(Progress(), 1) << position;
        EXPECT_TRUE(Chain().ActiveSelf()) << position;
    }
}

TEST_F(MissionsTest, AClaimWithinASecondOfTheLastPressIsIgnored)
{
    // Nothing can be claimed yet, but this tap still starts the one-second pause that swallows the
    // next one.
    Run("wait 2\ntap StageMission");
    Progress() = Tables().m_MST[0].m_SuccessCnt;
    Run("tap StageMission\nexpect sel 9 == 0\nwait 1\ntap StageMission\nexpect sel 9 == 1");
}

TEST_F(MissionsTest, APositionOutsideTheChainCountsAndPaysNothing)
{
    for (const int position : {Tables().m_MST.size(), -1})
    {
        // Lets the pause between presses run out, so that it cannot be what stops the claim.
        Run("wait 2");
        SelValue(Sel::StageMission) = position;
        Progress() = 1000;
        // Forced on, so that the refusal comes from the position and not from an inactive panel.
        Chain().m_Active = true;
        const std::string before = UserData::CreateSelectedState();
        Chain().AddMissionCnt(MissionType::GoldEnhance);
        Chain().ClickGetMissionReward();
        EXPECT_EQ(UserData::CreateSelectedState(), before);
    }
}

TEST_F(MissionsTest, EachTypeLeadsToItsTabOrDungeon)
{
    // Each row holds a mission type, the window it leads to and the tab that must be selected
    // there.
    const std::tuple<int, TabHostWindow&, int> tabs[] = {
        {1, *Main::m_MainCharWindow, 1}, {0, *Main::m_MainCharWindow, 0}, {4, *Main::m_MainGearWindow, 2},
        {6, *Main::m_MainGearWindow, 1}, {11, *Main::m_SummonWindow, 3},  {8, *Main::m_SummonWindow, 0}};
    for (const auto& [type, host, tab] : tabs)
    {
        Missions::GoTo(type);
        EXPECT_TRUE(host.m_isVisible && host.m_TabBtn[size_t(tab)]->Value()) << type;
        // Closed again, so that the next row cannot pass on a window left open.
        host.CloseWindow();
    }
    // Dungeon missions do not follow the order of the dungeon table: 17 leads to row 5, but 18 to
    // row 9.
    for (const auto& [type, row] : {std::pair{12, 0}, {17, 5}, {18, 9}, {19, 13}, {20, 12}, {21, 6}})
    {
        Missions::GoTo(type);
        EXPECT_EQ(Main::m_DungeonEnterWindow->m_pDGT, &Tables().m_DGT[row]) << type;
    }
}

// The chain cannot be skipped, so one link that a newcomer cannot do would end the lesson.
TEST_F(MissionsTest, ANewcomerCanPlayTheWholeChainWithTheGiftAndItsOwnRewards)
{
    // Turns a mission into the taps that fulfil it. The types form ascending ranges, so the first
    // limit above the type decides, and the order of these checks matters. Subtracting the start
    // of the range gives the tab or dungeon number.
    const auto action = [](const MissionTable& mission) {
        const int type = mission.m_MissionType, times = mission.m_SuccessCnt;
        if (type < MissionType::GearLevelUp)
            return Format("tap Character/Tab{0}\ntap Character/Raise {1}", type, times);
        if (type < MissionType::GearMerge)
            return Format("tap ClickTab({0})\ntap Pieces/LevelUp {1}", type - MissionType::GearLevelUp, times);
        if (type < MissionType::Summon)
            return Format("tap ClickTab({0})\ntap ClickMergeAllBtn {1}", type - MissionType::GearMerge, times);
        if (type < MissionType::Dungeon)
            return Format("tap ClickTab({0})\ntap Summon/Summon10\nwait 5", type - MissionType::Summon);
        if (type < MissionType::PvP)
            return Format("tap Dungeons/Open#{0}\nwait 0.6\ntap DungeonEntry/Enter\nuntil shown ClickOutBtn\n"
                          "wait 1\ntap ClickOutBtn\nwait 1",
                          type - MissionType::Dungeon);
        return std::string("tap InfinityBtn\nwait 0.6");
    };
    int rubies = 0;
    for (const MissionTable& mission : Tables().m_MST)
    {
        SCOPED_TRACE(mission.m_MissionName.Get());
        const std::string_view button = Missions::ButtonOf(mission.m_MissionType);
        // One round may count several deeds, so the loop ends at the target, and the round limit
        // keeps a mission that never counts from looping forever.
        for (int round = 0; round < mission.m_SuccessCnt && Progress() < mission.m_SuccessCnt; ++round)
        {
            // The arrow guides only below stage 50, which a newcomer passes on the way through the longer chain.
            if (SelValue(Sel::HighestStage) < 50)
                Run(Format("expect shown {0}/Guide", button));
            Run(Format("tap {0}\nwait 0.6\n{1}\nsignin", button, action(mission)));
        }
        // The wait gets past the pause between presses, which the tap on the mission button may
        // have started.
        Run("wait 1\nexpect not shown Guide\ntap StageMission\ntap Obtained/Close");
        rubies += mission.m_Reward;
        // Stops at the first wrong sum, since the later missions cannot be reached without this
        // claim.
        ASSERT_EQ(SelValue(Sel::RubyFromStageMission), rubies);
    }
    Run("expect not shown StageMission");
}
}
