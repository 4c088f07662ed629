/*
 * Feeds hand-written server replies to the ranking windows and checks what they store, show and
 * pay. Most tests open a board, dispatch a reply through Answer and then read the window's list,
 * podium slots or saved values. In these replies the player's own score and rank come first,
 * followed by one record per ranked player. The remaining tests compare the stored rivals with the
 * game's tables and let two separate clients meet on one real server.
 */
#include "game/modes/rankings/RankingListWindow.h"
#include "game/modes/rankings/StageRankingRewardWindow.h"
#include "game/net/FriendData.h"
#include "game/net/PHPServerLayer.h"
#include "game/net/UserData.h"
#include "game/shell/widgets/BtnNeedItem.h"
#include "game/stage/StageTest.h"
#include "platform/Files.h"
#include "server/support/ServerKit.h"

#include <SQLiteCpp/SQLiteCpp.h>

namespace
{
// A look of nine numbers from which a preview can be built. Records with too few numbers, or with
// 99 in the first place, get none.
constexpr const char* Plain = "0,0,0,0,0,0,0,0,0";

// The name must belong to an object in the scene, because the result of Find is dereferenced. An
// object of another type makes the reference cast throw std::bad_cast.
RankingListWindow& Ranking(std::string_view className)
{
    return dynamic_cast<RankingListWindow&>(*Scene::Find(className));
}

// Takes the same dispatcher as a reply from the network, so a test can choose the exact text and
// the moment it arrives.
void Answer(const std::string& reply)
{
    Main::m_PHPServerLayer->Dispatch(reply);
}

using RankingWindows = StageTest;
}

TEST_F(RankingWindows, BadRecordsKeepTheirRanksAndLoseOnlyTheirBadValues)
{
    Run("open MainRankingWindow\nwait 1");
    // The own score "x" is no number, yet the rank 7 after it must still be read. U1 ends after
    // its name, and the others each break at most one field: score, look or the name's colour tag.
    Answer(Format("stageranking?1&x`7&U1`Short`5&U2`Text`five`{0}&U3`Beyond`25001`{0}&U4`Negative`-1`{0}&"
                  "U5`NoJob`5`99,0,0,0,0,0,0,0,0&U6`Few`5`0,0&U7`[ff0000]Red`5`{0}&",
                  Plain));
    const RankingListWindow& window = Ranking("StageRankingWindow");
    ASSERT_EQ(window.m_RankingList.size(), 7u);
    // Name, score and whether a preview can be built, by rank.
    const std::tuple<const char*, double, bool> rows[] = {
        {"", 0, false},      {"Text", 0, true}, {"Beyond", 0, true},     {"Negative", 0, true},
        {"NoJob", 5, false}, {"Few", 5, false}, {"[ff0000]Red", 5, true}};
    for (size_t index = 0; index < std::size(rows); ++index)
    {
        // A bad record holds its place, so U1 stays at rank 1 and "Text" at rank 2. Dropping it
        // would lift everyone below by one.
        const RankingData& row = window.m_RankingList[index];
        const auto& [name, score, look] = rows[index];
        EXPECT_EQ(row.m_Ranking, int(index) + 1);
        EXPECT_EQ(row.m_UserNickName, name) << index;
        EXPECT_EQ(row.m_Score, score) << index;
        EXPECT_EQ(row.m_Appearance.has_value(), look) << index;
    }
    Run("wait 0.1");
    EXPECT_EQ(window.m_TopRankingSlot[0]->m_UserNameLabel->Text(), "");
    EXPECT_EQ(window.m_TopRankingSlot[0]->m_CharRoot->Children().size(), 0u);
    EXPECT_EQ(window.m_TopRankingSlot[1]->m_UserNameLabel->PlainText(), "Text");
    EXPECT_EQ(window.m_TopRankingSlot[1]->m_WinPointLabel->Text(), "");
    EXPECT_EQ(Main::m_UserData->m_iMyStageRanking, 7);
    Run("lint");

    // In turn: no own record, a score without a rank, a negative rank, and a different leading
    // number. None may overwrite the rank 7 stored above.
    for (const char* reply : {"stageranking?1&", "stageranking?1&5&", "stageranking?1&5`-2&", "stageranking?2&5`1&"})
        Answer(reply);
    EXPECT_EQ(Main::m_UserData->m_iMyStageRanking, 7);
    EXPECT_TRUE(window.m_RankingList.empty());
}

