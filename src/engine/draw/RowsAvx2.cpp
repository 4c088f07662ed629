#include "engine/draw/Rows.h"

#if defined(__x86_64__)
#include <immintrin.h>

// Only what follows is built for AVX2, and only run where the processor has it.
#pragma GCC push_options
#pragma GCC target("avx2")
// The lambdas that take and give vectors are all inlined, so their calling convention never shows.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"

namespace Compositor::Rows
{
namespace
{
struct Avx2Lanes
{
    using T = __m256i;
    static constexpr int Pixels = 8;

    static T Load(const Pixel* p) { return _mm256_loadu_si256(reinterpret_cast<const T*>(p)); }
    static void Store(Pixel* p, T v) { _mm256_storeu_si256(reinterpret_cast<T*>(p), v); }
    // The first n pixels, 0 < n < 8; the masked lanes are neither read nor written.
    static T Below(int n)
    {
        return _mm256_cmpgt_epi32(_mm256_set1_epi32(n), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    }
    static T LoadPart(const Pixel* p, int n)
    {
        return _mm256_maskload_epi32(reinterpret_cast<const int*>(p), Below(n));
    }
    static void StorePart(Pixel* p, int n, T v) { _mm256_maskstore_epi32(reinterpret_cast<int*>(p), Below(n), v); }
    // A partial store takes many times a whole one's work.
    static constexpr bool PartsCheap = false;
    // 0, 1, 2, ... in the 32-bit lanes.
    static T Lanes() { return _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7); }
    // The pixels in the opposite order.
    static T Reversed(T v) { return _mm256_permutevar8x32_epi32(v, _mm256_setr_epi32(7, 6, 5, 4, 3, 2, 1, 0)); }
    static T Set16(int w) { return _mm256_set1_epi16(short(w)); }
    static T Set32(int w) { return _mm256_set1_epi32(w); }
    static T Channels16(uint32_t b, uint32_t g, uint32_t r, uint32_t a)
    {
        const auto x = short(b), y = short(g), z = short(r), w = short(a);
        return _mm256_setr_epi16(x, y, z, w, x, y, z, w, x, y, z, w, x, y, z, w);
    }
    static T Lo(T p) { return _mm256_unpacklo_epi8(p, _mm256_setzero_si256()); }
    static T Hi(T p) { return _mm256_unpackhi_epi8(p, _mm256_setzero_si256()); }
    // Each channel widened into the high byte of its lane, 256 times its value.
    static T LoUp(T p) { return _mm256_unpacklo_epi8(_mm256_setzero_si256(), p); }
    static T HiUp(T p) { return _mm256_unpackhi_epi8(_mm256_setzero_si256(), p); }
    static T Pack(T lo, T hi) { return _mm256_packus_epi16(lo, hi); }
    static T Add16(T a, T b) { return _mm256_add_epi16(a, b); }
    static T Sub16(T a, T b) { return _mm256_sub_epi16(a, b); }
    static T Mul16(T a, T b) { return _mm256_mullo_epi16(a, b); }
    static T Shl16(T a) { return _mm256_slli_epi16(a, 8); }
    static T Shl16By7(T a) { return _mm256_slli_epi16(a, 7); }
    // The high halves of the signed products.
    static T MulHigh16(T a, T b) { return _mm256_mulhi_epi16(a, b); }
    // The high halves of the unsigned products.
    static T MulHighUnsigned16(T a, T b) { return _mm256_mulhi_epu16(a, b); }
    static T Shr16(T a) { return _mm256_srli_epi16(a, 8); }
    static T Add32(T a, T b) { return _mm256_add_epi32(a, b); }
    static T Shr32By8(T a) { return _mm256_srli_epi32(a, 8); }
    static T Shl32By16(T a) { return _mm256_slli_epi32(a, 16); }
    static T And(T a, T b) { return _mm256_and_si256(a, b); }
    static T Or(T a, T b) { return _mm256_or_si256(a, b); }
    static T Unpack32Lo(T a, T b) { return _mm256_unpacklo_epi32(a, b); }
    static T Unpack32Hi(T a, T b) { return _mm256_unpackhi_epi32(a, b); }
    static T AddSaturated8(T a, T b) { return _mm256_adds_epu8(a, b); }
    // (a * (256 - w) + b * w) >> 8 in each byte, the weights' pairs of bytes being 256 - w and w, 0 < w < 256: a and b
    // less 128 are signed bytes, whose products with the weights sum to a * (256 - w) + b * w - 32768 within a signed
    // lane, and that shifted right by 8 is the blend less 128, within a signed byte.
    static constexpr bool MixesBytes = true;
    static T MixBytes(T a, T b, T weights)
    {
        const T bias = _mm256_set1_epi8(char(0x80)), x = _mm256_xor_si256(a, bias), y = _mm256_xor_si256(b, bias);
        const T lo = _mm256_maddubs_epi16(weights, _mm256_unpacklo_epi8(x, y)),
                hi = _mm256_maddubs_epi16(weights, _mm256_unpackhi_epi8(x, y));
        return _mm256_xor_si256(_mm256_packs_epi16(_mm256_srai_epi16(lo, 8), _mm256_srai_epi16(hi, 8)), bias);
    }
    // In each 128-bit half, the four 16-bit lanes of its first pixel made of bytes (a, b) and those of its second of
    // bytes (c, d); a byte of -128 is 0.
    static T Spread(T v, char a, char b, char c, char d)
    {
        return _mm256_shuffle_epi8(v, _mm256_setr_epi8(a, b, a, b, a, b, a, b, c, d, c, d, c, d, c, d, a, b, a, b, a, b,
                                                       a, b, c, d, c, d, c, d, c, d));
    }
    static T Alpha(T wide) { return Spread(wide, 6, 7, 14, 15); }
    // A coordinate's fraction is the second of its four bytes.
    static constexpr bool Shuffles = true;
    static void Fractions(T coordinates, T& lo, T& hi)
    {
        lo = Spread(coordinates, 1, -128, 5, -128), hi = Spread(coordinates, 9, -128, 13, -128);
    }

