#include "drive/Driver.h"
#include "game/growth/equipment/NewEquipManager.h"
#include "game/net/UnsavedWindow.h"
#include "game/net/UserData.h"
#include "game/shell/Game.h"
#include "platform/Files.h"
#include "platform/ServerAddress.h"
#include "server/support/ServerKit.h"

#include <gmock/gmock.h>

namespace
{
// The game in this process, against a tessbrook-server that runs alone.
class SharedServer : public testing::Test
{
protected:
    Driver::Options Device(const char* name)
    {
        Driver::Options options;
        options.server = server->url;
        options.dataDir = (folder.Path() / name).string();
        return options;
    }

    static void Save(Driver& driver)
    {
        Main::m_UserData->SaveUserData();
        ASSERT_TRUE(driver.WaitUntil([] { return !Scene::QuitDelayed(); }, 11));
        driver.Step();
    }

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
    const auto playOnSecond = [&](const std::string& script) {
        ChildProcess second("tessbrook-drive", {"--server", server->url, "--data-dir", secondFolder});
        second.WriteLine(script);
        return second.Finish();
    };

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
    EXPECT_THAT(Files::Read(secondFolder + "/Code").value(),
                testing::Not(testing::HasSubstr(std::to_string(user.m_Code))));

    first.Run("set inv 393 333");
    Save(first);
    first.Run("until text \"another device\" 1\ntap MessageBoxManager::ClickYes\nexpect quit");
    first.Close();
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
        const int port = server->Port();
        server.reset();
        Save(driver);
        driver.Run("until inv 0 > $gold\nexpect closed MessageBoxManager");
        server.emplace(folder.Path() / "db", port);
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
        const auto answer = [&](const char* button) {
            return Scene::Find<UnsavedWindow>()->AskToRetry([&] {
                driver.Run(Format("wait 0.6\nlint\ntap Unsaved/{0}", button));
                return true;
            });
        };
        Save(driver);
        const int port = server->Port();
        server.reset();
        driver.Close();
        EXPECT_TRUE(UnsavedWindow::LastSaveFailed());
        EXPECT_TRUE(answer("Retry"));
        driver.Run("language korean\nset inv 393 666");
        EXPECT_FALSE(answer("Quit"));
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
    constexpr size_t Pieces = 60000;
    {
        Driver driver(Device("device"));
        driver.Run("signin");
        for (size_t piece = 0; piece < Pieces; ++piece)
            Main::m_NewEquipManager->CreateNewEquip(0);
        ServerAddress::Current().patience = std::chrono::seconds(60);
        driver.Close();
    }
    Driver again(Device("device"));
    ServerAddress::Current().patience = std::chrono::seconds(60);
    again.Run("signin");
    EXPECT_GE(Main::m_NewEquipManager->m_NewEquipInven.size(), Pieces);
}

TEST(LocalServer, ASeedAndADateGiveTheSameAccountAndAClockThatFollowsTheGame)
{
    const auto play = [](int64_t seed) {
        Driver::Options options;
        options.seed = seed;
        Driver driver(options);
        driver.Run("signin");
        UserData& user = *Main::m_UserData;
        EXPECT_EQ(user.m_iServerYMD, 250106);
        driver.Run(Format("clock +{0}\nwait 3", user.m_iDayEndTime - ServerSeconds() - 1));
        user.SaveUserData();
        driver.Wait(0.5);
        EXPECT_EQ(user.m_iServerYMD, 250107);
        return Format("{0} {1} {2}", user.m_NickName, user.m_Code, UserData::CreateInvenCntState());
    };
    const std::string first = play(5);
    EXPECT_EQ(play(5), first);
    EXPECT_NE(play(6), first);
}
