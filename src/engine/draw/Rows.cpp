/*
 * These loops combine runs of 32-bit pixels, alpha in the top byte and the colours already
 * multiplied by it. Some lay, fill, add or tint a row that lines up pixel for pixel; the others
 * sample an image at fixed-point positions, along a slanted line or a level row, and store through
 * the mode given by `Put`. A table gathers them, and Best picks one table for the whole run.
 */
#include "engine/draw/Rows.h"

#include <algorithm>
#include <cstring>
#include <span>

// The plain loops are built twice, and the processor's better version is picked when the program loads.
#if defined(__x86_64__) && !defined(__SANITIZE_ADDRESS__)
#define ROW_LOOP __attribute__((target_clones("arch=x86-64-v3", "default"), optimize("O3")))
#else
#define ROW_LOOP
#endif

namespace Compositor::Rows
{
namespace
{
ROW_LOOP void Over(Pixel* __restrict to, const Pixel* __restrict from, int count)
{
    for (int i = 0; i < count; ++i)
        to[i] = from[i] + Scaled(to[i], 256 - (from[i] >> 24));
}

ROW_LOOP void Fill(Pixel* to, Pixel color, int count)
{
    // An opaque colour leaves 1 here, so the row is simply overwritten; an alpha of 64 leaves 192
    // parts in 256 of what was there.
    const uint32_t rest = 256 - (color >> 24);
    if (rest == 1)
        for (int i = 0; i < count; ++i)
            to[i] = color;
    else
        for (int i = 0; i < count; ++i)
            to[i] = color + Scaled(to[i], rest);
}

ROW_LOOP void AddLight(Pixel* toPixels, const Pixel* fromPixels, int count)
{
    auto* __restrict to = reinterpret_cast<uint8_t*>(toPixels);
    const auto* __restrict from = reinterpret_cast<const uint8_t*>(fromPixels);
    for (int i = 0; i < count * 4; ++i)
    {
        // The complement is 255 minus the byte, so the sum stops at white: 200 plus 100 has room
        // for 55 and gives 255 instead of wrapping to 44.
        const uint8_t room = uint8_t(~to[i]);
        to[i] = uint8_t(to[i] + (from[i] < room ? from[i] : room));
    }
}

ROW_LOOP void Tint(Pixel* to, const Pixel* from, int count, const Tinting& w)
{
    for (int i = 0; i < count; ++i)
    {
        const Pixel p = from[i];
        // A weight of 256 keeps a channel and 128 halves it. A product past 255 would spill into
        // the channel above.
        to[i] = ((p >> 24) * w.a >> 8) << 24 | ((p >> 16 & 255) * w.r >> 8) << 16 | ((p >> 8 & 255) * w.g >> 8) << 8 |
                (p & 255) * w.b >> 8;
    }
    // Multiplying the alpha by 0x01010101 copies it into all four bytes, which is white at the
    // pixel's own coverage, so clear pixels stay clear.
    if (w.flash)
        for (int i = 0; i < count; ++i)
            to[i] = Mixed(to[i], (to[i] >> 24) * 0x01010101, w.flash);
}

// The four neighbours of each sample are gathered first, then blended.
template <Put put>
ROW_LOOP void SampleLine(Pixel* __restrict to, const Pixel* __restrict corner, int stride, int u, int v, int du, int dv,
                         int count, uint32_t weight)
{
    // Two neighbours a sample, so `count` may not exceed Chunk.
    Pixel above[Chunk * 2], below[Chunk * 2];
    for (int i = 0, x = u, y = v; i < count; ++i, x += du, y += dv)
    {
        // Positions are 16.16 fixed point: 0x18000 is column 1 and a half. The pixel to the right
        // and the row below are read too, so both must exist for each sample.
        const Pixel* at = corner + (y >> 16) * stride + (x >> 16);
        std::memcpy(above + 2 * i, at, 2 * sizeof(Pixel));
        std::memcpy(below + 2 * i, at + stride, 2 * sizeof(Pixel));
    }
    for (int i = 0; i < count; ++i)
    {
        const uint32_t x = uint32_t(u + i * du) >> 8 & 255, y = uint32_t(v + i * dv) >> 8 & 255;
        Store<put>(to + i, Mixed(Mixed(above[2 * i], above[2 * i + 1], x), Mixed(below[2 * i], below[2 * i + 1], x), y),
                   weight);
    }
}

// The image's two rows are blended down once, then along.
template <Put put>
ROW_LOOP void SampleRow(Pixel* __restrict to, const Pixel* __restrict corner, int stride, int u, int v, int du,
                        int count, uint32_t weight)
{
    Pixel blended[Chunk * 2 + 2];
    // `du` may be negative, so either end can be leftmost: from 0x58000, four samples stepping by
    // -0x10000 need columns 2 to 6. Steps of up to two pixels fit `blended`.
    const int first = std::min(u, u + (count - 1) * du) >> 16, last = (std::max(u, u + (count - 1) * du) >> 16) + 1;
    const Pixel* above = corner + ptrdiff_t(v >> 16) * stride + first;
    const uint32_t y = uint32_t(v) >> 8 & 255;
    for (int k = 0; k <= last - first; ++k)
        blended[k] = Mixed(above[k], above[k + stride], y);
    Pixel pairs[Chunk * 2];
    for (int i = 0, x = u; i < count; ++i, x += du)
        std::memcpy(pairs + 2 * i, blended + ((x >> 16) - first), 2 * sizeof(Pixel));
    for (int i = 0; i < count; ++i)
        Store<put>(to + i, Mixed(pairs[2 * i], pairs[2 * i + 1], uint32_t(u + i * du) >> 8 & 255), weight);
}

template <Put put>
void SampleLines(const Run* runs, int n, const Pixel* corner, int stride, int du, int dv, uint32_t weight)
{
    for (const Run& run : std::span(runs, size_t(n)))
        SampleLine<put>(run.to, corner, stride, run.u, run.v, du, dv, run.count, weight);
}

template <Put put>
void SampleRows(const Run* runs, int n, const Pixel* corner, int stride, int du, uint32_t weight)
{
    for (const Run& run : std::span(runs, size_t(n)))
        SampleRow<put>(run.to, corner, stride, run.u, run.v, du, run.count, weight);
}

// Entries go by position; each trio runs Keep, Over, Faded.
const Loops PlainLoops{Over,
                       Fill,
                       AddLight,
                       Tint,
                       {SampleLine<Put::Keep>, SampleLine<Put::Over>, SampleLine<Put::Faded>},
                       {SampleRow<Put::Keep>, SampleRow<Put::Over>, SampleRow<Put::Faded>},
                       {SampleLines<Put::Keep>, SampleLines<Put::Over>, SampleLines<Put::Faded>},
                       {SampleRows<Put::Keep>, SampleRows<Put::Over>, SampleRows<Put::Faded>}};
}

const Loops& Plain()
{
    return PlainLoops;
}

#if !defined(__x86_64__)
const Loops* Sse2()
{
    return nullptr;
}

const Loops* Avx2()
{
    return nullptr;
}

const Loops* Avx512()
{
    return nullptr;
}
#endif

const Loops& Best()
{
    // Widest first; null passes the choice on.
    static const Loops& best = Avx512() ? *Avx512() : Avx2() ? *Avx2() : Sse2() ? *Sse2() : Plain();
    return best;
}
}
