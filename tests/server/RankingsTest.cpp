#include "platform/LoginRecord.h"
#include "server/Calendar.h"
#include "server/GameServer.h"
#include "server/support/ServerKit.h"

#include <gtest/gtest.h>

namespace
{
constexpr const char* Costume = "1,2,31,81,0,0,0,0,0";
constexpr int Rivals = 60, Week = 7 * 24 * 3600;

class ServerRankings : public testing::Test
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
        return payload.substr(payload.find('`') + 1);
    }

    static std::string Own(const Reply& ranking) { return ranking.payload.substr(0, ranking.payload.find('&')); }

    TempFolder folder;
    int64_t now = Calendar::ParseDate("2025-01-06T12:00");
    GameServer::Settings settings{folder.Path() / "db", [this] { return now; }};
    std::optional<GameServer> server{settings};
};
}

TEST_F(ServerRankings, TheBestRunOfTheWeekRanksAndTheRivalsStay)
{
    const TestPlayer ann = Player("Ann"), bob = Player("Bob"), abroad = Player("Cho", "Varnex");
    EXPECT_EQ(Own(ann.Ask("infinityranking")), "0`0");
    EXPECT_EQ(Run(abroad, "endinfinity", {{"Floor", 9000}}), "1`9000`9000&");
    EXPECT_EQ(Run(bob, "endinfinity", {{"Floor", 2000000000}}), "1`2000000000`2000000000&");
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
    EXPECT_EQ(Run(ann, "endinfinity", {{"Floor", 400}}), "1`400`400&");
}

TEST_F(ServerRankings, EachCastleAndTheDpsDungeonKeepTheirOwnScores)
{
    const TestPlayer ann = Player("Ann");
    EXPECT_EQ(Run(ann, "enddps", {{"DPS", 0}}), "61`0`0&");
    EXPECT_EQ(Run(ann, "endgate", {{"GateIndex", 9}, {"DPS", 12.5}}), "1`12.5`12.5&");
    EXPECT_EQ(Own(ann.Ask("dpsranking")), "0`61");
    EXPECT_EQ(Own(ann.Ask("gateranking", {{"GateIndex", 9}})), "12.5`1");
    EXPECT_EQ(Own(ann.Ask("gateranking", {{"GateIndex", 0}})), "0`0");
}

TEST_F(ServerRankings, TheStageRankingFollowsTheSavesAndAgreesWithTheStageRank)
{
    TestPlayer ann = Player("Ann");
    Player("Bob").Save({{"MaxStageIndex", 300}});
    // A look that cannot be shown must not cost the save.
    EXPECT_EQ(ann.Save({{"MaxStageIndex", 300}, {"RankingCostumeState", "junk"}}).result, "1");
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

TEST_F(ServerRankings, UnsoundRunsAreRefused)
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
    EXPECT_EQ(Own(ann.Ask("dpsranking")), "0`0");
    EXPECT_EQ(Own(ann.Ask("infinityranking")), "0`0");
}

TEST_F(ServerRankings, NobodyCanBecomeARival)
{
    EXPECT_EQ(Player("[CPU] Zenith").record[LoginField::NickName], "CPU] Zenith");
    const TestPlayer ann = Player("Ann");
    EXPECT_NE(ann.Ask("getsecuritycode", {{"id", 2}, {"code", 0}}).result, "1");
    EXPECT_EQ(ann.Ask("login", {{"GoogleID", "rival&0"}, {"UserNickName", "Ann"}}).result, "0");
}
