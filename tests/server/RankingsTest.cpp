/*
 * Sends runs to the score boards of the game server and checks the rank, the best of the week and
 * the run that come back. The fixture's clock decides the week, and building the server again on
 * the same database stands for a restart. Computer rivals are kept under week 0 and count in each
 * week, while a player's run counts only in its own, apart from the stage board, which follows the
 * saves. The last test goes below the requests and compares the ranks found from counted bands
 * with a plain count over the scores.
 */
#include "server/requests/Rankings.h"
#include "engine/core/Random.h"
#include "platform/LoginRecord.h"
#include "server/Calendar.h"
#include "server/Database.h"
#include "server/GameServer.h"
#include "server/KeptStatements.h"
#include "server/Request.h"
#include "server/support/ServerKit.h"
#include "server/support/TestDatabase.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <cmath>

#include <gtest/gtest.h>
#include <list>

namespace
{
constexpr const char* Costume = "1,2,31,81,0,0,0,0,0";
constexpr int Rivals = 60, Week = 7 * 24 * 3600;

class ServerRankings : public OnBothDatabases
{
protected:
    TestPlayer Player(const std::string& name, const std::string& serverName = "Varnex_Global")
    {
        TestPlayer player([this](const std::string& json) { return server->Answer(json); }, name, serverName);
        player.Login(name);
        return player;
    }

    // The rank, the best and this run.
    static std::string Run(const TestPlayer& player, const char* request, Fields fields)
    {
        fields.emplace_back("CostumeState", Costume);
        const std::string payload = player.Ask(request, fields).payload;
        // Drops the first field, so a reply of the form a`2`500`500& gives 2`500`500&. With no
        // separator in it, find returns npos, the sum wraps to 0 and the whole payload comes back
        // for the failure message.
        return payload.substr(payload.find('`') + 1);
    }

    // The first record without its closing &, the score and then the rank: 500`2. A player without
    // a score reads 0`0.
    static std::string Own(const Reply& ranking) { return ranking.payload.substr(0, ranking.payload.find('&')); }

    int64_t now = Calendar::ParseDate("2025-01-06T12:00");
    GameServer::Settings settings{database.location, [this] { return now; }};
    std::optional<GameServer> server{settings};
};
}

ON_BOTH_DATABASES(ServerRankings);

TEST_P(ServerRankings, TheBestRunOfTheWeekRanksAndTheRivalsStay)
{
    const TestPlayer ann = Player("Ann"), bob = Player("Bob"), abroad = Player("Cho", "Varnex");
    EXPECT_EQ(Own(ann.Ask("infinityranking")), "0`0");
    EXPECT_EQ(Run(abroad, "endinfinity", {{"Floor", 9000}}), "1`9000`9000&");
    EXPECT_EQ(Run(bob, "endinfinity", {{"Floor", 2000000000}}), "1`2000000000`2000000000&");
    // Cho's 9000 is higher than 500, yet only Bob is ahead: each server name has its own board.
    EXPECT_EQ(Run(ann, "endinfinity", {{"Floor", 500}}), "2`500`500&");
    EXPECT_EQ(Run(ann, "endinfinity", {{"Floor", 3}}), "2`500`3&");

    const Reply ranking = ann.Ask("infinityranking");
    const std::vector<Record> records = Records(ranking.payload);
    ASSERT_EQ(records.size(), 1u + 2 + Rivals);
    EXPECT_EQ(Own(ranking), "500`2");
    EXPECT_EQ(records[1].Text(1), "Bob");
    EXPECT_EQ(records[2].Text(3), Costume);
    for (size_t rank = 2; rank < records.size(); ++rank)
        EXPECT_GE(records[rank - 1].Int(2), records[rank].Int(2));

    now += Week;
    server.emplace(settings);
    const Reply next = ann.Ask("infinityranking");
    EXPECT_EQ(Own(next), "0`0");
    EXPECT_EQ(Records(next.payload).size(), 1u + Rivals);
    // Last week's 500 no longer counts, so the lower 400 is the best again.
    EXPECT_EQ(Run(ann, "endinfinity", {{"Floor", 400}}), "1`400`400&");
}

