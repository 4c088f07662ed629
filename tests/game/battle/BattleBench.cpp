/*
 * Runs the fight's script untimed, then measures how long the driver takes to play 3600 seconds of
 * it, and reports the speed with node and kill counts.
 */
#include "drive/Driver.h"
#include "engine/scene/Scene.h"
#include "game/net/UserData.h"
#include "game/shell/Main.h"
#include "support/FullFight.h"

#include <benchmark/benchmark.h>
#include <chrono>

// An hour of a full fight, undrawn.
static void HourOfFullFight(benchmark::State& state)
{
    constexpr double Seconds = 3600;
    Driver driver({});
    driver.Run(FullFight);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        driver.Wait(Seconds);
    // The limit is 3600 / 300 = 12 seconds of wall time.
    if (std::chrono::steady_clock::now() - start > std::chrono::duration<double>(Seconds / 300))
        state.SkipWithError("slower than 300 times real time");
    state.counters["times_real_time"] = benchmark::Counter(Seconds, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["nodes"] = double(Scene::Count().objects);
    state.counters["kills"] = double(Main::m_UserData->m_KillMonCnt);
}
// One iteration, because a second would go on from the fight the first left.
BENCHMARK(HourOfFullFight)->UseRealTime()->Iterations(1)->Unit(benchmark::kSecond);
