#include "server/Calendar.h"
#include "server/Database.h"
#include "server/GameServer.h"
#include "server/Request.h"
#include "server/requests/Rankings.h"
#include "server/support/ServerKit.h"
#include "server/support/TestDatabase.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <benchmark/benchmark.h>

// Each server here holds a world of many players, so it keeps a world's cache, as tessbrook-server does.

// The player's own rank among so many accounts of the week, on the stage board (whole scores) and on the DPS board
// (fractional ones). The player is last, which made the server of old count everybody.
template <Rankings::Board Shown>
static void RankingAmong(benchmark::State& state)
{
    const int accounts = int(state.range(0));
    const int64_t now = Calendar::ParseDate("2025-01-06T12:00");
    const TempFolder folder;
    const TestDatabase database(state.range(1) ? Backing::PostgreSQL : Backing::SQLite, folder.Path());
    std::optional<GameServer> server(GameServer::Settings{
        .database = database.location, .clock = [now] { return now; }, .cacheKiB = GameServer::WorldCacheKiB});
    // Stages spread over the whole line, damage over many orders of size, with ties.
    server->Database().exec(Format(R"(
        WITH RECURSIVE n(i) AS (SELECT 2001 UNION ALL SELECT i + 1 FROM n WHERE i < 2000 + {0})
        INSERT INTO accounts (number, user_id, server, sign_in_id, code, nickname)
            SELECT i, 'U' || i, 'Varnex_Global', i, 1, 'Player' || i FROM n;
        INSERT INTO scores SELECT number, {1}, server, {2}, 1 + CAST(number AS BIGINT) * 7919 % 25000, '0,0,0,0,0,0,0,0,0'
            FROM accounts WHERE number > 2000;
        INSERT INTO scores SELECT number, {3}, server, {2}, (1 + CAST(number AS BIGINT) * 7919 % 25000) * (1 + number % 977) * 1.37,
            '0,0,0,0,0,0,0,0,0' FROM accounts WHERE number > 2000)",
                                   accounts, int(Rankings::Stage), Calendar(now).week, int(Rankings::Dps)));
    // In one transaction, as a seed counts; and with the planner's statistics that a live database would have.
    server->Operate([](Request& request) { Rankings::Recount(request.database); });
    if (server->Database().kind() == Database::Kind::PostgreSQL)
        server->Database().exec("ANALYZE");
    TestPlayer player([&](const std::string& json) { return server->Answer(json); }, "device");
    player.Login();
    player.Save({{"MaxStageIndex", 0}});
    if (Shown == Rankings::Dps)
        player.Ask("enddps", {{"DPS", 0.5}, {"CostumeState", "0,0,0,0,0,0,0,0,0"}});

    const char* request = Shown == Rankings::Stage ? "stageranking" : "dpsranking";
    for (auto _ : state)
    {
        const Reply reply = player.Ask(request);
        if (Records(reply.payload).at(0).Int(1) <= accounts)
            state.SkipWithError("the rank is wrong");
    }
}
// The second argument is the database: 0 an SQLite file, 1 PostgreSQL (where TESSBROOK_TEST_POSTGRES names one).
static void AtThreeSizes(benchmark::internal::Benchmark* run)
{
    for (const int backing : {0, 1})
    {
        if (backing == 0 || OnPostgres())
        {
            for (const int accounts : {10'000, 100'000, 1'000'000})
                run->Args({accounts, backing});
        }
    }
    run->UseRealTime()->Iterations(20)->Unit(benchmark::kMillisecond);
}
BENCHMARK(RankingAmong<Rankings::Stage>)->Apply(AtThreeSizes);
BENCHMARK(RankingAmong<Rankings::Dps>)->Apply(AtThreeSizes);

static void NewDatabaseWithRankingRivals(benchmark::State& state)
{
    for (auto _ : state)
    {
        const TempFolder folder;
        const GameServer server({.database = folder.Path() / "db", .cacheKiB = GameServer::WorldCacheKiB});
    }
}
BENCHMARK(NewDatabaseWithRankingRivals)->UseRealTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// The PvP boards carry a battle snapshot in every row. The player is last on each.
static void PvPRankingAmong100000(benchmark::State& state)
{
    constexpr int Accounts = 100'000;
    const bool byWins = state.range(0) == 1;
    const int64_t now = Calendar::ParseDate("2025-01-06T12:00");
    const TempFolder folder;
    GameServer server(
        {.database = folder.Path() / "db", .clock = [now] { return now; }, .cacheKiB = GameServer::WorldCacheKiB});
    const std::string team = "1,10,1,1,10,1,6500,6500,5,150,0,0,0,0,0,0,0,0,0,0,0,0,1,2,0,1,2,0,1,2,0,1,1,0,1,1,0";
    server.Database().exec(Format(R"(
        WITH RECURSIVE n(i) AS (SELECT 2001 UNION ALL SELECT i + 1 FROM n WHERE i < 2000 + {0})
        INSERT INTO accounts (number, user_id, server, sign_in_id, code, nickname)
            SELECT i, 'U' || i, 'Varnex_Global', i, 1, 'Player' || i FROM n;
        INSERT INTO scores SELECT number, {1}, server, {2}, 1 + CAST(number AS BIGINT) * 7919 % 25000, '{3}'
            FROM accounts WHERE number > 2000)",
                                  Accounts, byWins ? int(Rankings::RandomPvP) : int(Rankings::PvP), Calendar(now).week,
                                  team));
    // Scores written past Rankings::Enter are counted again, as a seed does.
    server.Operate([](Request& request) { Rankings::Recount(request.database); });
    TestPlayer player([&](const std::string& json) { return server.Answer(json); }, "device");
    player.Login();
    player.Ask(byWins ? "endrandompvp" : "endpvp",
               {{"isWin", "0"}, {"EnemyID", "U2001"}, {"PvPBattleInfo", team}, {"BP", 0}});

    for (auto _ : state)
    {
        const Reply reply = player.Ask(byWins ? "randompvpranking" : "pvpranking");
        if (Records(reply.payload).at(0).Int(1) <= Accounts)
            state.SkipWithError("the rank is wrong");
    }
}
BENCHMARK(PvPRankingAmong100000)->Arg(0)->Arg(1)->UseRealTime()->Iterations(20)->Unit(benchmark::kMillisecond);
