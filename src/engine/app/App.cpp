#include "engine/app/App.h"

#include "engine/app/Display.h"
#include "engine/core/Log.h"
#include "engine/draw/Art.h"
#include "engine/draw/Backend.h"
#include "engine/draw/Image.h"
#include "engine/draw/RasterStore.h"
#include "engine/draw/Screen.h"
#include "engine/draw/SvgQueue.h"
#include "engine/scene/Scene.h"
#include "engine/sound/Sound.h"
#include "engine/widgets/TextInput.h"

#include <SDL.h>
#include <chrono>
#include <csignal>
#include <future>
#include <malloc.h>
#include <thread>

namespace App
{
namespace
{
using Clock = std::chrono::steady_clock;
using RealTime = std::chrono::duration<double>;

constexpr auto StepLength = std::chrono::nanoseconds(1'000'000'000 / Time::StepsPerSecond);
// A slow machine skips the drawing of this many steps at most; beyond that the time counts as a gap.
constexpr int MostStepsAtOnce = 5;
// What the C library adds to each growth of a heap: while loading, and then as it was.
constexpr int LoadingTopPad = 16 << 20, DefaultTopPad = 128 << 10;
// Frames between two returns of the heaps' free pages to the system.
constexpr int TrimEvery = 5 * Time::StepsPerSecond;

// Unlike the steady clock, it goes on while the machine sleeps, as the server's clock does.
double SecondsSinceBoot()
{
    timespec now;
    clock_gettime(CLOCK_BOOTTIME, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

void GiveBackFreePages()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

std::optional<Key> KeyOf(SDL_Scancode code)
{
    constexpr std::pair<SDL_Scancode, Key> keys[] = {{SDL_SCANCODE_ESCAPE, Key::Escape},
                                                     {SDL_SCANCODE_RETURN, Key::Enter},
                                                     {SDL_SCANCODE_KP_ENTER, Key::Enter},
                                                     {SDL_SCANCODE_BACKSPACE, Key::Backspace},
                                                     {SDL_SCANCODE_DELETE, Key::Delete},
                                                     {SDL_SCANCODE_LEFT, Key::Left},
                                                     {SDL_SCANCODE_RIGHT, Key::Right},
                                                     {SDL_SCANCODE_HOME, Key::Home},
                                                     {SDL_SCANCODE_END, Key::End},
                                                     {SDL_SCANCODE_W, Key::W},
                                                     {SDL_SCANCODE_A, Key::A},
                                                     {SDL_SCANCODE_S, Key::S},
                                                     {SDL_SCANCODE_D, Key::D}};
    for (const auto& [scancode, key] : keys)
        if (scancode == code)
            return key;
    return std::nullopt;
}

// The step and the list of commands of the first frame, made on the loading thread while the window opens.
struct FirstFrame
{
    double start = 0;
    float stepped = 0;
    Vec2 size;
    std::vector<DrawCommand> commands;

    // Once the scene is loaded: the steps are counted from here.
    void Make()
    {
        start = SecondsSinceBoot();
        stepped = 1.f / Time::StepsPerSecond;
        Scene::Step(stepped);
        size = Screen::Size();
        Screen::Record(commands);
    }
};

// The window's events and the pace of the steps.
class Loop
{
public:
    explicit Loop(const Settings& settings)
        : m_display(Display::Open(settings.title.c_str(), settings.width, settings.height))
    {
        SDL_StopTextInput();
    }

    // Shows the first frame, which was stepped and listed while the window opened. Its events come after its step.
    void Begin(FirstFrame& first)
    {
        m_start = first.start;
        m_stepped = first.stepped;
        for (SDL_Event event; SDL_PollEvent(&event);)
            Handle(event);
        SyncTextInput();
        if (!m_minimised)
            m_display->Show(&first.commands, first.size);
        ++m_framesSinceTrim;
    }

    // After the first frame, which the window's icon need not hold back. The art is the scene's.
    void SetIcon(const Settings& settings)
    {
        const auto icon = Art::Named(settings.icon).Rasterised(64, 64);
        SvgQueue::Finish();
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormatFrom(icon->Row(0), 64, 64, 32, icon->Stride() * 4, SDL_PIXELFORMAT_ARGB8888);
        SDL_SetWindowIcon(m_display->Handle(), surface);
        SDL_FreeSurface(surface);
    }

    void Frame(bool closing)
    {
        // The wait for the step's time comes first, so that a shown frame is not held back and the input is fresh.
        std::this_thread::sleep_for(RealTime(m_start + m_stepped - SecondsSinceBoot()));
        for (SDL_Event event; SDL_PollEvent(&event);)
            Handle(event);
        // The pause notice starts a save, which needs steps until it is answered. Asking walks the whole scene, so
        // once it has been answered the question is not asked again until the next minimising.
        if (m_minimised && !closing && !(m_saving = m_saving && Clock::now() <= m_savingUntil && Scene::QuitDelayed()))
            return std::this_thread::sleep_for(std::chrono::milliseconds(100));

        int steps = 0;
        do
        {
            const double behind = SecondsSinceBoot() - m_start - m_stepped;
            const float length = behind > MostStepsAtOnce * RealTime(StepLength).count() + 0.5
                                     ? float(behind)
                                     : 1.f / Time::StepsPerSecond;
            m_stepped += length;
            Scene::Step(length);
        } while (++steps < MostStepsAtOnce && SecondsSinceBoot() - m_start - m_stepped > RealTime(StepLength).count());

        SyncTextInput();
        if (!m_minimised)
            m_display->Show();
        // What the C library's heaps hold free, as pictures come and go and the rasterising threads let go of their
        // work, stays the process's until it is given back. It is, every few seconds, before the wait for the next
        // step: a fraction of a millisecond.
        if (++m_framesSinceTrim >= TrimEvery)
        {
            m_framesSinceTrim = 0;
            GiveBackFreePages();
        }
    }

    // Runs a frame of a question at the end. False once nobody waits for it: after a signal, or a second close.
    bool QuestionFrame()
    {
        const int closes = m_windowCloses;
        if (Signalled())
            return false;
        if (m_minimised)
            SDL_RestoreWindow(m_display->Handle());
        Frame(true);
        return m_windowCloses == closes;
    }

private:
    static void SyncTextInput()
    {
        if (bool(TextInput::Focused()) != bool(SDL_IsTextInputActive()))
            TextInput::Focused() ? SDL_StartTextInput() : SDL_StopTextInput();
    }

    // A closed window sends both events, and a signal only the one.
    bool Signalled() const { return m_quits > m_windowCloses; }

    Vec2 ToPixels(int x, int y) const
    {
        int width = 1, height = 1;
        SDL_GetWindowSize(m_display->Handle(), &width, &height);
        return Vec2{float(x), float(y)} * (Screen::Size().x / float(width));
    }

    void SetMinimised(bool minimised)
    {
        if (std::exchange(m_minimised, minimised) == minimised)
            return;
        m_savingUntil = Clock::now() + std::chrono::seconds(10);
        m_saving = true;
        Scene::Pause(minimised);
        Sound::Pause(minimised);
    }

    void HandleKey(const SDL_KeyboardEvent& event)
    {
        const bool down = event.state == SDL_PRESSED;
        if (down && event.keysym.sym == SDLK_RETURN && (event.keysym.mod & KMOD_ALT))
        {
            const bool full = SDL_GetWindowFlags(m_display->Handle()) & SDL_WINDOW_FULLSCREEN;
            SDL_SetWindowFullscreen(m_display->Handle(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        }
        else if (down && event.keysym.sym == SDLK_v && (event.keysym.mod & KMOD_CTRL))
        {
            char* text = SDL_GetClipboardText();
            Input::PostText(text);
            SDL_free(text);
        }
        else if (const auto key = KeyOf(event.keysym.scancode))
            Input::PostKey(*key, down);
    }

    void Handle(const SDL_Event& event)
    {
        switch (event.type)
        {
        case SDL_QUIT: ++m_quits; return Scene::Quit();
        case SDL_KEYDOWN:
        case SDL_KEYUP: return HandleKey(event.key);
        case SDL_TEXTINPUT: return Input::PostText(event.text.text);
        case SDL_TEXTEDITING: return Input::PostComposition(event.edit.text);
        case SDL_MOUSEWHEEL: return Input::PostWheel(event.wheel.preciseY, m_pointer);
        case SDL_MOUSEMOTION: return Input::PostMove(m_pointer = ToPixels(event.motion.x, event.motion.y));
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT)
                Input::PostTouch(event.button.state == SDL_PRESSED, ToPixels(event.button.x, event.button.y));
            return;
        case SDL_WINDOWEVENT:
            m_display->Invalidate();
            m_windowCloses += event.window.event == SDL_WINDOWEVENT_CLOSE;
            return SetMinimised(event.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                                (SDL_GetWindowFlags(m_display->Handle()) & SDL_WINDOW_MINIMIZED));
        }
    }

    std::unique_ptr<Display> m_display;
    double m_start = SecondsSinceBoot(), m_stepped = 0;
    Vec2 m_pointer;
    bool m_minimised = false, m_saving = false;
    int m_quits = 0, m_windowCloses = 0, m_framesSinceTrim = 0;
    Clock::time_point m_savingUntil;
};
}

void Run(const Settings& settings, const std::function<void()>& load)
{
#ifdef __GLIBC__
    // Pictures are rasterised on several threads into buffers of megabytes. After each such buffer is freed, the C
    // library would otherwise raise the size from which it maps memory and keep the next ones in its heaps for good.
    mallopt(M_MMAP_THRESHOLD, int(ClearedMemory<uint32_t>::FreshBytes));
    // While the game loads, a thread's new heap is made writable for its first megabytes at once, and the main heap
    // grows by as much, rather than a page or so at a time: the scene alone is tens of thousands of small
    // allocations, and each growth is a system call that waits for the other loading threads' page faults. Pages are
    // only given memory when first written, so this costs none.
    mallopt(M_TOP_PAD, LoadingTopPad);
#endif
    // The first frame is stepped and listed as soon as the game has loaded, whether or not the window is open yet:
    // only showing it needs the window.
    auto loading = std::async(std::launch::async, [&] {
        load();
        FirstFrame first;
        first.Make();
        return first;
    });
    // People leave an idle game running beside their work, so it must not take the compositor or swallow a first click.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // SDL turns SIGINT and SIGTERM into the event of a closed window.
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    if (std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen" && !SDL_getenv("SDL_VIDEODRIVER"))
        throw std::runtime_error("cannot open a window: there is no display");
    // So is the end of the terminal that the game was started from, unless it was started to outlive it.
    if (std::signal(SIGHUP, [](int) { std::raise(SIGTERM); }) == SIG_IGN)
        std::signal(SIGHUP, SIG_IGN);
    {
        // The window opens while the game loads, which would otherwise keep the first frame waiting for it, and so
        // do the store of pictures rasterised ahead, the library that rasterises the others and the font library,
        // unless the load has opened them already. A thread of their own from the start would open them sooner, but
        // raised the fight's peak memory by 4 MiB.
        Loop loop(settings);
        PrepareDrawing();
        FirstFrame first = loading.get();
        loop.Begin(first);
#ifdef __GLIBC__
        mallopt(M_TOP_PAD, DefaultTopPad);
#endif
        Log::Info("ready");
        loop.SetIcon(settings);
        Sound::Open();
        while (!Scene::QuitRequested())
            loop.Frame(false);
        do
            Close([&] { loop.Frame(true); });
        while (settings.closesAgain && settings.closesAgain([&] { return loop.QuestionFrame(); }));
        Scene::Clear();
        Sound::Close();
    }
    SDL_Quit();
}

void PrepareDrawing()
{
    RasterStore::Prepare();
    Backend::Prepare();
}

void Close(const std::function<void()>& frame)
{
    Scene::Pause(true);
    for (const auto limit = Clock::now() + std::chrono::seconds(10); Scene::QuitDelayed() && Clock::now() < limit;)
        frame();
}
}
