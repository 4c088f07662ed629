/*
 * Plays whole scenarios against a server process with its database on disk, and checks that
 * accounts, saves, follows, fights and clans survive restarts, lost connections and a change of
 * device. One game runs in this process, where the test can look into its objects. A second player
 * runs as a child process that is fed a script, since a game hangs its state on the globals of
 * Main. Where a test restarts the game in this process, a block ends the first Driver before the
 * next is made. The LocalServer tests give no address and use the server inside the game.
 */
#include "drive/Driver.h"
#include "game/battle/FollowChar.h"
#include "game/battle/MyCharManager.h"
#include "game/growth/equipment/NewEquipManager.h"
#include "game/modes/clans/ClanWindows.h"
#include "game/modes/follow/FollowWindows.h"
#include "game/modes/pvp/PvPManager.h"
#include "game/net/PHPServerLayer.h"
#include "game/net/UnsavedWindow.h"
#include "game/net/UserData.h"
#include "game/shell/Game.h"
#include "game/stage/StageManager.h"
#include "game/stage/hud/DamageRankingWindow.h"
#include "platform/Files.h"
#include "platform/Post.h"
#include "platform/ServerAddress.h"
#include "server/Request.h"
#include "server/support/ServerKit.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <fstream>

#include <gmock/gmock.h>

namespace
{
// The game in this process, against a tessbrook-server that runs alone.
class SharedServer : public testing::Test
{
protected:
    // The name stands for a device: the same name gives the same data folder, so a later Driver
    // finds what the earlier one remembered and signs in to the same account.
    Driver::Options Device(const char* name)
    {
        Driver::Options options;
        options.server = server->url;
        options.dataDir = (folder.Path() / name).string();
        return options;
    }

    // Returns once the save has ended, whether it reached the server or failed, so it also serves
    // while the server is down. The extra step lets the game act on the outcome.
    static void Save(Driver& driver)
    {
        Main::m_UserData->SaveUserData();
        ASSERT_TRUE(driver.WaitUntil([] { return !Scene::QuitDelayed(); }, 11));
        driver.Step();
    }

    // The folder is declared before the server, so it exists when the database is opened and is
    // removed only after the server process has ended.
    TempFolder folder;
    std::optional<ServerProcess> server{folder.Path() / "db"};
};
}

TEST_F(SharedServer, AnAccountMovesByIdAndCodeAndTheFirstDeviceCannotOverwriteIt)
{
    Driver first(Device("first"));
    first.Run("signin\nset inv 393 111");
    Save(first);
    const UserData& user = *Main::m_UserData;
    const std::string secondFolder = folder.Path() / "second";
    // Runs one session on the second device and returns its exit code, which is 0 if every line of
    // the script succeeded.
    const auto playOnSecond = [&](const std::string& script) {
        ChildProcess second("tessbrook-drive", {"--server", server->url, "--data-dir", secondFolder});
        second.WriteLine(script);
        return second.Finish();
    };

    // The first try uses a wrong code and must be refused without closing the window. The right
    // code then brings the account over with its 111, and the second device saves 222 on top.
    EXPECT_EQ(playOnSecond(Format(R"(
        tap IntroWindow::ClickBtn 4
        tap ClickServer1
        tap ClickOtherDevice
        type OtherDevice/ID {0}
        type OtherDevice/Code 123
        lint
        tap ClickLogin
        until text "do not match" 11
        tap MessageBoxManager::ClickYes
        type OtherDevice/Code {1}
        tap ClickLogin
        until closed LoginWindow 22
        signin
        expect inv 393 == 111
        set inv 393 222)",
                                  user.m_RecomCode, user.m_Code)),
              0);
    // The code opens the account, so the file that remembers it must not hold it as readable
    // digits.
    EXPECT_THAT(Files::Read(secondFolder + "/Code").value(),
                testing::Not(testing::HasSubstr(std::to_string(user.m_Code))));

    // The account now belongs to the second device. This save has to be turned away, and the game
    // tells the player and quits.
    first.Run("set inv 393 333");
    Save(first);
    first.Run("until text \"another device\" 1\ntap MessageBoxManager::ClickYes\nexpect quit");
    first.Close();
    // Retrying could not help a device that has lost the account, so no question may come up. The
    // callback throws if it is called even once.
    EXPECT_FALSE(Scene::Find<UnsavedWindow>()->AskToRetry([]() -> bool { throw std::logic_error("asked in vain"); }));

    // The pair is remembered.
    EXPECT_EQ(playOnSecond("tap ClickOtherDevice\ntap ClickLogin\nuntil closed LoginWindow 22\nexpect inv 393 == 222"),
              0);
}

