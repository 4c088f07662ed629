/*
 * Checks when rewards can be claimed, what they pay and when their badges light up. Each test sets
 * progress directly in selectors, tables or user data, then claims through a window or Milestone
 * and reads the selector that records rubies from that source. Such a selector tells one reward's
 * rubies from another's, which the ruby total could not. Daily claims depend on a day stamp:
 * StampToday marks one as used, and zero opens it again. Badges are polled, so some tests wait a
 * little over a second before they look.
 */
#include "game/growth/artifacts/MainArtifactWindow.h"
#include "game/growth/items/InvenListSlot.h"
#include "game/net/UserData.h"
#include "game/shell/Game.h"
#include "game/shop/collections/XGetRewardWindow.h"
#include "game/shop/offline/ReEnterRewardWindow.h"
#include "game/shop/tracks/OnlineRewardWindow.h"
#include "game/shop/tracks/RewardTrackWindow.h"
#include "game/stage/StageManager.h"
#include "game/stage/StageWindow.h"
#include "support/GameTest.h"

#include <map>
#include <set>

namespace
{
class Rewards : public GameTest
{
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        Run("signin");
    }

    // Sets the game's clock as well as the stamp, so both agree on now. A negative number puts the
    // stamp in the future, as if the clock had been turned back.
    static void BeAway(int seconds)
    {
        Main::m_ServerTime = ServerSeconds();
        SelValue(Sel::OfflineRewardTime) = ServerSeconds() - seconds;
    }

    // Returns the row inside the table. The kind must occur there, since the search result is not
    // checked.
    static GetRewardTable& FirstOfKind(int kind)
    {
        return *std::ranges::find(Tables().m_GRT, kind, &GetRewardTable::m_Type);
    }
};

TEST_F(Rewards, AStageMilestoneIsPassedOnlyBeyondItsStageAndStaysPassed)
{
    StageRewardTable& dungeon = *std::ranges::find(Tables().m_SRT, 2, &StageRewardTable::m_Type);
    const std::pair<StageRewardTable&, int> cases[] = {{Tables().m_SRT[0], Sel::HighestStage},
                                                       {dungeon, Tables().m_DGT[1].m_CurStage_Sel}};
    for (const auto& [row, progress] : cases)
    {
        // Standing on the required stage is not enough; one more is needed.
        SelValue(progress) = row.m_iNeedStageIndex;
        EXPECT_FALSE(Milestone::Of(row).Take(Milestone::Normal));
        ++SelValue(progress);
        // This look is the only call made while the progress is high enough, so it is what records
        // the milestone as passed. Without it the claim after the drop to zero would fail.
        EXPECT_TRUE(Milestone::Of(row).passed);
        SelValue(progress) = 0;
        EXPECT_TRUE(Milestone::Of(row).Take(Milestone::Premium));
        EXPECT_FALSE(Milestone::Of(row).Take(Milestone::Premium));
        // The normal and the premium reward are claimed separately, so taking one leaves the other
        // open.
        EXPECT_EQ(Milestone::Of(row).State(Milestone::Normal), ClaimState::Open);
    }
}

TEST_F(Rewards, ABadgeFollowsItsRewardWithoutWaitingForTheNextStage)
{
    // Each window is paired with the smallest step that earns it a reward.
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"StageRewardTrack", [] { SelValue(Sel::HighestStage) = Sst::LastStage; }},
        {"GetRewardTrack", [] { SelValue(Sel::Job) = FirstOfKind(3).m_iTableIndex; }},
        {"LevelRewardTrack", [] { SelValue(Sel::PlayerLevel) = Tables().m_LVR[0].m_iNeedLevel; }},
        {"MonsterKillRewardWindow", [] { Main::m_UserData->m_KillMonCnt = Tables().m_MKRT[0].m_iMaxKillCnt; }},
        {"OnlineRewardWindow", [] { SelValue(Sel::PlaySeconds) = 86400; }},
        {"StageClearRewardWindow", [] { SelValue(Sel::StageClearRewardDay) = 0; }}};
    // The mark is a member of three separate window types, so each is tried in turn. The last cast
    // is to a reference and throws if the window is none of them.
    const auto lit = [](Component* window) {
        if (auto* track = dynamic_cast<RewardTrack*>(window))
            return track->m_LobbyExistMarkObj->ActiveSelf();
        if (auto* list = dynamic_cast<BracketListWindow*>(window))
            return list->m_LobbyExistMarkObj->ActiveSelf();
        return dynamic_cast<OnlineRewardWindow&>(*window).m_LobbyExistMarkObj->ActiveSelf();
    };
    // A dialogue holds the stage, so no stage load can be what lights them.
    Main::m_StageManager->m_isTalking = true;
    // Marks today's stage clear reward as taken, or its badge would be lit from the start.
    StampToday(Sel::StageClearRewardDay);
    Run("wait 1.1");
    for (const auto& [window, earn] : cases)
        EXPECT_FALSE(lit(Scene::Find(window))) << window;
    for (const auto& [window, earn] : cases)
        earn();
    Run("wait 1.1");
    for (const auto& [window, earn] : cases)
        EXPECT_TRUE(lit(Scene::Find(window))) << window;
    // The tracks count while their windows wait to be built.
    for (const char* window : {"StageRewardWindow", "GetRewardWindow", "LevelRewardWindow"})
        EXPECT_EQ(std::ranges::count(Scene::Waiting(), &Scene::Find(window, false)->GetNode()), 1) << window;
}

