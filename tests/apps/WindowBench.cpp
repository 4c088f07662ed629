// What the game costs in a real window. They need a display, and a process each: bench.sh gives them both.

#include "drive/Driver.h"
#include "drive/Targets.h"
#include "engine/app/App.h"
#include "engine/app/Display.h"
#include "engine/core/Strings.h"
#include "engine/scene/Scene.h"
#include "game/shell/Game.h"
#include "game/stage/StageManager.h"
#include "platform/TempFolder.h"
#include "support/FullFight.h"

#include <SDL.h>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <csignal>
#include <ctime>
#include <sys/resource.h>
#include <thread>

namespace
{
double Now()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double PeakMemoryMiB()
{
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024;
}

// The player's own program, from its launch to its first drawn frame, on data that it has used before.
void WindowStart(benchmark::State& state)
{
    const TempFolder data;
    Driver::Options options;
    options.dataDir = data.Path();
    Driver(options).Run("signin");
    const std::string command =
        Format("echo $$; exec {0}/tessbrook --data-dir {1} 2>&1", BIN_DIR, data.Path().string());
    for (auto _ : state)
    {
        const double start = Now();
        FILE* game = popen(command.c_str(), "r");
        char line[256] = "";
        const int pid = fgets(line, sizeof line, game) ? std::atoi(line) : 0;
        while (fgets(line, sizeof line, game) && Trim(line) != "ready")
            continue;
        state.SetIterationTime(Now() - start);
        if (pid <= 0 || Trim(line) != "ready" || kill(pid, SIGTERM) != 0)
            state.SkipWithError("the game did not start");
        pclose(game);
    }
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
// and the fewest frames drawn in one of its seconds.
void PlayInWindow(benchmark::State& state, const char* script, bool minimised)
{
    constexpr auto Warming = std::chrono::seconds(3);
    constexpr int Seconds = 20;
    Driver driver({});
    driver.Run(FullFight);
    driver.Run(script);
    Node& counter = Scene::Root().Find("UI")->CreateChild("FrameCounter");
    counter.style.width = counter.style.height = 1;
    counter.Add<FrameCounter>();
    std::jthread meter([&] {
        std::this_thread::sleep_for(Warming);
        SDL_Event event{.window = {.type = SDL_WINDOWEVENT, .event = SDL_WINDOWEVENT_MINIMIZED}};
        if (minimised)
            SDL_PushEvent(&event);
        std::this_thread::sleep_for(Warming);
        const std::clock_t before = std::clock();
        int fewest = std::numeric_limits<int>::max();
        for (int second = 0; second < Seconds; ++second)
        {
            const int start = FrameCounter::frames;
            std::this_thread::sleep_for(std::chrono::seconds(1));
            fewest = std::min(fewest, FrameCounter::frames - start);
        }
        state.counters["cpu_percent"] = 100.0 * double(std::clock() - before) / CLOCKS_PER_SEC / Seconds;
        state.counters["fewest_frames_a_second"] = fewest;
        event.type = SDL_QUIT;
        SDL_PushEvent(&event);
    });
    for (auto _ : state)
        App::Run({"Tessbrook", "ui_star"}, [] {});
    meter.join();
    state.counters["peak_MiB"] = PeakMemoryMiB();
}
BENCHMARK_CAPTURE(PlayInWindow, Fight, "", false)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(PlayInWindow, PowerSave, "open SleepModeWindow", false)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(PlayInWindow, Minimised, "", true)->Iterations(1)->Unit(benchmark::kSecond);

// Opens every window of a maxed account, drawing each frame. A frame's time is its step's and its drawing's.
void WindowTour(benchmark::State& state)
{
    Driver driver({});
    driver.Run("signin korean\naccount maxed");
    SDL_Init(SDL_INIT_VIDEO);
    const auto display = Display::Open("Tessbrook", 1280, 720);
    display->Show();
    std::vector<double> times;
    double loadedAt = 0, slowest = 0;
    std::string slowestIn;
    driver.timeStep = [&](const std::function<void()>& step) {
        const double start = Now();
        step();
        display->Show();
        if (Main::m_StageManager->m_StageState == STAGESTATE::LOADING)
            loadedAt = Time::UnscaledNow();
        if (Time::UnscaledNow() <= loadedAt + 0.2)
            return;
        times.push_back((Now() - start) * 1000);
        if (times.back() > std::exchange(slowest, std::max(slowest, times.back())))
        {
            const Node* front = Targets::FrontPopUp();
            slowestIn = front ? front->Path() : "the stage";
        }
    };
    for (auto _ : state)
        driver.Run("tour");
    std::ranges::sort(times, std::greater());
    state.counters["slowest_ms"] = times.front();
    state.counters["frames_over_50_ms"] = double(std::ranges::count_if(times, [](double time) { return time > 50; }));
    state.counters["median_ms"] = times[times.size() / 2];
    state.counters["peak_MiB"] = PeakMemoryMiB();
    state.SetLabel("slowest in " + slowestIn);
}
BENCHMARK(WindowTour)->Iterations(1)->Unit(benchmark::kSecond);
}
