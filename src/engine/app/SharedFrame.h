#pragma once

#include <memory>

struct SDL_Rect;
struct SDL_Surface;
struct SDL_Window;

// A window's pixels in memory that the process shares with its X server, put to the window without waiting for the
// server at every frame. Showing a frame asks the server to copy the changed areas and to say when it is done; the
// next frame waits for that before it writes to the pixels, which by then the server has nearly always said, during
// the loop's sleep. A window surface of SDL's own waits for the server's answer at every frame instead.
class SharedFrame
{
public:
    // Null unless the window is on an X server that shares memory with the process, with 24-bit colour held in
    // 32-bit pixels, red in their third byte, as the compositor writes them.
    static std::unique_ptr<SharedFrame> Open(SDL_Window* window, int width, int height);
    ~SharedFrame();
    SharedFrame(const SharedFrame&) = delete;
    SharedFrame& operator=(const SharedFrame&) = delete;

    int Width() const;
    int Height() const;
    // The pixels, as a surface that the frame owns.
    SDL_Surface* Surface() const;
    // Until the server has copied all that it was asked to: before the pixels are written.
    void Wait();
    // Asks the server to copy the areas to the window, and returns at once.
    void Put(const SDL_Rect* areas, int count);

    struct Parts;

private:
    explicit SharedFrame(std::unique_ptr<Parts> parts);

    std::unique_ptr<Parts> m_parts;
};
