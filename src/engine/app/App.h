#pragma once

#include <functional>
#include <string>

// The application around the scene: its window, its loop and its end.
namespace App
{
struct Settings
{
    std::string title;
    // The name of a picture.
    std::string icon;
    int width = 1280, height = 720;
    // Asked once the closing is over; true has it done again. It may put a question to the player by running frames,
    // for as long as `frame` returns true.
    std::function<bool(const std::function<bool()>& frame)> closesAgain;
};

// Plays the loaded scene until it quits, the window is closed or a signal comes. Throws when there is no display.
// `load` runs on another thread while the display is being reached; if it throws, no window opens.
void Run(const Settings& settings, const std::function<void()>& load);
// Opens the store of pictures rasterised ahead and the libraries that rasterise the others and the glyphs, from any
// thread; Run opens them as the window opens otherwise. It throws when a library cannot be opened.
void PrepareDrawing();
// Gives the pause notice, then runs frames for as long as something delays the quit, for at most ten seconds.
void Close(const std::function<void()>& frame);
}