TEST_F(RankingWindows, AStageClaimBeforeAnyReplyKeepsTheWeek)
{
    RankingListWindow& window = Ranking("StageRankingWindow");
    // No reply has arrived yet, so this click must not use up the week's claim.
    window.ClickRewardBtn();
    EXPECT_EQ(SelValue(Sel::StageRankingWeek), 0);
    // Score 0 and rank 0 mean the player is unranked, but it is a reply, so the next click does
    // mark the week.
    Answer("stageranking?1&0`0&");
    window.ClickRewardBtn();
    EXPECT_EQ(SelValue(Sel::StageRankingWeek), Main::m_UserData->m_iServerMondayCnt);
}

TEST_F(RankingWindows, EveryWeeklyRankingShowsItsScoreAndPaysIntoItsOwnRows)
{
    // Both PvP boards receive a battle snapshot where the others receive a plain look. Two boards
    // print the bare number, and the other three print it as a money string.
    const std::string snapshot = UserData::CreateBattleInfo(), amount = CommonFuctions::GetMoneyString(12345.0);
    const struct
    {
        const char *host, *window, *request;
        std::string look, score;
        int claimRow, tallyRow;
    } rankings[] = {
        {"MainDPSRankingWindow", "DPSRankingWindow", "dpsranking", Plain, amount, 1242, 1383},
        {"MainInfinityDungeonWindow", "InfinityRankingWindow", "infinityranking", Plain, "12345", 1261, 1385},
        {"MainStepRankingWindow", "StepRankingWindow", "stepranking", Plain, amount, 1275, 1396},
        {"MainPvPRankingWindow", "PvPRankingWindow", "pvpranking", snapshot, amount, 1210, 1389},
        {"MainRandomPvPRankingWindow", "RandomPvPRankingWindow", "randompvpranking", snapshot, "12345", 1317, 1390},
    };
    for (const auto& ranking : rankings)
    {
        SCOPED_TRACE(ranking.window);
        RankingListWindow& window = Ranking(ranking.window);
        // Claiming without a record must show the message and leave the claim row at 0, or the
        // later claim would be refused.
        Run(Format("open {0}\nwait 1\ntap ClickRewardBtn\nexpect text \"Take part first\"", ranking.host));
        EXPECT_EQ(SelValue(ranking.claimRow), 0);

        // The player's own score is 12345 at rank 4. The single listed record carries the player's
        // nickname, so its label must take the colour without blue.
        Answer(Format("{0}?1&12345`4&U9`{1}`12345`{2}&", ranking.request, Main::m_UserData->m_NickName, ranking.look));
        EXPECT_EQ(window.m_MyRankingSlot->m_WinPointLabel->Text(), ranking.score);
        EXPECT_EQ(window.m_TopRankingSlot[0]->m_WinPointLabel->Text(), ranking.score);
        EXPECT_EQ(window.m_TopRankingSlot[0]->m_UserNameLabel->color.b, 0);
        EXPECT_FALSE(window.m_TopRankingSlot[0]->m_CharRoot->Children().empty());
        Run("tap ClickRewardBtn\nwait 0.6\ntap Obtained/Close");
        // A second claim straight after the first must add nothing: the tally still equals one
        // reward. Rank 4 is paid from row 3, as the rows count from 0.
        window.ClickRewardBtn();
        EXPECT_EQ(SelValue(ranking.tallyRow), Tables().m_SRRT[3].m_iRewardRuby);
        EXPECT_FALSE(window.m_LobbyExistMarkObj->ActiveSelf());

        window.ClickRewardInfoBtn();
        // The bands are visited in order, and the frame may be lit on the fourth one alone,
        // matching rank 4.
        int row = 0;
        for (const auto* band : Main::m_StageRankingRewardWindow->GetNode().GetAllInChildren<StageRankingRewardSlot>())
            EXPECT_EQ(band->m_FocusFrameObj->ActiveSelf(), row++ == 3);
        Run(Format("call StageRankingRewardWindow::CloseWindow\nwait 0.6\ntap ClickTab(1)\nlint\ncall {0}::CloseWindow",
                   ranking.host));
    }
}

TEST_F(RankingWindows, EveryRivalFitsTheTables)
{
    SQLite::Database database((Files::DataFolder() / "tessbrook.db").string());
    SQLite::Statement rival(database, "SELECT costume, battle_info FROM saves WHERE week = 0");
    int count = 0;
    for (; rival.executeStep(); ++count)
    {
        FriendData data;
        ASSERT_TRUE(UserData::LoadBattleInfo(data, rival.getColumn(1).getString())) << rival.getColumn(1);
        // The look stored beside the snapshot must equal the one derived from it, or the board and
        // the battle would show different heroes.
        EXPECT_EQ(Appearance::Of(data).Write(), rival.getColumn(0).getString());
        // Each place accepts its own type of gear, so place 2 needs a costume and a weapon of type
        // 2.
        for (int place = 0; place < 3; ++place)
        {
            EXPECT_EQ(Tables().m_COS[data.m_iHeroCostume012[place]].m_Type, place);
            EXPECT_EQ(Tables().m_WPT[data.m_iHeroWeapon012[place]].m_GearType, place);
        }
    }
    // Without this count the test would also pass on a query that returns no rows.
    EXPECT_EQ(count, 120);
}

