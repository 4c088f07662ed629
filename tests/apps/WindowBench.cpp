// What the game costs in a real window. They need a display, and a process each: bench.sh gives them both.

#include "drive/Driver.h"
#include "drive/Targets.h"
#include "engine/app/App.h"
#include "engine/app/Display.h"
#include "engine/core/Spent.h"
#include "engine/core/Strings.h"
#include "engine/scene/Scene.h"
#include "game/net/UserData.h"
#include "game/shell/Game.h"
#include "game/skills/active/ActiveSkill.h"
#include "game/skills/active/SkillButton.h"
#include "game/stage/StageManager.h"
#include "platform/TempFolder.h"
#include "support/AsWritten.h"
#include "support/CastSkills.h"
#include "support/FullFight.h"

#include <SDL.h>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <csignal>
#include <ctime>
#include <iostream>
#include <malloc.h>
#include <pthread.h>
#include <sys/resource.h>
#include <thread>

namespace
{
double Now()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The time of a core that one thread has taken so far.
double ThreadSeconds(clockid_t clock)
{
    timespec taken{};
    clock_gettime(clock, &taken);
    return double(taken.tv_sec) + double(taken.tv_nsec) * 1e-9;
}

double PeakMemoryMiB()
{
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024;
}

// The floor under every figure here: one whole frame copied to a window of the game's size, the least that showing a
// frame can cost; and what the process holds with only that window open.
struct Floor
{
    double frameMs = 0, peakMiB = 0;

    static Floor Measure()
    {
        constexpr int Copies = 41;
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        SDL_Window* window = SDL_CreateWindow("Floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720, 0);
        SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
        std::vector<double> times;
        for (int i = 0; surface && i < Copies; ++i)
        {
            SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, uint8_t(i * 5), 8, 24));
            const double start = Now();
            SDL_UpdateWindowSurface(window);
            times.push_back((Now() - start) * 1000);
        }
        Floor floor{0, PeakMemoryMiB()};
        if (window)
            SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (times.empty())
            throw std::runtime_error(SDL_GetError());
        std::ranges::nth_element(times, times.begin() + Copies / 2);
        floor.frameMs = times[Copies / 2];
        return floor;
    }

    // The figure beside it, and as a multiple of it.
    void Report(benchmark::State& state, const char* name, double value, double floorValue) const
    {
        state.counters[name] = value;
        state.counters[std::string(name) + "_x_floor"] = value / floorValue;
    }
};

