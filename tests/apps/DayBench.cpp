#include "drive/Driver.h"
#include "engine/core/Format.h"
#include "engine/scene/Scene.h"
#include "game/net/UserData.h"
#include "game/shell/Main.h"
#include "game/stage/StageManager.h"
#include "support/FullFight.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

namespace
{
// What is held at one moment. Objects grow with their pools in the first hour, while the fight meets every effect.
struct Held
{
    double heapMiB = 0, objects = 0, tweens = 0, tasks = 0;

    static Held Now()
    {
        const Scene::Counts counts = Scene::Count();
        return {double(mallinfo2().uordblks + mallinfo2().hblkhd) / (1 << 20), double(counts.objects),
                double(counts.tweens), double(counts.tasks)};
    }

    void Add(const Held& other)
    {
        heapMiB += other.heapMiB, objects += other.objects, tweens += other.tweens, tasks += other.tasks;
    }

    Held Mean(int samples) const { return {heapMiB / samples, objects / samples, tweens / samples, tasks / samples}; }
};

// The hour's means, and the longest stretches of a stage held between two loads, of a state other than the fight,
// and of a fight in which no blow landed.
struct Hour
{
    Held mean;
    double longestStage = 0, longestState = 0, longestQuiet = 0;
};

Hour PlayHour(Driver& driver)
{
    constexpr double Sample = 10;
    Hour hour;
    Held sum;
    int samples = 0;
    double loadedAt = Time::UnscaledNow(), stateSince = loadedAt, quietSince = loadedAt, sampledAt = loadedAt;
    STAGESTATE state = Main::m_StageManager->m_StageState;
    int64_t blows = -1;
    driver.WaitUntil(
        [&] {
            const double now = Time::UnscaledNow();
            const StageManager& stage = *Main::m_StageManager;
            const int64_t landed = Main::m_UserData->m_HItDamCnt + Main::m_UserData->m_GetDamCnt;
            if (stage.m_StageState != state)
                state = stage.m_StageState, stateSince = now;
            if (std::exchange(blows, landed) != landed || state != STAGESTATE::PLAYING)
                quietSince = now;
            if (state == STAGESTATE::LOADING)
                loadedAt = now;
            hour.longestStage = std::max(hour.longestStage, now - loadedAt);
            if (state != STAGESTATE::PLAYING)
                hour.longestState = std::max(hour.longestState, now - stateSince);
            hour.longestQuiet = std::max(hour.longestQuiet, now - quietSince);
            if (now - sampledAt >= Sample)
                sum.Add(Held::Now()), ++samples, sampledAt = now;
            return false;
        },
        3600);
    hour.mean = sum.Mean(samples);
    return hour;
}

// A day of a full fight that goes on to new stages: what it holds must not grow after the first hour, and the stage
// machine must keep moving.
void DayOfPlay(benchmark::State& state)
{
    // A state outside the fight ends within this, and in the fight some blow lands within this.
    constexpr double LongestState = 30, LongestQuiet = 120;
    // How much more the last hour may hold on average than the second.
    constexpr double Growth = 1.05;
    Driver driver({});
    driver.Run(FullFight);
    driver.Run("set sel 1309 0");
    std::vector<Hour> hours;
    for (auto _ : state)
        for (int hour = 0; hour < 24; ++hour)
            hours.push_back(PlayHour(driver));
    const Held &second = hours[1].mean, &last = hours.back().mean;
    Hour worst;
    for (const Hour& hour : hours)
    {
        worst.longestStage = std::max(worst.longestStage, hour.longestStage);
        worst.longestState = std::max(worst.longestState, hour.longestState);
        worst.longestQuiet = std::max(worst.longestQuiet, hour.longestQuiet);
    }
    state.counters["heap_MiB_2h"] = second.heapMiB;
    state.counters["heap_MiB_24h"] = last.heapMiB;
    state.counters["objects_2h"] = second.objects;
    state.counters["objects_24h"] = last.objects;
    state.counters["tweens_2h"] = second.tweens;
    state.counters["tweens_24h"] = last.tweens;
    state.counters["tasks_2h"] = second.tasks;
    state.counters["tasks_24h"] = last.tasks;
    state.counters["longest_stage_s"] = worst.longestStage;
    state.counters["longest_state_s"] = worst.longestState;
    state.counters["longest_quiet_s"] = worst.longestQuiet;

    std::string faults;
    const auto check = [&](const char* what, double later, double earlier) {
        if (later > earlier * Growth + 1)
            faults += Format(" {0} grew from {1} to {2};", what, earlier, later);
    };
    check("the heap (MiB)", last.heapMiB, second.heapMiB);
    check("the objects", last.objects, second.objects);
    check("the tweens", last.tweens, second.tweens);
    check("the tasks", last.tasks, second.tasks);
    if (worst.longestState > LongestState)
        faults += Format(" a state held for {0} s;", worst.longestState);
    if (worst.longestQuiet > LongestQuiet)
        faults += Format(" no blow landed for {0} s;", worst.longestQuiet);
    if (!faults.empty())
        state.SkipWithError(faults.c_str());
}
BENCHMARK(DayOfPlay)->Iterations(1)->Unit(benchmark::kSecond);
}