TEST_F(Rewards, EachKindOfCollectionMilestoneWatchesItsOwnThing)
{
    GameTableManager& tables = Tables();
    const auto row = [](int kind) { return FirstOfKind(kind).m_iTableIndex; };
    // The position in this array is the milestone kind, so the order must not change. Kind 3
    // watches the one current job number instead of a field of its own row.
    int* const owned[] = {&tables.m_WPT[row(0)].m_CurLevel,
                          &tables.m_WPT[row(1)].m_CurLevel,
                          &tables.m_WPT[row(2)].m_CurLevel,
                          &SelValue(Sel::Job),
                          &SelValue(tables.m_COS[row(4)].m_BuySelIndex),
                          &SelValue(tables.m_FST[row(5)].m_BuySelIndex),
                          &SelValue(tables.m_ART[row(6)].m_iLevel_Sel),
                          &SelValue(tables.m_RNT[row(7)].m_iLv_Sel),
                          &SelValue(tables.m_YST[row(8)].m_BuySelIndex),
                          &SelValue(tables.m_SYST[row(9)].m_BuySelIndex),
                          &SelValue(tables.m_SSYST[row(10)].m_BuySelIndex)};
    for (int kind = 0; kind < std::ssize(owned); ++kind)
    {
        // Checked just before its own value is set, so a milestone that reacted to an earlier kind
        // would fail here.
        EXPECT_FALSE(Milestone::Of(FirstOfKind(kind)).passed) << kind;
        *owned[kind] = 1;
        EXPECT_TRUE(Milestone::Of(FirstOfKind(kind)).passed) << kind;
    }

    // A row out of use drops out of both the list and the tally, although its milestone was passed
    // just above.
    tables.m_YST[row(8)].m_Use = 0;
    MilestoneTally tally;
    tally.Add(Milestone::Of(FirstOfKind(8)));
    EXPECT_EQ(tally.rows + tally.open, 0);
    EXPECT_FALSE(Milestone::Of(FirstOfKind(8)).listed);
}

TEST_F(Rewards, AnItemThatIsNoRubyLeavesNoSourceForTheNextRuby)
{
    // The source named here applies to rubies. If it stayed behind after a grant of gold, the
    // seven rubies below would be credited to it.
    Reward{Inv::Gold, 5}.Grant(Sel::RubyFromLevelPremium);
    Main::m_UserData->AddInvenItem(Inv::Ruby, 7, false);
    EXPECT_EQ(SelValue(Sel::RubyFromLevelPremium), 0);
}

TEST_F(Rewards, KillBracketsPayAtTheirUpperBoundOnceAndTheTotalSaturates)
{
    MonsterKillRewardWindow& window = *Main::m_MonsterKillRewardWindow;
    const auto& table = Tables().m_MKRT;
    // One kill short of the second bracket's upper bound: the first bracket is complete, the
    // second is not.
    Main::m_UserData->m_KillMonCnt = table[1].m_iMaxKillCnt - 1;
    window.OpenWindow();
    // Tries the unfinished bracket first, then the finished one twice; only one of the three
    // claims pays.
    for (const int row : {1, 0, 0})
        window.ClaimBracket(row);
    EXPECT_EQ(SelValue(Sel::RubyFromKills), table[0].m_iGetRewardCnt);
    EXPECT_FALSE(window.m_LobbyExistMarkObj->ActiveSelf());

    // This total does not fit into 32 bits, and its lower 32 bits are all zero, so cutting it off
    // would leave no kills at all.
    Main::m_UserData->m_KillMonCnt = int64_t(1) << 32;
    window.OpenWindow();
    window.ClickGetAllBtn();
    window.ClickGetAllBtn();
    int all = 0;
    for (const MonsterKillRewardTable& row : table)
        all += row.m_iGetRewardCnt;
    // Claiming all has a ruby source of its own. It skips the bracket paid above, and its second
    // press adds nothing.
    EXPECT_EQ(SelValue(Sel::RubyFromKillClaimAll), all - table[0].m_iGetRewardCnt);
}

