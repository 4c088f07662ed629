#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// The sound device's samples as the mixer library makes them, mixed here with vectors. Each sample comes out exactly
// as the library's own adding gives it: a sound's sample at a volume v of 0..128 is s * v / 128, rounded toward zero,
// and each sound is added in turn, the sum held to 16 bits at every add.
namespace Mixing
{
constexpr int FullVolume = 128;

// A sound's next samples, all of them within the buffer; a voice that ends inside it has fewer than the buffer.
struct Voice
{
    const int16_t* samples = nullptr;
    size_t count = 0;
    int volume = FullVolume;
};

// The ways of mixing that this processor has, the widest last. Each gives the very same samples.
enum class Lanes
{
    Scalar,
    Sse2,
    Avx2
};
bool Has(Lanes lanes);

// `stream` holds the music's samples at full volume, or silence; they are brought to `musicVolume`, and then the
// voices are added in their order.
void Mix(int16_t* stream, size_t count, int musicVolume, std::span<const Voice> voices);
void Mix(Lanes lanes, int16_t* stream, size_t count, int musicVolume, std::span<const Voice> voices);
}