TEST_P(ServerRankings, EachCastleAndTheDpsDungeonKeepTheirOwnScores)
{
    const TestPlayer ann = Player("Ann");
    // A run of 0 is a score like any other and ranks behind the 60 rivals, whereas a board never
    // entered gives rank 0.
    EXPECT_EQ(Run(ann, "enddps", {{"DPS", 0}}), "61`0`0&");
    EXPECT_EQ(Run(ann, "endgate", {{"GateIndex", 9}, {"DPS", 12.5}}), "1`12.5`12.5&");
    EXPECT_EQ(Own(ann.Ask("dpsranking")), "0`61");
    EXPECT_EQ(Own(ann.Ask("gateranking", {{"GateIndex", 9}})), "12.5`1");
    EXPECT_EQ(Own(ann.Ask("gateranking", {{"GateIndex", 0}})), "0`0");
}

TEST_P(ServerRankings, TheStepBoardKeepsWholeStepsBesideTheClimbingRivals)
{
    const TestPlayer ann = Player("Ann"), bob = Player("Bob");
    const Reply first = ann.Ask("stepranking");
    EXPECT_EQ(Own(first), "0`0");
    const std::vector<Record> rivals = Records(first.payload);
    ASSERT_EQ(rivals.size(), 1u + Rivals);
    EXPECT_TRUE(rivals[1].Text(1).starts_with("[CPU] "));
    for (size_t rank = 2; rank < rivals.size(); ++rank)
        EXPECT_GE(rivals[rank - 1].Int(2), rivals[rank].Int(2));
    const int leader = rivals[1].Int(2);

    EXPECT_EQ(Run(ann, "endstep", {{"Step", leader + 5}}), Format("1`{0}`{0}&", leader + 5));
    EXPECT_EQ(Run(ann, "endstep", {{"Step", 3}}), Format("1`{0}`3&", leader + 5));
    EXPECT_EQ(Run(bob, "endstep", {{"Step", 0}}), Format("{0}`0`0&", Rivals + 2));
    EXPECT_EQ(Own(ann.Ask("stepranking")), Format("{0}`1", leader + 5));

    for (const char* steps : {"-1", "nan", "inf", "2.5", ""})
        EXPECT_EQ(bob.Ask("endstep", {{"Step", steps}, {"CostumeState", Costume}}).result, "0") << steps;
    EXPECT_EQ(bob.Ask("endstep", {{"Step", 9}, {"CostumeState", "1,2,3"}}).result, "0");
    EXPECT_EQ(Own(bob.Ask("stepranking")), Format("0`{0}", Rivals + 2));

    // A world from before the step board gets its climbing rivals at the next start, once.
    server.reset();
    {
        ::Database(database.location).exec("DELETE FROM scores WHERE board = 3 AND week = 0");
    }
    // Two starts in a row: the first puts the rivals back, the second must leave them at 60.
    server.emplace(settings);
    server.emplace(settings);
    EXPECT_EQ(Records(ann.Ask("stepranking").payload).size(), 1u + 2 + Rivals);
}

TEST_P(ServerRankings, ACastleBelongsToTheLeaderOfItsBoardAndRemembersLastWeeksLord)
{
    const TestPlayer ann = Player("Ann");
    // The records point into their payload, which must outlive them.
    std::list<std::string> payloads;
    // A list never moves its elements as it grows, so the records of earlier calls stay valid; a
    // vector could move the strings away from under them.
    const auto castles = [&] { return Records(payloads.emplace_back(ann.Ask("getgatetableinfo").payload)); };
    const std::vector<Record> before = castles();
    ASSERT_EQ(before.size(), 10u);
    EXPECT_TRUE(before[2].Text(2).starts_with("[CPU] "));
    EXPECT_EQ(before[7].Text(1), "");
    EXPECT_EQ(before[7].Int(4), 1000);

    Run(ann, "endgate", {{"GateIndex", 2}, {"DPS", 1e300}});
    const std::vector<Record> held = castles();
    EXPECT_TRUE(held[2].Text(1).starts_with("U"));
    EXPECT_EQ(held[2].Text(2), "Ann");
    // Field 2 names the present leader and field 3 the one of last week, here the rival who led
    // before Ann's run.
    EXPECT_EQ(held[2].Text(3), before[2].Text(2));
    EXPECT_EQ(held[2].Int(4), 1100);

    now += Week;
    server.emplace(settings);
    const std::vector<Record> next = castles();
    // Ann's run belonged to the week before, so the rival leads again and she moves to the field
    // of the past lord.
    EXPECT_EQ(next[2].Text(2), before[2].Text(2));
    EXPECT_EQ(next[2].Text(3), "Ann");
}

