#pragma once

// The row loops written once over a set of vector operations `V`: SSE2 with four pixels a vector, AVX2 with eight.
// Pixels are widened to 16 bits a channel, in which every product and sum of a blend fits, so that wrapping arithmetic
// gives what the plain loops give. A vector's pixels are split into two halves, V::Lo and V::Hi, and packed back in
// their order.

#include "engine/draw/Rows.h"

namespace Compositor::Rows
{
namespace
{
template <class V>
struct Vector
{
    using T = typename V::T;
    static constexpr int P = V::Pixels;

    // (a * (256 - w) + b * w) >> 8 in each lane: a * 256 + (b - a) * w is the same number modulo 2^16, and it lies
    // below 2^16.
    [[gnu::always_inline]] static T Mix(T a, T b, T w)
    {
        return V::Shr16(V::Add16(V::Shl16(a), V::Mul16(V::Sub16(b, a), w)));
    }

    [[gnu::always_inline]] static T Scale(T p, T w) { return V::Shr16(V::Mul16(p, w)); }

    // 256 less each pixel's alpha, in all its lanes.
    [[gnu::always_inline]] static T Rest(T wide) { return V::Sub16(V::Set16(256), V::Alpha(wide)); }

    // Lays the packed pixels `p` over `to`.
    [[gnu::always_inline]] static void LayOver(Pixel* to, T p, T lo, T hi)
    {
        const T under = V::Load(to);
        V::Store(to, V::Add32(p, V::Pack(Scale(V::Lo(under), Rest(lo)), Scale(V::Hi(under), Rest(hi)))));
    }

    template <Put put>
    [[gnu::always_inline]] static void Lay(Pixel* to, T lo, T hi, T fade)
    {
        if constexpr (put == Put::Faded)
            lo = Scale(lo, fade), hi = Scale(hi, fade);
        if constexpr (put == Put::Keep)
            V::Store(to, V::Pack(lo, hi));
        else
            LayOver(to, V::Pack(lo, hi), lo, hi);
    }

    // Each pixel's fraction of a 16.16 coordinate, 0 to 255, in all four lanes of the pixel in each half.
    [[gnu::always_inline]] static void Fractions(T coordinates, T& lo, T& hi)
    {
        const T fraction = V::And(V::Shr32By8(coordinates), V::Set32(255));
        const T twice = V::Or(fraction, V::Shl32By16(fraction));
        lo = V::Unpack32Lo(twice, twice), hi = V::Unpack32Hi(twice, twice);
    }

    // The pixels u, u + du, ... as one vector, and the step to the next vector.
    [[gnu::always_inline]] static T Steps(int u, int du)
    {
        uint32_t at[P];
        for (int k = 0; k < P; ++k)
            at[k] = uint32_t(u) + uint32_t(k) * uint32_t(du);
        return V::Load(at);
    }

    static void Over(Pixel* __restrict to, const Pixel* __restrict from, int count)
    {
        int i = 0;
        for (; i + P <= count; i += P)
        {
            const T p = V::Load(from + i);
            LayOver(to + i, p, V::Lo(p), V::Hi(p));
        }
        Plain().over(to + i, from + i, count - i);
    }

    static void Fill(Pixel* to, Pixel color, int count)
    {
        const T p = V::Set32(int(color));
        int i = 0;
        if (color >> 24 == 255)
            for (; i + P <= count; i += P)
                V::Store(to + i, p);
        else
            for (const T lo = V::Lo(p), hi = V::Hi(p); i + P <= count; i += P)
                LayOver(to + i, p, lo, hi);
        Plain().fill(to + i, color, count - i);
    }

    static void AddLight(Pixel* to, const Pixel* from, int count)
    {
        int i = 0;
        for (; i + P <= count; i += P)
            V::Store(to + i, V::AddSaturated8(V::Load(to + i), V::Load(from + i)));
        Plain().addLight(to + i, from + i, count - i);
    }

    static void Tint(Pixel* to, const Pixel* from, int count, const Tinting& w)
    {
        if (w.a > 256 || w.r > 256 || w.g > 256 || w.b > 256 || w.flash > 256)
            return Plain().tint(to, from, count, w);
        const T weights = V::Channels16(w.b, w.g, w.r, w.a), flash = V::Set16(int(w.flash));
        int i = 0;
        for (; i + P <= count; i += P)
        {
            const T p = V::Load(from + i);
            T lo = Scale(V::Lo(p), weights), hi = Scale(V::Hi(p), weights);
            if (w.flash)
                lo = Mix(lo, V::Alpha(lo), flash), hi = Mix(hi, V::Alpha(hi), flash);
            V::Store(to + i, V::Pack(lo, hi));
        }
        Plain().tint(to + i, from + i, count - i, w);
    }

