#include "engine/draw/Compositor.h"

#include "engine/core/SideBySide.h"
#include "engine/draw/Divisor.h"
#include "engine/draw/Rows.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <span>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace Compositor
{
namespace
{
using Rows::Chunk;
using Rows::Pixel;
using Rows::Put;
// A band of rows is finished before the next is begun, so that it stays in the processor's cache.
constexpr int BandHeight = 48;
// The row sampler takes at most two pixels a step.
constexpr int MostUprightStep = 2 << 16;

// A paint as whole-number weights.
struct Weights : Rows::Tinting
{
    bool additive, plain;

    explicit Weights(const Paint& paint) : additive(paint.additive)
    {
        a = uint32_t(paint.tint.a * 256), r = uint32_t(paint.tint.r * float(a)), g = uint32_t(paint.tint.g * float(a)),
        b = uint32_t(paint.tint.b * float(a)), flash = uint32_t(paint.flash * 256);
        plain = (r & g & b) == 256 && flash == 0;
    }
};

// Fewer pixels than a vector holds are laid here: a call of the vector loop costs more than they do.
constexpr int FewPixels = 8;

#if defined(__x86_64__)
// Four pixels laid over four, each channel as Rows::Scaled gives it in 16 bits.
[[gnu::always_inline]] inline __m128i Over4(__m128i under, __m128i pixels)
{
    const __m128i zero = _mm_setzero_si128(), whole = _mm_set1_epi16(256);
    __m128i alpha = _mm_srli_epi32(pixels, 24);
    alpha = _mm_or_si128(alpha, _mm_slli_epi32(alpha, 16));
    const __m128i low = _mm_mullo_epi16(_mm_unpacklo_epi8(under, zero),
                                        _mm_sub_epi16(whole, _mm_unpacklo_epi32(alpha, alpha))),
                  high = _mm_mullo_epi16(_mm_unpackhi_epi8(under, zero),
                                         _mm_sub_epi16(whole, _mm_unpackhi_epi32(alpha, alpha)));
    return _mm_add_epi32(pixels, _mm_packus_epi16(_mm_srli_epi16(low, 8), _mm_srli_epi16(high, 8)));
}
#endif

// Lays fewer than FewPixels plain pixels over `to`. From four on, as four and the last four, both worked out from what
// lay there before either is stored, so that the pixels that they share come out once.
[[gnu::always_inline]] inline void LayFew(Pixel* to, const Pixel* from, int count)
{
#if defined(__x86_64__)
    if (count >= 4)
    {
        const auto load = [](const Pixel* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); };
        const __m128i first = Over4(load(to), load(from)), last = Over4(load(to + count - 4), load(from + count - 4));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to), first);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + count - 4), last);
        return;
    }
#endif
    for (int i = 0; i < count; ++i)
        to[i] = from[i] + Rows::Scaled(to[i], 256 - (from[i] >> 24));
}

void LayMany(const Rows::Loops& loops, Pixel* to, const Pixel* from, int count, const Weights& weights)
{
    Pixel tinted[Chunk];
    for (int done = 0; done < count; done += Chunk)
    {
        const int length = std::min(Chunk, count - done);
        if (!weights.plain)
            loops.tint(tinted, from + done, length, weights);
        (weights.additive ? loops.addLight : loops.over)(to + done, weights.plain ? from + done : tinted, length);
    }
}

[[gnu::always_inline]] inline void Lay(const Rows::Loops& loops, Pixel* to, const Pixel* from, int count,
                                       const Weights& weights)
{
    if (count < FewPixels && weights.plain && !weights.additive)
        LayFew(to, from, count);
    else
        LayMany(loops, to, from, count, weights);
}

struct Area
{
    int left, top, right, bottom;
};
// What the bands of a box cut from each command, under a name that the size of a rectangle does not hide.
using Part = Area;

// Copies a few pixels without a call: a backdrop's rows hold many short stretches of pixels between their runs.
[[gnu::always_inline]] inline void CopyPixels(Pixel* to, const Pixel* from, int count)
{
#if defined(__x86_64__)
    const auto load = [](const Pixel* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); };
    const auto store = [](Pixel* at, __m128i pixels) { _mm_storeu_si128(reinterpret_cast<__m128i*>(at), pixels); };
    // Four pixels from each end, and four more from each end of up to sixteen, overlapping in the middle.
    if (count >= 4 && count <= 16)
    {
        const __m128i a = load(from), b = load(from + count - 4);
        if (count > 8)
        {
            const __m128i c = load(from + 4), d = load(from + count - 8);
            store(to + 4, c);
            store(to + count - 8, d);
        }
        store(to, a);
        store(to + count - 4, b);
        return;
    }
    if (count < 4)
    {
        for (int i = 0; i < count; ++i)
            to[i] = from[i];
        return;
    }
#endif
    std::memcpy(to, from, size_t(count) * sizeof(Pixel));
}

void DrawCopied(const Rows::Loops& loops, const DrawCommand& command, const Weights& weights, Target target, Area area)
{
    if (area.top >= area.bottom)
        return;
    const Image& image = *command.image;
    const int dx = int(command.place.tx), dy = int(command.place.ty);
    const bool copies = weights.plain && !weights.additive;
    // What the rows read is found once: the pixels written could be any of it, as far as the compiler knows.
    const Image::Span* span = &image.SpanOf(area.top - dy);
    const Pixel* row = image.Row(area.top - dy);
    const ptrdiff_t stride = image.Stride();
    Pixel* to = target.pixels + ptrdiff_t(area.top) * target.stride;
    // Plain pixels are laid over in one call, however many: only a tint needs a chunk's room for what it gives.
    const auto lay = [&](Pixel* at, const Pixel* from, int count) {
        if (!copies)
            LayMany(loops, at, from, count, weights);
        else if (count < FewPixels)
            LayFew(at, from, count);
        else
            loops.over(at, from, count);
    };
    for (int y = area.top; y < area.bottom; ++y, ++span, row += stride, to += target.stride)
    {
        const int first = std::max(area.left, span->first + dx), end = std::min(area.right, span->end + dx);
        if (first >= end)
            continue;
        const int solid = copies ? std::clamp(span->opaqueFirst + dx, first, end) : end;
        const int solidEnd = copies ? std::clamp(span->opaqueEnd + dx, solid, end) : end;
        const Pixel* from = row + (first - dx);
        // A backdrop's rows are mostly opaque from end to end.
        if (solid > first)
            lay(to + first, from, solid - first);
        // Most pictures copied in a fight are small and have no opaque middle, or a short one.
        if (solidEnd > solid)
            CopyPixels(to + solid, from + (solid - first), solidEnd - solid);
        if (end > solidEnd)
            lay(to + solidEnd, from + (solidEnd - first), end - solidEnd);
    }
}

// The first layer of a band asks for the target's rows this many ahead of the one that it writes: after the loop's
// sleep, and after the display server has read the last frame, they are seldom in this processor's caches, and each
// row of a long fill would wait for its lines otherwise.
constexpr int RowsAhead = 2;

// Asks for the lines of the cache that hold pixels [left, right) of a target's row, to be written. Two lines a step:
// a row of the first layer spans many of them.
[[gnu::always_inline]] inline void PrefetchForWrite(const Pixel* row, int left, int right)
{
    if (left >= right)
        return;
    const auto end = reinterpret_cast<uintptr_t>(row + right - 1);
    auto at = reinterpret_cast<uintptr_t>(row + left) & ~uintptr_t(63);
    for (; at + 64 <= end; at += 128)
    {
        __builtin_prefetch(reinterpret_cast<const void*>(at), 1);
        __builtin_prefetch(reinterpret_cast<const void*>(at + 64), 1);
    }
    if (at <= end)
        __builtin_prefetch(reinterpret_cast<const void*>(at), 1);
}

// Fewer pixels than this of an opaque colour are written without a call.
constexpr int FewFilled = 32;

// Writes an opaque colour over fewer than FewFilled pixels: four at a time, the last four over the four before them.
[[gnu::always_inline]] inline void FillFew(Pixel* to, Pixel color, int count)
{
#if defined(__x86_64__)
    if (count >= 4)
    {
        const __m128i pixels = _mm_set1_epi32(int(color));
        for (int i = 0; i < count - 4; i += 4)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), pixels);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + count - 4), pixels);
        return;
    }
#endif
    std::fill_n(to, count, color);
}

// A packed image's row is its runs: one of a colour is laid as that colour, and what lies between them as pixels, which
// gives the very pixels that laying its whole rows would. A plain picture, as a backdrop is, has a loop of its own,
// with nothing to tint. One that is fresh, the first written over some of its part, asks for the target's rows ahead.
template <bool Plain>
void DrawPackedRows(const Rows::Loops& loops, const DrawCommand& command, const Weights& weights, Target target,
                    Area area, bool fresh)
{
    const Image& image = *command.image;
    const int dx = int(command.place.tx), dy = int(command.place.ty);
    const bool ahead = Plain && fresh;
    for (int y = area.top; ahead && y < std::min(area.bottom, area.top + RowsAhead); ++y)
        PrefetchForWrite(target.pixels + ptrdiff_t(y) * target.stride, area.left, area.right);
    for (int y = area.top; y < area.bottom; ++y)
    {
        if (ahead && y + RowsAhead < area.bottom)
            PrefetchForWrite(target.pixels + ptrdiff_t(y + RowsAhead) * target.stride, area.left, area.right);
        const Image::Span& span = image.SpanOf(y - dy);
        const int first = std::max(area.left, span.first + dx) - dx, end = std::min(area.right, span.end + dx) - dx;
        if (first >= end)
            continue;
        Pixel* row = target.pixels + ptrdiff_t(y) * target.stride;
        // The runs end in rising columns: the first drawn is the first to end beyond `first`.
        const std::span<const Image::Run> runs = image.RunsOf(y - dy);
        auto run = std::ranges::upper_bound(runs, first, {}, [](const Image::Run& each) { return int(each.end); });
        for (int start = run == runs.begin() ? 0 : int(run[-1].end); run != runs.end() && start < end;
             start = run->end, ++run)
        {
            const int from = std::max(first, start), count = std::min(end, int(run->end)) - from;
            Pixel* to = row + (from + dx);
            if (!run->repeated && run->opaque && Plain)
                CopyPixels(to, image.Literals() + run->value + (from - start), count);
            else if (!run->repeated)
                Lay(loops, to, image.Literals() + run->value + (from - start), count, weights);
            else if (run->value)
            {
                Pixel color = run->value;
                if (!Plain && !weights.plain)
                    loops.tint(&color, &color, 1, weights);
                // An opaque colour is written as it is.
                if ((Plain || !weights.additive) && color >> 24 == 255 && count < FewFilled)
                    FillFew(to, color, count);
                else if (Plain || !weights.additive)
                    loops.fill(to, color, count);
                else
                    for (int done = 0; done < count; done += Chunk)
                    {
                        Pixel repeated[Chunk];
                        const int length = std::min(Chunk, count - done);
                        std::fill_n(repeated, length, color);
                        loops.addLight(to + done, repeated, length);
                    }
            }
        }
    }
}