TEST_P(ServerRankings, TheStageRankingFollowsTheSavesAndAgreesWithTheStageRank)
{
    TestPlayer ann = Player("Ann");
    Player("Bob").Save({{"MaxStageIndex", 300}});
    // A look that the game cannot have is refused with the save.
    EXPECT_EQ(ann.Save({{"MaxStageIndex", 300}, {"RankingCostumeState", "junk"}}).result, "0");
    EXPECT_EQ(ann.Save({{"MaxStageIndex", 300}}).result, "1");
    // No save happens between the two passes, so the second shows that a stage score outlives its
    // week.
    for (int week = 0; week < 2; ++week, now += Week)
    {
        const Reply ranking = ann.Ask("stageranking"), rank = ann.Ask("getstagerank", {{"MaxStageIndex", 300}});
        EXPECT_EQ(Own(ranking) + "&", rank.payload);
        const std::vector<Record> records = Records(ranking.payload);
        const Record& listed = records.at(size_t(records[0].Int(1)));
        EXPECT_EQ(listed.Text(1), "Ann");
        EXPECT_EQ(listed.Text(3), "0,0,0,0,0,0,0,0,0");
    }

    ann.Ask("resetdata",
            {{"id", ann.record[LoginField::AccountNumber]}, {"code", ann.record[LoginField::AccountCode]}});
    ann.Login();
    EXPECT_EQ(Own(ann.Ask("stageranking")), "0`0");
}

TEST_P(ServerRankings, UnsoundRunsAreRefused)
{
    const TestPlayer ann = Player("Ann");
    for (const char* score : {"-1", "nan", "inf", "1e999", "", "7x"})
    {
        EXPECT_EQ(ann.Ask("enddps", {{"DPS", score}, {"CostumeState", Costume}}).result, "0") << score;
        EXPECT_EQ(ann.Ask("endinfinity", {{"Floor", score}, {"CostumeState", Costume}}).result, "0") << score;
    }
    for (const char* costume : {"", "1,2,3", "0,0,0,0,0,0,0,0,0,0", "0,0,0,0,0,0,0,0,-1", "0,0,0,0,0,0,0,0,0&"})
        EXPECT_EQ(ann.Ask("enddps", {{"DPS", 5}, {"CostumeState", costume}}).result, "0") << costume;
    for (const int castle : {-99, 10})
        EXPECT_EQ(ann.Ask("endgate", {{"GateIndex", castle}, {"DPS", 5}, {"CostumeState", Costume}}).result, "0");
    // An accepted run of 0 would have given a rank, so 0`0 proves that nothing was recorded.
    EXPECT_EQ(Own(ann.Ask("dpsranking")), "0`0");
    EXPECT_EQ(Own(ann.Ask("infinityranking")), "0`0");
}

TEST_P(ServerRankings, NobodyCanBecomeARival)
{
    EXPECT_EQ(Player("[CPU] Zenith").record[LoginField::NickName], "CPU] Zenith");
    const TestPlayer ann = Player("Ann");
    EXPECT_NE(ann.Ask("getsecuritycode", {{"id", 2}, {"code", 0}}).result, "1");
    EXPECT_EQ(ann.Ask("login", {{"GoogleID", "rival&0"}, {"UserNickName", "Ann"}}).result, "0");
}

