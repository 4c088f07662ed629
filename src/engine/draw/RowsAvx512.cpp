#include "engine/draw/Rows.h"

#if defined(__x86_64__)
#include <algorithm>
#include <immintrin.h>

// Only what follows is built for AVX-512, and only run where the processor has it. Of the loops, only the samplers gain
// from vectors of sixteen pixels: the rest are the AVX2 ones.
#pragma GCC push_options
#pragma GCC target("avx2,avx512f,avx512bw")
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"
// The compiler's own headers leave the unused lanes of some results undefined on purpose, which it takes for a fault.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wuninitialized"

namespace Compositor::Rows
{
namespace
{
struct Avx512Lanes
{
    using T = __m512i;
    static constexpr int Pixels = 16;

    static T Load(const Pixel* p) { return _mm512_loadu_si512(p); }
    static void Store(Pixel* p, T v) { _mm512_storeu_si512(p, v); }
    // The first n pixels, 0 < n < 16; the masked lanes are neither read nor written.
    static __mmask16 Below(int n) { return __mmask16((1u << n) - 1); }
    static T LoadPart(const Pixel* p, int n) { return _mm512_maskz_loadu_epi32(Below(n), p); }
    static void StorePart(Pixel* p, int n, T v) { _mm512_mask_storeu_epi32(p, Below(n), v); }
    // A partial store costs what a whole one does.
    static constexpr bool PartsCheap = true;
    // 0, 1, 2, ... in the 32-bit lanes.
    static T Lanes() { return _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15); }
    // The pixels in the opposite order.
    static T Reversed(T v)
    {
        return _mm512_permutexvar_epi32(_mm512_setr_epi32(15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0), v);
    }
    static T Set16(int w) { return _mm512_set1_epi16(short(w)); }
    static T Set32(int w) { return _mm512_set1_epi32(w); }
    static T Lo(T p) { return _mm512_unpacklo_epi8(p, _mm512_setzero_si512()); }
    static T Hi(T p) { return _mm512_unpackhi_epi8(p, _mm512_setzero_si512()); }
    // Each channel widened into the high byte of its lane, 256 times its value.
    static T LoUp(T p) { return _mm512_unpacklo_epi8(_mm512_setzero_si512(), p); }
    static T HiUp(T p) { return _mm512_unpackhi_epi8(_mm512_setzero_si512(), p); }
    static T Pack(T lo, T hi) { return _mm512_packus_epi16(lo, hi); }
    static T Add16(T a, T b) { return _mm512_add_epi16(a, b); }
    static T Sub16(T a, T b) { return _mm512_sub_epi16(a, b); }
    static T Mul16(T a, T b) { return _mm512_mullo_epi16(a, b); }
    static T Shl16(T a) { return _mm512_slli_epi16(a, 8); }
    static T Shl16By7(T a) { return _mm512_slli_epi16(a, 7); }
    // The high halves of the signed products.
    static T MulHigh16(T a, T b) { return _mm512_mulhi_epi16(a, b); }
    // The high halves of the unsigned products.
    static T MulHighUnsigned16(T a, T b) { return _mm512_mulhi_epu16(a, b); }
    static T Shr16(T a) { return _mm512_srli_epi16(a, 8); }
    static T Add32(T a, T b) { return _mm512_add_epi32(a, b); }
    static T Sub32(T a, T b) { return _mm512_sub_epi32(a, b); }
    static T Shr32Signed16(T a) { return _mm512_srai_epi32(a, 16); }
    static T Mul32(T a, T b) { return _mm512_mullo_epi32(a, b); }
    static T Or(T a, T b) { return _mm512_or_si512(a, b); }
    // Rows are blended in 16-bit lanes.
    static constexpr bool MixesBytes = false;
    static T MixBytes(T a, T, T) { return a; }
    static bool Zero(T a) { return _mm512_test_epi32_mask(a, a) == 0; }
    // Lane n - 1 in every lane from n on, 0 < n < 16.
    static T RepeatLast(T a, int n) { return _mm512_permutexvar_epi32(_mm512_min_epi32(Lanes(), Set32(n - 1)), a); }
    // In each 128-bit quarter, the four 16-bit lanes of its first pixel made of bytes (a, b) and those of its second of
    // bytes (c, d); a byte of -128 is 0.
    static T Spread(T v, char a, char b, char c, char d)
    {
        return _mm512_shuffle_epi8(
            v, _mm512_broadcast_i32x4(_mm_setr_epi8(a, b, a, b, a, b, a, b, c, d, c, d, c, d, c, d)));
    }
    static T Alpha(T wide) { return Spread(wide, 6, 7, 14, 15); }
    // A coordinate's fraction is the second of its four bytes.
    static constexpr bool Shuffles = true;
    static void Fractions(T coordinates, T& lo, T& hi)
    {
        lo = Spread(coordinates, 1, -128, 5, -128), hi = Spread(coordinates, 9, -128, 13, -128);
    }

