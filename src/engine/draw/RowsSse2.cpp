#include "engine/draw/Rows.h"

#if defined(__x86_64__)
#include <immintrin.h>

namespace Compositor::Rows
{
namespace
{
// Every x86-64 processor has these.
struct Sse2Lanes
{
    using T = __m128i;
    static constexpr int Pixels = 4;

    static T Load(const Pixel* p) { return _mm_loadu_si128(reinterpret_cast<const T*>(p)); }
    static void Store(Pixel* p, T v) { _mm_storeu_si128(reinterpret_cast<T*>(p), v); }
    // The first n pixels, 0 < n < 4, and nothing beyond them.
    static T LoadPart(const Pixel* p, int n)
    {
        const T two = n == 1 ? _mm_cvtsi32_si128(int(p[0])) : _mm_loadl_epi64(reinterpret_cast<const T*>(p));
        return n == 3 ? _mm_unpacklo_epi64(two, _mm_cvtsi32_si128(int(p[2]))) : two;
    }
    static void StorePart(Pixel* p, int n, T v)
    {
        if (n == 1)
            p[0] = Pixel(_mm_cvtsi128_si32(v));
        else
            _mm_storel_epi64(reinterpret_cast<T*>(p), v);
        if (n == 3)
            p[2] = Pixel(_mm_cvtsi128_si32(_mm_srli_si128(v, 8)));
    }
    // A partial store takes a branch and a store for each of its pieces.
    static constexpr bool PartsCheap = false;
    // 0, 1, 2, ... in the 32-bit lanes.
    static T Lanes() { return _mm_setr_epi32(0, 1, 2, 3); }
    // The pixels in the opposite order.
    static T Reversed(T v) { return _mm_shuffle_epi32(v, 0x1b); }
    static T Set16(int w) { return _mm_set1_epi16(short(w)); }
    static T Set32(int w) { return _mm_set1_epi32(w); }
    static T Channels16(uint32_t b, uint32_t g, uint32_t r, uint32_t a)
    {
        return _mm_setr_epi16(short(b), short(g), short(r), short(a), short(b), short(g), short(r), short(a));
    }
    static T Lo(T p) { return _mm_unpacklo_epi8(p, _mm_setzero_si128()); }
    static T Hi(T p) { return _mm_unpackhi_epi8(p, _mm_setzero_si128()); }
    // Each channel widened into the high byte of its lane, 256 times its value.
    static T LoUp(T p) { return _mm_unpacklo_epi8(_mm_setzero_si128(), p); }
    static T HiUp(T p) { return _mm_unpackhi_epi8(_mm_setzero_si128(), p); }
    static T Pack(T lo, T hi) { return _mm_packus_epi16(lo, hi); }
    static T Add16(T a, T b) { return _mm_add_epi16(a, b); }
    static T Sub16(T a, T b) { return _mm_sub_epi16(a, b); }
    static T Mul16(T a, T b) { return _mm_mullo_epi16(a, b); }
    static T Shl16(T a) { return _mm_slli_epi16(a, 8); }
    static T Shl16By7(T a) { return _mm_slli_epi16(a, 7); }
    // The high halves of the signed products.
    static T MulHigh16(T a, T b) { return _mm_mulhi_epi16(a, b); }
    // The high halves of the unsigned products.
    static T MulHighUnsigned16(T a, T b) { return _mm_mulhi_epu16(a, b); }
    static T Shr16(T a) { return _mm_srli_epi16(a, 8); }
    static T Add32(T a, T b) { return _mm_add_epi32(a, b); }
    static T Shr32By8(T a) { return _mm_srli_epi32(a, 8); }
    static T Shl32By16(T a) { return _mm_slli_epi32(a, 16); }
    static T And(T a, T b) { return _mm_and_si128(a, b); }
    static T Or(T a, T b) { return _mm_or_si128(a, b); }
    static T Unpack32Lo(T a, T b) { return _mm_unpacklo_epi32(a, b); }
    static T Unpack32Hi(T a, T b) { return _mm_unpackhi_epi32(a, b); }
    static T AddSaturated8(T a, T b) { return _mm_adds_epu8(a, b); }
    // Rows are blended in 16-bit lanes.
    static constexpr bool MixesBytes = false;
    static T MixBytes(T a, T, T) { return a; }
    // The alpha of each widened pixel in all of its lanes.
    static constexpr bool Shuffles = false;
    static void Fractions(T, T&, T&) {}
    static T Alpha(T wide) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(wide, 0xff), 0xff); }

