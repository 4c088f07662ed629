// The game's own loop in a window of the dummy display, driven by the window's events.

#include "engine/app/App.h"
#include "support/SceneTest.h"

#include <SDL.h>
#include <atomic>
#include <thread>

namespace
{
// Atomic because the loop adds to it while the player thread reads it.
std::atomic<int> g_steps;
std::string g_pauses;
float g_longestUnscaled = 0, g_longestScaled = 0;

struct Pacer : Component
{
    void OnUpdate() override
    {
        ++g_steps;
        g_longestUnscaled = std::max(g_longestUnscaled, Time::UnscaledDelta());
        g_longestScaled = std::max(g_longestScaled, Time::Delta());
    }
    void OnPause(bool paused) override { g_pauses += paused ? "paused " : "resumed "; }
};
COMPONENT(Pacer, Component);

void Push(Uint32 type, Uint8 windowEvent = 0)
{
    // The type comes first in every member of SDL's event union, so SDL_QUIT can be sent through
    // the window member too.
    SDL_Event event{.window = {.type = type, .event = windowEvent}};
    SDL_PushEvent(&event);
}

int StepsOver(std::chrono::milliseconds span)
{
    const int before = g_steps;
    std::this_thread::sleep_for(span);
    return g_steps - before;
}
}

// People leave an idle game running beside their work, so only minimising stops it; the server clock needs the gap.
TEST_F(SceneTest, MinimisingPausesTheStepsAndTheFirstFrameAfterCoversTheGapWhileLosingFocusDoesNot)
{
    using namespace std::chrono_literals;
    Load(R"(<Pacer/>)");
    int unfocused = 0, minimised = 0;
    // App::Run holds this thread until SDL_QUIT arrives, so the events must come from another one.
    std::jthread player([&] {
        std::this_thread::sleep_for(400ms);
        Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST);
        std::this_thread::sleep_for(100ms);
        unfocused = StepsOver(500ms);
        Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED);
        // Gives the loop time to take up the event before counting starts, since the count must be
        // exactly 0.
        std::this_thread::sleep_for(300ms);
        minimised = StepsOver(1500ms);
        Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED);
        std::this_thread::sleep_for(300ms);
        Push(SDL_QUIT);
    });
    App::Run({"Loop", "ui_star"}, [] {});
    // Both counts are plain integers written by the player thread, so they may be read only after
    // it has ended.
    player.join();
    EXPECT_GE(unfocused, 8);
    EXPECT_EQ(minimised, 0);
    // The last "paused" follows SDL_QUIT, not a second minimising.
    EXPECT_EQ(g_pauses, "paused resumed paused ");
    // The window stays minimised for 300 + 1500 ms, so the gap is about 1.8 s.
    EXPECT_GT(g_longestUnscaled, 1.7f);
    EXPECT_LT(g_longestUnscaled, 4.f);
    EXPECT_FLOAT_EQ(g_longestScaled, 1.f / Time::StepsPerSecond);
}
