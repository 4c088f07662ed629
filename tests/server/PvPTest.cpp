/*
 * Plays battles against a running game server as signed-in players and checks what the replies
 * say. A start request names an opponent, an end request reports the outcome together with the
 * team, and a ranking request shows what the server kept of it. In a ranking reply the first
 * record holds the asking player's own figures and the rows follow it. To enter another week, a
 * test moves the fixture's clock and builds the server anew on the same database.
 */
#include "server/Calendar.h"
#include "server/GameServer.h"
#include "server/support/ServerKit.h"
#include "server/support/TestDatabase.h"

#include <gtest/gtest.h>

namespace
{
// A team of a main character alone, with its PvP attack, health and regeneration summing to `power`.
std::string Team(double power)
{
    // The power goes into the fourth field, with zeros in the two after it, so Team(5) begins
    // 1,10,1,5,0,0.
    return Format("1,10,1,{0},0,0,6500,6500,5,150,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0", power);
}

class ServerPvP : public OnBothDatabases
{
protected:
    TestPlayer Player(const std::string& name)
    {
        // The lambda looks the server up through the fixture at each call, so a player signed in
        // earlier goes on working after a test replaces the server.
        TestPlayer player([this](const std::string& json) { return server->Answer(json); }, name);
        player.Login(name);
        return player;
    }

    static Reply End(const TestPlayer& player, const char* request, bool won, double power, Fields more = {})
    {
        // A name given twice would travel once.
        if (std::ranges::none_of(more, [](const Field& field) { return field.key == "EnemyID"; }))
            more.emplace_back("EnemyID", "U1");
        more.insert(more.end(), {{"isWin", won ? "1" : "0"}, {"PvPBattleInfo", Team(power)}, {"BP", power}});
        return player.Ask(request, more);
    }

    // The opponent's nickname of a start, or the result when it refused.
    static std::string Opponent(const Reply& start)
    {
        if (start.result != "1")
            return "refused " + start.result;
        const std::vector<Record> records = Records(start.payload, "tttt");
        return records.size() == 1 ? records[0].Text(2) : "records " + std::to_string(records.size());
    }

    // Lists the second field of each record of the seat ranking. The first record holds the
    // player's points, so seat n stands at index n + 1: seat 3 at 4.
    static std::vector<std::string> Holders(const TestPlayer& player)
    {
        std::vector<std::string> holders;
        const Reply reply = player.Ask("classpvpranking");
        for (const Record& record : Records(reply.payload))
            holders.push_back(record.Text(1));
        return holders;
    }

    // The settings read this field anew at each call of the clock, so changing it moves the
    // server's time.
    int64_t now = Calendar::ParseDate("2025-01-06T12:00");
    GameServer::Settings settings{database.location, [this] { return now; }};
    // Declared after the clock and the settings, since it is built from them. Being optional, it
    // can be destroyed and built again within a test.
    std::optional<GameServer> server{settings};
};
}

ON_BOTH_DATABASES(ServerPvP);

TEST_P(ServerPvP, AStartFindsTheNearestTeamOrAnyoneAndRefusesOnlyWhatIsMalformed)
{
    const TestPlayer ann = Player("Ann"), bob = Player("Bob");
    EXPECT_TRUE(Opponent(ann.Ask("startpvp", {{"BP", 1e300}})).starts_with("[CPU] "));
    EXPECT_EQ(Opponent(ann.Ask("startpvp", {{"BP", "1e300"}})), Opponent(ann.Ask("startpvp", {{"BP", 1e300}})));
    // Bob's team, once reported, is the one nearest to a power close to his; nobody meets their own.
    EXPECT_EQ(End(bob, "endpvp", false, 123456789.5).result, "1");
    EXPECT_EQ(Opponent(ann.Ask("startpvp", {{"BP", 123456000}})), "Bob");
    EXPECT_NE(Opponent(bob.Ask("startpvp", {{"BP", 123456000}})), "Bob");
    for (int tries = 0; tries < 5; ++tries)
        EXPECT_NE(Opponent(bob.Ask("startrandompvp")), "Bob");

    for (const Fields& bad :
         {Fields{}, Fields{{"BP", "-1"}}, Fields{{"BP", "inf"}}, Fields{{"BP", "nan"}}, Fields{{"BP", "12`3"}}})
        EXPECT_EQ(Opponent(ann.Ask("startpvp", bad)), "refused 0");
    for (const char* seat : {"-1", "7", "x"})
        EXPECT_EQ(Opponent(ann.Ask("startclasspvp", {{"Class", seat}})), "refused 0") << seat;
    EXPECT_TRUE(Opponent(ann.Ask("startclasspvp", {{"Class", "6"}})).starts_with("[CPU] "));
}