void DrawPacked(const Rows::Loops& loops, const DrawCommand& command, const Weights& weights, Target target, Area area,
                bool fresh)
{
    (weights.plain && !weights.additive ? DrawPackedRows<true> : DrawPackedRows<false>)(loops, command, weights, target,
                                                                                        area, fresh);
}

// The source is one column, so each row is one colour.
void DrawColumn(const Rows::Loops& loops, const DrawCommand& command, const Weights& weights, Target target, Area area)
{
    for (int y = area.top; y < area.bottom; ++y)
    {
        const int row =
            std::clamp(int((float(y) + 0.5f - command.place.ty) / command.place.d), 0, command.image->Height() - 1);
        Pixel color = command.image->Row(row)[int(command.source.x)];
        if (!weights.plain)
            loops.tint(&color, &color, 1, weights);
        if (color)
            loops.fill(target.pixels + ptrdiff_t(y) * target.stride + area.left, color, area.right - area.left);
    }
}

// Where the samples of a line lie within [low, high] on one of their coordinates, which moves by `step` a sample,
// 16.16. The sign of the step is taken out once for all lines of a picture.
class Within
{
public:
    Within() = default;
    Within(int64_t step, int64_t low, int64_t high)
        : m_flipped(step < 0), m_step(std::abs(step)), m_low(step < 0 ? -high : low), m_high(step < 0 ? -low : high),
          m_divisor(uint64_t(m_step))
    {
    }

    // Narrows [first, end) to the steps at which start + i * step lies within [low, high].
    [[gnu::always_inline]] void Narrow(int64_t start, int& first, int& end) const
    {
        Cut(m_flipped ? -start : start, m_low, m_high, first, end);
    }
    // The same within other bounds on the same coordinate.
    [[gnu::always_inline]] void Narrow(int64_t start, int64_t low, int64_t high, int& first, int& end) const
    {
        if (m_flipped)
            Cut(-start, -high, -low, first, end);
        else
            Cut(start, low, high, first, end);
    }

private:
    [[gnu::always_inline]] void Cut(int64_t start, int64_t low, int64_t high, int& first, int& end) const
    {
        if (m_step == 0)
        {
            if (start > high || start < low)
                end = first;
            return;
        }
        // A line that lies within the bounds from its first step to its last keeps all of them, as most lines across
        // a picture's middle do, without the quotients.
        if (first < end && start + m_step * first >= low && start + m_step * (end - 1) <= high)
            return;
        // Without branches, which the lines of a picture take one way and the other as its edges pass them.
        const int64_t below = std::max<int64_t>(low - start, 0), above = high - start;
        first =
            int(std::clamp<int64_t>(int64_t(m_divisor.Of(uint64_t(below + m_step - 1))), first, std::max(first, end)));
        end = above < 0 ? first : int(std::min<int64_t>(end, int64_t(m_divisor.Of(uint64_t(above))) + 1));
    }

    bool m_flipped = false;
    int64_t m_step = 0, m_low = 0, m_high = 0;
    Divisor m_divisor;
};

// The most runs that a row of a sampled piece is cut into: a wider piece is drawn in slices.
constexpr int MostRunsInRow = 3;

// Where the rows of a sampled piece start in its picture.
struct Starts
{
    Affine back;
    // What the picture's edge adds to each row's start, and what the steps from there to the box's edge add.
    float edgeU, edgeV;
    int64_t toBoxU, toBoxV;
    // An upright picture keeps its edge rows solid instead of fading them into the border: its rows start within
    // these.
    bool snapped;
    float lowest, highest;

    static int64_t Fixed(float value) { return int64_t(std::clamp(value, -1e9f, 1e9f) * 65536); }

    // The start of row y, 16.16: back * {edge, y + 0.5}, in the same order of operations.
    void Of(int y, int64_t& u, int64_t& v) const
    {
        const float middle = float(y) + 0.5f;
        Vec2 at{edgeU + back.c * middle + back.tx, edgeV + back.d * middle + back.ty};
        if (snapped)
            at.y = std::clamp(at.y, lowest, highest);
        u = Fixed(at.x + 0.5f) + toBoxU, v = Fixed(at.y + 0.5f) + toBoxV;
    }

    // The starts of rows [top, top + count), count at most a band; a few more may be written after them, within a
    // band.
    void Rows(int top, int count, int64_t* us, int64_t* vs) const
    {
        int k = 0;
#if defined(__x86_64__)
        static_assert(BandHeight % 4 == 0);
        // Four rows at once, with the same operations in the same order. Where all of them lie well inside the
        // picture's reach of 16.16 numbers, nothing is clamped and each truncates alike to 32 bits.
        const __m128 half = _mm_set1_ps(0.5f), c = _mm_set1_ps(back.c), d = _mm_set1_ps(back.d),
                     tx = _mm_set1_ps(back.tx), ty = _mm_set1_ps(back.ty), atEdgeU = _mm_set1_ps(edgeU),
                     atEdgeV = _mm_set1_ps(edgeV), low = _mm_set1_ps(lowest), high = _mm_set1_ps(highest),
                     one = _mm_set1_ps(65536), most = _mm_set1_ps(32767),
                     magnitude = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
        const __m128i boxU = _mm_set1_epi64x(toBoxU), boxV = _mm_set1_epi64x(toBoxV);
        const auto store = [](int64_t* to, __m128i fixed, __m128i box) {
            const __m128i sign = _mm_srai_epi32(fixed, 31);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm_add_epi64(_mm_unpacklo_epi32(fixed, sign), box));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 2), _mm_add_epi64(_mm_unpackhi_epi32(fixed, sign), box));
        };
        for (; k < count; k += 4)
        {
            const __m128 middle =
                _mm_add_ps(_mm_cvtepi32_ps(_mm_add_epi32(_mm_set1_epi32(top + k), _mm_setr_epi32(0, 1, 2, 3))), half);
            const __m128 x = _mm_add_ps(_mm_add_ps(_mm_add_ps(atEdgeU, _mm_mul_ps(c, middle)), tx), half);
            __m128 y = _mm_add_ps(_mm_add_ps(atEdgeV, _mm_mul_ps(d, middle)), ty);
            const __m128 number = _mm_cmpord_ps(y, y);
            if (snapped)
                y = _mm_min_ps(_mm_max_ps(y, low), high);
            y = _mm_add_ps(y, half);
            // Not a number fails the test too.
            const __m128 inside = _mm_and_ps(_mm_and_ps(_mm_cmplt_ps(_mm_and_ps(x, magnitude), most), number),
                                             _mm_cmplt_ps(_mm_and_ps(y, magnitude), most));
            if (_mm_movemask_ps(inside) != 15)
                break;
            store(us + k, _mm_cvttps_epi32(_mm_mul_ps(x, one)), boxU);
            store(vs + k, _mm_cvttps_epi32(_mm_mul_ps(y, one)), boxV);
        }
#endif
        for (; k < count; ++k)
            Of(top + k, us[k], vs[k]);
    }
};

#if defined(__x86_64__)
// What the rows of a whole picture with its reach are cut by: the steps along both of the picture's coordinates, each
// with its factors, and the ink's rows and columns in the order of their steps; for an upright picture, the ink's rows
// as the rows' starts are held to. The same for all pieces of a command: each gives its own width.
struct RowCut
{
    const uint32_t* reach;
    int height;
    int64_t du, dv;
    bool flippedU;
    double factorsU[2], factorsV[2], inkRows[2], inkColumns[2];
};

bool fourRowCuts = true;
// Whether a frame that damages nearly all of its target is drawn by several threads.
bool sideBySide = true;

bool FourRowCuts()
{
    static const bool vectors = Rows::Avx2() != nullptr;
    return vectors && fourRowCuts;
}

#pragma GCC push_options
#pragma GCC target("avx2")

// LineSteps::Of for four starts, with bounds of their own in each lane: the same operations in the same order.
[[gnu::always_inline]] inline void StepsOf(__m256d starts, __m256d low, __m256d high, const double (&factors)[2],
                                           __m128i& first, __m128i& end)
{
    const auto steps = [&](__m256d bound, double factor) {
        const __m256d cut = _mm256_min_pd(
            _mm256_max_pd(_mm256_mul_pd(_mm256_sub_pd(starts, bound), _mm256_set1_pd(factor)), _mm256_set1_pd(-4096)),
            _mm256_set1_pd(4096));
        return _mm256_cvttpd_epi32(_mm256_add_pd(cut, _mm256_set1_pd(8192 + 0x1p-30)));
    };
    first = _mm_sub_epi32(_mm_set1_epi32(8192), steps(low, factors[0]));
    end = _mm_sub_epi32(steps(high, factors[1]), _mm_set1_epi32(8191));
}

