#include "engine/app/Display.h"

#include "engine/app/SharedFrame.h"
#include "engine/core/Spent.h"
#include "engine/draw/Compositor.h"
#include "engine/draw/Screen.h"

#include <SDL.h>
#include <cstring>
#include <future>

namespace
{
template <class T>
T* Must(T* made)
{
    if (!made)
        throw std::runtime_error(SDL_GetError());
    return made;
}

SDL_Rect Whole(const Rect& rect)
{
    return {int(rect.x), int(rect.y), int(rect.w), int(rect.h)};
}

// Composites straight into the window's own pixels, and only where the frame changed.
class SoftwareDisplay : public Display
{
public:
    SoftwareDisplay(const char* title, int width, int height) : Display(title, width, height)
    {
        // The window's pixels are shared with the display server and only given memory as they are first written, a
        // page at a time: some milliseconds. They are written on a thread of their own, while the first frame is laid
        // out and its pictures are made, so that they are not what keeps it waiting.
        m_shared = SharedFrame::Open(m_window, width, height);
        if (SDL_Surface* surface = m_shared ? m_shared->Surface() : SDL_GetWindowSurface(m_window))
            m_clearing = std::async(std::launch::async,
                                    [pixels = surface->pixels, bytes = size_t(surface->pitch) * size_t(surface->h)] {
                                        std::memset(pixels, 0, bytes);
                                    });
    }

private:
    Vec2 PixelSize() override
    {
        if (m_shared)
        {
            int width = 0, height = 0;
            SDL_GetWindowSizeInPixels(m_window, &width, &height);
            // The old pixels go first, as SDL's own surface does, so that the two are never held at once.
            if (width != m_shared->Width() || height != m_shared->Height())
            {
                Cleared();
                m_shared.reset();
                m_shared = SharedFrame::Open(m_window, width, height);
            }
        }
        else
            // SDL may make its surface anew.
            Cleared();
        m_surface = m_shared ? m_shared->Surface() : Must(SDL_GetWindowSurface(m_window));
        return {float(m_surface->w), float(m_surface->h)};
    }

    void Present(const std::vector<DrawCommand>& commands, const std::vector<Rect>& damage) override
    {
        Cleared();
        if (m_shared)
            m_shared->Wait();
        std::vector<SDL_Rect> areas;
        for (const Rect& box : Compositor::Outline(damage))
            areas.push_back(Whole(box));
        const SDL_PixelFormat& format = *m_surface->format;
        if (format.BytesPerPixel == 4 && format.Rmask == 0xff0000)
            Compositor::Draw(
                commands, {static_cast<uint32_t*>(m_surface->pixels), m_surface->pitch / 4, m_surface->w, m_surface->h},
                damage);
        else
        {
            Image frame(m_surface->w, m_surface->h);
            Compositor::Draw(commands, {frame.Row(0), frame.Stride(), frame.Width(), frame.Height()},
                             {0, 0, float(m_surface->w), float(m_surface->h)});
            SDL_ConvertPixels(m_surface->w, m_surface->h, SDL_PIXELFORMAT_RGB888, frame.Row(0), frame.Stride() * 4,
                              format.format, m_surface->pixels, m_surface->pitch);
        }
        if (m_shared)
            m_shared->Put(areas.data(), int(areas.size()));
        else
            SDL_UpdateWindowSurfaceRects(m_window, areas.data(), int(areas.size()));
    }

    // Before the window's pixels are read, written or let go.
    void Cleared()
    {
        if (m_clearing.valid())
            m_clearing.get();
    }

    // Null where SDL's own window surface shows the frames.
    std::unique_ptr<SharedFrame> m_shared;
    SDL_Surface* m_surface = nullptr;
    // Declared last, so that it is waited for before the pixels go.
    std::future<void> m_clearing;
};

class GpuDisplay : public Display
{
public:
    GpuDisplay(const char* title, int width, int height) : Display(title, width, height)
    {
        m_renderer.reset(Must(SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED)), SDL_DestroyRenderer);
    }

    // OpenGL that the CPU only emulates costs several times what the compositor does.
    static bool Emulated()
    {
        constexpr unsigned RendererName = 0x1F01;
        const auto getString = reinterpret_cast<const char* (*)(unsigned)>(SDL_GL_GetProcAddress("glGetString"));
        const char* name = getString && SDL_GL_GetCurrentContext() ? getString(RendererName) : nullptr;
        return name &&
               (std::strstr(name, "llvmpipe") || std::strstr(name, "softpipe") || std::strstr(name, "Software"));
    }

private:
    Vec2 PixelSize() override
    {
        int width = 0, height = 0;
        SDL_GetRendererOutputSize(m_renderer.get(), &width, &height);
        return {float(width), float(height)};
    }

