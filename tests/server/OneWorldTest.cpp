#include "platform/LoginRecord.h"
#include "server/support/ServerKit.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <gtest/gtest.h>
#include <thread>

namespace
{
// Two tessbrook-server processes that serve one world from one database: a file of the test's own, or the
// PostgreSQL database that TESSBROOK_TEST_POSTGRES names.
class OneWorld : public testing::Test
{
protected:
    std::string Database() const
    {
        const char* postgres = std::getenv("TESSBROOK_TEST_POSTGRES");
        return postgres && *postgres ? std::string(postgres) : (folder.Path() / "db").string();
    }

    void Start(const std::vector<std::string>& flags = {})
    {
        first.emplace(Database(), 0, flags);
        second.emplace(Database(), 0, flags);
    }

    static TestPlayer Player(const ServerProcess& server, const std::string& name, const std::string& from = "")
    {
        TestPlayer player(TestPlayer::Http(server.url, from), name);
        player.Login(name);
        return player;
    }

    static std::string Id(const TestPlayer& player) { return player.record[LoginField::UserId]; }

    // The records point into the reply, which is kept for the test.
    static std::vector<Record> Rows(const Reply& reply)
    {
        static std::deque<std::string> kept;
        return Records(kept.emplace_back(reply.payload));
    }

    TempFolder folder;
    std::optional<ServerProcess> first, second;
};

// A team of a main character alone, whose PvP figures sum to `power`.
std::string Team(double power)
{
    return Format("1,10,1,{0},0,0,6500,6500,5,150,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0", power);
}
}