TEST_F(SharedServer, WithTheServerGoneTheGamePlaysOnAndSavesOnceItIsBack)
{
    {
        Driver driver(Device("device"));
        driver.Run("signin\nset inv 393 444\nlet gold inv 0");
        // The port is read while the server still exists, so that its successor can listen at the
        // address the game already knows.
        const int port = server->Port();
        server.reset();
        Save(driver);
        // The failed save must not hold up play: gold keeps coming in and no message box opens.
        driver.Run("until inv 0 > $gold\nexpect closed MessageBoxManager");
        server.emplace(folder.Path() / "db", port);
        // This save carries the 444 that the server has not seen yet. The block then closes the
        // game, so the value checked below can only come from the database.
        Save(driver);
    }
    Driver again(Device("device"));
    again.Run("signin\nexpect inv 393 == 444");
}

TEST_F(SharedServer, ALastSaveThatFailsIsToldAndCanBeTriedAgain)
{
    {
        Driver driver(Device("device"));
        driver.Run("signin\nset inv 393 555\ntap ClickPauseBtn");
        // Asks the question and presses one button in it. The callback stands in for the game's
        // frames while the window is up; its script waits for the window, checks the layout and
        // taps. The result is true if the player wants to try again.
        const auto answer = [&](const char* button) {
            return Scene::Find<UnsavedWindow>()->AskToRetry([&] {
                driver.Run(Format("wait 0.6\nlint\ntap Unsaved/{0}", button));
                return true;
            });
        };
        Save(driver);
        const int port = server->Port();
        server.reset();
        // Closing makes the last save, which fails because the server is gone. The failure is kept
        // for the window to report.
        driver.Close();
        EXPECT_TRUE(UnsavedWindow::LastSaveFailed());
        EXPECT_TRUE(answer("Retry"));
        // The value changes after the first failed close, so the later check shows that a retry
        // saves the present state and not a copy of the earlier one.
        driver.Run("language korean\nset inv 393 666");
        EXPECT_FALSE(answer("Quit"));
        // A callback that returns false ends the wait without any button, and this counts as no
        // retry.
        EXPECT_FALSE(Scene::Find<UnsavedWindow>()->AskToRetry([] { return false; }));

        server.emplace(folder.Path() / "db", port);
        driver.Close();
        EXPECT_FALSE(UnsavedWindow::LastSaveFailed());
    }
    Driver again(Device("device"));
    again.Run("signin\nexpect inv 393 == 666");
}

TEST_F(SharedServer, MonthsOfEquipmentDropsStillSaveAndComeBack)
{
    // Enough pieces to make both the save and the login reply very long, so limits on their size
    // or on the time they take would show.
    constexpr size_t Pieces = 60000;
    {
        Driver driver(Device("device"));
        driver.Run("signin");
        for (size_t piece = 0; piece < Pieces; ++piece)
            Main::m_NewEquipManager->CreateNewEquip(0);
        // Moving this many pieces can take longer than usual, so the game is told to wait up to a
        // minute, once for the save and once more for the login of the next Driver.
        ServerAddress::Current().patience = std::chrono::seconds(60);
        driver.Close();
    }
    Driver again(Device("device"));
    ServerAddress::Current().patience = std::chrono::seconds(60);
    again.Run("signin");
    // Compared with at least, because the account may hold other pieces besides those made here.
    EXPECT_GE(Main::m_NewEquipManager->m_NewEquipInven.size(), Pieces);
}

