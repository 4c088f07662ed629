#include "drive/Driver.h"
#include "game/net/UserData.h"
#include "game/shell/Game.h"
#include "server/support/ServerKit.h"
#include "server/support/TestDatabase.h"

#include <gmock/gmock.h>

namespace
{
// Two players, each on a device of its own against its own tessbrook-server process, the two processes serving one
// world from one database.
class SharedWorld : public OnBothDatabases
{
protected:
    void SetUp() override
    {
        OnBothDatabases::SetUp();
        if (!IsSkipped())
        {
            east.emplace(database.location);
            west.emplace(database.location);
        }
    }

    // The first player, in this process, plays against the first server.
    Driver::Options Device(const char* name) const
    {
        Driver::Options options;
        options.server = east->url;
        options.dataDir = (folder.Path() / name).string();
        return options;
    }

    // The second player plays a script to its end against the second server.
    int PlayOnWest(const std::string& script) const
    {
        ChildProcess other("tessbrook-drive", {"--server", west->url, "--data-dir", (folder.Path() / "west").string()});
        other.WriteLine(script);
        return other.Finish();
    }

    static void Save(Driver& driver)
    {
        Main::m_UserData->SaveUserData();
        ASSERT_TRUE(driver.WaitUntil([] { return !Scene::QuitDelayed(); }, 11));
        driver.Step();
    }

    std::optional<ServerProcess> east, west;
};
ON_BOTH_DATABASES(SharedWorld);

constexpr const char* OpenClan = R"(
    set sel 0 30
    set sel 1 30
    tap ClanBtn
    until open MainClanWindow 5
    wait 0.5)";
}

TEST_P(SharedWorld, PlayersOnTwoProcessesMeetInTheRankingsInAClanAndInChat)
{
    Driver east(Device("east"));
    east.Run("signin\nset sel 0 24500");
    Save(east);
    const std::string eastName = Main::m_UserData->m_NickName;
    east.Run(Format(R"({0}
        tap Create
        until open CreateClanWindow 2
        type NameInput Twinfold
        set inv 1 500000
        tap CreateClan/Found
        until text "Your clan was founded." 5
        tap MessageBox/OK
        until text "Clan: Twinfold" 5)",
                    OpenClan));

    // The second player finds the first on the stage ranking, asks to join the clan and speaks in the world chat.
    ASSERT_EQ(PlayOnWest(Format("signin\nopen MainRankingWindow\nuntil text \"{0}\" 5", eastName)), 0);
    ASSERT_EQ(PlayOnWest(Format(R"(
        signin{1}
        tap ClickTab(1)
        wait 0.5
        type Search Twinfold
        tap SearchBtn
        until text "Twinfold" 5
        tap Join#0
        until text "You asked to join Twinfold." 5)",
                                eastName, OpenClan)),
              0);

    // The first takes the applicant in, and both hear each other in the world chat and the clan's.
    east.Run(R"(
        tap Clan/Close
        wait 0.6
        tap ClanBtn
        until open MainClanWindow 5
        tap ClickTab(6)
        until text "1 / 20" 5
        tap Accept#0
        until text "Added to the members." 5
        tap MessageBox/OK
        tap ClickTab(2)
        until text "2 / 15" 5
        tap Clan/Close
        wait 0.6)");
    ASSERT_EQ(PlayOnWest(Format(R"(
        signin{0}
        expect text "Clan: Twinfold"
        tap ClickTab(2)
        until text "{1}" 5
        tap Clan/Close
        wait 0.6
        open MainChatWindow
        wait 1
        type WorldInput "Hello from the west"
        tap SendWorld
        until text "Hello from the west" 10
        tap Obtained/Close
        tap ClickTab1
        wait 1
        type ClanInput "Twinfold holds"
        tap SendClan
        until text "Twinfold holds" 11)",
                                OpenClan, eastName)),
              0);
    east.Run(R"(
        open MainChatWindow
        tap AllChannels
        until text "Hello from the west" 11
        tap ClickTab1
        until text "Twinfold holds" 11
        type ClanInput "Heard you"
        tap SendClan
        until text "Heard you" 11)");
    ASSERT_EQ(PlayOnWest(R"(
        signin
        open MainChatWindow
        tap ClickTab1
        until text "Heard you" 11)"),
              0);
}
