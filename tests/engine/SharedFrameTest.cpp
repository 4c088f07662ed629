// A frame put through memory shared with an X server, on a server of the test's own.

#include "engine/app/SharedFrame.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

// SDL reaches the session bus on an X server, whose library keeps what it set up until the process ends; the leak
// checker of a sanitized build would take that for a leak.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n";
}

namespace
{
// A virtual X server, which picks a free display and tells it once it takes connections. Empty where the system has
// none.
class XServer
{
public:
    XServer()
    {
        int ends[2];
        if (pipe(ends) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, ends[0]);
        posix_spawn_file_actions_adddup2(&actions, ends[1], 3);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const char* arguments[] = {"Xvfb",       "-displayfd", "3",   "-screen", "0",
                                   "320x240x24", "-nolisten",  "tcp", nullptr};
        if (posix_spawnp(&m_pid, "Xvfb", &actions, nullptr, const_cast<char**>(arguments), environ) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(ends[1]);
        // The server writes the number and its line's end apart, and stops if the pipe is closed between the two:
        // the pipe is read to the end of the line.
        std::string number;
        pollfd ready{ends[0], POLLIN, 0};
        for (char got = 0; m_pid > 0 && number.size() < 16 && poll(&ready, 1, 10'000) == 1 &&
                           read(ends[0], &got, 1) == 1 && got != '\n';)
            number += got;
        if (!number.empty())
            display = ":" + std::to_string(std::atoi(number.c_str()));
        close(ends[0]);
    }
    ~XServer()
    {
        if (m_pid <= 0)
            return;
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }

    std::string display;

private:
    pid_t m_pid = -1;
};

constexpr int Width = 64, Height = 48;

uint32_t Before(int, int)
{
    return 0x102030;
}

// Each pixel its own, so that a copy from the wrong place or with the wrong stride shows.
uint32_t Written(int x, int y)
{
    return uint32_t(x * 3) << 16 | uint32_t(y * 5) << 8 | 0x80;
}

void Fill(SDL_Surface& pixels, uint32_t (*color)(int, int))
{
    for (int y = 0; y < pixels.h; ++y)
        for (int x = 0; x < pixels.w; ++x)
            static_cast<uint32_t*>(pixels.pixels)[y * pixels.pitch / 4 + x] = color(x, y);
}

TEST(SharedFrame, ShowsWhatWasWrittenInTheAreasPutAndWaitsForTheServerToHaveCopiedIt)
{
    const XServer server;
    if (server.display.empty())
        GTEST_SKIP() << "no virtual X server";
    setenv("DISPLAY", server.display.c_str(), 1);
    ASSERT_EQ(SDL_VideoInit("x11"), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("frame", 0, 0, Width, Height, SDL_WINDOW_SHOWN);
    ASSERT_TRUE(window) << SDL_GetError();
    auto frame = SharedFrame::Open(window, Width, Height);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->Width(), Width);
    EXPECT_EQ(frame->Height(), Height);
    SDL_Surface& pixels = *frame->Surface();

    Fill(pixels, Before);
    const SDL_Rect whole{0, 0, Width, Height};
    frame->Put(&whole, 1);
    frame->Wait();
    Fill(pixels, Written);
    // One inside, one over the corner, one wholly outside and last: the server's word comes for the one before.
    const SDL_Rect areas[] = {{8, 4, 10, 6}, {50, 40, 30, 30}, {-9, -9, 4, 4}};
    frame->Put(areas, 3);
    frame->Wait();
    // Written after the wait, none of it may reach the window.
    Fill(pixels, [](int, int) { return 0xffffffu; });

    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(window, &info));
    XImage* shown = XGetImage(info.info.x11.display, info.info.x11.window, 0, 0, Width, Height, AllPlanes, ZPixmap);
    ASSERT_TRUE(shown);
    int wrong = 0;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
        {
            const SDL_Point point{x, y};
            const bool put = SDL_PointInRect(&point, &areas[0]) || SDL_PointInRect(&point, &areas[1]);
            const uint32_t expected = put ? Written(x, y) : Before(x, y);
            const uint32_t got = uint32_t(XGetPixel(shown, x, y)) & 0xffffff;
            if (got != expected && wrong++ < 5)
                ADD_FAILURE() << "at " << x << "," << y << ": " << std::hex << got << " instead of " << expected;
        }
    EXPECT_EQ(wrong, 0);
    XDestroyImage(shown);
    frame.reset();
    SDL_DestroyWindow(window);
    SDL_VideoQuit();
}
}