// Starts::Rows eight rows at a time, with the same operations in the same order.
void StartsInEights(const Starts& starts, int top, int count, int64_t* us, int64_t* vs)
{
    static_assert(BandHeight % 8 == 0);
    const Affine& back = starts.back;
    const __m256 half = _mm256_set1_ps(0.5f), c = _mm256_set1_ps(back.c), d = _mm256_set1_ps(back.d),
                 tx = _mm256_set1_ps(back.tx), ty = _mm256_set1_ps(back.ty), atEdgeU = _mm256_set1_ps(starts.edgeU),
                 atEdgeV = _mm256_set1_ps(starts.edgeV), low = _mm256_set1_ps(starts.lowest),
                 high = _mm256_set1_ps(starts.highest), one = _mm256_set1_ps(65536), most = _mm256_set1_ps(32767),
                 magnitude = _mm256_castsi256_ps(_mm256_set1_epi32(0x7fffffff));
    const __m256i boxU = _mm256_set1_epi64x(starts.toBoxU), boxV = _mm256_set1_epi64x(starts.toBoxV);
    const auto store = [](int64_t* to, __m256i fixed, __m256i box) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to),
                            _mm256_add_epi64(_mm256_cvtepi32_epi64(_mm256_castsi256_si128(fixed)), box));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + 4),
                            _mm256_add_epi64(_mm256_cvtepi32_epi64(_mm256_extracti128_si256(fixed, 1)), box));
    };
    int k = 0;
    for (; k < count; k += 8)
    {
        const __m256 middle = _mm256_add_ps(
            _mm256_cvtepi32_ps(_mm256_add_epi32(_mm256_set1_epi32(top + k), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7))),
            half);
        const __m256 x = _mm256_add_ps(_mm256_add_ps(_mm256_add_ps(atEdgeU, _mm256_mul_ps(c, middle)), tx), half);
        __m256 y = _mm256_add_ps(_mm256_add_ps(atEdgeV, _mm256_mul_ps(d, middle)), ty);
        const __m256 number = _mm256_cmp_ps(y, y, _CMP_ORD_Q);
        if (starts.snapped)
            y = _mm256_min_ps(_mm256_max_ps(y, low), high);
        y = _mm256_add_ps(y, half);
        // Not a number fails the test too.
        const __m256 inside =
            _mm256_and_ps(_mm256_and_ps(_mm256_cmp_ps(_mm256_and_ps(x, magnitude), most, _CMP_LT_OQ), number),
                          _mm256_cmp_ps(_mm256_and_ps(y, magnitude), most, _CMP_LT_OQ));
        if (_mm256_movemask_ps(inside) != 255)
            break;
        store(us + k, _mm256_cvttps_epi32(_mm256_mul_ps(x, one)), boxU);
        store(vs + k, _mm256_cvttps_epi32(_mm256_mul_ps(y, one)), boxV);
    }
    for (; k < count; ++k)
        starts.Of(top + k, us[k], vs[k]);
}

// Cuts rows [0, count) of a band as DrawSampled cuts each row of a whole picture with its reach, four at a time. A
// turned row is cut to the ink's rows, to the ink's columns where the line crosses many rows, and to the reach of the
// rows that it reads; an upright one has samples only within the ink's rows, and is cut to the reach of the one pair
// of rows that it reads. The rows' runs are queued from `queued` on, which is left after them, the first row's pixels
// being at `row`, of a piece `width` pixels wide. The starts are read in fours, so those after `count` up to the next
// four must be set.
template <bool Turned>
void CutRows(const RowCut& cut, int width, const int64_t* us, const int64_t* vs, int count, Pixel* row,
             ptrdiff_t stride, Rows::Run*& queued)
{
    Rows::Run* next = queued;
    const __m256d dv = _mm256_set1_pd(double(cut.dv)), unit = _mm256_set1_pd(0x1p-16), top = _mm256_setzero_pd(),
                  bottom = _mm256_set1_pd(double(cut.height));
    const __m256d rowsLow = _mm256_set1_pd(cut.inkRows[0]), rowsHigh = _mm256_set1_pd(cut.inkRows[1]),
                  columnsLow = _mm256_set1_pd(cut.inkColumns[0]), columnsHigh = _mm256_set1_pd(cut.inkColumns[1]);
    const __m128i stepU = _mm_set1_epi32(int(cut.du)), stepV = _mm_set1_epi32(int(cut.dv)),
                  lanes = _mm_setr_epi32(0, 1, 2, 3), chunk = _mm_set1_epi32(Chunk),
                  rowStride = _mm_set1_epi32(int(stride));
    static_assert(sizeof(Rows::Run) == 24 && offsetof(Rows::Run, u) == 8 && offsetof(Rows::Run, v) == 12 &&
                  offsetof(Rows::Run, count) == 16);
    const __m128i one = _mm_set1_epi32(1), widths = _mm_set1_epi32(width),
                  most = _mm_set1_epi32(Image::MostReachRows - 1), levels = _mm_set1_epi32(Image::ReachLevels);
    for (int k = 0; k < count; k += 4)
    {
        const __m256d u = _mm256_setr_pd(double(us[k]), double(us[k + 1]), double(us[k + 2]), double(us[k + 3])),
                      v = _mm256_setr_pd(double(vs[k]), double(vs[k + 1]), double(vs[k + 2]), double(vs[k + 3]));
        // Narrows [first, end) to the columns whose samples lie within the reach, which is the first column of the
        // words `a` and `b` and the last end of them.
        const auto cutToReach = [&](__m128i a, __m128i b, __m128i& first, __m128i& end) {
            // [first, end) in 16.16, less one at the end.
            const __m256d one16 = _mm256_set1_pd(65536),
                          low16 = _mm256_mul_pd(
                              _mm256_cvtepi32_pd(_mm_and_si128(_mm_min_epu16(a, b), _mm_set1_epi32(0xffff))), one16),
                          high16 = _mm256_sub_pd(
                              _mm256_mul_pd(_mm256_cvtepi32_pd(_mm_srli_epi32(_mm_max_epu16(a, b), 16)), one16),
                              _mm256_set1_pd(1));
            __m128i after, before;
            StepsOf(u, cut.flippedU ? high16 : low16, cut.flippedU ? low16 : high16, cut.factorsU, after, before);
            first = _mm_max_epi32(first, after), end = _mm_min_epi32(end, before);
        };
        // Queues the runs [first, end) of the four rows.
        const auto queue = [&](__m128i first, __m128i end) {
            // Where each run starts, 16.16 and wrapping to 32 bits as the sampler takes it: the low halves of the
            // starts, and those of the steps to the first sample.
            const auto low32 = [&](const int64_t* starts) {
                return _mm_castps_si128(
                    _mm_shuffle_ps(_mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(starts + k))),
                                   _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(starts + k + 2))),
                                   _MM_SHUFFLE(2, 0, 2, 0)));
            };
            // Rows past the band's, read only to fill the vectors, have no runs.
            const __m128i counts = _mm_and_si128(_mm_sub_epi32(end, first),
                                                 _mm_cmpgt_epi32(_mm_set1_epi32(count - k), lanes)),
                          us32 = _mm_add_epi32(low32(us), _mm_mullo_epi32(stepU, first)),
                          vs32 = _mm_add_epi32(low32(vs), _mm_mullo_epi32(stepV, first));
            if (_mm_testz_si128(_mm_cmpgt_epi32(counts, chunk), _mm_cmpgt_epi32(counts, chunk)))
            {
                // Each run is written whole, its place, its starts and its count, and counted where it has samples:
                // one without is written over by the next.
                const __m256i to = _mm256_add_epi64(
                    _mm256_set1_epi64x(int64_t(reinterpret_cast<uintptr_t>(row))),
                    _mm256_slli_epi64(_mm256_cvtepi32_epi64(_mm_add_epi32(first, _mm_mullo_epi32(lanes, rowStride))),
                                      2));
                const __m128i toLow = _mm256_castsi256_si128(to), toHigh = _mm256_extracti128_si256(to, 1),
                              starts01 = _mm_unpacklo_epi32(us32, vs32), starts23 = _mm_unpackhi_epi32(us32, vs32);
                // Written out run by run, each count taken from its lane: a loop over them would keep the runs and
                // their counts on the stack.
                const auto put = [&](__m128i whole, int runCount) __attribute__((always_inline))
                {
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(next), whole);
                    next->count = runCount;
                    next += runCount > 0;
                };
                put(_mm_unpacklo_epi64(toLow, starts01), _mm_cvtsi128_si32(counts));
                put(_mm_unpackhi_epi64(toLow, starts01), _mm_extract_epi32(counts, 1));
                put(_mm_unpacklo_epi64(toHigh, starts23), _mm_extract_epi32(counts, 2));
                put(_mm_unpackhi_epi64(toHigh, starts23), _mm_extract_epi32(counts, 3));
                row += 4 * stride;
                return;
            }
            alignas(16) int firsts[4], runCounts[4], runUs[4], runVs[4];
            _mm_store_si128(reinterpret_cast<__m128i*>(firsts), first);
            _mm_store_si128(reinterpret_cast<__m128i*>(runCounts), counts);
            _mm_store_si128(reinterpret_cast<__m128i*>(runUs), us32);
            _mm_store_si128(reinterpret_cast<__m128i*>(runVs), vs32);
            for (int i = 0; i < 4; ++i, row += stride)
                for (int done = 0; done < runCounts[i]; done += Chunk)
                    *next++ = {row + firsts[i] + done, int(uint32_t(runUs[i]) + uint32_t(cut.du) * uint32_t(done)),
                               int(uint32_t(runVs[i]) + uint32_t(cut.dv) * uint32_t(done)),
                               std::min(Chunk, runCounts[i] - done)};
        };
        // The image rows that the ends of each cut read, [high, low]. Every product and sum is a whole number below
        // 2^53, so exact, and a cut that is not empty reads only the picture's bordered rows: keeping the others among
        // them only keeps the look-ups below inside the picture.
        const auto rowOf = [&](__m256d place) {
            return _mm256_cvttpd_epi32(
                _mm256_min_pd(_mm256_max_pd(_mm256_floor_pd(_mm256_mul_pd(place, unit)), top), bottom));
        };
        __m128i first, end, high, low;
        if constexpr (!Turned)
        {
            // The row's own pair of image rows, whose reach is looked up at the first level.
            const __m256i inside = _mm256_castpd_si256(
                _mm256_and_pd(_mm256_cmp_pd(v, rowsLow, _CMP_GE_OQ), _mm256_cmp_pd(v, rowsHigh, _CMP_LE_OQ)));
            first = _mm_setzero_si128();
            end = _mm_and_si128(widths, _mm256_castsi256_si128(_mm256_permutevar8x32_epi32(
                                            inside, _mm256_setr_epi32(0, 2, 4, 6, 0, 2, 4, 6))));
            const __m128i a =
                _mm_i32gather_epi32(reinterpret_cast<const int*>(cut.reach), _mm_mullo_epi32(rowOf(v), levels), 4);
            cutToReach(a, a, first, end);
            queue(first, end);
            continue;
        }
        StepsOf(v, rowsLow, rowsHigh, cut.factorsV, first, end);
        first = _mm_max_epi32(first, _mm_setzero_si128()), end = _mm_min_epi32(end, widths);
        const auto rows = [&] {
            const auto at = [&](__m128i step) {
                return rowOf(_mm256_add_pd(v, _mm256_mul_pd(dv, _mm256_cvtepi32_pd(step))));
            };
            const __m128i from = at(first), to = at(_mm_sub_epi32(end, one));
            high = _mm_min_epi32(from, to), low = _mm_max_epi32(from, to);
        };
        rows();
        // A line that crosses many rows is narrowed to the ink's columns first.
        if (const __m128i many = _mm_cmpgt_epi32(_mm_sub_epi32(low, high), most); !_mm_testz_si128(many, many))
        {
            __m128i inkFirst, inkEnd;
            StepsOf(u, columnsLow, columnsHigh, cut.factorsU, inkFirst, inkEnd);
            first = _mm_blendv_epi8(first, _mm_max_epi32(first, inkFirst), many);
            end = _mm_blendv_epi8(end, _mm_min_epi32(end, inkEnd), many);
            rows();
        }
        // One that still does keeps that cut; the others are cut to the reach of their rows.
        const __m128i wide = _mm_cmpgt_epi32(_mm_sub_epi32(low, high), most);
        // The reach of rows [high, low] as ReachOf finds it, from the runs of 2^level rows from either end that hold
        // them, where level = floor(log2(low - high + 1)): the exponent of that count as a float. One that still
        // crosses too many rows looks up as many as can be, and is not cut by them.
        const __m128i last = _mm_min_epi32(low, _mm_add_epi32(high, most)),
                      level = _mm_sub_epi32(
                          _mm_srli_epi32(
                              _mm_castps_si128(_mm_cvtepi32_ps(_mm_add_epi32(_mm_sub_epi32(last, high), one))), 23),
                          _mm_set1_epi32(127));
        const auto reachOf = [&](__m128i row) {
            return _mm_i32gather_epi32(reinterpret_cast<const int*>(cut.reach),
                                       _mm_add_epi32(_mm_mullo_epi32(row, levels), level), 4);
        };
        __m128i reachedFirst = first, reachedEnd = end;
        cutToReach(reachOf(high), reachOf(_mm_sub_epi32(_mm_add_epi32(last, one), _mm_sllv_epi32(one, level))),
                   reachedFirst, reachedEnd);
        queue(_mm_blendv_epi8(reachedFirst, first, wide), _mm_blendv_epi8(reachedEnd, end, wide));
    }
    queued = next;
}