TEST(SharedRankings, TwoPlayersOnOneServerSeeEachOther)
{
    // Locals are destroyed in reverse order, so the folder outlives the server and the client that
    // keep their data in it.
    const TempFolder folder;
    const ServerProcess server(folder.Path() / "db");
    const auto device = [&](const char* name) { return (folder.Path() / name).string(); };
    const std::string enter = R"(
        signin
        set inv 41 1
        open MainInfinityDungeonWindow
        wait 0.6
        tap InfinityHub/Tab1
        tap InfinityHub/Open
        wait 0.6
        tap DungeonEntry/Enter
        until state PLAYING
    )";
    const std::string finish = R"(
        until open InfinityEndWindow
        wait 0.6
        tap InfinityResult/Back
        signin
    )";
    const std::string look = "\nopen MainInfinityDungeonWindow\nwait 0.6\ntap InfinityHub/Tab0\nwait 1\n";
    Driver::Options options;
    options.server = server.url;
    options.dataDir = device("first");
    Driver first(options);
    first.Run(enter);
    // Setting the step and then running out the time ends the first player's run at once with a
    // known result.
    Main::m_StageManager->m_InfinityDungeonCurStep = 999;
    Main::m_StageManager->TimeRanOut();
    first.Run(finish);
    const UserData& user = *Main::m_UserData;

    // The game's state hangs on Main, which is shared by the whole process, so the second player
    // needs a process of its own. Its script plays a full run and then expects the first player's
    // name on the board.
    ChildProcess second("tessbrook-drive", {"--server", server.url, "--data-dir", device("second")});
    second.WriteLine(enter + finish + look + Format("expect text \"{0}\"", user.m_NickName));
    EXPECT_EQ(second.Finish(), 0);

    // The first player looks again only after the second has finished, when the second record is
    // already on the server. Filtering out the player's own ID and the "[CPU]" names must leave
    // exactly one row.
    first.Run(look);
    const auto isOtherPlayer = [&](const RankingData& row) {
        return row.m_UserID != user.m_ID && !row.m_UserNickName.starts_with("[CPU]");
    };
    EXPECT_EQ(std::ranges::count_if(Ranking("InfinityRankingWindow").m_RankingList, isOtherPlayer), 1);
}

TEST_F(RankingWindows, TheLeadersShowTheirBandsRewardUntilTheirPlacesEmpty)
{
    RankingListWindow& window = Ranking("StageRankingWindow");
    for (const char* language : {"english", "korean"})
    {
        Run(Format("language {0}\nopen MainRankingWindow\nwait 1", language));
        Answer(Format("stageranking?1&x`0&U1`One`5`{0}&U2`Two`5`{0}&U3`Three`5`{0}&U4`Four`5`{0}&", Plain));
        for (int place = 0; place < 3; ++place)
        {
            const BtnNeedItem& reward = *window.m_TopRankingSlot[place]->m_RewardCnt;
            EXPECT_TRUE(reward.ActiveInHierarchy()) << place;
            EXPECT_EQ(reward.m_NeedCnt, RankingReward(place + 1)) << place;
            // Guards the comparison above, which would also hold if both sides were 0.
            EXPECT_GT(reward.m_NeedCnt, 0) << place;
        }
        Run("lint");
        // A shorter list leaves the third place empty, and its old reward with it.
        Answer(Format("stageranking?1&x`0&U1`One`5`{0}&U2`Two`5`{0}&", Plain));
        EXPECT_TRUE(window.m_TopRankingSlot[1]->m_RewardCnt->ActiveInHierarchy());
        EXPECT_FALSE(window.m_TopRankingSlot[2]->m_RewardCnt->ActiveInHierarchy()) << language;
        EXPECT_EQ(window.m_TopRankingSlot[2]->m_UserNameLabel->Text(), "");
        Run("lint");
    }
}

TEST_F(RankingWindows, AnEmptyBoardKeepsItsPodiumNumberedWithAShadowOnEachPlace)
{
    // With no records the podium must keep its place numbers and show the vacant notice, not
    // collapse into blank slots.
    Run("open MainRankingWindow\nwait 1");
    Answer("stageranking?1&0`0&");
    Run("expect text \"No records yet. Set the first one.\"\nexpect shown \"MainRanking/PodiumPlace/text=1\"\n"
        "expect shown \"MainRanking/PodiumPlace/text=3\"\nexpect shown MainRanking/Vacant\nlint");
}
