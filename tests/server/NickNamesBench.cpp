/*
 * Times the same name comparison twice per iteration, first with the Unicode library closed and
 * then with it open, and reports both medians. How long the library stays open is a setting shared
 * by the process, so it is put back at the end.
 */
#include "server/NickNames.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <functional>
#include <thread>

namespace
{
using Clock = std::chrono::steady_clock;

double MicrosecondsOf(const std::function<void()>& work)
{
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// What comparing a name costs with the Unicode library open, and when it must first be opened again.
void ComparingANickName(benchmark::State& state)
{
    const auto compare = [] { benchmark::DoNotOptimize(NickNames::Skeleton("Ｖｉｃｔｉｍ of Green Gables")); };
    std::vector<double> opening, open;
    for (auto _ : state)
    {
        NickNames::KeepUnicodeFor(std::chrono::milliseconds(0));
        while (NickNames::IsUnicodeOpen())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // Set before the first comparison, so that the library cannot close between the two
        // measurements.
        NickNames::KeepUnicodeFor(NickNames::KeepUnicodeAlways);
        opening.push_back(MicrosecondsOf(compare));
        open.push_back(MicrosecondsOf(compare));
    }
    NickNames::KeepUnicodeFor(NickNames::KeepUnicodeIdle);
    // Takes a copy because nth_element reorders it; of 21 times it picks index 10, the middle one.
    const auto median = [](std::vector<double> times) {
        std::ranges::nth_element(times, times.begin() + times.size() / 2);
        return times[times.size() / 2];
    };
    state.counters["opening_us"] = median(opening);
    state.counters["open_us"] = median(open);
}
}

BENCHMARK(ComparingANickName)->Iterations(21);