#pragma GCC pop_options
#endif

// What drawing a sampled command needs that depends only on the command and its picture, worked out once a frame
// for all of its pieces, however many the damage and the covers cut it into.
struct Sampling
{
    const Image* image;
    // Nothing is drawn where false: the ink is empty, or the steps are none or too long to be sampled.
    bool draws = false;
    bool reaches, whole, quick, upright, snapped;
    // Whether the rows' starts are found eight at a time and, where quick, the rows cut four at a time: where the
    // processor has the vectors for it.
    bool vectors, fours;
    Put put;
    int left, height;
    int64_t du, dv;
    const Pixel* corner;
    // The ink's columns and rows, for rows cut one at a time.
    Within inkU, inkV;
    // The rows' starts from the picture's left edge, before the steps from there to a piece's own edge.
    Starts starts;
#if defined(__x86_64__)
    LineSteps stepsU, stepsV;
    __m128d inkRows, inkColumns;
    RowCut cut;
#endif

    // `back` takes the screen to the picture: the inverse of the command's place.
    Sampling(const DrawCommand& command, const Affine& back, const Weights& weights) : image(command.image.get())
    {
        const auto fixed = [](float value) { return int64_t(std::clamp(value, -1e9f, 1e9f) * 65536); };
        // A pixel's centre is at +0.5 and the border adds 1, so sample n.0 lies on source coordinate n - 0.5.
        const Rect ink = image->Ink().Grown(0.5f).Intersection(command.source.w < float(image->Width()) ||
                                                                       command.source.h < float(image->Height())
                                                                   ? command.source
                                                                   : image->Ink().Grown(0.5f));
        du = fixed(back.a), dv = fixed(back.b);
        if (ink.Empty() || std::abs(du) + std::abs(dv) > 1 << 26 || (du == 0 && dv == 0))
            return;
        draws = true;
        left = int(command.bounds.x), height = image->Height();
        reaches = image->HasReach(), whole = ink == image->Ink().Grown(0.5f);
        quick = reaches && whole && du != 0;
        snapped = command.snapped;
        // Every row is stepped from the picture's own left edge, so that a pixel gets the same sample whichever box it
        // is redrawn in: what its edge adds to each row's start is the same for all of them, and so are the steps from
        // there to the box's edge.
        const float edge = float(left) + 0.5f;
        starts = {back, back.a * edge, back.b * edge, 0, 0, snapped, 0.5f, float(height) - 0.5f};
        // Plain pictures, most of a frame, and those only faded are laid over as they are sampled; the rest are
        // tinted first.
        upright = dv == 0 && std::abs(du) <= MostUprightStep;
        const bool faded = !weights.additive && !weights.flash && weights.r == weights.a && weights.g == weights.a &&
                           weights.b == weights.a;
        put = weights.plain && !weights.additive ? Put::Over : faded ? Put::Faded : Put::Keep;
        corner = image->Row(-1) - 1;
        vectors = fours = false;
#if defined(__x86_64__)
        // A whole picture's rows with its reach, most of a frame's, which need no other columns than the reach's: the
        // ink's rows, and then the reach's columns. An upright row reads one pair of image rows.
        stepsU = LineSteps(du), stepsV = LineSteps(dv ? dv : 1);
        // Within the bordered picture's rows, as a whole picture's ink is, so that the rows that a line reads need no
        // clamping to look up their reach.
        inkRows = stepsV.Bounds(
            _mm_setr_pd(double(std::max<int64_t>(fixed(ink.y + 0.5f), 0)),
                        double(std::min<int64_t>(fixed(ink.y + ink.h + 0.5f), int64_t(height + 1) << 16) - 1)));
        inkColumns = stepsU.Bounds(_mm_setr_pd(double(fixed(ink.x + 0.5f)), double(fixed(ink.x + ink.w + 0.5f) - 1)));
        const auto lane = [](__m128d pair, int at) { return _mm_cvtsd_f64(at ? _mm_unpackhi_pd(pair, pair) : pair); };
        const double uprightLow = double(fixed(ink.y + 0.5f)), uprightHigh = double(fixed(ink.y + ink.h + 0.5f) - 1);
        cut = {reaches ? image->ReachWords() : nullptr,
               height,
               du,
               dv,
               stepsU.Flipped(),
               {stepsU.Factor(0), stepsU.Factor(1)},
               {stepsV.Factor(0), stepsV.Factor(1)},
               {dv ? lane(inkRows, 0) : uprightLow, dv ? lane(inkRows, 1) : uprightHigh},
               {lane(inkColumns, 0), lane(inkColumns, 1)}};
        vectors = FourRowCuts(), fours = quick && vectors;
#endif
        // Only rows cut one at a time are narrowed through these, each of which divides by a step to set up.
        if (!fours)
        {
            inkU = Within(du, fixed(ink.x + 0.5f), fixed(ink.x + ink.w + 0.5f) - 1);
            inkV = Within(dv, fixed(ink.y + 0.5f), fixed(ink.y + ink.h + 0.5f) - 1);
        }
    }
};

