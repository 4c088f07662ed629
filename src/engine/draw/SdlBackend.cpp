#include "engine/core/Assets.h"
#include "engine/draw/Backend.h"
#include "engine/draw/Screen.h"

#include <SDL_image.h>
#include <SDL_ttf.h>
#include <array>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>

namespace
{
using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

Surface Own(SDL_Surface* surface)
{
    if (!surface)
        throw std::runtime_error(SDL_GetError());
    return {surface, SDL_FreeSurface};
}

const uint8_t* RowOf(const Surface& surface, int y)
{
    return static_cast<const uint8_t*>(surface->pixels) + ptrdiff_t(y) * surface->pitch;
}

// Advances are measured this large, so that a text's width is the same at every window size.
constexpr int MetricSize = 500;

// The whole file, mapped for the rest of the run; empty when it cannot be.
std::string_view MapFile(const std::filesystem::path& path)
{
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat status
    {
    };
    void* mapped = MAP_FAILED;
    if (file >= 0 && fstat(file, &status) == 0 && status.st_size > 0 && status.st_size < INT_MAX)
        mapped = mmap(nullptr, size_t(status.st_size), PROT_READ, MAP_PRIVATE, file, 0);
    if (file >= 0)
        close(file);
    return mapped == MAP_FAILED ? std::string_view()
                                : std::string_view(static_cast<const char*>(mapped), size_t(status.st_size));
}

// One typeface, opened twice since changing its size drops the library's own cache.
struct Face
{
    TTF_Font* metrics = nullptr;
    TTF_Font* drawing = nullptr;
    unsigned drawingSize = 0;
};

Face& OpenFace(size_t index)
{
    constexpr const char* files[] = {"NanumSquareRoundB.ttf", "NanumGothicBold.ttf"};
    static std::array<Face, std::size(files)> faces;
    Face& face = faces[index];
    if (face.drawing)
        return face;
    const auto file = Assets::Folder() / "fonts" / files[index];
    // The font is mapped and read from memory: read from the file, each new glyph costs the reader a seek and a read.
    const std::string_view bytes = MapFile(file);
    const auto open = [&](int size) {
        return bytes.empty() ? TTF_OpenFont(file.c_str(), size)
                             : TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1, size);
    };
    if ((!TTF_WasInit() && TTF_Init() != 0) || !(face.metrics = open(MetricSize)) || !(face.drawing = open(1)))
        throw std::runtime_error(SDL_GetError());
    TTF_SetFontHinting(face.drawing, TTF_HINTING_LIGHT);
    return face;
}

struct Glyph
{
    Face* face = nullptr;
    float advance = 0;
};

const Glyph& FindGlyph(char32_t code)
{
    static std::unordered_map<char32_t, Glyph> glyphs;
    if (const auto known = glyphs.find(code); known != glyphs.end())
        return known->second;
    for (size_t index : {0, 1})
    {
        Face& face = OpenFace(index);
        int left = 0, right = 0, advance = 0;
        // The rounded face lists signs for which it has only a blank.
        if (TTF_GlyphIsProvided32(face.metrics, code) &&
            TTF_GlyphMetrics32(face.metrics, code, &left, &right, nullptr, nullptr, &advance) == 0 &&
            (right > left || code == ' ' || index > 0))
            return glyphs[code] = {&face, float(advance) / MetricSize};
    }
    return glyphs[code];
}

// The picture library and the readers of formats that it brings are several files, which the loader would otherwise
// resolve before main. It is opened with the store of pictures rasterised ahead, on the main thread while the game
// loads, or by the first picture rasterised.
struct PictureLibrary
{
    decltype(&IMG_LoadSVG_RW) LoadSVG_RW;
    decltype(&IMG_Linked_Version) Linked_Version;
    decltype(&IMG_SavePNG) SavePNG;
};