    static T Sub32(T a, T b) { return _mm256_sub_epi32(a, b); }
    static T Shr32Signed16(T a) { return _mm256_srai_epi32(a, 16); }
    static T Mul32(T a, T b) { return _mm256_mullo_epi32(a, b); }
    static bool Zero(T a) { return _mm256_testz_si256(a, a); }
    // Lane n - 1 in every lane from n on, 0 < n < 8.
    static T RepeatLast(T a, int n) { return _mm256_permutevar8x32_epi32(a, _mm256_min_epi32(Lanes(), Set32(n - 1))); }

    // The pairs at `base + at[k]`, 0 <= at[k] < 15, picked from the two vectors at `base`.
    static constexpr bool Permutes = true;
    static void PairsWithin(const Pixel* base, T at, T& left, T& right)
    {
        const T low = Load(base), high = Load(base + Pixels), next = _mm256_add_epi32(at, Set32(1)),
                seven = Set32(Pixels - 1);
        const auto pick = [&](T k) {
            return _mm256_blendv_epi8(_mm256_permutevar8x32_epi32(low, k), _mm256_permutevar8x32_epi32(high, k),
                                      _mm256_cmpgt_epi32(k, seven));
        };
        left = pick(at), right = pick(next);
    }

    // The same where 0 <= at[k] < 8: the left pixels from the vector at `base`, the right ones from the vector a pixel
    // further.
    static void PairsNear(const Pixel* base, T at, T& left, T& right)
    {
        left = _mm256_permutevar8x32_epi32(Load(base), at), right = _mm256_permutevar8x32_epi32(Load(base + 1), at);
    }

    // Each 128-bit half of a vector holds four pairs, in the same order as the halves' pixels.
    static void Pairs(const Pixel* base, T at, T& left, T& right)
    {
        alignas(sizeof(T)) int offsets[Pixels];
        Store(reinterpret_cast<Pixel*>(offsets), at);
        PairsAt(base, offsets, left, right);
    }

    // The pairs at `base + offsets[k]` and those a row below them. The offsets are read back from memory one by one,
    // which takes half the instructions of taking each out of the vector.
    static void Squares(const Pixel* base, int stride, T at, T& topLeft, T& topRight, T& bottomLeft, T& bottomRight)
    {
        alignas(sizeof(T)) int offsets[Pixels];
        Store(reinterpret_cast<Pixel*>(offsets), at);
        asm("" : "+m"(offsets));
        PairsAt(base, offsets, topLeft, topRight);
        PairsAt(base + stride, offsets, bottomLeft, bottomRight);
    }

