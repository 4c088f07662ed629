// What a frame of the full fight costs to lay out, list and composite, without a window: the same each run, so that a
// profiler's counts can be compared: valgrind --tool=callgrind bin/tessbrook-bench --benchmark_filter=FightFrames.

#include "drive/Driver.h"
#include "engine/core/Spent.h"
#include "engine/draw/Compositor.h"
#include "engine/draw/Screen.h"
#include "engine/widgets/Layout.h"
#include "support/CastSkills.h"
#include "support/FrameHash.h"
#include "support/FullFight.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>

namespace
{
double Now()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Each step is followed by what a window that composites by itself does: record, find the damage, draw it. With
// `skills`, the HUD's skills are cast all along, as in the window's fight with skills.
void PlayFrames(benchmark::State& state, bool skills)
{
    constexpr int Frames = 300;
    Driver driver({});
    driver.Run(FullFight);
    if (skills)
        CastSkills();
    driver.Wait(3);
    Image frame(1280, 720);
    std::vector<DrawCommand> shown, next;
    // The last frames are drawn again several times, and the quickest pass counts: it is the least disturbed by what
    // else the machine does.
    constexpr int Kept = 60, Passes = 15;
    std::vector<std::pair<std::vector<DrawCommand>, std::vector<Rect>>> kept;
    double stepping = 0, recording = 0, damaging = 0, drawing = 0, pixels = 0, frames = 0;
    // Frames a thirtieth of a second apart, as the window's loop steps them after its sleep, with the time of their
    // step, of their recording and of finding their damage, and of the recording's layout and listing.
    bool pacing = false;
    std::vector<double> pacedSteps, pacedRecords, pacedDamages, pacedLayouts, pacedListings;
    driver.timeStep = [&](const std::function<void()>& step) {
        if (pacing)
            std::this_thread::sleep_for(std::chrono::milliseconds(33));
        const double start = Now();
        step();
        const double stepped = Now();
        const Spent::Tally before = Spent::Now();
        Screen::Record(next);
        const double recorded = Now();
        const Spent::Tally after = Spent::Now();
        const std::vector<Rect> damage =
            shown.empty() ? std::vector{Rect{0, 0, 1280, 720}} : Compositor::Damage(shown, next);
        const double damaged = Now();
        Compositor::Draw(next, {frame.Row(0), frame.Stride()}, damage);
        for (const Rect& box : damage)
            pixels += double(box.w * box.h);
        if (pacing)
        {
            pacedSteps.push_back(stepped - start);
            pacedRecords.push_back(recorded - stepped);
            pacedDamages.push_back(damaged - recorded);
            pacedLayouts.push_back(after[Spent::Layout] - before[Spent::Layout]);
            pacedListings.push_back(after[Spent::Listing] - before[Spent::Listing]);
            shown.swap(next);
            return;
        }
        drawing += Now() - damaged, damaging += damaged - recorded, recording += recorded - stepped;
        stepping += stepped - start;
        ++frames;
        if (frames > Frames - Kept)
            kept.push_back({next, damage});
        shown.swap(next);
    };
    const Screen::Relisted listed = Screen::Tally();
    const Layout::Tally laid = Layout::Counts();
    for (auto _ : state)
        driver.Wait(double(Frames) / 30);
    const Screen::Relisted relisted = Screen::Tally();
    const Layout::Tally placed = Layout::Counts();
    pacing = true;
    driver.Wait(2);
    const auto median = [](std::vector<double>& times) {
        std::ranges::nth_element(times, times.begin() + ptrdiff_t(times.size() / 2));
        return times[times.size() / 2] * 1e6;
    };
    state.counters["step_paced_us"] = median(pacedSteps);
    state.counters["record_paced_us"] = median(pacedRecords);
    state.counters["damage_paced_us"] = median(pacedDamages);
    // What the recording spends besides these two is mostly its asking for the last frame's lines before the layout.
    state.counters["record_layout_paced_us"] = median(pacedLayouts);
    state.counters["record_listing_paced_us"] = median(pacedListings);
    double quickest = INFINITY;
    for (int pass = 0; pass < Passes; ++pass)
    {
        const double start = Now();
        for (const auto& [commands, damage] : kept)
            Compositor::Draw(commands, {frame.Row(0), frame.Stride()}, damage);
        quickest = std::min(quickest, (Now() - start) / double(kept.size()));
    }
    state.counters["draw_again_us"] = quickest * 1e6;
    // A window draws a frame every thirtieth of a second and sleeps in between, and meanwhile the machine's other work
    // takes the caches: the same frames cost far more so than drawn back to back.
    std::vector<double> paced;
    for (const auto& [commands, damage] : kept)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(33));
        const double start = Now();
        Compositor::Draw(commands, {frame.Row(0), frame.Stride()}, damage);
        paced.push_back(Now() - start);
    }
    // What the kept frames look like, drawn whole: the same in every build and on every processor.
    uint32_t hash = FrameHashStart;
    for (const auto& [commands, damage] : kept)
    {
        Compositor::Draw(commands, {frame.Row(0), frame.Stride()}, {0, 0, 1280, 720});
        hash = FrameHash(frame, hash);
    }
    char label[32];
    std::snprintf(label, sizeof label, "frames %08x", hash);
    state.SetLabel(label);
    std::ranges::nth_element(paced, paced.begin() + Kept / 2);
    state.counters["draw_paced_us"] = paced[Kept / 2] * 1e6;
    const auto each = [&](double seconds) { return seconds * 1e6 / frames; };
    state.counters["step_us"] = each(stepping);
    state.counters["record_us"] = each(recording);
    state.counters["damage_us"] = each(damaging);
    state.counters["draw_us"] = each(drawing);
    state.counters["redrawn_percent"] = 100 * pixels / (frames * 1280 * 720);
    // Of the components drawn, those that listed what they listed at the frame before; of the nodes that layout
    // reached, those that kept their places with all below them.
    const double again = double(relisted.again - listed.again), stayed = double(placed.kept - laid.kept);
    state.counters["relisted_percent"] = 100 * again / (again + double(relisted.drawn - listed.drawn));
    state.counters["kept_percent"] = 100 * stayed / (stayed + double(placed.placed - laid.placed));
}
void FightFrames(benchmark::State& state)
{
    PlayFrames(state, false);
}
BENCHMARK(FightFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

void FightFramesWithSkills(benchmark::State& state)
{
    PlayFrames(state, true);
}
BENCHMARK(FightFramesWithSkills)->Iterations(1)->Unit(benchmark::kMillisecond);
}
