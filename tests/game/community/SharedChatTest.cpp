/*
 * Plays chat between separate accounts against one real server process and checks what each of
 * them sees. The test's own device runs in this process as a Driver, so its windows can be read
 * through Main, while the others run a script in a child process that ends before the test goes
 * on. The server's database lies in the test folder, where a test can also add clan members and
 * count reports.
 */
#include "drive/Driver.h"
#include "game/community/Chat.h"
#include "game/community/ChatLists.h"
#include "game/net/UserData.h"
#include "game/shell/Game.h"
#include "platform/TempFolder.h"
#include "server/support/ServerKit.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gmock/gmock.h>

namespace
{
// Players on their own devices, against one tessbrook-server.
class SharedChat : public testing::Test
{
protected:
    // The data folder makes the player: a new name is a new device, and the same name used again
    // brings back the same account and its saved state.
    Driver::Options Device(const char* name) const
    {
        Driver::Options options;
        options.server = server.url;
        options.dataDir = (folder.Path() / name).string();
        return options;
    }

    // Another device plays the script to its end.
    int PlayElsewhere(const char* name, const std::string& script) const
    {
        ChildProcess other("tessbrook-drive", {"--server", server.url, "--data-dir", (folder.Path() / name).string()});
        other.WriteLine(script);
        return other.Finish();
    }

    int Count(const std::string& sql) const
    {
        SQLite::Database database((folder.Path() / "db").string(), SQLite::OPEN_READONLY);
        return database.execAndGet(sql).getInt();
    }

    // The folder is declared before the server because the server's path is built from it, and
    // because members are destroyed in reverse order, so the server goes before its database
    // folder does.
    TempFolder folder;
    ServerProcess server{folder.Path() / "db"};
};
}

TEST_F(SharedChat, AWorldLineReachesTheOtherPlayerInItsChannelAndLanguageAndABlockOutlastsARestart)
{
    std::optional<Driver> first(std::in_place, Device("first"));
    first->Run("signin\nopen MainChatWindow\nuntil text \"[CPU]\" 10\ntype ChannelInput 8\nkey enter\nwait 1");

    EXPECT_EQ(PlayElsewhere("second", R"(
        signin
        open MainChatWindow
        wait 1
        type WorldInput "Hello from the second"
        tap SendWorld
        until text "Hello from the second" 10
        tap Obtained/Close
        type ChannelInput 7
        key enter
        type WorldInput "Only on seven"
        tap SendWorld
        until text "Only on seven" 10
        language korean
        type WorldInput "한국어 한 줄"
        tap SendWorld
        until text "한국어 한 줄" 10)"),
              0);

    // The lines that the world chat holds, shown or not.
    const auto lines = [] { return Main::m_MainChatWindow->m_NormalChatting_Window->m_ChatList; };
    const auto held = [&](const char* message) { return std::ranges::count(lines(), message, &ChatData::m_Message); };
    // Channel 8 hears neither.
    first->Run("wait 6");
    EXPECT_EQ(held("Hello from the second") + held("Only on seven"), 0);
    // One poll of the stream of all channels brings both lines, and not the other language's.
    first->Run("tap AllChannels\nwait 6");
    EXPECT_EQ(held("Hello from the second"), 1);
    EXPECT_EQ(held("Only on seven"), 1);
    EXPECT_EQ(held("한국어 한 줄"), 0);
    first->Run("until text \"Hello from the second\" 5\nexpect text \"Only on seven\"");
    // The copy needs a name: std::ranges::find on the temporary that lines() returns would give a
    // dangling marker instead of an iterator.
    const auto heldLines = lines();
    const auto line = std::ranges::find(heldLines, "Hello from the second", &ChatData::m_Message);
    ASSERT_NE(line, heldLines.end());
    const std::string author = line->m_UserID;
    EXPECT_NE(author, Main::m_UserData->m_ID);

    first->Run("tap \"text=Hello from the second\"\ntap WorldChatLine/Block\nwait 1.2\n"
               "expect not text \"Hello from the second\"\nexpect not text \"Only on seven\"");
    // The first Driver is gone before the next is built, since both would stand behind the same
    // Main. Reusing the folder "first" signs the same player in again, so a block that still holds
    // was saved. The blocked line is still held, only not shown.
    first->Close();
    first.reset();
    Driver again(Device("first"));
    again.Run(
        "signin\nopen MainChatWindow\nuntil text \"[CPU]\" 10\nwait 2\nexpect not text \"Hello from the second\"");
    EXPECT_TRUE(Main::m_ChatBanListWindow->isBanUser(author));
    EXPECT_EQ(held("Hello from the second"), 1);
}

TEST_F(SharedChat, AClanLineReachesOnlyMembersAndAReportNamesItsAuthor)
{
    {
        // The rows are written before anyone signs in, so the order of sign-ins decides who
        // belongs to clan 5: "first" becomes 1001, "member" 1002, and "stranger" comes too late.
        // The braces close the connection before the devices start.
        SQLite::Database database((folder.Path() / "db").string(), SQLite::OPEN_READWRITE);
        // The first two accounts of the server.
        database.exec("INSERT INTO clan_members VALUES (1001, 5), (1002, 5)");
    }
    Driver first(Device("first"));
    first.Run("signin\nopen MainChatWindow\ntap ClickTab1\nwait 1\nexpect not shown NoClan");
    ASSERT_EQ(Main::m_UserData->m_MyClanIndex, 5);

    EXPECT_EQ(PlayElsewhere("member", R"(
        signin
        open MainChatWindow
        tap ClickTab1
        wait 1
        type ClanInput "For the clan only"
        tap SendClan
        until text "For the clan only" 11
        expect sel 1386 == 100000)"),
              0);
    // The stranger waits 11, as long as the others allow for the line to arrive, so its absence is
    // not just a poll that has yet to come.
    EXPECT_EQ(PlayElsewhere("stranger", R"(
        signin
        open MainChatWindow
        tap ClickTab1
        wait 11
        expect shown NoClan
        expect not text "For the clan only")"),
              0);

    first.Run("until text \"For the clan only\" 11\ntap ClanChatLine/Report\nuntil open MessageBoxManager 1\n"
              "tap MessageBoxManager::ClickYes\nuntil text \"Reported.\" 5");
    EXPECT_EQ(Count("SELECT count(*) FROM chat_reports WHERE reporter = 1001 AND author = 1002"), 1);
}