    void Present(const std::vector<DrawCommand>& commands, const std::vector<Rect>&) override
    {
        SDL_RenderSetClipRect(m_renderer.get(), nullptr);
        SDL_SetRenderDrawColor(m_renderer.get(), 11, 8, 24, 255);
        SDL_RenderClear(m_renderer.get());
        for (const DrawCommand& command : commands)
        {
            const SDL_Rect clip = Whole(command.bounds);
            SDL_RenderSetClipRect(m_renderer.get(), &clip);
            Color tint = command.paint.tint;
            DrawQuad(command, false, tint);
            tint = {1, 1, 1, tint.a * command.paint.flash};
            if (tint.a > 0)
                DrawQuad(command, true, tint);
        }
        SDL_RenderPresent(m_renderer.get());
    }

    void DrawQuad(const DrawCommand& command, bool silhouette, Color tint)
    {
        // The texture holds the image with its clear border, so that turned edges fade as the compositor's do.
        const Image& image = *command.image;
        const Rect source = command.snapped ? command.source : command.source.Grown(0.5f);
        const uint32_t color = Premultiplied(tint);
        SDL_Vertex corners[4];
        for (int i = 0; i < 4; ++i)
        {
            const Vec2 from{source.x + source.w * float(i & 1), source.y + source.h * float(i >> 1)},
                to = command.place * from;
            corners[i] = {
                {to.x, to.y},
                {Uint8(color >> 16), Uint8(color >> 8), Uint8(color), Uint8(command.paint.additive ? 0 : color >> 24)},
                {(from.x + 1) / float(image.Stride()), (from.y + 1) / float(image.Height() + 2)}};
        }
        constexpr int triangles[] = {0, 1, 2, 2, 1, 3};
        SDL_RenderGeometry(m_renderer.get(), TextureOf(*command.image, silhouette), corners, 4, triangles, 6);
    }

    SDL_Texture* TextureOf(Image& image, bool silhouette)
    {
        std::shared_ptr<void>& kept = image.textures[silhouette];
        if (kept)
            return static_cast<SDL_Texture*>(kept.get());
        SDL_Texture* texture = SDL_CreateTexture(m_renderer.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                                 image.Stride(), image.Height() + 2);
        std::vector<uint32_t> unpacked;
        if (image.Packed())
        {
            unpacked.resize(size_t(image.Stride()) * size_t(image.Height() + 2));
            image.WriteTo(unpacked.data());
        }
        const uint32_t* pixels = image.Packed() ? unpacked.data() : image.Row(-1) - 1;
        std::vector<uint32_t> white;
        for (int i = 0; silhouette && i < image.Stride() * (image.Height() + 2); ++i)
            white.push_back((pixels[i] >> 24) * 0x01010101);
        SDL_UpdateTexture(texture, nullptr, silhouette ? white.data() : pixels, image.Stride() * 4);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        SDL_SetTextureBlendMode(texture,
                                SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                                           SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO,
                                                           SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD));
        // A cached image may outlive the renderer, which frees its textures itself.
        kept.reset(texture, [renderer = std::weak_ptr(m_renderer)](SDL_Texture* dead) {
            if (!renderer.expired())
                SDL_DestroyTexture(dead);
        });
        return texture;
    }

    std::shared_ptr<SDL_Renderer> m_renderer;
};

// Without one of these there is no GPU, and loading OpenGL only to learn that would cost time and memory.
bool HasGpuDevice()
{
    return std::filesystem::exists("/dev/dri") || std::filesystem::exists("/dev/nvidiactl") ||
           std::filesystem::exists("/dev/dxg");
}
}

Display::Tally Display::s_tally;

Display::Display(const char* title, int width, int height)
    : m_window(Must(SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI)))
{
    SDL_SetWindowMinimumSize(m_window, 480, 270);
}

Display::~Display()
{
    SDL_DestroyWindow(m_window);
}

std::unique_ptr<Display> Display::Open(const char* title, int width, int height)
{
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (asked ? std::string_view(asked) != "software" : HasGpuDevice())
        try
        {
            auto gpu = std::make_unique<GpuDisplay>(title, width, height);
            if (asked || !GpuDisplay::Emulated())
                return gpu;
        }
        catch (const std::runtime_error&)
        {
            // The compositor needs nothing that can be missing.
        }
    if (std::string_view(SDL_GetCurrentVideoDriver()) == "x11")
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return std::make_unique<SoftwareDisplay>(title, width, height);
}

void Display::Show(std::vector<DrawCommand>* recorded, Vec2 recordedSize)
{
    const Vec2 size = PixelSize();
    if (size != Screen::Size())
        Invalidate();
    Screen::SetSize(int(size.x), int(size.y));
    if (recorded && size == recordedSize)
        m_next.swap(*recorded);
    else
        Screen::Record(m_next);
    const std::vector<Rect> damage =
        m_shown.empty() ? std::vector{Rect{0, 0, size.x, size.y}} : Compositor::Damage(m_shown, m_next);
    if (!damage.empty())
    {
        const Spent::In drawing(Spent::Drawing);
        Present(m_next, damage);
        ++s_tally.frames;
        for (const Rect& box : damage)
            s_tally.pixels += double(box.w * box.h);
    }
    ++s_tally.shown;
    s_tally.screenPixels += double(size.x * size.y);
    m_shown.swap(m_next);
}
