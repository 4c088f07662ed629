/*
 * Adds the voices to the music in one 16-bit buffer, with the widest loop that the processor can
 * run. LoopFor turns a Lanes value into a loop, or into null where there is none, and both Mix
 * functions and Has go through it. The SSE2 loop is the shared template filled in with Sse2Lanes;
 * MixScalar does the same sums one by one.
 */
#include "engine/sound/Mixing.h"

#include "engine/sound/MixingVector.h"

#include <algorithm>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace Mixing
{
namespace
{
// One sample at a time, where the processor has no vectors.
void MixScalar(int16_t* stream, size_t count, int musicVolume, const Voice* voices, size_t voiceCount)
{
    // This comes before any voice is added, or the voices would be scaled by the music's volume
    // too.
    if (musicVolume != FullVolume)
        for (size_t i = 0; i < count; ++i)
            stream[i] = Vector::Scaled(stream[i], musicVolume);
    // The order shows in the result, as each sum is clamped: 30000 + 10000 - 10000 gives 22767,
    // but 30000 - 10000 + 10000 gives 30000.
    for (const Voice& voice : std::span(voices, voiceCount))
        if (voice.volume > 0)
            for (size_t i = 0; i < std::min(voice.count, count); ++i)
                stream[i] = Vector::Added(stream[i], Vector::Scaled(voice.samples[i], voice.volume));
}

#ifdef __SSE2__
struct Sse2Lanes
{
    using T = __m128i;
    static constexpr size_t Width = 8;

    static T Load(const int16_t* p) { return _mm_loadu_si128(reinterpret_cast<const T*>(p)); }
    static void Store(int16_t* p, T v) { _mm_storeu_si128(reinterpret_cast<T*>(p), v); }
    static T Set(int v) { return _mm_set1_epi16(int16_t(v)); }
    static T Zero() { return _mm_setzero_si128(); }
    static T MulLow(T a, T b) { return _mm_mullo_epi16(a, b); }
    static T MulHigh(T a, T b) { return _mm_mulhi_epi16(a, b); }
    template <int N>
    static T ShiftLeft(T v)
    {
        return _mm_slli_epi16(v, N);
    }
    // Fills with zeros, so that Scaled can OR the low product's bits under the high one's; copies
    // of the sign would overwrite them.
    template <int N>
    static T ShiftRight(T v)
    {
        return _mm_srli_epi16(v, N);
    }
    template <int N>
    static T ShiftRightSigned(T v)
    {
        return _mm_srai_epi16(v, N);
    }
    static T Or(T a, T b) { return _mm_or_si128(a, b); }
    static T And(T a, T b) { return _mm_and_si128(a, b); }
    // Inverts a, not b.
    static T AndNot(T a, T b) { return _mm_andnot_si128(a, b); }
    static T Equal(T a, T b) { return _mm_cmpeq_epi16(a, b); }
    static T Sub(T a, T b) { return _mm_sub_epi16(a, b); }
    static T AddSaturated(T a, T b) { return _mm_adds_epi16(a, b); }
};
#endif

Vector::Loop LoopFor(Lanes lanes)
{
    switch (lanes)
    {
#ifdef __SSE2__
    case Lanes::Sse2: return Vector::Mix<Sse2Lanes>;
#endif
#if defined(__x86_64__)
    // The processor is asked first, since Avx2 is itself built with AVX2 instructions allowed.
    case Lanes::Avx2: return __builtin_cpu_supports("avx2") ? Vector::Avx2() : nullptr;
#endif
    case Lanes::Scalar: return MixScalar;
    default: return nullptr;
    }
}
}

bool Has(Lanes lanes)
{
    return LoopFor(lanes) != nullptr;
}

// Has(lanes) must be true, as the loop is called without a test for null.
void Mix(Lanes lanes, int16_t* stream, size_t count, int musicVolume, std::span<const Voice> voices)
{
    LoopFor(lanes)(stream, count, musicVolume, voices.data(), voices.size());
}

void Mix(int16_t* stream, size_t count, int musicVolume, std::span<const Voice> voices)
{
    // Chosen once, at the first call, and kept for every later buffer.
    static const Vector::Loop widest = [] {
        for (const Lanes lanes : {Lanes::Avx2, Lanes::Sse2})
            if (const Vector::Loop loop = LoopFor(lanes))
                return loop;
        return LoopFor(Lanes::Scalar);
    }();
    widest(stream, count, musicVolume, voices.data(), voices.size());
}
}