TEST_F(Rewards, TheStageClearRewardPaysItsBracketThoughItIsOffTheScreen)
{
    StageClearRewardWindow& page = *Scene::Find<StageClearRewardWindow>();
    SelValue(Sel::HighestStage) = Sst::LastStage;
    page.OpenWindow();
    page.ClickRewardBtn();
    // The last stage belongs to the last bracket, so the final row decides the sum.
    EXPECT_EQ(SelValue(Sel::RubyFromStageClear), std::prev(Tables().m_SCRT.end())->m_iRewardRuby);

    SelValue(Sel::StageClearRewardDay) = 0;
    SelValue(Sel::HighestStage) = 0;
    // The first bracket now starts at stage 1, so stage 0 lies in none of them.
    Tables().m_SCRT[0].m_iStartIndex = 1;
    page.OpenWindow();
    page.ClickRewardBtn();
    // With no bracket there is no pay, and the day stays unstamped, so the claim is not used up.
    EXPECT_EQ(SelValue(Sel::StageClearRewardDay), 0);
}

TEST_F(Rewards, AnOnlineRewardNeedsOneSecondMoreThanItsMinutesOfThisVeryDay)
{
    OnlineRewardWindow& window = *Main::m_OnlineRewardWindow;
    const PlayTimeRewardTable& row = Tables().m_PTR[0];
    window.OpenWindow();
    // Sets the play time, refreshes the badge and presses the first slot. Whether it paid is read
    // from the ruby source. The badge was refreshed before the press, so it must be lit exactly
    // when there was something to pay.
    const auto claimsAfter = [&](int seconds) {
        SelValue(Sel::PlaySeconds) = seconds;
        window.UpdateLobbyNotice();
        const int before = SelValue(Sel::RubyFromOnlineTime);
        window.GetNode().GetInChildren<OnlineRewardSlot>()->ClickRewardBtn();
        const bool paid = SelValue(Sel::RubyFromOnlineTime) > before;
        EXPECT_EQ(window.m_LobbyExistMarkObj->ActiveSelf(), paid);
        return paid;
    };
    // For a row of ten minutes, 600 seconds would be refused and 601 paid.
    const int needed = row.m_iNeedPlayTime * 60;
    StampToday(Sel::PlayDay);
    EXPECT_FALSE(claimsAfter(needed));
    EXPECT_TRUE(claimsAfter(needed + 1));
    EXPECT_FALSE(claimsAfter(needed + 1));

    // The next day begins, but PlayDay still names the old one, so the stored seconds do not
    // count.
    ++Main::m_UserData->m_iServerYMD;
    EXPECT_FALSE(claimsAfter(needed + 1)) << "those are yesterday's seconds";
    // Now the same seconds belong to the new day, and yesterday's claim no longer blocks this one.
    StampToday(Sel::PlayDay);
    EXPECT_TRUE(claimsAfter(needed + 1));
}

TEST_F(Rewards, ACollectionPaysItsStepAndOneMorePastTheList)
{
    XGetRewardTable& row = Tables().m_XGRT[1];
    row.m_ValueDistance = 5;
    row.m_MaxListCnt = 4;
    // The step is the count divided by five, rounded down and capped at four: 9 gives 1, 19 gives
    // 3, and 999 gives 4 instead of 199.
    for (const auto& [count, step] : {std::pair{0, 0}, {9, 1}, {10, 2}, {19, 3}, {20, 4}, {999, 4}})
    {
        row.m_CurCnt = count;
        // Clears the claim day, since the gauge pays once a day, and the ruby sum, so that each
        // round is measured alone.
        SelValue(row.m_GetDay_SEL) = SelValue(Sel::RubyFromCollectionGauge) = 0;
        const BigInt items = InvCount(row.m_INVIndex);
        Main::m_XGetRewardWindow->OpenWindow(1);
        Main::m_XGetRewardWindow->ClickRewardBtn();
        EXPECT_EQ(SelValue(Sel::RubyFromCollectionGauge), row.m_iDefaultRuby + row.m_iAddRuby * step) << count;
        EXPECT_EQ(ToInt(BigInt(InvCount(row.m_INVIndex) - items)), row.m_iDefaultINVCnt + row.m_iAddINVCnt * step);
    }
}

