#pragma once

#include <bit>
#include <cstdint>

// Whole-number division by one divisor, set once for many numbers, without a division instruction: a power of two is a
// shift, and any other divisor d a product's high half. With s = floor(log2 d) and m = ceil(2^(64 + s) / d), which
// lies below 2^64, n * m / 2^(64 + s) exceeds n / d by less than n / 2^(63 + s) < 1 / d for n < 2^63, so its whole part
// is that of n / d.
class Divisor
{
public:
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
    int m_shift;
    uint64_t m_factor;
};