void DrawSampled(const Rows::Loops& loops, const Sampling& sampling, const Weights& weights, Target target, Area area)
{
    // Each slice samples its pixels as the whole piece would: every row is stepped from the picture's own edge.
    if (area.right - area.left > MostRunsInRow * Chunk)
    {
        for (int left = area.left; left < area.right; left += MostRunsInRow * Chunk)
            DrawSampled(loops, sampling, weights, target,
                        {left, area.top, std::min(area.right, left + MostRunsInRow * Chunk), area.bottom});
        return;
    }
    if (!sampling.draws)
        return;
    const Image& image = *sampling.image;
    const int64_t du = sampling.du, dv = sampling.dv;
    const int left = sampling.left, height = sampling.height, width = area.right - area.left;
    const bool reaches = sampling.reaches, whole = sampling.whole, upright = sampling.upright;
    const Within &inkU = sampling.inkU, &inkV = sampling.inkV;
    const Put put = sampling.put;
    const Pixel* corner = sampling.corner;
    // What each row of a band samples, in runs of at most a chunk. All rows of a band are found before any is drawn,
    // and then drawn in one call, so that the processor works at several of them at once.
    Rows::Run runs[MostRunsInRow * BandHeight];
    Rows::Run* next = runs;
    const auto sample = [&] {
        const int queued = int(next - runs);
        if (put != Put::Keep)
        {
            if (upright)
                loops.rows[int(put)](runs, queued, corner, image.Stride(), int(du), weights.a);
            else
                loops.lines[int(put)](runs, queued, corner, image.Stride(), int(du), int(dv), weights.a);
        }
        else
            for (const Rows::Run& run : std::span(runs, size_t(queued)))
            {
                Pixel samples[Chunk];
                if (upright)
                    loops.row[int(put)](samples, corner, image.Stride(), run.u, run.v, int(du), run.count, weights.a);
                else
                    loops.line[int(put)](samples, corner, image.Stride(), run.u, run.v, int(du), int(dv), run.count,
                                         weights.a);
                Lay(loops, run.to, samples, run.count, weights);
            }
        next = runs;
    };
    Starts starts = sampling.starts;
    starts.toBoxU = du * (area.left - left), starts.toBoxV = dv * (area.left - left);
    const auto queue = [&](Pixel * row, int64_t u, int64_t v, int first, int end) __attribute__((always_inline))
    {
        if (end - first <= Chunk)
            *next++ = {row + first, int(u + du * first), int(v + dv * first), end - first};
        else
            for (; first < end; first += Chunk)
                *next++ = {row + first, int(u + du * first), int(v + dv * first), std::min(Chunk, end - first)};
    };
    // Any row: within the ink's rows and columns, and then within the columns that the image rows it reads reach.
    const auto narrow = [&](Pixel * row, int64_t u, int64_t v) __attribute__((always_inline))
    {
        int first = 0, end = width;
        inkV.Narrow(v, first, end);
        // Only the inked columns of the image rows that the line reads need sampling, which lie within the ink's
        // columns. A turned line that crosses many rows is narrowed to those: the union of the rows' columns would
        // hardly narrow it.
        const auto reach = [&]() __attribute__((always_inline))
        {
            const int64_t from = v + dv * first, to = v + dv * (end - 1);
            const int high = std::clamp(int(std::min(from, to) >> 16), 0, height),
                      low = std::clamp(int(std::max(from, to) >> 16), 0, height);
            if (low - high >= Image::MostReachRows)
                return false;
            const Image::Reach columns = image.ReachOf(high, low);
            inkU.Narrow(u, int64_t(columns.first) << 16, (int64_t(columns.last + 1) << 16) - 1, first, end);
            return true;
        };
        if (first >= end)
            return;
        if (!reaches || !whole || !reach())
        {
            inkU.Narrow(u, first, end);
            if (first >= end)
                return;
            if (reaches)
                reach();
        }
        if (first < end)
            queue(row, u, v, first, end);
    };
#if defined(__x86_64__)
    const LineSteps &stepsU = sampling.stepsU, &stepsV = sampling.stepsV;
    const __m128d inkRows = sampling.inkRows, inkColumns = sampling.inkColumns;
    const RowCut& cut = sampling.cut;
    const auto inked = [&]<bool Turned>(Pixel * row, int64_t u, int64_t v) __attribute__((always_inline))
    {
        int first = 0, end = width;
        int high, low;
        if constexpr (Turned)
        {
            stepsV.Of(v, inkRows, first, end);
            first = std::max(first, 0), end = std::min(end, width);
            if (first >= end)
                return;
            const int from = int((v + dv * first) >> 16), to = int((v + dv * (end - 1)) >> 16);
            high = std::min(from, to), low = std::max(from, to);
            // A line that crosses many rows is narrowed to the ink's columns first, as any row is.
            if (low - high >= Image::MostReachRows)
            {
                int inkFirst, inkEnd;
                stepsU.Of(u, inkColumns, inkFirst, inkEnd);
                first = std::max(first, inkFirst), end = std::min(end, inkEnd);
                if (first >= end)
                    return;
                const int64_t after = v + dv * first, before = v + dv * (end - 1);
                high = std::clamp(int(std::min(after, before) >> 16), 0, height),
                low = std::clamp(int(std::max(after, before) >> 16), 0, height);
                if (low - high >= Image::MostReachRows)
                {
                    queue(row, u, v, first, end);
                    return;
                }
            }
        }
        else
        {
            int last = width;
            inkV.Narrow(v, first, last);
            if (first >= last)
                return;
            high = low = std::clamp(int(v >> 16), 0, height);
        }
        const Image::Reach columns = image.ReachOf(high, low);
        // [first, last + 1] in 16.16, less one at the end.
        const __m128d reach = _mm_sub_pd(
            _mm_mul_pd(_mm_cvtepi32_pd(_mm_cvtsi64_si128(int64_t(uint32_t(columns.first)) |
                                                         int64_t(uint64_t(uint32_t(columns.last + 1)) << 32))),
                       _mm_set1_pd(65536)),
            _mm_setr_pd(0, 1));
        int after, before;
        stepsU.Of(u, stepsU.Bounds(reach), after, before);
        first = std::max(first, after), end = std::min(end, before);
        if (first < end)
            queue(row, u, v, first, end);
    };
#endif
    for (int top = area.top; top < area.bottom; top += BandHeight)
    {
        const int rows = std::min(BandHeight, area.bottom - top);
        int64_t us[BandHeight], vs[BandHeight];
#if defined(__x86_64__)
        if (sampling.vectors)
            StartsInEights(starts, top, rows, us, vs);
        else
#endif
            starts.Rows(top, rows, us, vs);
        Pixel* row = target.pixels + ptrdiff_t(top) * target.stride + area.left;
#if defined(__x86_64__)
        if (sampling.fours)
        {
            for (int k = rows; k % 4 != 0; ++k)
                us[k] = us[rows - 1], vs[k] = vs[rows - 1];
            (dv != 0 ? CutRows<true> : CutRows<false>)(cut, width, us, vs, rows, row, target.stride, next);
        }
        else if (sampling.quick && dv != 0)
            for (int k = 0; k < rows; ++k, row += target.stride)
                inked.operator()<true>(row, us[k], vs[k]);
        else if (sampling.quick)
            for (int k = 0; k < rows; ++k, row += target.stride)
                inked.operator()<false>(row, us[k], vs[k]);
        else
#endif
            for (int k = 0; k < rows; ++k, row += target.stride)
                narrow(row, us[k], vs[k]);
        if (next != runs)
            sample();
    }
}

Rect Union(const Rect& a, const Rect& b)
{
    if (a.Empty())
        return b;
    const float x = std::min(a.x, b.x), y = std::min(a.y, b.y);
    return {x, y, std::max(a.x + a.w, b.x + b.w) - x, std::max(a.y + a.h, b.y + b.h) - y};
}

float Area(const Rect& rect)
{
    return rect.w * rect.h;
}

// What a box that a window is told of costs beyond its pixels, which the display server copies: a request of its own,
// and its edges. About a square of 96 pixels.
constexpr float BoxCost = 96 * 96;
// Beyond this many boxes, the two whose union grows least are joined.
constexpr size_t MostBoxes = 16;

// What Join asks of its boxes, as rectangles and as stretches in whole pixels. Stretches of at most WholeJoinReach from
// the origin are joined as whole numbers: a float holds every edge, width and sum of them exactly, so the same
// stretches come out as from their rectangles, in fewer steps to each comparison.
constexpr int WholeJoinReach = 1 << 23;

bool Holds(const Rect& each, const Rect& box)
{
    return box.x >= each.x && box.y >= each.y && box.x + box.w <= each.x + each.w && box.y + box.h <= each.y + each.h;
}

bool Overlap(const Rect& a, const Rect& b)
{
    return !a.Intersection(b).Empty();
}

bool Holds(const Part& each, const Part& part)
{
    return part.left >= each.left && part.top >= each.top && part.right <= each.right && part.bottom <= each.bottom;
}

bool Overlap(const Part& a, const Part& b)
{
    return std::min(a.right, b.right) > std::max(a.left, b.left) &&
           std::min(a.bottom, b.bottom) > std::max(a.top, b.top);
}