// The player's own program, from its launch to its first drawn frame, on data that it has used before.
void WindowStart(benchmark::State& state)
{
    const Floor floor = Floor::Measure();
    // A player's display server has other clients than the game, the desktop's own, and so runs on from one launch to
    // the next; one that the bench starts for itself would otherwise start over each time the game closes, and the
    // next launch would wait for it. So the bench keeps a connection open while it launches the game.
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    const TempFolder data;
    Driver::Options options;
    options.dataDir = data.Path();
    Driver(options).Run("signin");
    const std::string command =
        Format("echo $$; exec {0}/tessbrook --verbose --data-dir {1} 2>&1", BIN_DIR, data.Path().string());
    std::vector<double> times;
    for (auto _ : state)
    {
        const double start = Now();
        FILE* game = popen(command.c_str(), "r");
        char line[256] = "";
        const int pid = fgets(line, sizeof line, game) ? std::atoi(line) : 0;
        while (fgets(line, sizeof line, game) && Trim(line) != "ready")
            continue;
        state.SetIterationTime(Now() - start);
        times.push_back((Now() - start) * 1000);
        if (pid <= 0 || Trim(line) != "ready" || kill(pid, SIGTERM) != 0)
            state.SkipWithError("the game did not start");
        pclose(game);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    std::ranges::sort(times);
    state.counters["floor_ms"] = floor.frameMs;
    floor.Report(state, "start_ms", times[times.size() / 2], floor.frameMs);
}
BENCHMARK(WindowStart)->UseManualTime()->Iterations(8)->Unit(benchmark::kMillisecond);

// Counts the frames that the interface is drawn in.
class FrameCounter : public Component
{
public:
    void Draw(Painter&) override { ++frames; }

    inline static std::atomic<int> frames = 0;
};

// Plays the full fight through the game's own loop, and gives the share of a core that it takes once it has settled,
// the time of a core that a frame takes (and of it, the loop's own thread's and the others': sound, rasterising
// helpers), the share of the screen redrawn, and the fewest frames drawn in one of its seconds.
void PlayInWindow(benchmark::State& state, const char* script, bool minimised, bool skills = false)
{
    constexpr auto Warming = std::chrono::seconds(3);
    constexpr int Seconds = 20;
    const Floor floor = Floor::Measure();
    clockid_t loopClock{};
    pthread_getcpuclockid(pthread_self(), &loopClock);
    Driver driver({});
    driver.Run(FullFight);
    driver.Run(script);
    if (skills)
        CastSkills();
    Node& counter = Scene::Root().Find("UI")->CreateChild("FrameCounter");
    counter.style.width = counter.style.height = 1;
    counter.Add<FrameCounter>();
    std::jthread meter([&] {
        std::this_thread::sleep_for(Warming);
        SDL_Event event{.window = {.type = SDL_WINDOWEVENT, .event = SDL_WINDOWEVENT_MINIMIZED}};
        if (minimised)
            SDL_PushEvent(&event);
        std::this_thread::sleep_for(Warming);
        const Display::Tally shownBefore = Display::Shown();
        const std::clock_t before = std::clock();
        const double loopBefore = ThreadSeconds(loopClock);
        int fewest = std::numeric_limits<int>::max();
        for (int second = 0; second < Seconds; ++second)
        {
            const int start = FrameCounter::frames;
            std::this_thread::sleep_for(std::chrono::seconds(1));
            fewest = std::min(fewest, FrameCounter::frames - start);
        }
        const double cpu = double(std::clock() - before) / CLOCKS_PER_SEC, loop = ThreadSeconds(loopClock) - loopBefore;
        const Display::Tally shown = Display::Shown();
        const double frames = std::max(shown.shown - shownBefore.shown, 1.0);
        state.counters["floor_ms"] = floor.frameMs;
        floor.Report(state, "cpu_ms_a_frame", cpu * 1000 / frames, floor.frameMs);
        state.counters["loop_thread_ms_a_frame"] = loop * 1000 / frames;
        state.counters["other_threads_ms_a_frame"] = std::max(cpu - loop, 0.0) * 1000 / frames;
        floor.Report(state, "cpu_percent", 100 * cpu / Seconds, 100 * floor.frameMs / 1000 * frames / Seconds);
        state.counters["redrawn_percent"] =
            100 * (shown.pixels - shownBefore.pixels) / std::max(shown.screenPixels - shownBefore.screenPixels, 1.0);
        state.counters["fewest_frames_a_second"] = fewest;
        // What the heap holds in the settled fight, over every thread's arena.
        const struct mallinfo2 heap = mallinfo2();
        state.counters["heap_MiB"] = double(heap.uordblks + heap.hblkhd) / (1 << 20);
        event.type = SDL_QUIT;
        SDL_PushEvent(&event);
    });
    for (auto _ : state)
        App::Run({"Tessbrook", "ui_star"}, [] {});
    meter.join();
    state.counters["floor_MiB"] = floor.peakMiB;
    floor.Report(state, "peak_MiB", PeakMemoryMiB(), floor.peakMiB);
}
BENCHMARK_CAPTURE(PlayInWindow, Fight, "", false)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(PlayInWindow, FightWithSkills, "", false, true)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(PlayInWindow, PowerSave, "open SleepModeWindow", false)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(PlayInWindow, Minimised, "", true)->Iterations(1)->Unit(benchmark::kSecond);

// A frame of the tour that took long, and where its time went.
struct SlowFrame
{
    double ms, stepMs;
    Spent::Tally spent;
    std::string in;
    // The frame's thread on the processor, and what it waited for the disk to read: a frame far longer than its
    // processor time waited, for the disk or for another thread.
    double processorMs;
    int64_t readKiB;

    std::string Breakdown() const
    {
        // The step's own part is what it spent outside the phases timed within it.
        std::string line = Format("{0:F1} ms in {1}: step {2:F1}", ms, in,
                                  stepMs - (spent[Spent::Building] + spent[Spent::Answer]) * 1000);
        for (int phase = Spent::Building; phase < Spent::Answer; ++phase)
            if (spent[phase] * 1000 >= 0.1)
                line += Format(", {0} {1:F1}", Spent::Name(Spent::Phase(phase)), spent[phase] * 1000);
        line += Format("; on the processor {0:F1}", processorMs);
        return readKiB > 0 ? line + Format(", read {0} KiB from the disk", readKiB) : line;
    }
};

// This thread's processor time in milliseconds and the bytes it has had read from the disk, in KiB.
std::pair<double, int64_t> ThreadUsage()
{
    timespec processor;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &processor);
    rusage usage;
    getrusage(RUSAGE_THREAD, &usage);
    return {double(processor.tv_sec) * 1000 + double(processor.tv_nsec) / 1e6, int64_t(usage.ru_inblock) / 2};
}