TEST(LocalServer, ASeedAndADateGiveTheSameAccountAndAClockThatFollowsTheGame)
{
    // Plays one short session on the game's own server and returns the name, the code and the
    // inventory as one text, which two runs can be compared by.
    const auto play = [](int64_t seed) {
        Driver::Options options;
        options.seed = seed;
        Driver driver(options);
        driver.Run("signin");
        UserData& user = *Main::m_UserData;
        EXPECT_EQ(user.m_iServerYMD, 250106);
        // Moves the clock to one second before the end of the day, and the wait of three seconds
        // then crosses it. If 5000 seconds were left, the clock would move by 4999.
        driver.Run(Format("clock +{0}\nwait 3", user.m_iDayEndTime - ServerSeconds() - 1));
        // The game learns the new date from the reply to a save, so one is sent and given half a
        // second to come back.
        user.SaveUserData();
        driver.Wait(0.5);
        EXPECT_EQ(user.m_iServerYMD, 250107);
        return Format("{0} {1} {2}", user.m_NickName, user.m_Code, UserData::CreateInvenCntState());
    };
    const std::string first = play(5);
    EXPECT_EQ(play(5), first);
    // Guards against a text that does not depend on the seed at all, for which the comparison
    // before would pass as well.
    EXPECT_NE(play(6), first);
}

namespace
{
// Looks for the library in the list of files mapped into this process. If that list cannot be
// opened, no line is read and the answer is false.
bool Opened(std::string_view library)
{
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);)
        if (line.find(library) != std::string::npos)
            return true;
    return false;
}
}

// The game's own server takes its posts without HTTP, and a game that closes with a save under way closes cleanly.
TEST(LocalServer, IsReachedWithoutTheHttpLibraryAndLetsTheGameCloseWithASaveInFlight)
{
    // A library stays mapped once something has loaded it, so after an earlier test has used HTTP
    // the check below would say nothing.
    if (Opened("libcurl"))
        GTEST_SKIP() << "the HTTP library was opened before this test";
    const TempFolder data;
    Driver::Options options;
    options.dataDir = data.Path().string();
    {
        Driver driver(options);
        driver.Run("signin\nset inv 393 777");
        Main::m_UserData->SaveUserData();
        // The first save is brought to its end, so that 777 is certain to be stored before the
        // second one is left hanging.
        ASSERT_TRUE(driver.WaitUntil([] { return Main::m_UserData->Saved(); }, 11));
        EXPECT_FALSE(Opened("libcurl"));
        driver.Run("set inv 393 888");
        // With no patience the save is still under way when the block ends, and the Driver has to
        // shut down around it.
        ServerAddress::Current().patience = std::chrono::milliseconds(0);
        Main::m_UserData->SaveUserData();
        ASSERT_TRUE(Main::m_PHPServerLayer->isSending());
    }
    Driver again(options);
    // The save in flight may or may not have been stored, so both 777 and 888 are right. Anything
    // lower would mean that the finished save was lost.
    again.Run("signin\nexpect inv 393 >= 777");
    // Any other address is posted to over HTTP.
    const auto post = Post::To("http://127.0.0.1:1/", "data", "x");
    // A post that fails also counts as finished, so the wait succeeds and the error can be read
    // afterwards.
    ASSERT_TRUE(post->Wait(std::chrono::seconds(10)));
    EXPECT_NE(post->Error(), "");
    EXPECT_TRUE(Opened("libcurl"));
}