Part Union(const Part& a, const Part& b)
{
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

float Area(const Part& part)
{
    return float(part.right - part.left) * float(part.bottom - part.top);
}

// Joins `box` to those that it overlaps or that it is cheaper to draw together with, by `cost` for each one.
template <class Box>
void Join(std::vector<Box>& boxes, Box box, float cost)
{
    // Most of what changes lies inside a box already: the parts of a figure inside the figure.
    for (const Box& each : boxes)
        if (Holds(each, box))
            return;
    for (size_t i = 0; i < boxes.size();)
        if (const Box both = Union(boxes[i], box);
            Overlap(boxes[i], box) || Area(both) <= Area(boxes[i]) + Area(box) + cost)
        {
            box = both;
            boxes[i] = boxes.back();
            boxes.pop_back();
            i = 0;
        }
        else
            ++i;
    boxes.push_back(box);
}

// Columns [first, end).
struct Run
{
    int first, end;
};

// The columns of a band that pictures listed later paint opaque in every row, left to right and apart from each other.
// One that would hold more forgets its narrowest: what it forgets is only drawn to be covered.
struct Cover
{
    static constexpr int Most = 12;
    int count = 0;
    Run runs[Most];

    void Add(Run run)
    {
        if (run.first >= run.end)
            return;
        int i = 0;
        while (i < count && runs[i].end < run.first)
            ++i;
        int j = i;
        for (; j < count && runs[j].first <= run.end; ++j)
            run = {std::min(run.first, runs[j].first), std::max(run.end, runs[j].end)};
        if (j > i)
        {
            runs[i] = run;
            std::copy(runs + j, runs + count, runs + i + 1);
            count -= j - i - 1;
            return;
        }
        if (count == Most)
        {
            int narrowest = 0;
            for (int k = 1; k < count; ++k)
                if (runs[k].end - runs[k].first < runs[narrowest].end - runs[narrowest].first)
                    narrowest = k;
            if (runs[narrowest].end - runs[narrowest].first >= run.end - run.first)
                return;
            std::copy(runs + narrowest + 1, runs + count, runs + narrowest);
            --count;
            i -= narrowest < i;
        }
        std::copy_backward(runs + i, runs + count, runs + count + 1);
        runs[i] = run;
        ++count;
    }

    bool Holds(int first, int end) const
    {
        for (int k = 0; k < count && runs[k].first <= first; ++k)
            if (runs[k].end >= end)
                return true;
        return false;
    }

    // Calls `uncovered` with each stretch of [first, end) that none of it covers, left to right.
    template <class F>
    void Uncovered(int first, int end, F uncovered) const
    {
        for (int k = 0; k < count && first < end; ++k)
        {
            if (runs[k].end <= first)
                continue;
            if (runs[k].first >= end)
                break;
            if (runs[k].first > first)
                uncovered(first, runs[k].first);
            first = std::max(first, runs[k].end);
        }
        if (first < end)
            uncovered(first, end);
    }
};

// How a command is drawn.
enum class Kind : uint8_t
{
    Packed,
    Copied,
    Column,
    Sampled
};

// A command that touches the box, with its part of the box and its paint as weights.
struct Listed
{
    const DrawCommand* command;
    Part part;
    Weights weights;
    Kind kind;
    // Whatever lies under the pixels that it paints opaque is never seen: it covers them with their own colour.
    bool covers;
    // For a sampled one, from the screen back to its picture: each of its pieces is fetched and drawn through it.
    Affine back;
};

// The columns of its part in which a command that covers paints rows [top, bottom) opaque; none where it is empty.
Run OpaqueRun(const Listed& each, int top, int bottom)
{
    const DrawCommand& command = *each.command;
    Run run{each.part.left, each.part.right};
    if (each.kind == Kind::Column)
    {
        for (int y = top; y < bottom; ++y)
        {
            const int row =
                std::clamp(int((float(y) + 0.5f - command.place.ty) / command.place.d), 0, command.image->Height() - 1);
            if (command.image->Row(row)[int(command.source.x)] >> 24 != 255)
                return {0, 0};
        }
        return run;
    }
    const int dx = int(command.place.tx), dy = int(command.place.ty);
    for (int y = top; y < bottom && run.first < run.end; ++y)
    {
        const Image::Span& span = command.image->SpanOf(y - dy);
        run = {std::max(run.first, span.opaqueFirst + dx), std::min(run.end, span.opaqueEnd + dx)};
    }
    return run;
}

// Has the processor fetch the fields of an image, ahead of reading them.
void FetchHeader(const Image& image)
{
    for (size_t at = 0; at < sizeof(Image); at += 64)
        __builtin_prefetch(reinterpret_cast<const char*>(&image) + at);
}

// Has the processor fetch what drawing the piece will read from its picture, while what comes before it is drawn.
void Prefetch(const Listed& each, const Part& part)
{
    const DrawCommand& command = *each.command;
    const Image& image = *command.image;
    if (each.kind == Kind::Copied)
    {
        const int dx = int(command.place.tx), dy = int(command.place.ty);
        image.Prefetch(part.left - dx, part.top - dy, part.right - dx, part.bottom - dy, Image::SpansLookedUp);
    }
    else if (each.kind == Kind::Sampled)
    {
        // The bilinear samples of the piece lie within its box taken back to the picture, and within the ink.
        const Rect box = each.back
                             .Bounds({float(part.left), float(part.top), float(part.right - part.left),
                                      float(part.bottom - part.top)})
                             .Intersection(image.Ink().Grown(1));
        if (!box.Empty() && std::isfinite(box.x + box.y + box.w + box.h))
            image.Prefetch(int(box.x) - 1, int(box.y) - 1, int(box.x + box.w) + 1, int(box.y + box.h) + 1,
                           Image::ReachLookedUp);
    }
}

// The band of rows that row y lies in: the screen's bands begin at its top.
int BandOf(int y)
{
    return y >= 0 ? y / BandHeight : (y + 1) / BandHeight - 1;
}

// What drawing a stretch of a band costs beyond its pixels: a look at each command in the band, and pieces cut from
// those that it shares with its neighbours, each set up anew.
constexpr float CutCost = 48 * 32;

// The screen's columns that the rows [high, low] of a placed rectangle of a picture cross, as [least, most]: none
// where least > most.
void Crossed(const Vec2 (&corners)[4], float high, float low, float& least, float& most)
{
    least = INFINITY, most = -INFINITY;
    for (int k = 0; k < 4; ++k)
    {
        Vec2 p = corners[k], q = corners[(k + 1) % 4];
        if (p.y > q.y)
            std::swap(p, q);
        if (!(q.y >= high && p.y <= low))
            continue;
        const float rise = q.y - p.y;
        if (!(rise > 0))
        {
            least = std::min({least, p.x, q.x}), most = std::max({most, p.x, q.x});
            continue;
        }
        for (const float y : {std::max(high, p.y), std::min(low, q.y)})
        {
            const float x = p.x + (q.x - p.x) * ((y - p.y) / rise);
            least = std::min(least, x), most = std::max(most, x);
        }
    }
}

void Corners(const Affine& place, const Rect& rect, Vec2 (&corners)[4])
{
    corners[0] = place * Vec2{rect.x, rect.y}, corners[1] = place * Vec2{rect.x + rect.w, rect.y},
    corners[2] = place * Vec2{rect.x + rect.w, rect.y + rect.h}, corners[3] = place * Vec2{rect.x, rect.y + rect.h};
}

// The columns, counted from the border as the samplers do, at which the samples between any of the bordered rows
// [high, low] of a picture with a reach may be other than clear, however many rows they are: none where first > last.
Image::Reach ReachOver(const Image& image, int high, int low)
{
    high = std::clamp(high, 0, image.Height()), low = std::clamp(low, 0, image.Height());
    Image::Reach all{INT_MAX, INT_MIN};
    for (int top = high; top <= low; top += Image::MostReachRows)
    {
        const Image::Reach each = image.ReachOf(top, std::min(low, top + Image::MostReachRows - 1));
        all = {std::min(all.first, each.first), std::max(all.last, each.last)};
    }
    return all;
}

// A smaller picture than this keeps its bounds: its ink box holds little clear space for the look to cut.
constexpr float LeastNarrowed = 64 * 64;

// Adds what a command may touch, cut at the damage's bands: in each band only the columns in which it may lay a pixel
// that is not clear. A copied one whose picture keeps the reach of its rows takes the columns that the rows shown in
// the band reach, and a turned one the columns that the band crosses of its placed inked box. A small one, one within a
// band and one scaled upright keep their bounds, which hold their ink and little more.
void Touch(const DrawCommand& command, std::vector<Part>& touched)
{
    const Rect& bounds = command.bounds;
    const Part whole{int(bounds.x), int(bounds.y), int(bounds.x + bounds.w), int(bounds.y + bounds.h)};
    if (whole.left >= whole.right || whole.top >= whole.bottom)
        return;
    const int firstBand = BandOf(whole.top), lastBand = BandOf(whole.bottom - 1);
    if (firstBand == lastBand || bounds.w * bounds.h < LeastNarrowed)
    {
        for (int band = firstBand; band <= lastBand; ++band)
            touched.push_back({whole.left, std::max(whole.top, band * BandHeight), whole.right,
                               std::min(whole.bottom, (band + 1) * BandHeight)});
        return;
    }
    // Calls `columns` with each band's part of the bounds, which it narrows; false drops it.
    const auto banded = [&](auto columns) {
        for (int band = firstBand; band <= lastBand; ++band)
        {
            Part part{whole.left, std::max(whole.top, band * BandHeight), whole.right,
                      std::min(whole.bottom, (band + 1) * BandHeight)};
            if (columns(part) && part.left < part.right)
                touched.push_back(part);
        }
    };
    const auto all = [](Part&) { return true; };
    const Image& image = *command.image;
    const Affine& place = command.place;
    if (command.snapped && place.a == 1 && place.d == 1)
    {
        if (!image.HasReach())
            return banded(all);
        // Row y of the screen is row y - dy of the picture, whose columns are moved by dx.
        const int dx = int(place.tx), dy = int(place.ty);
        return banded([&](Part& part) {
            // Bordered rows [r, s] reach what the picture's rows [r - 1, s] hold.
            const int first = part.top - dy, last = part.bottom - 1 - dy;
            const Image::Reach reach = ReachOver(image, first + 1, std::max(first + 1, last));
            part.left = std::max(part.left, reach.first + dx), part.right = std::min(part.right, reach.last + dx);
            return reach.first <= reach.last;
        });
    }
    // Only one turned well away from upright narrows much; a stretched column fills its rows.
    if (command.snapped || !(std::abs(place.b) + std::abs(place.c) > (std::abs(place.a) + std::abs(place.d)) / 4))
        return banded(all);
    // Sampled from the inked part of its source, as the sampler does.
    const Rect ink = image.Ink().Grown(0.5f).Intersection(
        command.source.w < float(image.Width()) || command.source.h < float(image.Height()) ? command.source
                                                                                            : image.Ink().Grown(0.5f));
    if (ink.Empty())
        return;
    if (!(std::abs(place.a) + std::abs(place.b) + std::abs(place.c) + std::abs(place.d) < 1e4f &&
          std::abs(place.tx) + std::abs(place.ty) + std::abs(ink.x) + std::abs(ink.y) + ink.w + ink.h < 1e6f &&
          bounds.w < 1e5f))
        return banded(all);
    Vec2 corners[4];
    Corners(place, ink, corners);
    banded([&](Part& part) {
        // The centres of the band's pixels lie between its top + 0.5 and its end - 0.5: half a pixel more on either
        // side and a column more on either side leave room for the rounding of the samples' places.
        float least, most;
        Crossed(corners, float(part.top), float(part.bottom), least, most);
        if (!(least <= most))
            return false;
        part.left = std::max(part.left, int(std::floor(least - 0.5f)) - 1);
        part.right = std::min(part.right, int(std::floor(most - 0.5f)) + 2);
        return true;
    });
}

[[gnu::always_inline]] inline size_t Hash(const DrawCommand& command)
{
    // The source, the place and the bounds lie side by side, and are read as seven pairs of numbers.
    static_assert(offsetof(DrawCommand, place) == offsetof(DrawCommand, source) + sizeof(Rect) &&
                  offsetof(DrawCommand, bounds) == offsetof(DrawCommand, place) + sizeof(Affine) &&
                  sizeof(Rect) + sizeof(Affine) + sizeof(Rect) == 7 * sizeof(uint64_t));
    const auto pair = [&](size_t i) {
        uint64_t number;
        std::memcpy(&number, reinterpret_cast<const char*>(&command.source) + i * sizeof(uint64_t), sizeof number);
        return number;
    };
    const uint64_t paint = uint64_t(std::bit_cast<uint32_t>(command.paint.tint.a)) |
                           uint64_t(std::bit_cast<uint32_t>(command.paint.flash)) << 32;
    // Each pair of numbers is multiplied by its own odd factor and the products are summed, so that the processor works
    // at all of them side by side rather than at one long chain of products. Equal commands hash alike and a look-up
    // checks equality, so the pairing found does not depend on which hash this is.
    const uint64_t hash = uint64_t(std::bit_cast<uintptr_t>(command.image.get())) * 0x2545f4914f6cdd1d +
                          pair(0) * 0x9e3779b97f4a7c15 + pair(1) * 0xc2b2ae3d27d4eb4f + pair(2) * 0x165667b19e3779f9 +
                          pair(3) * 0xd6e8feb86659fd93 + pair(4) * 0xff51afd7ed558ccd + pair(5) * 0xc4ceb9fe1a85ec53 +
                          pair(6) * 0x94d049bb133111eb + paint * 0xbf58476d1ce4e5b9;
    return size_t(hash ^ hash >> 31);
}

// The same as DrawCommand's own equality, which the matching of two lists asks for hundreds of times a frame, and
// nearly always of commands that are equal: there it compares its numbers one at a time. Here the source, the place,
// the bounds and most of the tint, which lie side by side, are compared four at a time, as numbers (an equal zero of
// either sign is equal, and a NaN equals nothing), and what follows them one by one.
[[gnu::always_inline]] inline bool Same(const DrawCommand& a, const DrawCommand& b)
{
#if defined(__x86_64__)
    static_assert(offsetof(DrawCommand, paint) == offsetof(DrawCommand, bounds) + sizeof(Rect) &&
                  offsetof(Paint, tint) == 0 && offsetof(Color, r) == 0 && offsetof(Color, g) == sizeof(float) &&
                  offsetof(DrawCommand, place) == offsetof(DrawCommand, source) + sizeof(Rect) &&
                  offsetof(DrawCommand, bounds) == offsetof(DrawCommand, place) + sizeof(Affine) &&
                  sizeof(Rect) + sizeof(Affine) + sizeof(Rect) + 2 * sizeof(float) == 16 * sizeof(float));
    const auto four = [](const DrawCommand& command, int i) {
        return _mm_loadu_ps(reinterpret_cast<const float*>(reinterpret_cast<const char*>(&command.source) + 16 * i));
    };
    const __m128 equal =
        _mm_and_ps(_mm_and_ps(_mm_cmpeq_ps(four(a, 0), four(b, 0)), _mm_cmpeq_ps(four(a, 1), four(b, 1))),
                   _mm_and_ps(_mm_cmpeq_ps(four(a, 2), four(b, 2)), _mm_cmpeq_ps(four(a, 3), four(b, 3))));
    return _mm_movemask_ps(equal) == 0xf && a.image == b.image && a.paint.tint.b == b.paint.tint.b &&
           a.paint.tint.a == b.paint.tint.a && a.paint.flash == b.paint.flash && a.paint.additive == b.paint.additive &&
           a.snapped == b.snapped;
#else
    return a == b;
#endif
}

// What the pairing of two lists works in, kept from one frame to the next so that finding the damage allocates
// nothing once the lists have reached their size.
struct Pairing
{
    // An open table of the hashes of their list: each slot holds a hash and the first and last of their commands
    // with it (none in an empty slot), and `next` chains those with that hash in the order of the list.
    struct Slot
    {
        size_t hash;
        uint32_t first, last;
    };
    std::vector<Slot> slots;
    std::vector<uint32_t> next, ends, previous;
    std::vector<std::pair<uint32_t, uint32_t>> pairs;
};

constexpr uint32_t None = UINT32_MAX;

// What a thread that draws bands of a frame works in, kept from one frame to the next.
struct Scratch
{
    // The frame that it was set up for.
    uint64_t frame = 0;
    std::vector<Part> pieces;
    // The commands of a cut that are left pieces to draw, from the front of the list back, each with the end of its
    // pieces; and the pieces as they are drawn, each with its command.
    std::vector<std::pair<uint32_t, uint32_t>> drawn, order;
    // Each listed command's sampling among `samplings`, or None until one of its pieces is drawn.
    std::vector<uint32_t> samplingOf;
    std::vector<Sampling> samplings;
};
// Counts the frames drawn on any thread, so that a thread's scratch knows the frame it was set up for.
std::atomic<uint64_t> framesDrawn = 0;
// A frame drawn side by side damages at least this many pixels, about half a small window's: on fewer, starting the
// threads costs more than they save.
constexpr double WholeFrame = 400 * 1000;
// Each thread beyond the first is given about this many bands of rows to draw.
constexpr size_t BandsAThread = 3;

// Marks in both lists a longest sequence of commands that both hold in the same order. Each command stands for one of
// the other list at most: the first of theirs, in their order, that is equal to it and not yet taken.
void MarkKept(std::span<const DrawCommand> mine, std::span<const DrawCommand> theirs, std::vector<uint8_t>& mineKept,
              std::vector<uint8_t>& theirsKept)
{
    thread_local Pairing work;
    const size_t mask = std::bit_ceil(2 * theirs.size() + 1) - 1;
    work.slots.assign(mask + 1, {0, None, None});
    work.next.assign(theirs.size(), None);
    const auto slotOf = [&](size_t hash) -> Pairing::Slot& {
        size_t at = hash & mask;
        while (work.slots[at].last != None && work.slots[at].hash != hash)
            at = (at + 1) & mask;
        return work.slots[at];
    };
    for (uint32_t i = 0; i < theirs.size(); ++i)
    {
        const size_t hash = Hash(theirs[i]);
        Pairing::Slot& slot = slotOf(hash);
        if (slot.last == None)
            slot = {hash, i, i};
        else
            slot.last = work.next[slot.last] = i;
    }
    // Each of mine with its counterpart's place, in the order of mine. The taken are dropped off the front of their
    // chain, which is where they mostly are.
    std::vector<uint8_t>& taken = theirsKept;
    taken.assign(theirs.size(), false);
    work.pairs.clear();
    for (uint32_t i = 0; i < mine.size(); ++i)
    {
        Pairing::Slot& slot = slotOf(Hash(mine[i]));
        while (slot.first != None && taken[slot.first])
            slot.first = work.next[slot.first];
        for (uint32_t at = slot.first; at != None; at = work.next[at])
            if (!taken[at] && Same(theirs[at], mine[i]))
            {
                work.pairs.emplace_back(i, at);
                taken[at] = true;
                break;
            }
    }
    // The longest run whose places rise: ends[n] is the pair that ends the best run of n + 1 found so far.
    const auto& pairs = work.pairs;
    std::vector<uint32_t>& ends = work.ends;
    std::vector<uint32_t>& previous = work.previous;
    ends.clear();
    previous.resize(pairs.size());
    for (uint32_t p = 0; p < pairs.size(); ++p)
    {
        // Most pairs lengthen the best run found so far, as most of a frame is listed in the order of the last.
        if (ends.empty() || pairs[ends.back()].second < pairs[p].second)
        {
            previous[p] = ends.empty() ? None : ends.back();
            ends.push_back(p);
            continue;
        }
        const auto at =
            std::ranges::lower_bound(ends, pairs[p].second, {}, [&](uint32_t e) { return pairs[e].second; });
        previous[p] = at == ends.begin() ? None : *(at - 1);
        if (at == ends.end())
            ends.push_back(p);
        else
            *at = p;
    }
    mineKept.assign(mine.size(), false);
    theirsKept.assign(theirs.size(), false);
    for (uint32_t p = ends.empty() ? None : ends.back(); p != None; p = previous[p])
        mineKept[pairs[p].first] = theirsKept[pairs[p].second] = true;
}
}