TEST_F(Rewards, ACollectionMarkLeavesOutTheGaugesOfLockedTabs)
{
    XGetRewardNoticeMark& mark = *Scene::Find<XGetRewardNoticeMark>();
    // SetData updates the mark at once, so no wait is needed between two checks.
    const auto lit = [&](int row) {
        mark.SetData(row);
        return mark.m_GetAbleMarkObj->ActiveSelf();
    };
    ArtifactLevels& hall = *Main::m_ArtifactLevels;
    // Each gate names the gauges it locks, the number that opens it and the value needed. The
    // number is held by reference, so writing to it changes the game's own state.
    const struct
    {
        std::vector<int> rows;
        int& progress;
        int needed;
    } gates[] = {{{14, 15}, SelValue(Sel::HighestStage), 1250},
                 {{39, 41}, SelValue(Sel::HighestStage), 2500},
                 {{8, 11}, Tables().m_XGRT[7].m_CurCnt, 15},
                 {{2}, hall.m_iCurLevel[0], hall.m_iMaxLevel[0]},
                 {{40, 42}, hall.m_iCurLevel[1], hall.m_iMaxLevel[1]}};
    for (const auto& gate : gates)
        for (const int row : gate.rows)
        {
            // One short keeps the badge dark. Reaching the value exactly opens the tab, unlike a
            // stage milestone, which needs one more.
            gate.progress = gate.needed - 1;
            EXPECT_FALSE(lit(row)) << row;
            gate.progress = gate.needed;
            EXPECT_TRUE(lit(row)) << row;
        }
}

TEST_F(Rewards, EveryCollectionHasAGaugeAndABadgeOnTheHud)
{
    // Windows are built late, and gauges inside an unbuilt one would be missing from the search
    // below.
    for (Node* waiting : Scene::Waiting())
        Scene::Complete(*waiting);
    std::set<int> gauges, marked;
    for (const XGetRewardGaugePanel* panel : Scene::Root().GetAllInChildren<XGetRewardGaugePanel>())
        gauges.insert(panel->m_XGRTIndex);
    // Resource dungeons are taken from their table rows, in addition to the panels found in the
    // scene.
    for (int dungeon = 0; dungeon < Dgt::ResourceDungeonCount; ++dungeon)
        gauges.insert(Tables().m_DGT[dungeon].m_iXGRTIndex);
    for (const XGetRewardNoticeMark* mark : Main::m_StageWindow->m_UIRoot->GetAllInChildren<XGetRewardNoticeMark>())
        marked.insert(mark->m_XGRTIndexList.begin(), mark->m_XGRTIndexList.end());

    std::set<int> expected;
    for (const XGetRewardTable& row : Tables().m_XGRT)
        if (row.m_Use != 0)
            expected.insert(row.m_Index);
    // The gauges of these modes are expected neither on a panel nor in a mark. Comparing whole
    // sets catches an extra one as well as a missing one.
    for (const int closedMode : {Dgt::Follow, Dgt::Clan, Dgt::PvP, Dgt::Step, Dgt::RandomPvP})
        expected.erase(Tables().m_DGT[closedMode].m_iXGRTIndex);
    EXPECT_EQ(gauges, expected);
    EXPECT_EQ(marked, expected);
}

