#include "engine/core/Assets.h"
#include "engine/core/Library.h"
#include "engine/draw/Backend.h"
#include "engine/draw/Screen.h"

#include <SDL_image.h>
#include <SDL_ttf.h>
#include <array>
#include <cstring>
#include <fcntl.h>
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

// Reads a file by offset. The C library's files, which the font library reads through otherwise, cost every new glyph
// a seek and a read of the system; this costs it one read.
struct ReadByOffset
{
    int file;
    Sint64 size, at = 0;

    static SDL_RWops* Open(const std::filesystem::path& path)
    {
        const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat status
        {
        };
        SDL_RWops* ops = file >= 0 && fstat(file, &status) == 0 ? SDL_AllocRW() : nullptr;
        if (!ops)
        {
            if (file >= 0)
                close(file);
            return nullptr;
        }
        // Glyphs are read a few at a time while windows are listed, and each read that misses the system's page
        // cache waits for the disk in the middle of a frame. The whole file is asked for at once, in the background,
        // so that what the font library reads later is there: the pages are the system's cache, not the game's.
        posix_fadvise(file, 0, 0, POSIX_FADV_WILLNEED);
        ops->type = SDL_RWOPS_UNKNOWN;
        ops->hidden.unknown.data1 = new ReadByOffset{file, Sint64(status.st_size)};
        ops->size = [](SDL_RWops* self) { return Of(self).size; };
        ops->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
            ReadByOffset& state = Of(self);
            const Sint64 to = offset + (whence == RW_SEEK_CUR ? state.at : whence == RW_SEEK_END ? state.size : 0);
            return to < 0 ? -1 : (state.at = to);
        };
        ops->read = [](SDL_RWops* self, void* into, size_t size, size_t count) -> size_t {
            ReadByOffset& state = Of(self);
            const ssize_t got = size ? pread(state.file, into, size * count, state.at) : 0;
            if (got <= 0)
                return 0;
            state.at += got;
            return size_t(got) / size;
        };
        ops->write = [](SDL_RWops*, const void*, size_t, size_t) -> size_t { return 0; };
        ops->close = [](SDL_RWops* self) {
            close(Of(self).file);
            delete &Of(self);
            SDL_FreeRW(self);
            return 0;
        };
        return ops;
    }

    static ReadByOffset& Of(SDL_RWops* ops) { return *static_cast<ReadByOffset*>(ops->hidden.unknown.data1); }
};

// One typeface, opened twice since changing its size drops the library's own cache.
struct Face
{
    TTF_Font* metrics = nullptr;
    TTF_Font* drawing = nullptr;
    unsigned drawingSize = 0;
};

// The font library brings the font engine, the shaper and theirs, which the loader would otherwise resolve before
// main. It is opened ahead by Backend::Prepare while the game loads, or by the first glyph.
struct FontLibrary
{
    decltype(&TTF_Init) Init;
    decltype(&TTF_WasInit) WasInit;
    decltype(&TTF_OpenFont) OpenFont;
    decltype(&TTF_OpenFontRW) OpenFontRW;
    decltype(&TTF_SetFontHinting) SetFontHinting;
    decltype(&TTF_SetFontSizeDPI) SetFontSizeDPI;
    decltype(&TTF_FontAscent) FontAscent;
    decltype(&TTF_GlyphIsProvided32) GlyphIsProvided32;
    decltype(&TTF_GlyphMetrics32) GlyphMetrics32;
    decltype(&TTF_RenderGlyph32_Blended) RenderGlyph32_Blended;
};

const FontLibrary& Fonts()
{
    static const FontLibrary functions = [] {
        void* library = Library::Open("libSDL2_ttf-2.0.so.0");
        if (!library)
            throw std::runtime_error("cannot open the font library: " + Library::Error());
        const auto take = [&](const char* name, auto& function) {
            Library::Take(library, name, function, "the font library");
        };
        FontLibrary loaded;
        take("TTF_Init", loaded.Init);
        take("TTF_WasInit", loaded.WasInit);
        take("TTF_OpenFont", loaded.OpenFont);
        take("TTF_OpenFontRW", loaded.OpenFontRW);
        take("TTF_SetFontHinting", loaded.SetFontHinting);
        take("TTF_SetFontSizeDPI", loaded.SetFontSizeDPI);
        take("TTF_FontAscent", loaded.FontAscent);
        take("TTF_GlyphIsProvided32", loaded.GlyphIsProvided32);
        take("TTF_GlyphMetrics32", loaded.GlyphMetrics32);
        take("TTF_RenderGlyph32_Blended", loaded.RenderGlyph32_Blended);
        return loaded;
    }();
    return functions;
}

Face& OpenFace(size_t index)
{
    constexpr const char* files[] = {"NanumSquareRoundB.ttf", "NanumGothicBold.ttf"};
    static std::array<Face, std::size(files)> faces;
    Face& face = faces[index];
    if (face.drawing)
        return face;
    const auto file = Assets::Folder() / "fonts" / files[index];
    const auto open = [&](int size) {
        SDL_RWops* source = ReadByOffset::Open(file);
        return source ? Fonts().OpenFontRW(source, 1, size) : Fonts().OpenFont(file.c_str(), size);
    };
    if ((!Fonts().WasInit() && Fonts().Init() != 0) || !(face.metrics = open(MetricSize)) || !(face.drawing = open(1)))
        throw std::runtime_error(SDL_GetError());
    Fonts().SetFontHinting(face.drawing, TTF_HINTING_LIGHT);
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
        if (Fonts().GlyphIsProvided32(face.metrics, code) &&
            Fonts().GlyphMetrics32(face.metrics, code, &left, &right, nullptr, nullptr, &advance) == 0 &&
            (right > left || code == ' ' || index > 0))
            return glyphs[code] = {&face, float(advance) / MetricSize};
    }
    return glyphs[code];
}

// The picture library and the readers of formats that it brings are several files, which the loader would otherwise
// resolve before main. It is opened with the store of pictures rasterised ahead while the game loads, or by the first
// picture rasterised.
struct PictureLibrary
{
    decltype(&IMG_LoadSVG_RW) LoadSVG_RW;
    decltype(&IMG_Linked_Version) Linked_Version;
    decltype(&IMG_SavePNG) SavePNG;
};

template <class Function>
void Take(void* library, const char* name, Function& function)
{
    Library::Take(library, name, function, "the picture library");
}

const PictureLibrary& Pictures()
{
    static const PictureLibrary functions = [] {
        void* library = Library::Open("libSDL2_image-2.0.so.0");
        if (!library)
            throw std::runtime_error("cannot open the picture library: " + Library::Error());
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
    for (int y = std::max(0, -top); y < std::min(image.Height() - top, surface->h); ++y)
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

void Backend::Prepare()
{
    Pictures();
    Fonts();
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
        Fonts().SetFontSizeDPI(face->drawing, 1, dots, dots);
    int left = 0, right = 0, low = 0, high = 0;
    Fonts().GlyphMetrics32(face->drawing, code, &left, &right, &low, &high, nullptr);
    if (right <= left || high <= low)
        return {};
    const Surface surface = Own(Fonts().RenderGlyph32_Blended(face->drawing, code, {255, 255, 255, 255}));
    const int x0 = std::max(0, left), y0 = std::max(0, Fonts().FontAscent(face->drawing) - high);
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
