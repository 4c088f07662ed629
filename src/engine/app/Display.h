#pragma once

#include "engine/draw/Image.h"

struct SDL_Window;

// Puts frames into a window: with the GPU where there is one, else through our own compositor.
class Display
{
public:
    static std::unique_ptr<Display> Open(const char* title, int width, int height);
    virtual ~Display();

    SDL_Window* Handle() const { return m_window; }
    // Records the scene and shows it, unless it looks as it did. A list of commands recorded ahead at a size, if the
    // window has that size, is shown instead of recording again.
    void Show(std::vector<DrawCommand>* recorded = nullptr, Vec2 recordedSize = {});
    // The window lost what it showed.
    void Invalidate() { m_shown.clear(); }

    // What all displays have shown so far, for measuring.
    struct Tally
    {
        double shown = 0, frames = 0, pixels = 0, screenPixels = 0;
    };
    static Tally Shown() { return s_tally; }

protected:
    Display(const char* title, int width, int height);

    virtual Vec2 PixelSize() = 0;
    virtual void Present(const std::vector<DrawCommand>& commands, const std::vector<Rect>& damage) = 0;

    SDL_Window* m_window;

private:
    std::vector<DrawCommand> m_shown, m_next;
    static Tally s_tally;
};