template <class Function>
void Take(void* library, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(SDL_LoadFunction(library, name));
    if (!function)
        throw std::runtime_error(std::string("the picture library has no ") + name);
}

const PictureLibrary& Pictures()
{
    static const PictureLibrary functions = [] {
        void* library = SDL_LoadObject("libSDL2_image-2.0.so.0");
        if (!library)
            throw std::runtime_error(std::string("cannot open the picture library: ") + SDL_GetError());
        PictureLibrary loaded;
        Take(library, "IMG_LoadSVG_RW", loaded.LoadSVG_RW);
        Take(library, "IMG_Linked_Version", loaded.Linked_Version);
        Take(library, "IMG_SavePNG", loaded.SavePNG);
        return loaded;
    }();
    return functions;
}
}

void Backend::RasteriseSvg(const std::string& svg, Image& image, int top)
{
    const auto load = Pictures().LoadSVG_RW;
    SDL_RWops* source = SDL_RWFromConstMem(svg.data(), int(svg.size()));
    SDL_Surface* loaded = load(source);
    SDL_RWclose(source);
    const Surface surface = Own(loaded);
    for (int y = 0; y < std::min(image.Height() - top, surface->h); ++y)
    {
        const uint8_t* rgba = RowOf(surface, y);
        uint32_t* row = image.Row(top + y);
        for (int x = 0, end = std::min(image.Width(), surface->w); x < end; ++x, rgba += 4)
        {
            // The reader's rounding leaves solid fills a step or two short of opaque.
            const uint32_t a = rgba[3] >= 253 ? 255 : rgba[3], scale = a + (a >> 7);
            row[x] = a << 24 | (rgba[0] * scale >> 8) << 16 | (rgba[1] * scale >> 8) << 8 | rgba[2] * scale >> 8;
        }
    }
}

uint32_t Backend::RasteriserVersion()
{
    const SDL_version* version = Pictures().Linked_Version();
    return uint32_t(version->major) << 16 | uint32_t(version->minor) << 8 | version->patch;
}

std::optional<float> Backend::GlyphAdvance(char32_t code)
{
    const Glyph& glyph = FindGlyph(code);
    return glyph.face ? std::optional(glyph.advance) : std::nullopt;
}

Backend::Mask Backend::RasteriseGlyph(char32_t code, float pixelSize)
{
    Face* face = FindGlyph(code).face;
    if (!face || code == ' ')
        return {};
    // One point at 72 times the size in dots gives sizes between whole pixels.
    const auto dots = unsigned(std::max(1.f, pixelSize) * 72);
    if (std::exchange(face->drawingSize, dots) != dots)
        TTF_SetFontSizeDPI(face->drawing, 1, dots, dots);
    int left = 0, right = 0, low = 0, high = 0;
    TTF_GlyphMetrics32(face->drawing, code, &left, &right, &low, &high, nullptr);
    if (right <= left || high <= low)
        return {};
    const Surface surface = Own(TTF_RenderGlyph32_Blended(face->drawing, code, {255, 255, 255, 255}));
    const int x0 = std::max(0, left), y0 = std::max(0, TTF_FontAscent(face->drawing) - high);
    Mask mask{left, -high, std::clamp(surface->w - x0, 0, right - left), std::clamp(surface->h - y0, 0, high - low)};
    for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < mask.width; ++x)
            mask.coverage.push_back(uint8_t(reinterpret_cast<const uint32_t*>(RowOf(surface, y0 + y))[x0 + x] >> 24));
    return mask;
}

void Screen::SavePng(const Image& image, const std::filesystem::path& file)
{
    const Surface surface =
        Own(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(image.Row(0)), image.Width(), image.Height(), 32,
                                               image.Stride() * 4, SDL_PIXELFORMAT_RGB888));
    if (Pictures().SavePNG(surface.get(), file.c_str()) != 0)
        throw std::runtime_error("cannot write " + file.string() + ": " + SDL_GetError());
}