// Opens every window of a maxed account, drawing each frame. A frame's time is its step's and its drawing's. Each
// frame over 35 ms is printed with where its time went. The driver waits for each of the server's answers in the step
// that posted, so that its runs come out the same; the game's own loop never does, so that wait is not counted in the
// frame's time, and the longest is given on its own.
void WindowTour(benchmark::State& state)
{
    Driver driver({});
    driver.Run("signin korean\naccount maxed");
    driver.Run(KoreanInEnglish);
    SDL_Init(SDL_INIT_VIDEO);
    const auto display = Display::Open("Tessbrook", 1280, 720);
    display->Show();
    constexpr double Slow = 35;
    std::vector<double> times;
    std::vector<SlowFrame> slow;
    double loadedAt = 0, longestAnswer = 0;
    driver.timeStep = [&](const std::function<void()>& step) {
        const Spent::Tally before = Spent::Now();
        const auto [processorBefore, readBefore] = ThreadUsage();
        const double start = Now();
        step();
        const double stepped = Now();
        display->Show();
        const Spent::Tally after = Spent::Now();
        const auto [processorAfter, readAfter] = ThreadUsage();
        if (Main::m_StageManager->m_StageState == STAGESTATE::LOADING)
            loadedAt = Time::UnscaledNow();
        if (Time::UnscaledNow() <= loadedAt + 0.2)
            return;
        Spent::Tally spent;
        for (int phase = 0; phase < Spent::Phases; ++phase)
            spent[phase] = after[phase] - before[phase];
        longestAnswer = std::max(longestAnswer, spent[Spent::Answer] * 1000);
        times.push_back((Now() - start - spent[Spent::Answer]) * 1000);
        if (times.back() > Slow)
        {
            const Node* front = Targets::FrontPopUp();
            slow.push_back({times.back(), (stepped - start) * 1000, spent, front ? front->Path() : "the stage",
                            processorAfter - processorBefore, readAfter - readBefore});
        }
    };
    for (auto _ : state)
        driver.Run("tour");
    for (const SlowFrame& frame : slow)
        std::cout << "  " << frame.Breakdown() << "\n";
    std::ranges::sort(times, std::greater());
    state.counters["slowest_ms"] = times.front();
    state.counters["frames_over_50_ms"] = double(std::ranges::count_if(times, [](double time) { return time > 50; }));
    state.counters["frames_over_35_ms"] = double(slow.size());
    state.counters["median_ms"] = times[times.size() / 2];
    state.counters["longest_answer_ms"] = longestAnswer;
    state.counters["peak_MiB"] = PeakMemoryMiB();
    const auto slowest = std::ranges::max_element(slow, {}, &SlowFrame::ms);
    state.SetLabel(slowest == slow.end() ? "none over 35 ms" : "slowest in " + slowest->in);
}
BENCHMARK(WindowTour)->Iterations(1)->Unit(benchmark::kSecond);
}