    static T Sub32(T a, T b) { return _mm_sub_epi32(a, b); }
    static T Shr32Signed16(T a) { return _mm_srai_epi32(a, 16); }
    // The low 32 bits of each product, which are the same signed or not.
    static T Mul32(T a, T b)
    {
        const T even = _mm_mul_epu32(a, b), odd = _mm_mul_epu32(_mm_srli_epi64(a, 32), _mm_srli_epi64(b, 32));
        return _mm_unpacklo_epi32(_mm_shuffle_epi32(even, _MM_SHUFFLE(0, 0, 2, 0)),
                                  _mm_shuffle_epi32(odd, _MM_SHUFFLE(0, 0, 2, 0)));
    }

    static bool Zero(T a) { return _mm_movemask_epi8(_mm_cmpeq_epi8(a, _mm_setzero_si128())) == 0xffff; }
    // Lane n - 1 in every lane from n on, 0 < n < 4.
    static T RepeatLast(T a, int n)
    {
        return n == 1   ? _mm_shuffle_epi32(a, _MM_SHUFFLE(0, 0, 0, 0))
               : n == 2 ? _mm_shuffle_epi32(a, _MM_SHUFFLE(1, 1, 1, 0))
                        : _mm_shuffle_epi32(a, _MM_SHUFFLE(2, 2, 1, 0));
    }

    // Without a permute across lanes, pairs are always loaded one by one.
    static constexpr bool Permutes = false;
    static void PairsWithin(const Pixel*, T, T&, T&) {}
    static void PairsNear(const Pixel*, T, T&, T&) {}

    // The pixel pairs at `base + offsets[k]`: the left pixels in one vector and the right ones in the other.
    static void Pairs(const Pixel* base, T at, T& left, T& right)
    {
        alignas(sizeof(T)) int offsets[Pixels];
        Store(reinterpret_cast<Pixel*>(offsets), at);
        const auto pair = [&](int k) {
            return _mm_castpd_si128(
                _mm_loadh_pd(_mm_castsi128_pd(_mm_loadl_epi64(reinterpret_cast<const T*>(base + offsets[k]))),
                             reinterpret_cast<const double*>(base + offsets[k + 1])));
        };
        const __m128 first = _mm_castsi128_ps(pair(0)), second = _mm_castsi128_ps(pair(2));
        left = _mm_castps_si128(_mm_shuffle_ps(first, second, _MM_SHUFFLE(2, 0, 2, 0)));
        right = _mm_castps_si128(_mm_shuffle_ps(first, second, _MM_SHUFFLE(3, 1, 3, 1)));
    }

    // The squares are gathered as they are, and their offsets worked out in 32-bit lanes.
    static constexpr bool WidensSquares = false, MultipliesPairs = false;

    // The pairs at `base + offsets[k]` and those a row below them.
    static void Squares(const Pixel* base, int stride, T at, T& topLeft, T& topRight, T& bottomLeft, T& bottomRight)
    {
        Pairs(base, at, topLeft, topRight);
        Pairs(base + stride, at, bottomLeft, bottomRight);
    }
};
}
}

#include "engine/draw/RowsVector.h"

namespace Compositor::Rows
{
const Loops* Sse2()
{
    return &Vector<Sse2Lanes>::Table;
}
}
#endif
