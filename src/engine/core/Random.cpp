/*
 * Draws numbers by adding a constant to a 64-bit state and scrambling a copy of it, which lets
 * Skip jump ahead with one multiplication.
 */
#include "engine/core/Random.h"

#include <algorithm>

void Rng::Seed(int64_t seed)
{
    m_state = uint64_t(seed);
    m_state = Next();
}

namespace
{
constexpr uint64_t Step = 0x9e3779b97f4a7c15;
}

// SplitMix64.
uint64_t Rng::Next()
{
    uint64_t z = m_state += Step;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
    z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
    return z ^ (z >> 31);
}

int Rng::Range(int min, int max)
{
    if (max <= min)
        return min;
    // Widened to 64 bits because the span from min to max can exceed an int.
    return int(min + int64_t(Next() % uint64_t(int64_t(max) - min)));
}

float Rng::Range(float min, float max)
{
    // 24 bits fit a float exactly, and this divisor lets the unit reach 1.
    const float unit = float(Next() >> 40) / float((1 << 24) - 1);
    return std::clamp(min + (max - min) * unit, std::min(min, max), std::max(min, max));
}

Rng Rng::Skip(int count)
{
    // Each draw moves the state by one step, whatever it draws.
    Rng skipped = *this;
    m_state += Step * uint64_t(std::max(count, 0));
    return skipped;
}
