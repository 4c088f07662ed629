#include "drive/Driver.h"
#include "engine/scene/Scene.h"
#include "game/shell/Main.h"
#include "game/stage/StageManager.h"
#include "support/FullFight.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

// A day of a full fight: what has grown since its first hour, and the longest wait for a new stage.
static void DayOfPlay(benchmark::State& state)
{
    Driver driver({});
    driver.Run(FullFight);
    driver.Run("set sel 1309 0");
    double loadedAt = Time::UnscaledNow(), longestStage = 0;
    const auto playHours = [&](int hours) {
        driver.WaitUntil(
            [&] {
                longestStage = std::max(longestStage, Time::UnscaledNow() - loadedAt);
                if (Main::m_StageManager->m_StageState == STAGESTATE::LOADING)
                    loadedAt = Time::UnscaledNow();
                return false;
            },
            hours * 3600.0);
    };
    const auto note = [&](const std::string& when) {
        const Scene::Counts counts = Scene::Count();
        state.counters["heap_MiB_" + when] = double(mallinfo2().uordblks + mallinfo2().hblkhd) / (1 << 20);
        state.counters["objects_" + when] = double(counts.objects);
        state.counters["tweens_" + when] = double(counts.tweens);
        state.counters["tasks_" + when] = double(counts.tasks);
    };
    for (auto _ : state)
    {
        playHours(1);
        note("1h");
        playHours(23);
        note("24h");
    }
    state.counters["longest_stage_s"] = longestStage;
}
BENCHMARK(DayOfPlay)->Iterations(1)->Unit(benchmark::kSecond);
