#include "server/Calendar.h"
#include "server/GameServer.h"
#include "server/requests/Rankings.h"
#include "server/support/ServerKit.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <benchmark/benchmark.h>

// The player is last, which makes the server count everybody.
static void RankingAmong100000(benchmark::State& state)
{
    constexpr int Accounts = 100'000;
    const int64_t now = Calendar::ParseDate("2025-01-06T12:00");
    const TempFolder folder;
    GameServer server({folder.Path() / "db", [now] { return now; }});
    server.Database().exec(Format(R"(
        WITH RECURSIVE n(i) AS (SELECT 2001 UNION ALL SELECT i + 1 FROM n WHERE i < 2000 + {0})
        INSERT INTO accounts (number, user_id, server, sign_in_id, code, nickname)
            SELECT i, 'U' || i, 'Varnex_Global', i, 1, 'Player' || i FROM n;
        INSERT INTO scores SELECT number, {1}, server, {2}, 1 + number * 7919 % 25000, '0,0,0,0,0,0,0,0,0'
            FROM accounts WHERE number > 2000)",
                                  Accounts, int(Rankings::Stage), Calendar(now).week));
    TestPlayer player([&](const std::string& json) { return server.Answer(json); }, "device");
    player.Login();
    player.Save({{"MaxStageIndex", 0}});

    for (auto _ : state)
    {
        const Reply reply = player.Ask("stageranking");
        if (Records(reply.payload).at(0).Int(1) <= Accounts)
            state.SkipWithError("the rank is wrong");
    }
}
BENCHMARK(RankingAmong100000)->UseRealTime()->Iterations(20)->Unit(benchmark::kMillisecond);

static void NewDatabaseWithRankingRivals(benchmark::State& state)
{
    for (auto _ : state)
    {
        const TempFolder folder;
        const GameServer server({folder.Path() / "db"});
    }
}
BENCHMARK(NewDatabaseWithRankingRivals)->UseRealTime()->Iterations(5)->Unit(benchmark::kMillisecond);