TEST_F(Rewards, ALockedFeatureLightsNoBadge)
{
    // Only the artifact hall has anything left to claim today.
    for (const XGetRewardTable& row : Tables().m_XGRT)
        if (row.m_Index != 1)
            StampToday(row.m_GetDay_SEL);
    // The badges put out by hand here could light the menu button as well, which would hide what
    // the artifact badge does.
    Scene::Root().Find("InfinityBtn/Icon/Badge")->SetActive(false);
    // The day's parcels wait in the mail box.
    Scene::Root().Find("MailBtn/Icon/Badge")->SetActive(false);
    Scene::Root().Find("StepBtn/Icon/Badge")->SetActive(false);
    // The day's sign-in waits among the day missions.
    Scene::Root().Find("DayMissionBtn/Badge")->SetActive(false);
    Run("tap ClickMenuBtn\nwait 1.1");
    const Node& badge = *Scene::Root().Find("ArtifactBtn/Icon/CollectionMark/Badge");
    // The locked state shows in the transparency, so that is what is read here rather than the
    // active flag.
    EXPECT_EQ(badge.alpha, 0);
    // Stage 50 opens the feature, and both the menu badge and the artifact badge must follow
    // within the polling time.
    Run("expect not shown MenuBtn/Badge\nset sel 0 50\nuntil shown MenuBtn/Badge 1.1");
    EXPECT_EQ(badge.alpha, 1);
}

// Time counts in full steps of 600 seconds, each worth 1000 gold and one ruby here, while shards
// come at three per full hour. The boosts multiply by three or four, and the stronger one replaces
// the other instead of adding to it. A whole day pays only 72 steps, which is twelve hours. A
// stamp in the future pays nothing.
TEST_F(Rewards, OfflineAmountsFollowStepsHoursAndTheStrongerBoost)
{
    Tables().m_SST[0].m_MobGold = 125;
    Tables().m_SST[0].m_SpecialReward = 599;
    const struct
    {
        int away;
        bool boost, strongBoost;
        int64_t gold, rubies, shards;
    } cases[] = {{599, false, false, 0, 0, 0},      {600, false, false, 1000, 1, 0},
                 {3600, false, false, 6000, 6, 3},  {3600, true, false, 18000, 18, 9},
                 {3600, true, true, 24000, 24, 12}, {86400, false, false, 72000, 72, 36},
                 {-5000, false, false, 0, 0, 0}};
    for (const auto& c : cases)
    {
        BeAway(c.away);
        // Adding false makes the boost end right now, so it no longer counts; adding true leaves
        // it one second to run.
        SelValue(Sel::OfflineBoostEnd) = ServerSeconds() + c.boost;
        SelValue(Sel::StrongOfflineBoostEnd) = ServerSeconds() + c.strongBoost;
        OfflineReward::Now().Preview();
        EXPECT_EQ(Tables().m_INV[Inv::Gold].m_iReEnterRewardCnt, c.gold) << c.away;
        EXPECT_EQ(Tables().m_INV[Inv::Ruby].m_iReEnterRewardCnt, c.rubies) << c.away;
        EXPECT_EQ(Tables().m_INV[Inv::ArtifactStone].m_iReEnterRewardCnt, c.shards) << c.away;
    }
}

TEST_F(Rewards, TheOfflineClaimGrantsWhatIsListedThoughAnHourTurnsWhileItIsOpen)
{
    ReEnterRewardWindow& window = *Main::m_ReEnterRewardWindow;
    // One second short of eleven hours, so the hour turns during the wait below.
    BeAway(11 * 3600 - 1);
    window.PreOpen();
    Run("wait 2");

    // Experience turns into levels and their points as it arrives.
    std::map<int, BigInt> expected;
    for (const InvenTable& item : Tables().m_INV)
        if (item.m_Index != Inv::Exp && item.m_Index != Inv::LevelPoint)
            expected[item.m_Index] = item.m_iValue;
    // Adds up what the player can see: slots that are switched off are left out. The claim must
    // match this list and not a calculation of its own.
    for (const InvenListSlot* slot : window.GetNode().GetAllInChildren<InvenListSlot>())
        if (slot->ActiveSelf() && expected.contains(slot->m_pINV->m_Index))
            expected[slot->m_pINV->m_Index] += slot->m_pINV->m_iReEnterRewardCnt;
    // Eleven hours at three shards each. The ten full hours at the moment of opening would have
    // given 30.
    EXPECT_EQ(Tables().m_INV[Inv::ArtifactStone].m_iReEnterRewardCnt, 33);

    window.GetRewardBtn();
    // The second press must grant nothing, or the counts below would be too high.
    window.GetRewardBtn();
    for (const auto& [item, count] : expected)
        EXPECT_EQ(ToInt64(InvCount(item)), ToInt64(count)) << item;
    // Two presses still add only one draw.
    EXPECT_EQ(SelValue(Sel::OfflineDraws), 1);
}
}
