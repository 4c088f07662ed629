#include "platform/LoginRecord.h"
#include "server/support/ServerKit.h"

#include <benchmark/benchmark.h>
#include <thread>

// One tessbrook-server, 32 players who each send full-size saves as fast as they are answered.
static void SavesFrom32Players(benchmark::State& state)
{
    constexpr int Players = 32, SavesEach = 20;
    const TempFolder folder;
    const ServerProcess process(folder.Path() / "db");
    std::vector<TestPlayer> players;
    for (int index = 0; index < Players; ++index)
        players.emplace_back(TestPlayer::Http(process.url), std::to_string(index)).Login();

    std::atomic<int> lost = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        std::vector<std::jthread> threads;
        for (const TestPlayer& player : players)
        {
            threads.emplace_back([&] {
                for (int save = 1; save <= SavesEach; ++save)
                    lost += player.Save({{"KillMonCnt", save}}).result != "1";
            });
        }
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    for (TestPlayer& player : players)
        lost += player.Login()[LoginField::Kills] != std::to_string(SavesEach);
    // The floor that one server must hold for its players. An unoptimised or sanitized build says nothing of its speed.
    constexpr double LeastSavesASecond = 300;
#if defined(__OPTIMIZE__) && !defined(__SANITIZE_ADDRESS__)
    constexpr bool timed = true;
#else
    constexpr bool timed = false;
#endif
    if (lost > 0)
        state.SkipWithError("saves were lost");
    else if (timed && state.iterations() * Players * SavesEach < LeastSavesASecond * took.count())
        state.SkipWithError("fewer than 300 saves a second");
    state.SetItemsProcessed(state.iterations() * Players * SavesEach);
    state.counters["json_bytes"] = double(players[0].Envelope("saveuserdata", TestPlayer::FullSave()).size());
}
BENCHMARK(SavesFrom32Players)->UseRealTime()->Iterations(1)->Unit(benchmark::kMillisecond);
