/*
 * Builds the shared mixing template for AVX2, sixteen samples at a time, and hands it out as a
 * plain function pointer through Avx2. On processors other than x86-64 the same function gives
 * null.
 */
#include "engine/sound/Mixing.h"

#if defined(__x86_64__)
#include <immintrin.h>

// Only what follows is built for AVX2, and only run where the processor has it.
#pragma GCC push_options
#pragma GCC target("avx2")
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"

#include "engine/sound/MixingVector.h"

namespace Mixing::Vector
{
namespace
{
struct Avx2Lanes
{
    using T = __m256i;
    // A count of 100 takes six vectors and leaves four samples to the template's one-by-one tail.
    static constexpr size_t Width = 16;

    static T Load(const int16_t* p) { return _mm256_loadu_si256(reinterpret_cast<const T*>(p)); }
    static void Store(int16_t* p, T v) { _mm256_storeu_si256(reinterpret_cast<T*>(p), v); }
    static T Set(int v) { return _mm256_set1_epi16(int16_t(v)); }
    static T Zero() { return _mm256_setzero_si256(); }
    static T MulLow(T a, T b) { return _mm256_mullo_epi16(a, b); }
    static T MulHigh(T a, T b) { return _mm256_mulhi_epi16(a, b); }
    template <int N>
    static T ShiftLeft(T v)
    {
        return _mm256_slli_epi16(v, N);
    }
    template <int N>
    static T ShiftRight(T v)
    {
        return _mm256_srli_epi16(v, N);
    }
    // By 15 this gives -1 for a negative sample and 0 otherwise, which Scaled subtracts to round
    // toward zero: -3 at volume 64 has the floor -2 and becomes -1.
    template <int N>
    static T ShiftRightSigned(T v)
    {
        return _mm256_srai_epi16(v, N);
    }
    static T Or(T a, T b) { return _mm256_or_si256(a, b); }
    static T And(T a, T b) { return _mm256_and_si256(a, b); }
    static T AndNot(T a, T b) { return _mm256_andnot_si256(a, b); }
    static T Equal(T a, T b) { return _mm256_cmpeq_epi16(a, b); }
    static T Sub(T a, T b) { return _mm256_sub_epi16(a, b); }
    static T AddSaturated(T a, T b) { return _mm256_adds_epi16(a, b); }
};
}

// Naming the template here builds it under the AVX2 target; the caller must check the processor
// before calling.
Loop Avx2()
{
    return Mix<Avx2Lanes>;
}
}

#pragma GCC diagnostic pop
#pragma GCC pop_options
#else
#include "engine/sound/MixingVector.h"

Mixing::Vector::Loop Mixing::Vector::Avx2()
{
    return nullptr;
}
#endif