void CutRowsInFours(bool on)
{
    fourRowCuts = on;
}

void DrawSideBySide(bool on)
{
    sideBySide = on;
}

void Draw(const std::vector<DrawCommand>& commands, Target target, std::span<const Rect> areas)
{
    const Rows::Loops& loops = Rows::Best();
    // The areas are in whole pixels, so each command's part of them is kept in whole numbers, for the bands to cut.
    // Each is cut at the bands of the screen's rows, which begin at its top.
    thread_local std::vector<Part> cuts;
    cuts.clear();
    Part box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (const Rect& area : areas)
    {
        const Part whole{int(area.x), int(area.y), int(area.x + area.w), int(area.y + area.h)};
        if (whole.left >= whole.right || whole.top >= whole.bottom)
            continue;
        box = {std::min(box.left, whole.left), std::min(box.top, whole.top), std::max(box.right, whole.right),
               std::max(box.bottom, whole.bottom)};
        for (int top = whole.top; top < whole.bottom; top = BandOf(top) * BandHeight + BandHeight)
            cuts.push_back(
                {whole.left, top, whole.right, std::min(whole.bottom, BandOf(top) * BandHeight + BandHeight)});
    }
    if (cuts.empty())
        return;
    // Band by band, left to right.
    std::ranges::sort(cuts, [](const Part& a, const Part& b) {
        return BandOf(a.top) != BandOf(b.top) ? BandOf(a.top) < BandOf(b.top) : a.left < b.left;
    });
    thread_local std::vector<Listed> listed;
    // Each band looks only at what touches it, which is a small part of the frame's list: the commands of band b are
    // inBands[firsts[b]] to inBands[firsts[b + 1]], in the list's order.
    thread_local std::vector<uint32_t> firsts, inBands;
    listed.clear();
    size_t sampled = 0;
    const int firstBand = BandOf(box.top), bands = BandOf(box.bottom - 1) - firstBand + 1;
    firsts.assign(size_t(bands) + 2, 0);
    for (const DrawCommand& command : commands)
    {
        const Part part{std::max(box.left, int(command.bounds.x)), std::max(box.top, int(command.bounds.y)),
                        std::min(box.right, int(command.bounds.x + command.bounds.w)),
                        std::min(box.bottom, int(command.bounds.y + command.bounds.h))};
        if (part.left >= part.right || part.top >= part.bottom)
            continue;
        const bool copied = command.snapped && command.place.a == 1 && command.place.d == 1;
        const bool column = command.snapped && command.source.w == 1 && !command.paint.additive;
        const Kind kind = copied && command.image->Packed() ? Kind::Packed
                          : copied                          ? Kind::Copied
                          : column                          ? Kind::Column
                                                            : Kind::Sampled;
        // What the bands look up about the picture is fetched meanwhile: one picture's after another's, each apart in
        // the heap, would be waited for one at a time.
        FetchHeader(*command.image);
        const Weights weights(command.paint);
        // A tint keeps an opaque pixel opaque, and so does a flash.
        listed.push_back({&command, part, weights, kind, kind != Kind::Sampled && !weights.additive && weights.a == 256,
                          kind == Kind::Sampled ? command.place.Inverse() : Affine{}});
        sampled += kind == Kind::Sampled;
        for (int b = BandOf(part.top) - firstBand, last = BandOf(part.bottom - 1) - firstBand; b <= last; ++b)
            ++firsts[size_t(b) + 2];
    }
    for (size_t b = 2; b < firsts.size(); ++b)
        firsts[b] += firsts[b - 1];
    inBands.resize(firsts.back());
    for (uint32_t i = 0; i < listed.size(); ++i)
    {
        const Part& part = listed[i].part;
        // Its last band is worked out once: what is written could be the part, as far as the compiler knows.
        for (int b = BandOf(part.top) - firstBand, last = BandOf(part.bottom - 1) - firstBand; b <= last; ++b)
            inBands[firsts[size_t(b) + 1]++] = i;
    }
    // Each band is drawn by one thread, start to end, and writes only its own rows: bands drawn side by side give the
    // same pixels as bands drawn one after another.
    thread_local std::vector<uint32_t> bandCuts;
    bandCuts.clear();
    double damaged = 0;
    for (uint32_t i = 0; i < cuts.size(); ++i)
    {
        if (i == 0 || BandOf(cuts[i].top) != BandOf(cuts[i - 1].top))
            bandCuts.push_back(i);
        damaged += double(cuts[i].right - cuts[i].left) * (cuts[i].bottom - cuts[i].top);
    }
    bandCuts.push_back(uint32_t(cuts.size()));
    // The frame's lists, for the threads that draw its bands: the lists by these names are each thread's own.
    const std::span<const Listed> frameListed(listed);
    const std::span<const Part> frameCuts(cuts);
    const std::span<const uint32_t> frameBandCuts(bandCuts), frameFirsts(firsts), frameInBands(inBands);
    const uint64_t frame = ++framesDrawn;
    const auto drawBand = [&](size_t b) {
        // Copied in here: a pixel written could be any of the values kept outside, as far as the compiler knows.
        const Target into = target;
        const Rows::Loops& with = loops;
        const int bandsFrom = firstBand;
        const std::span<const Listed> shown = frameListed;
        const std::span<const uint32_t> bandFirsts = frameFirsts, bandsOf = frameInBands;
        // What each sampled command's pieces share, found once a frame by each thread that draws them. Room for as
        // many as the most that a frame has listed, and no more: each is a few hundred bytes.
        thread_local Scratch scratch;
        if (scratch.frame != frame)
        {
            scratch.frame = frame;
            scratch.samplingOf.assign(shown.size(), None);
            scratch.samplings.clear();
            scratch.samplings.reserve(sampled);
        }
        std::vector<Part>& pieces = scratch.pieces;
        std::vector<std::pair<uint32_t, uint32_t>>& drawn = scratch.drawn;
        std::vector<std::pair<uint32_t, uint32_t>>& order = scratch.order;
        std::vector<uint32_t>& samplingOf = scratch.samplingOf;
        std::vector<Sampling>& samplings = scratch.samplings;
        for (uint32_t c = frameBandCuts[b]; c < frameBandCuts[b + 1]; ++c)
        {
            const Part& cut = frameCuts[c];
            const int band = BandOf(cut.top) - bandsFrom, top = cut.top, bottom = cut.bottom;
            const std::span<const uint32_t> inBand(bandsOf.data() + bandFirsts[size_t(band)],
                                                   bandsOf.data() + bandFirsts[size_t(band) + 1]);
            // From the front of the list back, each command's parts are the columns that those in front of it leave
            // seen, and then the columns that it paints opaque in every row of the cut are added to what they hide.
            Cover cover;
            pieces.clear();
            drawn.clear();
            for (size_t k = inBand.size(); k-- > 0;)
            {
                const Listed& each = shown[inBand[k]];
                const int first = std::max(cut.left, each.part.left), end = std::min(cut.right, each.part.right),
                          high = std::max(top, each.part.top), low = std::min(bottom, each.part.bottom);
                if (first >= end || high >= low)
                    continue;
                const size_t start = pieces.size();
                cover.Uncovered(first, end, [&](int left, int right) { pieces.push_back({left, high, right, low}); });
                if (pieces.size() > start)
                    drawn.emplace_back(inBand[k], uint32_t(pieces.size()));
                if (each.covers && high == top && low == bottom)
                {
                    cover.Add(OpaqueRun(each, top, bottom));
                    // Nothing further back is seen.
                    if (cover.Holds(cut.left, cut.right))
                        break;
                }
            }
            // The pieces in the order that they are drawn. What each reads of its picture is fetched while the one
            // before it is drawn, and the first's while the clear colour is laid: a frame drawn after the loop's sleep
            // finds little of its pictures in the caches, and waits for each row of them otherwise. Only the commands
            // that were left pieces are looked at again: each one's follow those of the one in front of it.
            order.clear();
            for (size_t j = drawn.size(); j-- > 0;)
                for (uint32_t p = j > 0 ? drawn[j - 1].second : 0; p < drawn[j].second; ++p)
                    order.emplace_back(drawn[j].first, p);
            if (!order.empty())
                Prefetch(shown[order[0].first], pieces[order[0].second]);
            // The columns in which every row of the cut has been written this frame, whose lines the processor holds.
            Cover written;
            // The clear colour, where nothing opaque is drawn.
            cover.Uncovered(cut.left, cut.right, [&](int left, int right) {
                written.Add({left, right});
                for (int y = top; y < std::min(bottom, top + RowsAhead); ++y)
                    PrefetchForWrite(into.pixels + ptrdiff_t(y) * into.stride, left, right);
                for (int y = top; y < bottom; ++y)
                {
                    if (y + RowsAhead < bottom)
                        PrefetchForWrite(into.pixels + ptrdiff_t(y + RowsAhead) * into.stride, left, right);
                    with.fill(into.pixels + ptrdiff_t(y) * into.stride + left, 0xff0b0818, right - left);
                }
            });
            for (size_t i = 0; i < order.size(); ++i)
            {
                // The piece after the next has its picture's own fields fetched, which the next one's fetch reads.
                if (i + 2 < order.size())
                    FetchHeader(*shown[order[i + 2].first].command->image);
                if (i + 1 < order.size())
                    Prefetch(shown[order[i + 1].first], pieces[order[i + 1].second]);
                const Listed& each = shown[order[i].first];
                const Part& piece = pieces[order[i].second];
                if (each.kind == Kind::Sampled)
                {
                    // Set up by the first of its pieces that is drawn, so that one hidden or outside the damage costs
                    // nothing.
                    uint32_t& at = samplingOf[order[i].first];
                    if (at == None)
                    {
                        at = uint32_t(samplings.size());
                        samplings.emplace_back(*each.command, each.back, each.weights);
                    }
                    DrawSampled(with, samplings[at], each.weights, into, piece);
                }
                else if (each.kind == Kind::Packed)
                    DrawPacked(with, *each.command, each.weights, into, piece, !written.Holds(piece.left, piece.right));
                else
                    (each.kind == Kind::Copied ? DrawCopied : DrawColumn)(with, *each.command, each.weights, into,
                                                                          piece);
                // A backdrop's piece writes its rows from end to end, or nearly.
                if ((each.kind == Kind::Packed || each.kind == Kind::Copied) && piece.top == top &&
                    piece.bottom == bottom)
                    written.Add({piece.left, piece.right});
            }
        }
    };
    // A frame that is drawn whole, as a window's opening is while it fades in over the fight, is drawn by a few
    // threads at once. Most frames damage far less, and even a fight's that glides leaves a part of the screen alone:
    // those are drawn as they always were.
    const size_t count = bandCuts.size() - 1;
    if (sideBySide && target.width > 0 && damaged >= WholeFrame &&
        damaged >= 0.95 * double(target.width) * target.height)
        ThrowFirst(SideBySide(count, BandsAThread, drawBand));
    else
        for (size_t b = 0; b < count; ++b)
            drawBand(b);
}