    // The squares as Squares finds them, each corner's pixels widened as Lo and Hi would widen them: each 128-bit half
    // of a gathered vector holds two pairs, whose left and right pixels are picked and widened by one shuffle each.
    static constexpr bool WidensSquares = true;
    static void WideSquares(const Pixel* base, int stride, T at, T (&square)[8])
    {
        alignas(sizeof(T)) int offsets[Pixels];
        Store(reinterpret_cast<Pixel*>(offsets), at);
        asm("" : "+m"(offsets));
        WideSquaresAt(base, stride, offsets, square);
    }

    // The same from offsets stored already.
    [[gnu::always_inline]] static void WideSquaresAt(const Pixel* base, int stride, const int* offsets, T (&square)[8])
    {
        T gathered[4];
        GatherSquaresAt(base, stride, offsets, gathered);
        Widen(gathered, square);
    }

    // The squares' pixels as gathered, before they are widened: pixels 0, 1, 4 and 5 in the first vector of each row
    // and 2, 3, 6 and 7 in the second, each pixel followed by its right neighbour, the top row's and then the bottom
    // one's. All of them are clear where all of these are.
    [[gnu::always_inline]] static void GatherSquaresAt(const Pixel* base, int stride, const int* offsets,
                                                       T (&gathered)[4])
    {
        GatherPairsAt(base, offsets, gathered[0], gathered[1]);
        GatherPairsAt(base + stride, offsets, gathered[2], gathered[3]);
    }

    [[gnu::always_inline]] static void GatherPairsAt(const Pixel* base, const int* offsets, T& first, T& second)
    {
        const auto pair = [&](int k) {
            return _mm_castpd_si128(
                _mm_loadh_pd(_mm_castsi128_pd(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(base + offsets[k]))),
                             reinterpret_cast<const double*>(base + offsets[k + 1])));
        };
        first = _mm256_set_m128i(pair(4), pair(0)), second = _mm256_set_m128i(pair(6), pair(2));
    }

    // The gathered squares' left and right pixels of each row, picked and widened as Lo and Hi would widen them.
    [[gnu::always_inline]] static void Widen(const T (&gathered)[4], T (&square)[8])
    {
        const T left = _mm256_setr_epi8(0, -128, 1, -128, 2, -128, 3, -128, 8, -128, 9, -128, 10, -128, 11, -128, 0,
                                        -128, 1, -128, 2, -128, 3, -128, 8, -128, 9, -128, 10, -128, 11, -128),
                right = _mm256_add_epi8(left, _mm256_set1_epi16(4));
        for (int row = 0; row < 2; ++row)
        {
            const T first = gathered[2 * row], second = gathered[2 * row + 1];
            square[4 * row] = _mm256_shuffle_epi8(first, left), square[4 * row + 1] = _mm256_shuffle_epi8(second, left);
            square[4 * row + 2] = _mm256_shuffle_epi8(first, right),
                             square[4 * row + 3] = _mm256_shuffle_epi8(second, right);
        }
    }

    // Each lane's row, the high half of `vs`, and column, the high half of `us`, are multiplied by the halves of
    // `across`, the stride and one, and summed, all in 16-bit signed halves.
    static constexpr bool MultipliesPairs = true;
    static T RowsAndColumns(T us, T vs, T across)
    {
        return _mm256_madd_epi16(_mm256_blend_epi16(_mm256_srli_epi32(us, 16), vs, 0xaa), across);
    }

    [[gnu::always_inline]] static void PairsAt(const Pixel* base, const int* offsets, T& left, T& right)
    {
        const auto pair = [&](int k) {
            return _mm_castpd_si128(
                _mm_loadh_pd(_mm_castsi128_pd(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(base + offsets[k]))),
                             reinterpret_cast<const double*>(base + offsets[k + 1])));
        };
        const __m256 first = _mm256_castsi256_ps(_mm256_set_m128i(pair(4), pair(0))),
                     second = _mm256_castsi256_ps(_mm256_set_m128i(pair(6), pair(2)));
        left = _mm256_castps_si256(_mm256_shuffle_ps(first, second, _MM_SHUFFLE(2, 0, 2, 0)));
        right = _mm256_castps_si256(_mm256_shuffle_ps(first, second, _MM_SHUFFLE(3, 1, 3, 1)));
    }
};
}
}

#include "engine/draw/RowsVector.h"

#pragma GCC diagnostic pop
#pragma GCC pop_options

namespace Compositor::Rows
{
const Loops* Avx2()
{
    return __builtin_cpu_supports("avx2") ? &Vector<Avx2Lanes>::Table : nullptr;
}
}
#endif
