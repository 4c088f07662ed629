// The mixing loops over vectors of 16-bit samples, built once for each width from a struct of the vector type T, its
// width in samples and its operations. Everything here is local to the file that includes it, so that none of the
// code built for a wider processor is shared with the rest.
#pragma once

#include "engine/sound/Mixing.h"

namespace Mixing::Vector
{
// The voices come as a plain array, which needs none of the library's templates here.
using Loop = void (*)(int16_t* stream, size_t count, int musicVolume, const Voice* voices, size_t voiceCount);
// Null where the processor lacks AVX2.
Loop Avx2();

namespace
{
int16_t Scaled(int sample, int volume)
{
    return int16_t(sample * volume / FullVolume);
}

int16_t Added(int sum, int sample)
{
    sum += sample;
    return int16_t(sum < -32768 ? -32768 : sum > 32767 ? 32767 : sum);
}

// s * v / 128 rounded toward zero, for volumes below 128, where the product's bits 7 to 22 hold the whole result.
template <class L>
typename L::T Scaled(typename L::T samples, typename L::T volume)
{
    using T = typename L::T;
    const T low = L::MulLow(samples, volume), high = L::MulHigh(samples, volume);
    const T floor = L::Or(L::template ShiftLeft<9>(high), L::template ShiftRight<7>(low));
    // A negative product with a remainder is one nearer to zero than its floor.
    const T remainder = L::Equal(L::And(low, L::Set(FullVolume - 1)), L::Zero());
    return L::Sub(floor, L::AndNot(remainder, L::template ShiftRightSigned<15>(high)));
}

template <class L>
void Scale(int16_t* stream, size_t count, int volume)
{
    const typename L::T volumes = L::Set(volume);
    size_t i = 0;
    for (; i + L::Width <= count; i += L::Width)
        L::Store(stream + i, Scaled<L>(L::Load(stream + i), volumes));
    for (; i < count; ++i)
        stream[i] = Scaled(stream[i], volume);
}

template <class L>
void Add(int16_t* __restrict stream, const Voice& voice)
{
    const int16_t* __restrict samples = voice.samples;
    const typename L::T volumes = L::Set(voice.volume);
    size_t i = 0;
    if (voice.volume == FullVolume)
        for (; i + L::Width <= voice.count; i += L::Width)
            L::Store(stream + i, L::AddSaturated(L::Load(stream + i), L::Load(samples + i)));
    else
        for (; i + L::Width <= voice.count; i += L::Width)
            L::Store(stream + i, L::AddSaturated(L::Load(stream + i), Scaled<L>(L::Load(samples + i), volumes)));
    for (; i < voice.count; ++i)
        stream[i] = Added(stream[i], Scaled(samples[i], voice.volume));
}

// Each voice is added over the whole of its samples before the next, which keeps every sample's adds in the
// library's order; the buffer is small enough to stay in the nearest cache between them.
template <class L>
void Mix(int16_t* stream, size_t count, int musicVolume, const Voice* voices, size_t voiceCount)
{
    if (musicVolume != FullVolume)
        Scale<L>(stream, count, musicVolume);
    for (const Voice* voice = voices; voice != voices + voiceCount; ++voice)
        if (voice->volume > 0)
            Add<L>(stream, {voice->samples, voice->count < count ? voice->count : count, voice->volume});
}
}
}