TEST_F(SharedServer, TwoPlayersFollowEachOtherAndFightSideBySideInTheFollowDungeon)
{
    const std::string bobFolder = folder.Path() / "bob";
    // Each call is a fresh start of Bob's game on the same data folder, so he stays the same
    // player throughout the test.
    const auto playAsBob = [&](const std::string& script) {
        ChildProcess bob("tessbrook-drive", {"--server", server->url, "--data-dir", bobFolder});
        bob.WriteLine(script);
        return bob.Finish();
    };
    // Begins with a line break, so that it can be put right behind "signin" in a script and still
    // start on a line of its own.
    constexpr const char* OpenFollow = R"(
        set sel 0 250
        tap ClickMenuBtn
        tap FollowBtn
        until open MainFollowWindow 5
        wait 0.5)";
    const auto followed = [] { return MainFollowWindow::Followed(); };

    std::string ann;
    {
        // Ann signs in and saves first, because Bob can only be offered players whom the server
        // already knows.
        Driver first(Device("ann"));
        first.Run("signin");
        ann = Main::m_UserData->m_NickName;
        Save(first);
    }
    // The players who sign in come before the computer rivals among the recommendations.
    ASSERT_EQ(playAsBob(Format(R"(
        signin{0}
        tap ClickTab(1)
        until text "{1}" 5
        tap ClickAddFriendBtn
        wait 1
        tap ClickTab(0)
        until text "1 / 7" 5
        expect text "{1}")",
                               OpenFollow, ann)),
              0);

    std::string bob;
    {
        Driver first(Device("ann"));
        first.Run(Format("signin{0}\ntap ClickTab(1)\nwait 1\ntap ClickAddFriendBtn\nwait 1\ntap ClickTab(0)\n"
                         "until text \"1 / 7\" 5",
                         OpenFollow));
        ASSERT_EQ(followed().size(), 1u);
        // Bob's name is not chosen by the test, so it is read from the one player Ann now follows.
        bob = followed()[0]->m_UserName;
        EXPECT_NE(bob, ann);
        EXPECT_TRUE(followed()[0]->m_BattleInfoLoaded);
    }

    // After a restart each still follows the other, and Bob fights beside Ann with both in the meter.
    ASSERT_EQ(
        playAsBob(Format("signin{0}\ntap ClickTab(0)\nuntil text \"{1}\" 5\nexpect text \"1 / 7\"", OpenFollow, ann)),
        0);
    Driver first(Device("ann"));
    // Ann gets one entry and takes Bob into the dungeon. The script ends while the fight is on,
    // once two players stand in the damage meter, so the objects can be looked at below.
    first.Run(Format("signin{0}\ntap ClickTab(0)\nuntil text \"{1}\" 5\nexpect text \"1 / 7\"\nset inv 10 1\n"
                     "tap ClickTab(2)\nwait 0.3\ntap FollowDungeon/Open\nwait 0.6\ntap DungeonEntry/Enter\n"
                     "until state PLAYING 3\nuntil meter 2 30\nexpect text \"{2}\"",
                     OpenFollow, bob, ann));
    const FollowChar& ally = *Main::m_MyCharManager->m_FollowChar[0];
    EXPECT_TRUE(ally.IsLive());
    EXPECT_EQ(ally.m_pFriendData->m_UserName, bob);
    EXPECT_EQ(ally.m_pDamageRankingSlot->m_UserNameLabel->Text(), bob);
    EXPECT_EQ(Main::m_MyCharManager->m_DamageRankingSlot->m_UserNameLabel->Text(), ann);
    // Only one player is followed, so the second place for a companion has to stay empty.
    EXPECT_FALSE(Main::m_MyCharManager->m_FollowChar[1]->m_Enable);
}

namespace
{
// From the PvP host to the fight, with one ticket.
constexpr const char* EnterPvP = R"(
    set inv 38 1
    open MainPvPRankingWindow
    wait 0.6
    tap PvPHub/Tab1
    tap PvPHub/Open
    wait 0.6
    tap DungeonEntry/Enter
    until state SPAWN_PVPCHAR 15
    until state PLAYING 5
)";
// Takes a running match to its end and back to a stage in play. Both scripts begin and end with a
// line break, so they can be joined directly.
constexpr const char* FinishPvP = R"(
    until open PvPEndWindow 70
    wait 0.6
    tap PvPResult/Back
    until state PLAYING 10
)";
}

