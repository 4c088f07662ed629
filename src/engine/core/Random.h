#pragma once

#include <cstdint>

// A seedable generator whose draws are the same on every compiler. Consecutive seeds give unrelated draws, so a
// seeded draw makes its own: `Rng draw(counter + code)`.
class Rng
{
public:
    explicit Rng(int64_t seed = 0) { Seed(seed); }

    void Seed(int64_t seed);
    // In [min, max); min when the range is empty.
    int Range(int min, int max);
    // In [min, max].
    float Range(float min, float max);
    // Passes over the next `count` draws, and gives a generator that makes them: what is made later can draw what it
    // would have drawn now, while this one goes on as if it had.
    Rng Skip(int count);

private:
    uint64_t Next();

    uint64_t m_state = 0;
};

// The generator of the game's unseeded choices.
inline Rng Random;
// The generator of whatever only shows (particles, pitch), so that drawing never changes how a run goes.
inline Rng CosmeticRandom;
