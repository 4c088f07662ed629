#pragma once

#include <cstdint>

// The compositor's loops over rows of premultiplied 0xAARRGGBB pixels. Each is written plainly and, on x86-64, with
// SSE2 and AVX2 vectors; the processor's best set is picked once. Every set gives the same pixels to the bit: each
// channel is worked out as (a * (256 - w) + b * w) >> 8 or c * w >> 8, whose every step fits 16 bits.
namespace Compositor::Rows
{
using Pixel = uint32_t;
// The most pixels that a sampler is given at once.
constexpr int Chunk = 512;

// A tint as whole-number weights, each 256 for one. The vector loops leave weights above 256 to the plain one.
struct Tinting
{
    uint32_t a, r, g, b, flash;
};

// What a sampler does with each sample: keeps it, lays it over what is there, or lays it over at a uniform weight.
enum class Put
{
    Keep,
    Over,
    Faded
};

// The arithmetic of one pixel, which every version follows. `weight` runs from 0 to 256; two channels share each
// multiplication. Static, so that each set's copy is built for its own processor.
constexpr Pixel Even = 0x00ff00ff;

[[gnu::always_inline]] static inline Pixel Scaled(Pixel p, uint32_t weight)
{
    return ((p & Even) * weight >> 8 & Even) | ((p >> 8 & Even) * weight & ~Even);
}

[[gnu::always_inline]] static inline Pixel Mixed(Pixel a, Pixel b, uint32_t weight)
{
    const uint32_t rest = 256 - weight;
    return (((a & Even) * rest + (b & Even) * weight) >> 8 & Even) |
           (((a >> 8 & Even) * rest + (b >> 8 & Even) * weight) & ~Even);
}

template <Put put>
[[gnu::always_inline]] static inline void Store(Pixel* to, Pixel sample, uint32_t weight)
{
    if constexpr (put == Put::Keep)
        *to = sample;
    else
    {
        if constexpr (put == Put::Faded)
            sample = Scaled(sample, weight);
        *to = sample + Scaled(*to, 256 - (sample >> 24));
    }
}

// A line of samples: where they go, where the first is taken (16.16, as for the samplers) and how many, at most a
// chunk.
struct Run
{
    Pixel* to;
    int u, v, count;
};

struct Loops
{
    // Lays `from` over `to`.
    void (*over)(Pixel* to, const Pixel* from, int count);
    // Lays one colour over `to`.
    void (*fill)(Pixel* to, Pixel color, int count);
    // Adds `from` to `to`, each channel stopping at 255.
    void (*addLight)(Pixel* to, const Pixel* from, int count);
    // Writes `from` tinted; `to` may be `from`.
    void (*tint)(Pixel* to, const Pixel* from, int count, const Tinting& weights);
    // Bilinear samples along a line, indexed by Put; the coordinates are 16.16 and count from the bordered image's
    // corner. `weight` is the fade of Put::Faded.
    void (*line[3])(Pixel* to, const Pixel* corner, int stride, int u, int v, int du, int dv, int count,
                    uint32_t weight);
    // The same along a row of the image, at most two pixels a step.
    void (*row[3])(Pixel* to, const Pixel* corner, int stride, int u, int v, int du, int count, uint32_t weight);
    // The same over several lines that share their steps, in one call.
    void (*lines[3])(const Run* runs, int n, const Pixel* corner, int stride, int du, int dv, uint32_t weight);
    void (*rows[3])(const Run* runs, int n, const Pixel* corner, int stride, int du, uint32_t weight);
};

const Loops& Plain();
// Null where they are not built or the processor lacks them.
const Loops* Sse2();
const Loops* Avx2();
// The AVX2 loops with the samplers sixteen pixels a step.
const Loops* Avx512();
// What the compositor uses.
const Loops& Best();
}