TEST_F(SharedServer, TwoPlayersMeetEachOtherAndSeeTheSeatThatOneOfThemWon)
{
    Driver first(Device("first"));
    // Two accounts of the same strength are nearer to each other than to any rival.
    first.Run(R"(
        signin
        account maxed
        open ClassPvPRankingWindow
        wait 1
        tap ClassPvP/Attack
        wait 0.6
        tap DungeonEntry/Enter
        until open ClassPvPEndWindow 80
        wait 0.6
        tap Obtained/Close
        wait 0.6
        tap ClassPvPResult/Back
        until state PLAYING 10
    )");
    // A full match makes this player known to the search, so that the second player can be paired
    // with them.
    first.Run(std::string(EnterPvP) + FinishPvP);
    const std::string me = Main::m_UserData->m_NickName;

    ChildProcess second("tessbrook-drive",
                        {"--server", server->url, "--data-dir", (folder.Path() / "second").string()});
    // The second player first looks for the name in the class ranking, where the seat was won, and
    // then for the same name as the opponent in the match.
    second.WriteLine(Format(R"(
        signin
        account maxed
        open ClassPvPRankingWindow
        wait 1
        expect text "{0}"
        call ClassPvPRankingWindow::CloseWindow
        {1}
        expect text "{0}"
        {2}
    )",
                            me, EnterPvP, FinishPvP));
    ASSERT_EQ(second.Finish(), 0);

    // The match is left running, because the opponent's name is read from it. It has to be a real
    // player and not the searcher, which leaves the second account.
    first.Run(EnterPvP);
    const PvPManager& match = *Main::m_PvPManager;
    EXPECT_FALSE(match.m_EnemyNickName.starts_with("[CPU]")) << match.m_EnemyNickName;
    EXPECT_NE(match.m_EnemyNickName, me);
}

TEST_F(SharedServer, ASearchThatGetsNoAnswerLoadsTheNormalStageAgain)
{
    Driver first(Device("first"));
    first.Run(R"(
        signin
        set sel 0 600
        set inv 38 1
        open MainPvPRankingWindow
        wait 1
        tap PvPHub/Tab1
        tap PvPHub/Open
        wait 0.6
    )");
    // The server goes only after the window is open, so the search is the request that gets no
    // answer.
    server.reset();
    // The ticket is spent although no opponent was found. The waits allow for the time the search
    // takes to give up and for the stage to load again.
    first.Run(R"(
        tap DungeonEntry/Enter
        until state LOADING 20
        until state PLAYING 10
        expect inv 38 == 0
        wait 3
    )");
    const StageManager& stage = *Main::m_StageManager;
    EXPECT_EQ(stage.m_StageType, StageType::Normal);
    EXPECT_EQ(stage.m_StageState, STAGESTATE::PLAYING);
    // Three seconds were waited, so a stage that reports to be in play but stands still would fail
    // here.
    EXPECT_GT(stage.m_ActiveTime, 2) << "the normal stage runs on";
}

