#pragma once

#include <bit>
#include <cstdint>

#if defined(__x86_64__)
#include <emmintrin.h>
#endif

// Whole-number division by one divisor, set once for many numbers, without a division instruction: a power of two is a
// shift, and any other divisor d a product's high half. With s = floor(log2 d) and m = ceil(2^(64 + s) / d), which
// lies below 2^64, n * m / 2^(64 + s) exceeds n / d by less than n / 2^(63 + s) < 1 / d for n < 2^63, so its whole part
// is that of n / d.
class Divisor
{
public:
    Divisor() = default;
    // A divisor of 0 divides nothing.
    explicit Divisor(uint64_t divisor)
        : m_shift(divisor ? std::bit_width(divisor) - 1 : 0),
          // A power of two has one bit, told without counting them: a build for any x86-64 counts them in a call.
          m_factor(divisor == 0 || (divisor & (divisor - 1)) == 0
                       ? 0
                       : uint64_t(((unsigned __int128)1 << (64 + m_shift)) / divisor) + 1)
    {
    }

    // n / divisor for 0 <= n < 2^63.
    [[gnu::always_inline]] uint64_t Of(uint64_t n) const
    {
        if (m_factor == 0)
            return n >> m_shift;
        return uint64_t((unsigned __int128)n * m_factor >> 64) >> m_shift;
    }

private:
    int m_shift = 0;
    uint64_t m_factor = 0;
};

#if defined(__x86_64__)
// The steps i at which start + i * step lies within [low, high], for both ends at once in doubles, where the bounds
// and the start lie within 2^51 either way and the step's size is at most 2^26. Every number is then whole, and so are
// the differences, which lie below 2^52 and are exact; each quotient of one by the step s is a multiple of 1 / s, and
// its product with 1 / s, cut to 2^12 either way, lies within 2^-39 of it. A margin of 2^-30, less than
// 1 / s - 2^-39, lifts a whole quotient above its rounding and leaves any other below the next whole number, so the
// floor is the quotient's.
class LineSteps
{
public:
    LineSteps() = default;
    explicit LineSteps(int64_t step)
        : m_flipped(step < 0), m_factor(m_flipped ? _mm_setr_pd(-1.0 / double(-step), 1.0 / double(-step))
                                                  : _mm_setr_pd(1.0 / double(step), -1.0 / double(step)))
    {
    }

    // The bounds [low, high] in the order that Of takes them.
    [[gnu::always_inline]] __m128d Bounds(__m128d lowHigh) const
    {
        return m_flipped ? _mm_shuffle_pd(lowHigh, lowHigh, 1) : lowHigh;
    }
    bool Flipped() const { return m_flipped; }
    // What the steps to the bound in `lane` of Bounds' order are multiplied by.
    double Factor(int lane) const { return _mm_cvtsd_f64(lane ? _mm_unpackhi_pd(m_factor, m_factor) : m_factor); }
    // [first, end), with first cut to [-4096, 4096] and end to [-4095, 4097].
    [[gnu::always_inline]] void Of(int64_t start, __m128d bounds, int& first, int& end) const
    {
        const __m128d from = _mm_set1_pd(double(start));
        // From the start to the low bound and from the high bound back, each in steps.
        const __m128d steps = _mm_min_pd(_mm_max_pd(_mm_mul_pd(_mm_sub_pd(from, bounds), m_factor), _mm_set1_pd(-4096)),
                                         _mm_set1_pd(4096));
        // Positive, so that truncating floors it.
        const __m128i whole = _mm_cvttpd_epi32(_mm_add_pd(steps, _mm_set1_pd(8192 + 0x1p-30)));
        first = 8192 - _mm_cvtsi128_si32(whole), end = _mm_cvtsi128_si32(_mm_shuffle_epi32(whole, 1)) - 8191;
    }

private:
    bool m_flipped = false;
    __m128d m_factor{};
};
#endif
