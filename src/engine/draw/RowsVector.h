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

    // Mix for weights below 256 given as w << 7: (a * (256 - w) + b * w) >> 8 is a plus the floor of (b - a) * w / 256,
    // which is the high half of 2 (b - a) * (w << 7), both of them within a signed lane.
    [[gnu::always_inline]] static T MixBelow(T a, T b, T w7)
    {
        const T d = V::Sub16(b, a);
        return V::Add16(a, V::MulHigh16(V::Add16(d, d), w7));
    }

    [[gnu::always_inline]] static T Scale(T p, T w) { return V::Shr16(V::Mul16(p, w)); }

    // 256 less each pixel's alpha, in all its lanes.
    [[gnu::always_inline]] static T Rest(T wide) { return V::Sub16(V::Set16(256), V::Alpha(wide)); }

    // The packed pixels `p`, widened to `lo` and `hi`, laid over `under`. What lies under is widened into the high
    // bytes of its lanes, c * 256 for each channel c, so that the high halves of its products with the weights are
    // c * w >> 8 with no shift after them.
    [[gnu::always_inline]] static T Over(T under, T p, T lo, T hi)
    {
        return V::Add32(
            p, V::Pack(V::MulHighUnsigned16(V::LoUp(under), Rest(lo)), V::MulHighUnsigned16(V::HiUp(under), Rest(hi))));
    }

    // Puts samples into the first `n` pixels of `to`, n being at most a vector's. A fade is given as its weight times
    // 256, below 2^16, so that the high halves of its products with the samples are the samples faded.
    template <Put put>
    [[gnu::always_inline]] static void Lay(Pixel* to, int n, T lo, T hi, T fade)
    {
        if constexpr (put == Put::Faded)
            lo = V::MulHighUnsigned16(lo, fade), hi = V::MulHighUnsigned16(hi, fade);
        const T p = V::Pack(lo, hi);
        if constexpr (put == Put::Keep)
            n == P ? V::Store(to, p) : V::StorePart(to, n, p);
        else if (n == P)
            V::Store(to, Over(V::Load(to), p, lo, hi));
        else
            V::StorePart(to, n, Over(V::LoadPart(to, n), p, lo, hi));
    }

    // What laying a whole vector of samples over `to` gives, without storing it.
    template <Put put>
    [[gnu::always_inline]] static T Laid(const Pixel* to, T lo, T hi, T fade)
    {
        if constexpr (put == Put::Faded)
            lo = V::MulHighUnsigned16(lo, fade), hi = V::MulHighUnsigned16(hi, fade);
        const T p = V::Pack(lo, hi);
        if constexpr (put == Put::Keep)
            return p;
        else
            return Over(V::Load(to), p, lo, hi);
    }

    // Where partial stores cost more than whole ones, a line longer than a vector but not a whole number of them ends
    // in a whole vector that overlaps the one before it. That vector gives the pixels that they share just as the one
    // before does, from the same samples over the same pixels: it is worked out before anything under it is laid, and
    // stored last. Returns the first pixel of it, or the end of the line where the line has none.
    [[gnu::always_inline]] static int Overlapping(int count)
    {
        return !V::PartsCheap && count > P && count % P != 0 ? count - P : count;
    }

    // Each pixel's fraction of a 16.16 coordinate, 0 to 255, in all four lanes of the pixel in each half.
    [[gnu::always_inline]] static void Fractions(T coordinates, T& lo, T& hi)
    {
        if constexpr (V::Shuffles)
            V::Fractions(coordinates, lo, hi);
        else
        {
            const T fraction = V::And(V::Shr32By8(coordinates), V::Set32(255));
            const T twice = V::Or(fraction, V::Shl32By16(fraction));
            lo = V::Unpack32Lo(twice, twice), hi = V::Unpack32Hi(twice, twice);
        }
    }

    // The pixels u, u + du, ... as one vector, wrapping as the plain loops' sums do.
    [[gnu::always_inline]] static T Steps(int u, int du)
    {
        return V::Add32(V::Set32(u), V::Mul32(V::Set32(du), V::Lanes()));
    }

    // Writes `f(to, from)` over each vector of the row, and over its last few pixels through partial loads and stores,
    // so that nothing beyond it is read or written.
    template <class F>
    [[gnu::always_inline]] static void Along(Pixel* to, const Pixel* from, int count, F f)
    {
        int i = 0;
        for (; i + P <= count; i += P)
            V::Store(to + i, f(V::Load(to + i), V::Load(from + i)));
        if (const int n = count - i; n > 0)
            V::StorePart(to + i, n, f(V::LoadPart(to + i, n), V::LoadPart(from + i, n)));
    }

    static void Over(Pixel* __restrict to, const Pixel* __restrict from, int count)
    {
        // Where partial stores cost more than whole ones, a row of more than a vector ends in a whole one, worked out
        // from what lies under it before anything is laid and stored last: where it overlaps the one before, both give
        // the same pixels.
        if (const int overlap = Overlapping(count); overlap < count)
        {
            const T p = V::Load(from + overlap), closing = Over(V::Load(to + overlap), p, V::Lo(p), V::Hi(p));
            for (int i = 0; i < overlap; i += P)
                if (const T q = V::Load(from + i); !V::Zero(q))
                    V::Store(to + i, Over(V::Load(to + i), q, V::Lo(q), V::Hi(q)));
            V::Store(to + overlap, closing);
            return;
        }
        // The edges of a copied picture are mostly clear, and a clear vector leaves what it covers as it was.
        int i = 0;
        for (; i + P <= count; i += P)
            if (const T p = V::Load(from + i); !V::Zero(p))
                V::Store(to + i, Over(V::Load(to + i), p, V::Lo(p), V::Hi(p)));
        if (const int n = count - i; n > 0)
        {
            const T p = V::LoadPart(from + i, n);
            V::StorePart(to + i, n, Over(V::LoadPart(to + i, n), p, V::Lo(p), V::Hi(p)));
        }
    }

    static void Fill(Pixel* to, Pixel color, int count)
    {
        const T p = V::Set32(int(color)), lo = V::Lo(p), hi = V::Hi(p);
        // An opaque colour is written without reading what it covers, four vectors a step. Where partial stores cost
        // more than whole ones, a row of at least a vector ends in a whole one over its last pixels, some of them
        // written already: with the same colour again.
        if (color >> 24 == 255)
        {
            int i = 0;
            for (; i + 4 * P <= count; i += 4 * P)
            {
                V::Store(to + i, p);
                V::Store(to + i + P, p);
                V::Store(to + i + 2 * P, p);
                V::Store(to + i + 3 * P, p);
            }
            for (; i + P <= count; i += P)
                V::Store(to + i, p);
            if (const int n = count - i; n > 0 && (V::PartsCheap || count < P))
                V::StorePart(to + i, n, p);
            else if (n > 0)
                V::Store(to + count - P, p);
        }
        else
            Along(to, to, count, [&](T under, T) { return Over(under, p, lo, hi); });
    }

    static void AddLight(Pixel* to, const Pixel* from, int count)
    {
        Along(to, from, count, [](T under, T p) { return V::AddSaturated8(under, p); });
    }

    static void Tint(Pixel* to, const Pixel* from, int count, const Tinting& w)
    {
        if (w.a > 256 || w.r > 256 || w.g > 256 || w.b > 256 || w.flash > 256)
            return Plain().tint(to, from, count, w);
        const T weights = V::Channels16(w.b, w.g, w.r, w.a), flash = V::Set16(int(w.flash));
        const auto tint = [&](T, T p) { return V::Pack(Scale(V::Lo(p), weights), Scale(V::Hi(p), weights)); };
        const auto flashed = [&](T, T p) {
            const T lo = Scale(V::Lo(p), weights), hi = Scale(V::Hi(p), weights);
            return V::Pack(Mix(lo, V::Alpha(lo), flash), Mix(hi, V::Alpha(hi), flash));
        };
        if (w.flash)
            Along(to, from, count, flashed);
        else
            Along(to, from, count, tint);
    }

    // Where fewer than a vector of samples are left, the last is taken again in the lanes beyond them, so that every
    // read stays within the picture.
    [[gnu::always_inline]] static T Repeat(T offsets, int n) { return n == P ? offsets : V::RepeatLast(offsets, n); }

    // Whether both neighbours of every sample are clear, so that every sample is: laid over what is there, clear
    // samples leave it as it was.
    template <Put put>
    [[gnu::always_inline]] static bool Unseen(T a, T b)
    {
        return put != Put::Keep && V::Zero(V::Or(a, b));
    }

    // `skips`: a vector whose squares are all clear is left as it is, as laying its clear samples over it would
    // leave it. The test waits for all of the squares' pixels, and most turned pictures' lines meet clear vectors too
    // seldom for the skip to repay the guesses it gets wrong; an effect's faded strokes and rings leave most of theirs
    // clear, in long stretches.
    template <Put put, bool skips = false>
    static void Line(Pixel* __restrict to, const Pixel* __restrict corner, int stride, int u, int v, int du, int dv,
                     int count, uint32_t weight)
    {
        static_assert(!skips || put != Put::Keep);
        // A fade of 256 or more is left to the plain loop; the runs lay one of 256 as Put::Over does.
        if (put == Put::Faded && weight > 255)
            return Plain().line[int(put)](to, corner, stride, u, v, du, dv, count, weight);
        // A row and a column of 16 bits each are multiplied by the stride and one and summed in a single step, which
        // gives what the 32-bit arithmetic gives wherever the stride fits 16 signed bits.
        if (V::MultipliesPairs && stride > 32767)
            return Plain().line[int(put)](to, corner, stride, u, v, du, dv, count, weight);
        const T fade = V::Set16(int(weight << 8)), stepU = V::Set32(P * du), stepV = V::Set32(P * dv),
                across = V::MultipliesPairs ? V::Set32(int(uint32_t(stride) << 16 | 1)) : V::Set32(stride);
        // As the plain loop finds them: (y >> 16) * stride + (x >> 16), wrapping alike.
        const auto offsetsOf = [&](T us, T vs) {
            if constexpr (V::MultipliesPairs)
                return V::RowsAndColumns(us, vs, across);
            else
                return V::Add32(V::Mul32(V::Shr32Signed16(vs), across), V::Shr32Signed16(us));
        };
        // The samples from the halves of their squares' top left, top right, bottom left and bottom right pixels.
        const auto blend = [&](const T(&square)[8], T us, T vs, T& lo, T& hi) {
            T xLo, xHi, yLo, yHi;
            Fractions(us, xLo, xHi);
            Fractions(vs, yLo, yHi);
            xLo = V::Shl16By7(xLo), xHi = V::Shl16By7(xHi), yLo = V::Shl16By7(yLo), yHi = V::Shl16By7(yHi);
            lo = MixBelow(MixBelow(square[0], square[2], xLo), MixBelow(square[4], square[6], xLo), yLo),
            hi = MixBelow(MixBelow(square[1], square[3], xHi), MixBelow(square[5], square[7], xHi), yHi);
        };
        // All clear where all of the squares' pixels are, however they are gathered.
        const auto clear = [&](const T(&gathered)[4]) {
            return skips && V::Zero(V::Or(V::Or(gathered[0], gathered[1]), V::Or(gathered[2], gathered[3])));
        };
        // The samples of the n pixels whose coordinates are `us` and `vs`, their halves widened. Gives whether any of
        // them can be seen: all can, unless the line skips.
        const auto sample = [&](T us, T vs, int n, T& lo, T& hi) {
            const T offsets = Repeat(offsetsOf(us, vs), n);
            T square[8];
            if constexpr (V::WidensSquares)
            {
                alignas(sizeof(T)) int offsetsAt[P];
                V::Store(reinterpret_cast<Pixel*>(offsetsAt), offsets);
                asm("" : "+m"(offsetsAt));
                T gathered[4];
                V::GatherSquaresAt(corner, stride, offsetsAt, gathered);
                if (clear(gathered))
                    return false;
                V::Widen(gathered, square);
            }
            else
            {
                T gathered[4];
                V::Squares(corner, stride, offsets, gathered[0], gathered[1], gathered[2], gathered[3]);
                if (clear(gathered))
                    return false;
                square[0] = V::Lo(gathered[0]), square[1] = V::Hi(gathered[0]), square[2] = V::Lo(gathered[1]),
                square[3] = V::Hi(gathered[1]), square[4] = V::Lo(gathered[2]), square[5] = V::Hi(gathered[2]),
                square[6] = V::Lo(gathered[3]), square[7] = V::Hi(gathered[3]);
            }
            blend(square, us, vs, lo, hi);
            return true;
        };
        // Lays the whole vectors of pixels [i, end), the first at `us` and `vs`. Where the squares are gathered from
        // offsets read back from memory, each vector's offsets are stored while the one before it is gathered, so
        // that reading them back never waits for the store.
        const auto whole = [&](int i, int end, T us, T vs) __attribute__((always_inline))
        {
            T lo, hi;
            if constexpr (V::WidensSquares)
            {
                alignas(sizeof(T)) int ahead[2][P];
                int *now = ahead[0], *next = ahead[1];
                V::Store(reinterpret_cast<Pixel*>(now), offsetsOf(us, vs));
                for (; i < end; i += P)
                {
                    const T nextUs = V::Add32(us, stepU), nextVs = V::Add32(vs, stepV);
                    V::Store(reinterpret_cast<Pixel*>(next), offsetsOf(nextUs, nextVs));
                    asm("" : "+m"(ahead));
                    T gathered[4];
                    V::GatherSquaresAt(corner, stride, now, gathered);
                    if (!clear(gathered))
                    {
                        T square[8];
                        V::Widen(gathered, square);
                        blend(square, us, vs, lo, hi);
                        Lay<put>(to + i, P, lo, hi, fade);
                    }
                    us = nextUs, vs = nextVs;
                    int* const done = now;
                    now = next, next = done;
                }
            }
            else
                for (; i < end; i += P, us = V::Add32(us, stepU), vs = V::Add32(vs, stepV))
                    if (sample(us, vs, P, lo, hi))
                        Lay<put>(to + i, P, lo, hi, fade);
        };
        T lo, hi;
        // A closing vector whose samples are all clear is not stored: the pixels that it shares with the one before
        // it are clear samples there too, which leave them as they were.
        if (const int overlap = Overlapping(count); overlap < count)
        {
            const bool closes = sample(Steps(int(uint32_t(u) + uint32_t(overlap) * uint32_t(du)), du),
                                       Steps(int(uint32_t(v) + uint32_t(overlap) * uint32_t(dv)), dv), P, lo, hi);
            const T closing = closes ? Laid<put>(to + overlap, lo, hi, fade) : T{};
            whole(0, overlap, Steps(u, du), Steps(v, dv));
            if (closes)
                V::Store(to + overlap, closing);
            return;
        }
        // Whole vectors are laid in a loop of their own, and the few samples after them once.
        const int i = count - count % P;
        whole(0, i, Steps(u, du), Steps(v, dv));
        if (const int n = count - i;
            n > 0 && sample(Steps(int(uint32_t(u) + uint32_t(i) * uint32_t(du)), du),
                            Steps(int(uint32_t(v) + uint32_t(i) * uint32_t(dv)), dv), n, lo, hi))
            Lay<put>(to + i, n, lo, hi, fade);
    }

    // `near` where the steps are at most a pixel, which the caller knows.
    template <Put put, bool near = false>
    static void Row(Pixel* __restrict to, const Pixel* __restrict corner, int stride, int u, int v, int du, int count,
                    uint32_t weight)
    {
        if (put == Put::Faded && weight > 255)
            return Plain().row[int(put)](to, corner, stride, u, v, du, count, weight);
        // The image's two rows are blended down once, then along.
        // With room for two whole vectors from the last pair.
        Pixel blended[Chunk * 2 + 2 + 2 * P];
        const int end = u + (count - 1) * du, first = (u < end ? u : end) >> 16, last = (u < end ? end : u) >> 16;
        const Pixel* above = corner + ptrdiff_t(v >> 16) * stride + first;
        const int down = int(uint32_t(v) >> 8 & 255), width = last - first + 2;
        const auto blendAll = [&](auto blend) __attribute__((always_inline))
        {
            int k = 0;
            for (; k + P <= width; k += P)
                V::Store(blended + k, blend(V::Load(above + k), V::Load(above + k + stride)));
            if (const int n = width - k; n > 0)
                V::Store(blended + k, blend(V::LoadPart(above + k, n), V::LoadPart(above + k + stride, n)));
        };
        // Where the lanes multiply bytes by bytes, a row's two weights, 256 - w and w, fit bytes unless w is 0.
        if (V::MixesBytes && down != 0)
        {
            const T weights = V::Set16(down << 8 | (256 - down));
            blendAll([&](T a, T b) { return V::MixBytes(a, b, weights); });
        }
        else
        {
            const T down7 = V::Set16(down << 7);
            blendAll([&](T a, T b) {
                return V::Pack(MixBelow(V::Lo(a), V::Lo(b), down7), MixBelow(V::Hi(a), V::Hi(b), down7));
            });
        }
        const T fade = V::Set16(int(weight << 8)), step = V::Set32(P * du), start = V::Set32(first);
        // The samples of [i, i + n), their coordinates being `us`, from the pairs; `read` is where the one that reads
        // the first of their pairs lies, counted from the first pair blended. Gives whether any of them can be seen.
        const auto sample = [&](int n, T us, uint32_t read, T& lo, T& hi) __attribute__((always_inline))
        {
            const T offsets = V::Sub32(V::Shr32Signed16(us), start);
            T left, right;
            if constexpr (V::Permutes)
            {
                // At most two pixels a step, a vector's pairs lie within two vectors from the first of them; at most
                // one, its left pixels lie within the vector from the first, and its right ones within the vector a
                // pixel further. What the lanes beyond the last sample pick is never laid, and a permute reads nothing
                // beyond its vectors.
                const int lowest = int(read) >> 16;
                if constexpr (near)
                    V::PairsNear(blended + lowest, V::Sub32(offsets, V::Set32(lowest)), left, right);
                else
                    V::PairsWithin(blended + lowest, V::Sub32(offsets, V::Set32(lowest)), left, right);
            }
            else
                V::Pairs(blended, Repeat(offsets, n), left, right);
            if (Unseen<put>(left, right))
                return false;
            Fractions(us, lo, hi);
            lo = MixBelow(V::Lo(left), V::Lo(right), V::Shl16By7(lo)),
            hi = MixBelow(V::Hi(left), V::Hi(right), V::Shl16By7(hi));
            return true;
        };
        const auto across = [&](int i, int n, T us, uint32_t read) __attribute__((always_inline))
        {
            if (T lo, hi; sample(n, us, read, lo, hi))
                Lay<put>(to + i, n, lo, hi, fade);
        };
        // The first sample of a whole vector reads its first pair, or its last where the steps go left.
        const uint32_t origin = uint32_t(u) - (uint32_t(first) << 16);
        const auto readOf = [&](int i) { return origin + uint32_t(i + (du < 0 ? P - 1 : 0)) * uint32_t(du); };
        const auto stepsOf = [&](int i) { return Steps(int(uint32_t(u) + uint32_t(i) * uint32_t(du)), du); };
        // Where partial stores cost more than whole ones, a row longer than a vector but not a whole number of them
        // ends in a whole vector over the one before it, worked out before anything under it is laid and stored last.
        // Whole vectors are laid in a loop of their own up to it, or up to the few samples after them, laid once.
        const int overlap = Overlapping(count), before = overlap < count ? overlap : count - P + 1;
        const T closing = [&] {
            if (overlap == count)
                return T{};
            T lo, hi;
            return sample(P, stepsOf(overlap), readOf(overlap), lo, hi) ? Laid<put>(to + overlap, lo, hi, fade)
                                                                        : V::Load(to + overlap);
        }();
        int i = 0;
        if (du == 1 << 16)
        {
            // Unscaled: the pairs follow each other, at one weight. A faded ring or glow, drawn at its own size, is
            // clear across much of its middle, which is left as it is.
            const T along = V::Set16(int(uint32_t(u) >> 8 & 255));
            for (; i < before; i += P)
            {
                const T left = V::Load(blended + i), right = V::Load(blended + i + 1);
                if (!Unseen<put>(left, right))
                    Lay<put>(to + i, P, Mix(V::Lo(left), V::Lo(right), along), Mix(V::Hi(left), V::Hi(right), along),
                             fade);
            }
        }
        else if (du == -(1 << 16))
        {
            // Mirrored and unscaled, as a picture turned about its upright axis is: the pairs follow each other
            // backwards from the last, at one weight. Sample i reads pairs count - 1 - i and count - i.
            const T along = V::Set16(int(uint32_t(u) >> 8 & 255));
            for (; i < before; i += P)
            {
                const T left = V::Reversed(V::Load(blended + (count - i - P))),
                        right = V::Reversed(V::Load(blended + (count - i - P + 1)));
                if (!Unseen<put>(left, right))
                    Lay<put>(to + i, P, Mix(V::Lo(left), V::Lo(right), along), Mix(V::Hi(left), V::Hi(right), along),
                             fade);
            }
        }
        T us = stepsOf(i);
        uint32_t firstRead = readOf(i);
        for (; i < before; i += P, us = V::Add32(us, step), firstRead += uint32_t(P) * uint32_t(du))
            across(i, P, us, firstRead);
        if (overlap < count)
            V::Store(to + overlap, closing);
        else if (i < count)
            across(i, count - i, us, du >= 0 ? firstRead : origin + uint32_t(count - 1) * uint32_t(du));
    }

    // Calls `loops`, which the runs' samplers leave out of what they inline.
    template <class... A>
    [[gnu::noinline]] static void Unfaded(void (*loops)(A...), A... arguments)
    {
        loops(arguments...);
    }

    // Each line's sampler is inlined, so that what its steps and weight give is worked out once for all of them.
    template <Put put>
    [[gnu::flatten]] static void LineRuns(const Run* runs, int n, const Pixel* corner, int stride, int du, int dv,
                                          uint32_t weight)
    {
        // Faded at 256, samples are laid as they are.
        if (put == Put::Faded && weight == 256)
            return Unfaded(LineRuns<Put::Over>, runs, n, corner, stride, du, dv, weight);
        // Faded pictures are mostly an effect's, whose lines cross long clear stretches between its strokes.
        for (int k = 0; k < n; ++k)
            Line<put, put == Put::Faded>(runs[k].to, corner, stride, runs[k].u, runs[k].v, du, dv, runs[k].count,
                                         weight);
    }

    template <Put put>
    [[gnu::flatten]] static void RowRuns(const Run* runs, int n, const Pixel* corner, int stride, int du,
                                         uint32_t weight)
    {
        if (put == Put::Faded && weight == 256)
            return Unfaded(RowRuns<Put::Over>, runs, n, corner, stride, du, weight);
        // Rows stepping at most a pixel pick their pairs by half the permutes.
        if (V::Permutes && du >= -(1 << 16) && du <= 1 << 16)
            for (int k = 0; k < n; ++k)
                Row<put, true>(runs[k].to, corner, stride, runs[k].u, runs[k].v, du, runs[k].count, weight);
        else
            for (int k = 0; k < n; ++k)
                Row<put>(runs[k].to, corner, stride, runs[k].u, runs[k].v, du, runs[k].count, weight);
    }

    static constexpr Loops Table{Over,
                                 Fill,
                                 AddLight,
                                 Tint,
                                 {Line<Put::Keep>, Line<Put::Over>, Line<Put::Faded>},
                                 {Row<Put::Keep>, Row<Put::Over>, Row<Put::Faded>},
                                 {LineRuns<Put::Keep>, LineRuns<Put::Over>, LineRuns<Put::Faded>},
                                 {RowRuns<Put::Keep>, RowRuns<Put::Over>, RowRuns<Put::Faded>}};
};
}
}