TEST_F(SharedServer, AMasterTakesOneApplicantRefusesAnotherEditsTheClanAndExpelsAndEachSeesItAfterARestart)
{
    // Unlike the players in the other tests, each name has its own folder, so Bob and Cat stay two
    // different accounts over several starts.
    const auto playAs = [&](const char* name, const std::string& script) {
        ChildProcess player("tessbrook-drive", {"--server", server->url, "--data-dir", folder.Path() / name});
        player.WriteLine(script);
        return player.Finish();
    };
    constexpr const char* OpenClan = R"(
        set sel 0 30
        set sel 1 30
        tap ClanBtn
        until open MainClanWindow 5
        wait 0.5)";
    // Shared by both applicants: they search for the clan by name, ask to join the first one found
    // and wait for the answer.
    const std::string askToJoin = Format(R"(signin{0}
        tap ClickTab(1)
        wait 0.5
        type Search Lanterns
        tap SearchBtn
        until text "Lanterns" 5
        tap Join#0
        until text "You asked to join Lanterns." 5)",
                                         OpenClan);

    {
        Driver ann(Device("ann"));
        // Founding takes the whole 500000, which the check for zero proves. The window then has to
        // show the new clan without a restart.
        ann.Run(Format(R"(signin{0}
            expect text "You are in no clan yet."
            tap Create
            until open CreateClanWindow 2
            type NameInput Lanterns
            set inv 1 500000
            tap CreateClan/Found
            until text "Your clan was founded." 5
            expect inv 1 == 0
            tap MessageBox/OK
            until text "Clan: Lanterns" 5)",
                       OpenClan));
        EXPECT_TRUE(ClanRules::IsMaster());
        Save(ann);
    }
    ASSERT_EQ(playAs("bob", askToJoin), 0);
    ASSERT_EQ(playAs("cat", askToJoin), 0);

    // The master takes the first, refuses the second, changes the notice and the join limit, and expels the first.
    {
        Driver ann(Device("ann"));
        // Both applications are handled at the top of the list: once the first is accepted, the
        // second moves up to row 0. The members go from one to two, and back to one after the
        // expulsion.
        ann.Run(Format(R"(signin{0}
            tap ClickTab(6)
            until text "2 / 20" 5
            tap Accept#0
            until text "Added to the members." 5
            tap MessageBox/OK
            tap Refuse#0
            until text "0 / 20" 5
            tap ClickTab(2)
            until text "2 / 15" 5
            tap ClickTab(0)
            until text "Clan: Lanterns" 5
            tap EditNotice
            until open ClanNoticeWindow 2
            type NoticeInput Dungeon at nine
            tap ClanNotice/Send
            until text "The clan notice has been changed." 5
            tap MessageBox/OK
            drag LimitSlider -120 0
            drag LimitSlider 60 0
            tap ClickTab(2)
            until text "2 / 15" 5
            tap Expel
            until open MessageBoxManager 2
            tap MessageBox/Yes
            until text "The member was removed." 5
            tap MessageBox/OK
            expect text "1 / 15")",
                       OpenClan));
        Save(ann);
    }

    // An outsider's forged master requests change nothing.
    TestPlayer mallory(TestPlayer::Http(server->url), "mallory");
    mallory.Login("Mallory");
    // The database is read directly, so the checks rest on what is stored and not on what a reply
    // claims.
    SQLite::Database database(folder.Path() / "db");
    const int clan = database.execAndGet("SELECT number FROM clans WHERE name = 'Lanterns'").getInt();
    const int code = database.execAndGet("SELECT security FROM clans WHERE name = 'Lanterns'").getInt();
    const std::string annId =
        UserIdOf(database.execAndGet("SELECT master FROM clans WHERE name = 'Lanterns'").getInt());
    for (const auto& [request, extra] :
         std::vector<std::pair<std::string, Field>>{{"changeclannotice", {"Message", "taken over"}},
                                                    {"changeclanInfo", {"RegLimitStageIndex", 9999}},
                                                    {"removeclanmember", {"RemoveMemberID", annId}}})
        EXPECT_NE(mallory.Ask(request, {{"ClanIndex", clan}, {"ClanSecurityCode", code}, extra}).result, "1")
            << request;
    EXPECT_EQ(database.execAndGet("SELECT notice FROM clans WHERE number = " + std::to_string(clan)).getString(),
              "Dungeon at nine");
    const int limit =
        database.execAndGet("SELECT join_limit FROM clans WHERE number = " + std::to_string(clan)).getInt();
    // The slider was moved by the master, so the limit is above zero, and it must not have become
    // the 9999 that the outsider asked for.
    EXPECT_GT(limit, 0);
    EXPECT_LT(limit, 9999);
    EXPECT_EQ(database.execAndGet("SELECT count(*) FROM clan_members WHERE clan = " + std::to_string(clan)).getInt(),
              1);

    // After a restart each sees the right screen: the login tells the expelled one that there is no clan.
    ASSERT_EQ(playAs("bob", Format(R"(signin{0}
        until text "You are in no clan yet." 5
        expect not shown ClickTab(2))",
                                   OpenClan)),
              0);
    ASSERT_EQ(playAs("cat", Format(R"(signin{0}
        until text "You are in no clan yet." 5
        expect not shown ClickTab(2))",
                                   OpenClan)),
              0);
    // The master's own restart shows that the notice and the count of members come from the
    // server, and that the tab with the applications is still open to her.
    Driver ann(Device("ann"));
    ann.Run(Format(R"(signin{0}
        until text "Clan: Lanterns" 5
        expect text "Dungeon at nine"
        expect text "Members: 1 / 15"
        expect shown ClickTab(6))",
                   OpenClan));
}