TEST_F(OneWorld, ASeatAndATerritoryTakenThroughOneProcessShowThroughTheOther)
{
    // Seconds before the battle of the day's territory war, so that a clan registers and then fights.
    Start({"--date", "2025-01-06T09:59:52"});
    TestPlayer ann = Player(*first, "Ann");
    const TestPlayer bob = Player(*second, "Bob");
    ASSERT_EQ(ann.Save().result, "1");
    ASSERT_EQ(bob.Save().result, "1");

    // The rivals were seeded once for the world: each seat has one holder, the same through either process.
    const auto holders = [](const TestPlayer& player) {
        std::vector<std::string> names;
        for (const Record& row : Rows(player.Ask("classpvpranking")))
            names.push_back(row.Text(1));
        // The first row holds the asker's own points.
        names.erase(names.begin());
        return names;
    };
    const std::vector<std::string> before = holders(bob);
    ASSERT_EQ(before.size(), 7u);
    EXPECT_EQ(holders(ann), before);
    const std::string keeper = Rows(ann.Ask("classpvpranking")).at(7).Text(0);
    const Reply won = ann.Ask(
        "endclasspvp", {{"Class", "6"}, {"EnemyID", keeper}, {"isWin", "1"}, {"PvPBattleInfo", Team(5)}, {"BP", "5"}});
    ASSERT_EQ(won.payload, "0`1&");
    std::vector<std::string> after = before;
    after[6] = "Ann";
    EXPECT_EQ(holders(bob), after);
    // Bob's win over the keeper who no longer holds the seat takes nothing from Ann.
    bob.Ask("endclasspvp",
            {{"Class", "6"}, {"EnemyID", keeper}, {"isWin", "1"}, {"PvPBattleInfo", Team(5)}, {"BP", "5"}});
    EXPECT_EQ(holders(ann), after);

    // Ann founds a clan and registers it through the first process, and fights through the second.
    const Reply created = ann.Ask("createclan", {{"UserNickName", "x"}, {"ClanName", "Twinfold"}});
    ASSERT_EQ(created.result, "1") << created.payload;
    const int clan = Rows(created).at(0).Int(0);
    ASSERT_EQ(ann.Ask("regazitattack", {{"ClanIndex", clan}, {"ClanSecurityCode", 0}, {"AttackAzitIndex", 0}}).result,
              "1");
    ann.transport = TestPlayer::Http(second->url);
    const auto period = [&] { return Rows(ann.Ask("getazittableinfo", {{"ClanIndex", 0}})).at(0).Int(0); };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (period() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ASSERT_EQ(period(), 1) << "the battle began";
    ASSERT_EQ(ann.Ask("startazit", {{"AttackAzitIndex", 0}, {"ClanIndex", clan}}).result, "1");
    const Reply felled = ann.Ask("endazit", {{"ClanIndex", clan}, {"CurAttackPoint", "1e9"}});
    ASSERT_EQ(felled.result, "1");
    EXPECT_EQ(Rows(felled).at(0).Int(1), 0);

    // Bob, through the first process, sees the territory's new owner and Ann's clan in the list.
    const std::vector<Record> map = Rows(bob.Ask("getazittableinfo", {{"ClanIndex", 0}}));
    ASSERT_EQ(map.size(), 8u);
    EXPECT_EQ(map[1].Int(1), clan);
    EXPECT_EQ(map[1].Text(2), "Twinfold");
    const TestPlayer cat = Player(*first, "Cat");
    EXPECT_EQ(Rows(cat.Ask("searchclanlist", {{"ClanName", "Twin"}})).at(0).Text(1), "Twinfold");
}

TEST_F(OneWorld, SavesThroughBothProcessesAtOnceAreAllKeptAndAKilledOneLosesNoAnsweredSave)
{
    Start();
    constexpr int Clients = 32, Rounds = 6;
    std::vector<TestPlayer> players;
    for (int client = 0; client < Clients; ++client)
        players.push_back(
            Player(client % 2 ? *second : *first, Format("saver{0}", client), Format("127.0.0.{0}", client + 2)));

    // Each save carries its round in the kills, which the login gives back.
    std::vector<int> answered(Clients, 0), sent(Clients, 0);
    const auto saveFrom = [&](int round, int last, const std::atomic<bool>& stop) {
        std::vector<std::thread> threads;
        for (int client = 0; client < Clients; ++client)
            threads.emplace_back([&, client] {
                for (int kills = round; kills <= last && !stop; ++kills)
                {
                    sent[size_t(client)] = kills;
                    if (players[size_t(client)].Save({{"KillMonCnt", kills}}).result != "1")
                        return;
                    answered[size_t(client)] = kills;
                }
            });
        for (std::thread& thread : threads)
            thread.join();
    };
    const auto kept = [&](int client, const ServerProcess& server) {
        TestPlayer again(TestPlayer::Http(server.url, Format("127.0.1.{0}", client + 2)),
                         players[size_t(client)].signInId);
        return std::stoi(again.Login()[LoginField::Kills]);
    };

    std::atomic<bool> stop = false;
    saveFrom(1, Rounds, stop);
    for (int client = 0; client < Clients; ++client)
    {
        EXPECT_EQ(answered[size_t(client)], Rounds) << client;
        EXPECT_EQ(kept(client, client % 2 ? *first : *second), Rounds) << "through the other process";
    }

    // The first process dies with -9 while both are busy. Whatever it answered is on the disk; of its clients, each
    // lost at most the one save that was on its way, unanswered. The logins above took the keys, so they sign in
    // again first.
    for (int client = 0; client < Clients; ++client)
        players[size_t(client)].Login();
    std::thread killer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        first->Kill();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        stop = true;
    });
    saveFrom(Rounds + 1, 1'000'000, stop);
    killer.join();
    int unanswered = 0;
    for (int client = 0; client < Clients; ++client)
    {
        const int stored = kept(client, *second);
        EXPECT_GE(stored, answered[size_t(client)]) << client;
        EXPECT_LE(stored, sent[size_t(client)]) << client;
        unanswered += client % 2 == 0 && answered[size_t(client)] < sent[size_t(client)];
    }
    EXPECT_GT(unanswered, 0) << "the kill came while the first process was saving";
}