    template <Put put>
    static void Line(Pixel* __restrict to, const Pixel* __restrict corner, int stride, int u, int v, int du, int dv,
                     int count, uint32_t weight)
    {
        if (put == Put::Faded && weight > 256)
            return Plain().line[int(put)](to, corner, stride, u, v, du, dv, count, weight);
        const T fade = V::Set16(int(weight)), stepU = V::Set32(P * du), stepV = V::Set32(P * dv);
        T us = Steps(u, du), vs = Steps(v, dv);
        int i = 0, x = u, y = v;
        for (; i + P <= count; i += P)
        {
            const Pixel* at[P];
            for (int k = 0; k < P; ++k, x += du, y += dv)
                at[k] = corner + (y >> 16) * stride + (x >> 16);
            T topLeft, topRight, bottomLeft, bottomRight, xLo, xHi, yLo, yHi;
            V::Pairs(at, 0, topLeft, topRight);
            V::Pairs(at, stride, bottomLeft, bottomRight);
            Fractions(us, xLo, xHi);
            Fractions(vs, yLo, yHi);
            const T lo = Mix(Mix(V::Lo(topLeft), V::Lo(topRight), xLo), Mix(V::Lo(bottomLeft), V::Lo(bottomRight), xLo),
                             yLo),
                    hi = Mix(Mix(V::Hi(topLeft), V::Hi(topRight), xHi), Mix(V::Hi(bottomLeft), V::Hi(bottomRight), xHi),
                             yHi);
            Lay<put>(to + i, lo, hi, fade);
            us = V::Add32(us, stepU), vs = V::Add32(vs, stepV);
        }
        for (; i < count; ++i, x += du, y += dv)
        {
            const Pixel* at = corner + (y >> 16) * stride + (x >> 16);
            const uint32_t fx = uint32_t(x) >> 8 & 255;
            Store<put>(to + i,
                       Mixed(Mixed(at[0], at[1], fx), Mixed(at[stride], at[stride + 1], fx), uint32_t(y) >> 8 & 255),
                       weight);
        }
    }

    template <Put put>
    static void Row(Pixel* __restrict to, const Pixel* __restrict corner, int stride, int u, int v, int du, int count,
                    uint32_t weight)
    {
        if (put == Put::Faded && weight > 256)
            return Plain().row[int(put)](to, corner, stride, u, v, du, count, weight);
        // The image's two rows are blended down once, then along.
        Pixel blended[Chunk * 2 + 2];
        const int end = u + (count - 1) * du, first = (u < end ? u : end) >> 16, last = (u < end ? end : u) >> 16;
        const Pixel* above = corner + ptrdiff_t(v >> 16) * stride + first;
        const uint32_t y = uint32_t(v) >> 8 & 255;
        const T down = V::Set16(int(y));
        int k = 0;
        for (; k + P <= last - first + 2; k += P)
        {
            const T a = V::Load(above + k), b = V::Load(above + k + stride);
            V::Store(blended + k, V::Pack(Mix(V::Lo(a), V::Lo(b), down), Mix(V::Hi(a), V::Hi(b), down)));
        }
        for (; k <= last - first + 1; ++k)
            blended[k] = Mixed(above[k], above[k + stride], y);
        const T fade = V::Set16(int(weight));
        int i = 0, x = u;
        if (du == 1 << 16)
        {
            // Unscaled: the pairs follow each other, at one weight.
            const T along = V::Set16(int(uint32_t(u) >> 8 & 255));
            for (; i + P <= count; i += P, x += P << 16)
            {
                const T left = V::Load(blended + i), right = V::Load(blended + i + 1);
                Lay<put>(to + i, Mix(V::Lo(left), V::Lo(right), along), Mix(V::Hi(left), V::Hi(right), along), fade);
            }
        }
        else
        {
            const T step = V::Set32(P * du);
            T us = Steps(u, du);
            for (; i + P <= count; i += P)
            {
                const Pixel* at[P];
                for (int n = 0; n < P; ++n, x += du)
                    at[n] = blended + ((x >> 16) - first);
                T left, right, lo, hi;
                V::Pairs(at, 0, left, right);
                Fractions(us, lo, hi);
                Lay<put>(to + i, Mix(V::Lo(left), V::Lo(right), lo), Mix(V::Hi(left), V::Hi(right), hi), fade);
                us = V::Add32(us, step);
            }
        }
        for (; i < count; ++i, x += du)
        {
            const Pixel* pair = blended + ((x >> 16) - first);
            Store<put>(to + i, Mixed(pair[0], pair[1], uint32_t(x) >> 8 & 255), weight);
        }
    }

    static constexpr Loops Table{Over,
                                 Fill,
                                 AddLight,
                                 Tint,
                                 {Line<Put::Keep>, Line<Put::Over>, Line<Put::Faded>},
                                 {Row<Put::Keep>, Row<Put::Over>, Row<Put::Faded>}};
};
}
}
