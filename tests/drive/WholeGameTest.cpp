// The game as a whole: every screen, and random play.

#include "engine/core/Log.h"
#include "game/net/UserData.h"
#include "game/shell/Game.h"
#include "platform/TempFolder.h"
#include "support/AsWritten.h"
#include "support/GameTest.h"

namespace
{
using Words = std::tuple<std::string, std::string>;

std::string SignIn(const std::string& account, const std::string& language)
{
    return (language == "korean" ? "signin korean\n" : "signin\n") +
           (account == "new" ? "" : "account " + account + "\n");
}

struct EveryScreen : GameTest, testing::WithParamInterface<Words>
{
};

// All that a save carries of the tables and the equipment.
std::vector<std::string> SavedState()
{
    return {UserData::CreateSelectedState(),         UserData::CreateInvenCntState(),
            UserData::CreateBufLevelState(),         UserData::CreateWeaponCurLevelState(),
            UserData::CreateWeaponCurEnchantState(), UserData::CreateGRTNormalState(),
            UserData::CreateGRTPremiumState(),       UserData::CreateSRTNormalState(),
            UserData::CreateSRTPremiumState(),       UserData::CreateMKRTGetState(),
            Main::m_UserData->m_NewEquipInfo.write()};
}

int FromEnvironment(const char* name, int fallback)
{
    const char* value = std::getenv(name);
    return value ? Parse<int>(value).value() : fallback;
}

struct Monkey : testing::TestWithParam<std::string>
{
};
}

TEST_P(EveryScreen, PassesLint)
{
    Run(std::apply(SignIn, GetParam()) + KoreanInEnglish + "tour");
}

INSTANTIATE_TEST_SUITE_P(, EveryScreen,
                         testing::Combine(testing::Values("new", "middling", "maxed"),
                                          testing::Values("korean", "english")),
                         [](const auto& test) { return std::get<0>(test.param) + "_" + std::get<1>(test.param); });

// For a long run: TESSBROOK_MONKEY_SECONDS=3600 TESSBROOK_MONKEY_SEED=7 ./test.sh -R Monkey
TEST_P(Monkey, BreaksNothingAndTheSaveLoadsBackEqual)
{
    const TempFolder data;
    Driver::Options options;
    options.dataDir = data.Path();
    options.seed = FromEnvironment("TESSBROOK_MONKEY_SEED", 1);
    std::vector<std::string> saved, loaded;
    {
        Driver driver(options);
        driver.Run(SignIn(GetParam(), "english"));
        for (int left = FromEnvironment("TESSBROOK_MONKEY_SECONDS", 120); left > 0; left -= 10)
        {
            driver.Run("monkey 10");
            for (const InvenTable& item : Tables().m_INV)
                ASSERT_GE(item.m_iValue, 0) << "INV " << item.m_Index;
        }
        // Adverts and reveals run out in real time, so the fight is stopped only after them.
        driver.Wait(10);
        Time::SetScale(0);
        driver.Wait(10);
        saved = SavedState();
        driver.Close();
    }
    Driver driver(options);
    // This list is loaded after all the others, and before play goes on.
    Main::m_UserData->m_ChatBanList.load = [&](const std::string&) { loaded = SavedState(); };
    driver.Run("signin");
    EXPECT_EQ(loaded, saved);
}

INSTANTIATE_TEST_SUITE_P(, Monkey, testing::Values("new", "middling", "maxed"),
                         [](const auto& test) { return test.param; });

// At the title nothing waits to be saved, so closing takes no step that would notice what the pause notice logged.
TEST_F(GameTest, AnErrorLoggedWhileClosingFailsTheRun)
{
    Log::Error("the pause notice failed");
    EXPECT_THROW(driver.Close(), std::runtime_error);
}