    // The pairs at `base + at[k]`, 0 <= at[k] < 31, picked from the two vectors at `base`.
    static constexpr bool Permutes = true;
    static void PairsWithin(const Pixel* base, T at, T& left, T& right)
    {
        const T low = Load(base), high = Load(base + Pixels);
        left = _mm512_permutex2var_epi32(low, at, high);
        right = _mm512_permutex2var_epi32(low, _mm512_add_epi32(at, Set32(1)), high);
    }
    static void PairsNear(const Pixel* base, T at, T& left, T& right) { PairsWithin(base, at, left, right); }

    // The squares are gathered as they are, and their offsets worked out in 32-bit lanes.
    static constexpr bool WidensSquares = false, MultipliesPairs = false;

    // The pairs at `base + offsets[k]` and those a row below them, each 128-bit quarter holding four, in the order of
    // the quarters' pixels.
    static void Squares(const Pixel* base, int stride, T at, T& topLeft, T& topRight, T& bottomLeft, T& bottomRight)
    {
        alignas(sizeof(T)) int offsets[Pixels];
        Store(reinterpret_cast<Pixel*>(offsets), at);
        asm("" : "+m"(offsets));
        const auto pairs = [&](const Pixel* from, T& left, T& right) {
            const auto pair = [&](int k) {
                return _mm_castpd_si128(
                    _mm_loadh_pd(_mm_castsi128_pd(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(from + offsets[k]))),
                                 reinterpret_cast<const double*>(from + offsets[k + 1])));
            };
            const auto quarters = [&](int k) {
                const __m256i low = _mm256_set_m128i(pair(k + 4), pair(k)),
                              high = _mm256_set_m128i(pair(k + 12), pair(k + 8));
                return _mm512_castsi512_ps(_mm512_inserti64x4(_mm512_castsi256_si512(low), high, 1));
            };
            const __m512 first = quarters(0), second = quarters(2);
            left = _mm512_castps_si512(_mm512_shuffle_ps(first, second, _MM_SHUFFLE(2, 0, 2, 0)));
            right = _mm512_castps_si512(_mm512_shuffle_ps(first, second, _MM_SHUFFLE(3, 1, 3, 1)));
        };
        pairs(base, topLeft, topRight);
        pairs(base + stride, bottomLeft, bottomRight);
    }
};
}
}

#include "engine/draw/RowsVector.h"

#pragma GCC diagnostic pop
#pragma GCC pop_options

namespace Compositor::Rows
{
const Loops* Avx512()
{
    static const Loops* const loops = []() -> const Loops* {
        const Loops* narrower = Avx2();
        if (!narrower || !__builtin_cpu_supports("avx512f") || !__builtin_cpu_supports("avx512bw"))
            return nullptr;
        using Wide = Vector<Avx512Lanes>;
        static Loops wide = *narrower;
        const decltype(wide.line) line{Wide::Line<Put::Keep>, Wide::Line<Put::Over>, Wide::Line<Put::Faded>};
        const decltype(wide.lines) lines{Wide::LineRuns<Put::Keep>, Wide::LineRuns<Put::Over>,
                                         Wide::LineRuns<Put::Faded>};
        const decltype(wide.row) row{Wide::Row<Put::Keep>, Wide::Row<Put::Over>, Wide::Row<Put::Faded>};
        const decltype(wide.rows) rows{Wide::RowRuns<Put::Keep>, Wide::RowRuns<Put::Over>, Wide::RowRuns<Put::Faded>};
        std::ranges::copy(line, wide.line);
        std::ranges::copy(lines, wide.lines);
        std::ranges::copy(row, wide.row);
        std::ranges::copy(rows, wide.rows);
        return &wide;
    }();
    return loops;
}
}
#endif