std::vector<Rect> Damage(const std::vector<DrawCommand>& before, const std::vector<DrawCommand>& after)
{
    // A pixel looks the same when the same commands touch it in the same order. So only the commands that are not
    // among the longest run that both lists hold in the same order need redrawing, wherever the others moved to in the
    // list: a picture that appears near the back does not redraw all that is listed after it.
    const size_t shared = std::min(before.size(), after.size());
    size_t head = 0, tail = 0;
    while (head < shared && Same(before[head], after[head]))
        ++head;
    while (tail < shared - head && Same(before[before.size() - 1 - tail], after[after.size() - 1 - tail]))
        ++tail;
    const std::span<const DrawCommand> old(before.begin() + ptrdiff_t(head), before.end() - ptrdiff_t(tail)),
        now(after.begin() + ptrdiff_t(head), after.end() - ptrdiff_t(tail));
    thread_local std::vector<uint8_t> oldKept, nowKept;
    MarkKept(old, now, oldKept, nowKept);
    // What each of the others may touch, band by band.
    thread_local std::vector<Part> touched;
    touched.clear();
    for (const auto& [list, kept] : {std::pair(old, &oldKept), std::pair(now, &nowKept)})
        for (size_t i = 0; i < list.size(); ++i)
            if (!(*kept)[i])
                Touch(list[i], touched);
    // In each band, what lies close enough to a stretch already there is joined to it, and so is what overlaps it, so
    // that no pixel is drawn twice.
    std::vector<Rect> damage;
    if (touched.empty())
        return damage;
    thread_local std::vector<std::vector<Rect>> bands;
    thread_local std::vector<std::vector<Part>> wholeBands;
    int firstBand = INT_MAX, lastBand = INT_MIN;
    bool whole = true;
    for (const Part& part : touched)
    {
        firstBand = std::min(firstBand, BandOf(part.top)), lastBand = std::max(lastBand, BandOf(part.top));
        whole = whole && part.left >= -WholeJoinReach && part.top >= -WholeJoinReach && part.right <= WholeJoinReach &&
                part.bottom <= WholeJoinReach;
    }
    const auto rect = [](const Part& part) {
        return Rect{float(part.left), float(part.top), float(part.right - part.left), float(part.bottom - part.top)};
    };
    const size_t count = size_t(lastBand - firstBand + 1);
    if (whole)
    {
        wholeBands.resize(std::max(wholeBands.size(), count));
        for (const Part& part : touched)
            Join(wholeBands[size_t(BandOf(part.top) - firstBand)], part, CutCost);
        for (size_t band = 0; band < count; ++band)
        {
            for (const Part& part : wholeBands[band])
                damage.push_back(rect(part));
            wholeBands[band].clear();
        }
        return damage;
    }
    bands.resize(std::max(bands.size(), count));
    for (const Part& part : touched)
        Join(bands[size_t(BandOf(part.top) - firstBand)], rect(part), CutCost);
    for (size_t band = 0; band < count; ++band)
    {
        damage.insert(damage.end(), bands[band].begin(), bands[band].end());
        bands[band].clear();
    }
    return damage;
}

std::vector<Rect> Outline(std::span<const Rect> damage)
{
    std::vector<Rect> boxes;
    for (const Rect& rect : damage)
    {
        Join(boxes, rect, BoxCost);
        // Kept few at every step, so that a frame in which everything changed costs no more than a few.
        while (boxes.size() > MostBoxes)
        {
            size_t a = 0, b = 1;
            float least = INFINITY;
            for (size_t j = 0; j < boxes.size(); ++j)
                for (size_t k = j + 1; k < boxes.size(); ++k)
                    if (const float growth = Area(Union(boxes[j], boxes[k])) - Area(boxes[j]) - Area(boxes[k]);
                        growth < least)
                        least = growth, a = j, b = k;
            const Rect both = Union(boxes[a], boxes[b]);
            boxes.erase(boxes.begin() + ptrdiff_t(b));
            boxes.erase(boxes.begin() + ptrdiff_t(a));
            Join(boxes, both, BoxCost);
        }
    }
    return boxes;
}
}
