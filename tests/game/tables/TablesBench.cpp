/*
 * Times a full load of the shipped tables and fails the benchmark when a load takes too long on
 * average.
 */
#include "game/tables/TableFolder.h"

#include <benchmark/benchmark.h>
#include <chrono>

static void LoadAllTables(benchmark::State& state)
{
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        GameTableManager tables;
        tables.Load(ShippedTables);
        benchmark::DoNotOptimize(tables.m_LoadTable);
    }
    // The start of the game waits for it.
    constexpr std::chrono::milliseconds MostEach{40};
    // Compares the total with 40 ms for each round, so one slow load may be made up for by quicker
    // ones.
    if (std::chrono::steady_clock::now() - start > MostEach * state.iterations())
        state.SkipWithError("the tables take more than 40 ms to load");
}
BENCHMARK(LoadAllTables)->Unit(benchmark::kMillisecond);
