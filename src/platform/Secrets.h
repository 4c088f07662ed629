#pragma once

#include "engine/core/Random.h"

#include <optional>
#include <string>

// Values that nobody can guess. With a seed, which only scripted runs give, they repeat instead.
class Secrets
{
public:
    explicit Secrets(std::optional<int64_t> seed = std::nullopt);

    std::string Bytes(size_t count);
    std::string Hex(size_t digits);
    // In [min, max).
    int Number(int min, int max);

private:
    std::optional<Rng> m_seeded;
};
