#include "game/tables/TableFolder.h"

#include <benchmark/benchmark.h>

static void LoadAllTables(benchmark::State& state)
{
    for (auto _ : state)
    {
        GameTableManager tables;
        tables.Load(ShippedTables);
        benchmark::DoNotOptimize(tables.m_LoadTable);
    }
}
BENCHMARK(LoadAllTables)->Unit(benchmark::kMillisecond);