// The counted bands agree with counting every score, for whole and fractional scores, ties, scores that lie close
// together, scores that move and scores that go, and again once the bands were counted anew at a start.
TEST_P(ServerRankings, TheCountedRanksAgreeWithCountingEveryScore)
{
    Secrets secrets(1);
    // Half of the requests go through statements kept as the server keeps them for its saves, until it restarts.
    std::optional<KeptStatements> kept(server->Database());
    int entered = 0;
    const auto request = [&](int account) {
        // Odd requests use the kept statements and even ones do not; once kept is reset, the
        // pointer is null for all.
        return Request{
            {{"ServerName", "Varnex_Global"}},       server->Database(), secrets, Calendar(now), account, {}, {},
            ++entered % 2 && kept ? &*kept : nullptr};
    };
    Rng random(3);
    // Whole numbers for the stage board; for the other a mix of small whole numbers that often
    // tie, values a ten-thousandth apart near a million, values from about 2^-10 to 2^60, and one
    // fixed value that ties with itself.
    const auto score = [&](int board) -> double {
        if (board == Rankings::Stage)
            return random.Range(0, 25001);
        switch (random.Range(0, 4))
        {
        case 0: return random.Range(0, 50);
        case 1: return 1e6 + random.Range(0, 1000) * 1e-4;
        case 2: return std::ldexp(1.0 + random.Range(0, 1 << 20) / double(1 << 20), random.Range(-10, 60));
        default: return 12345.5;
        }
    };
    const auto agree = [&](int board) {
        for (int probe = 0; probe < 200; ++probe)
        {
            const int account = 5000 + random.Range(0, 400);
            const double value = score(board);
            const Request asker = request(account);
            // The plain count to compare with: 1 plus the rows with a strictly higher score, so
            // equal scores share a rank. The asker's own row is left out, because it may hold
            // another score than the probed one. With three others ahead the rank is 4.
            const int counted = 1 + *asker.QueryInt("SELECT count(*) FROM scores WHERE board = ? AND server = ? AND "
                                                    "week IN (?, 0) AND score > ? AND account != ?",
                                                    board, asker.ServerName(), asker.now.week, value, account);
            ASSERT_EQ(Rankings::RankOf(asker, board, value), counted) << board << " " << value;
        }
    };
    for (const int board : {int(Rankings::Stage), int(Rankings::Dps)})
    {
        for (int entry = 0; entry < 1500; ++entry)
        {
            // About 400 accounts share 1500 entries, so many of them come back and move a score
            // already counted.
            Request entrant = request(5000 + random.Range(0, 400));
            Rankings::Enter(entrant, board, score(board), Costume);
            if (entry % 100 == 0)
            {
                // Lets each area that can do so forget the account, which takes its scores off the
                // boards in the midst of the entries.
                for (const RequestArea* area : RequestArea::All())
                    if (area->forget)
                        area->forget(entrant);
            }
            // Requests made after this carry the next week, so the bands must keep the scores of
            // the two weeks apart.
            if (entry == 700)
                now += Week;
        }
        agree(board);
    }
    // The counts are those that counting every score again gives, with no emptied band left behind.
    const auto bands = [&] {
        std::vector<std::string> rows;
        // The fixed order makes two readings comparable row by row.
        Statement all(server->Database(), "SELECT * FROM score_bands ORDER BY board, server, week, level, band");
        while (all.executeStep())
            rows.push_back(Format("{0} {1} {2} {3} {4} {5}", all.getColumn(0).getInt(), all.getColumn(1).getString(),
                                  all.getColumn(2).getInt(), all.getColumn(3).getInt(), all.getColumn(4).getInt64(),
                                  all.getColumn(5).getInt()));
        return rows;
    };
    const std::vector<std::string> counted = bands();
    Rankings::Recount(server->Database());
    EXPECT_EQ(bands(), counted);
    // The kept statements were made on this server's database, so they go before it does.
    kept.reset();
    server.reset();
    ::Database(database.location).exec("DELETE FROM score_bands");
    server.emplace(settings);
    // With the bands deleted while no server ran, the ranks can agree only if the start counted
    // them anew.
    agree(Rankings::Dps);
}
