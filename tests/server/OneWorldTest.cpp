#include "platform/LoginRecord.h"
#include "server/Database.h"
#include "server/support/ServerKit.h"
#include "server/support/TestDatabase.h"

#include <atomic>
#include <chrono>
#include <deque>
#include <gtest/gtest.h>
#include <set>
#include <thread>

namespace
{
// Two tessbrook-server processes that serve one world from one database.
class OneWorld : public OnBothDatabases
{
protected:
    // Both at the same moment, on a database that is still empty.
    void Start(const std::vector<std::string>& flags = {})
    {
        std::thread other([&] { second.emplace(database.location, 0, flags); });
        first.emplace(database.location, 0, flags);
        other.join();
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

    std::optional<ServerProcess> first, second;
};
ON_BOTH_DATABASES(OneWorld);

// A team of a main character alone, whose PvP figures sum to `power`.
std::string Team(double power)
{
    return Format("1,10,1,{0},0,0,6500,6500,5,150,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0", power);
}
}

TEST_P(OneWorld, ASeatAndATerritoryTakenThroughOneProcessShowThroughTheOther)
{
    // Half a minute before the battle of the day's territory war, so that a clan registers and then fights: the two
    // processes' start, the sign-ins and the seats before it take seconds on a loaded machine.
    Start({"--date", "2025-01-06T09:59:30"});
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
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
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

TEST_P(OneWorld, SavesThroughBothProcessesAtOnceAreAllKeptAndAKilledOneLosesNoAnsweredSave)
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

TEST_P(OneWorld, RequestsThatRaceThroughBothProcessesLeaveOneWholeWorld)
{
    Start();
    constexpr int Racers = 16;
    // Every racer does the same thing at the same moment, half of them through each process.
    const auto race = [](int count, const std::function<void(int)>& run) {
        std::vector<std::thread> threads;
        std::atomic<int> ready = 0;
        for (int racer = 0; racer < count; ++racer)
            threads.emplace_back([&, racer] {
                for (++ready; ready < count;)
                    std::this_thread::yield();
                run(racer);
            });
        for (std::thread& thread : threads)
            thread.join();
    };
    const auto processOf = [&](int racer) -> const ServerProcess& { return racer % 2 ? *second : *first; };
    const auto from = [](int racer) { return Format("127.0.2.{0}", racer + 2); };

    // New accounts get numbers and names of their own.
    std::vector<std::optional<TestPlayer>> racers(Racers);
    race(Racers,
         [&](int racer) { racers[size_t(racer)] = Player(processOf(racer), Format("racer{0}", racer), from(racer)); });
    std::set<std::string> ids, names;
    for (const std::optional<TestPlayer>& racer : racers)
    {
        ids.insert(Id(*racer));
        names.insert(racer->record[LoginField::NickName]);
    }
    EXPECT_EQ(ids.size(), size_t(Racers));
    EXPECT_EQ(names.size(), size_t(Racers));

    // All beat the keeper of one seat at once: one of them holds it, and only that one got the points.
    const std::string keeper = Rows(racers[0]->Ask("classpvpranking")).at(6).Text(0);
    race(Racers, [&](int racer) {
        racers[size_t(racer)]->Ask(
            "endclasspvp",
            {{"Class", "5"}, {"EnemyID", keeper}, {"isWin", "1"}, {"PvPBattleInfo", Team(5)}, {"BP", "5"}});
    });
    const std::string holder = Rows(racers[1]->Ask("classpvpranking")).at(6).Text(0);
    EXPECT_EQ(ids.count(holder), 1u);
    int points = 0;
    for (const std::optional<TestPlayer>& racer : racers)
        points += Rows(racer->Ask("classpvpranking")).at(0).Int(1);
    EXPECT_EQ(points, 100);

    // One account follows all the others at once from two devices: it follows seven.
    race(Racers - 1, [&](int racer) {
        TestPlayer device = *racers[0];
        device.transport = TestPlayer::Http(processOf(racer).url, Format("127.0.3.{0}", racer + 2));
        device.Ask("addfriend", {{"FriendID", Id(*racers[size_t(racer) + 1])}});
    });
    EXPECT_EQ(
        Rows(racers[0]->Ask("otheruserinfo", {{"OtherUserIDArray", ""}, {"ClanIndex", -1}, {"FriendType", 0}})).size(),
        7u);

    // Lines posted at once all arrive, each at a time of its own.
    race(Racers, [&](int racer) {
        racers[size_t(racer)]->Ask("addnormalchat", {{"Channel", 0},
                                                     {"Language", 1},
                                                     {"Ranking", 1},
                                                     {"UserNickName", "Me"},
                                                     {"FaceIndex", 3},
                                                     {"Message", Format("line {0}", racer)}});
    });
    std::set<std::string> lines, times;
    for (const Record& line :
         Rows(racers[0]->Ask("getnormalchat", {{"LastMessageTime", 0}, {"Channel", 0}, {"Language", 1}})))
    {
        times.insert(line.Text(1));
        if (ids.count(line.Text(0)))
            lines.insert(line.Text(2));
    }
    EXPECT_EQ(lines.size(), size_t(Racers));
    EXPECT_EQ(times.size(),
              Rows(racers[1]->Ask("getnormalchat", {{"LastMessageTime", 0}, {"Channel", 0}, {"Language", 1}})).size());
}

TEST_P(OneWorld, AProcessWaitsForTheOthersWriteInsteadOfFailing)
{
    Start();
    const TestPlayer ann = Player(*first, "Ann");
    // Another process's transaction that takes a while, and has written to Ann's account.
    Database other(database.location);
    other.Begin();
    other.exec("UPDATE accounts SET login_at = login_at + 1 WHERE number = " + ann.record[LoginField::AccountNumber]);
    std::thread writer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        other.Commit();
    });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(ann.Save().result, "1");
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1400));
    writer.join();
}