TEST_P(ServerPvP, AnEndRecordsOnlyASoundTeamOfTheSignedInPlayer)
{
    const TestPlayer ann = Player("Ann");
    const std::string sound = Team(5);
    // In order: no team, a field too many, a field too few, two bad first fields, then a last
    // field that is fractional, too large or holds the separators of the reply format.
    const std::string bad[] = {"",
                               sound + ",0",
                               sound.substr(0, sound.size() - 2),
                               "inf" + sound.substr(1),
                               "-1" + sound.substr(1),
                               sound.substr(0, sound.size() - 1) + "1.5",
                               sound.substr(0, sound.size() - 1) + "1234567",
                               sound.substr(0, sound.size() - 1) + "0&x`y"};
    for (const std::string& team : bad)
        EXPECT_EQ(ann.Ask("endpvp", {{"isWin", "1"}, {"EnemyID", "U1"}, {"PvPBattleInfo", team}, {"BP", 5}}).result,
                  "0")
            << team;
    for (const char* won : {"", "2", "yes"})
        EXPECT_EQ(ann.Ask("endpvp", {{"isWin", won}, {"EnemyID", "U1"}, {"PvPBattleInfo", sound}, {"BP", 5}}).result,
                  "0");

    const Reply won = End(ann, "endpvp", true, 5);
    EXPECT_EQ(won.payload, "0`1&");
    // A lost battle answers with 0 in the second field but still records its team, which is why
    // the ranking below shows 7 and not 5.
    EXPECT_EQ(End(ann, "endpvp", false, 7).payload, "0`0&");
    const Reply ranking = ann.Ask("pvpranking");
    const std::vector<Record> records = Records(ranking.payload);
    EXPECT_EQ(records[0].Text(0), "7");
    const auto mine = std::ranges::find_if(records, [](const Record& row) { return row.Text(1) == "Ann"; });
    ASSERT_NE(mine, records.end());
    EXPECT_EQ(mine->Text(3), Team(7));
}

TEST_P(ServerPvP, RandomWinsCountForTheWeekAndRankAmongTheRivals)
{
    const TestPlayer ann = Player("Ann");
    for (const bool won : {true, false, true, true})
        End(ann, "endrandompvp", won, 5);
    const Reply ranking = ann.Ask("randompvpranking");
    const std::vector<Record> records = Records(ranking.payload);
    EXPECT_EQ(records[0].Text(0), "3");
    // Record 0 is the player's own, so the rank is also the index of the player's row; a rank of 0
    // would point back at record 0, hence the check.
    const int rank = records[0].Int(1);
    ASSERT_GT(rank, 0);
    EXPECT_EQ(records.at(size_t(rank)).Text(1), "Ann");
    EXPECT_EQ(records.at(size_t(rank)).Text(2), "3") << "wins travel as whole numbers";
    for (size_t row = 2; row < records.size(); ++row)
        EXPECT_GE(records[row - 1].Double(2), records[row].Double(2));

    // One win in the new week must show as 1, not as 4 with the three of the week before.
    now += 7 * 24 * 3600;
    server.emplace(settings);
    End(ann, "endrandompvp", true, 5);
    const Reply next = ann.Ask("randompvpranking");
    EXPECT_EQ(Records(next.payload)[0].Text(0), "1");
}

TEST_P(ServerPvP, ASeatWonIsHeldUntilTheHolderMovesAndThePointsNeverFall)
{
    const TestPlayer ann = Player("Ann"), bob = Player("Bob");
    const std::vector<std::string> start = Holders(ann);
    ASSERT_EQ(start.size(), 8u) << "the points, then seven seats";
    // An attack takes the seat only when it names the present holder, so the id is read again
    // before each one.
    const auto holderId = [&](int seat) {
        const Reply seats = ann.Ask("classpvpranking");
        return Records(seats.payload).at(size_t(seat) + 1).Text(0);
    };
    const auto attack = [&](const TestPlayer& player, int seat, bool won) {
        return End(player, "endclasspvp", won, 5, {{"Class", std::to_string(seat)}, {"EnemyID", holderId(seat)}});
    };

    // A lost attack changes nothing; a won one takes the seat and its points.
    EXPECT_EQ(attack(ann, 3, false).payload, "0`0&");
    EXPECT_EQ(Holders(ann), start);
    EXPECT_EQ(attack(ann, 3, true).payload, "0`1&");
    std::vector<std::string> held = Holders(bob);
    EXPECT_EQ(held[4], "Ann");
    const auto points = [](const TestPlayer& player) {
        const Reply seats = player.Ask("classpvpranking");
        return Records(seats.payload)[0].Text(1);
    };
    EXPECT_EQ(points(ann), "100");
    EXPECT_EQ(points(bob), "0");

    // A win against someone who no longer holds the seat takes nothing.
    EXPECT_EQ(End(bob, "endclasspvp", true, 5, {{"Class", "3"}, {"EnemyID", "U1"}}).payload, "0`1&");
    // The reply to Bob was that of any won battle, so only the list of holders tells that the seat
    // did not move.
    EXPECT_EQ(Holders(bob)[4], "Ann");

    // Moving to another seat gives the old one back to its keeper.
    attack(ann, 5, true);
    held = Holders(ann);
    EXPECT_EQ(held[6], "Ann");
    EXPECT_EQ(held[4], start[4]);
    EXPECT_EQ(std::ranges::count(held, "Ann"), 1);
    // Bob takes it from her; her points stay.
    attack(bob, 5, true);
    EXPECT_EQ(Holders(ann)[6], "Bob");
    // Two seats won at 100 points each; losing the second takes none of them back.
    EXPECT_EQ(points(ann), "200");
    EXPECT_EQ(End(ann, "endclasspvp", true, 5, {{"Class", "9"}, {"EnemyID", "U1"}}).result, "0");
}
