#include "engine/core/Strings.h"
#include "platform/LoginRecord.h"
#include "server/Calendar.h"
#include "server/GameServer.h"
#include "server/support/ServerKit.h"
#include "server/support/TestDatabase.h"

#include <gmock/gmock.h>

namespace
{
// The day missions as the shipped DAY table has them: 0 the others taken, 1 and 4 kills, 3 a sign-in, 5 rubies
// spent, 6 a new best stage, 7 rubies gained; 2 is not in use.
class DayMissions : public OnBothDatabases
{
protected:
    TestPlayer Player()
    {
        return {[this](const std::string& json) { return server.Answer(json); }, "device"};
    }

    // The figures of a day's play: kills, rubies spent (a negative sum), rubies gained, highest stage.
    static Fields Played(int kills, int spent, int gained, int stage, const std::string& state = "")
    {
        return {{"KillMonCnt", kills},
                {"UseRuby", -spent},
                {"GetRuby", gained},
                {"MaxStageIndex", stage},
                {"DayMissionState", state}};
    }

    static std::string State(const TestPlayer& player) { return player.record[LoginField::DayMissions]; }

    int64_t now = Calendar::ParseDate("2025-01-06T09:00");
    GameServer server{{database.location, [this] { return now; }}};
};
}

ON_BOTH_DATABASES(DayMissions);

TEST_P(DayMissions, TheServerCountsTheDayFromItsFirstFiguresAndKeepsOnlyTheMarksOfFinishedRows)
{
    TestPlayer player = Player();
    player.Login();
    ASSERT_EQ(player.Save(Played(1000, 500, 2000, 40)).result, "1");
    // The next day's sign-in counts, and the day begins where the last save ended.
    now += 24 * 3600;
    player.Login();
    EXPECT_EQ(State(player), "0,0,0,1,0,0,0,0");
    ASSERT_EQ(player.Save(Played(1700, 12500, 23000, 41)).result, "1");
    player.Login();
    EXPECT_EQ(State(player), "0,500,0,1,700,10000,1,20000");

    // Taken: the sign-in and the first kills, which are done; the 3,000 kills are not, so their mark is ignored.
    ASSERT_EQ(player.Save(Played(1700, 12500, 23000, 41, "2,-1,0,-1,-1,10000,1,20000")).result, "1");
    player.Login();
    EXPECT_EQ(State(player), "2,-1,0,-1,700,10000,1,20000");

    // A game that played across the day's turn sends yesterday's marks: today they stand for nothing.
    now += 24 * 3600;
    ASSERT_EQ(player.Save(Played(1800, 12500, 23000, 41, "2,-1,0,-1,700,10000,1,20000")).result, "1");
    player.Login();
    EXPECT_EQ(State(player), "0,0,0,1,0,0,0,0");
}

TEST_P(DayMissions, MarksForEveryRowTakeOnlyTheFinishedOnes)
{
    TestPlayer player = Player();
    player.Login();
    for (const char* state : {"", "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1"})
        ASSERT_EQ(player.Save(Played(10, 0, 0, 1, state)).result, "1") << state;
    player.Login();
    // The sign-in and the first best stage of a new account are done; the first row counts the two taken.
    EXPECT_EQ(State(player), "2,10,0,-1,10,0,-1,0");
}
