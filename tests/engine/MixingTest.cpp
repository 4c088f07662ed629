/*
 * Checks that the engine's mixing gives the same samples, bit for bit, as a reference built from
 * SDL's own mixing function. A table of cases pairs music with voices of awkward lengths and
 * volumes, and each case runs through every lane width that the machine has. The reference adds
 * the parts one at a time in order, since clipping after each add makes the order matter. A last
 * check covers the overload that picks the lanes itself.
 */
#include "engine/sound/Mixing.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace
{
using Samples = std::vector<int16_t>;

Samples Noise(size_t count, int loudest, unsigned seed)
{
    std::mt19937 random(seed);
    // Drawn as int because the standard distribution does not take 8-bit types and the range needs
    // care: a loudest of 32767 reaches down to -32768, the full 16 bits.
    std::uniform_int_distribution<int> sample(-loudest - 1, loudest);
    Samples samples(count);
    for (int16_t& s : samples)
        s = int16_t(sample(random));
    return samples;
}

// Every sample that rounds one way or the other, at both ends of the range.
Samples Edges(size_t count)
{
    const int16_t edges[] = {0, 1, -1, 127, -127, 128, -128, 129, -129, 255, -255, 256, -256, 32767, -32768, -32767};
    Samples samples(count);
    for (size_t i = 0; i < count; ++i)
        samples[i] = edges[i % std::size(edges)];
    return samples;
}

// Owns its samples, unlike Mixing::Voice, which just points at them.
struct Played
{
    Samples samples;
    int volume;
};

struct Case
{
    const char* name;
    Samples music;
    int musicVolume;
    std::vector<Played> voices;
};

// What the mixer library makes: its stream starts silent, the music is added at its volume, then each voice at its
// own, by the library's own adding.
Samples AsTheLibraryMixes(const Case& mix)
{
    Samples stream(mix.music.size());
    SDL_MixAudioFormat(reinterpret_cast<Uint8*>(stream.data()), reinterpret_cast<const Uint8*>(mix.music.data()),
                       AUDIO_S16SYS, Uint32(stream.size() * 2), mix.musicVolume);
    // A voice longer than the stream is cut to it, and one that is shorter leaves the rest of the
    // stream as it was. SDL counts in bytes, hence the doubling.
    for (const Played& voice : mix.voices)
        SDL_MixAudioFormat(reinterpret_cast<Uint8*>(stream.data()),
                           reinterpret_cast<const Uint8*>(voice.samples.data()), AUDIO_S16SYS,
                           Uint32(std::min(voice.samples.size(), stream.size()) * 2), voice.volume);
    return stream;
}
}

TEST(Mixing, GivesEverySampleAsTheMixerLibraryDoes)
{
    constexpr size_t Buffer = 2048;
    std::vector<Case> cases = {
        {"silence", Samples(Buffer), Mixing::FullVolume, {}},
        {"silent music at a volume", Samples(Buffer), 37, {{Samples(Buffer), 90}}},
        {"music alone, rounded toward zero", Edges(Buffer), 77, {}},
        {"music at no volume", Noise(Buffer, 32767, 1), 0, {}},
        {"music at full volume", Noise(Buffer, 32767, 2), Mixing::FullVolume, {}},
        {"one voice", Noise(Buffer, 6000, 3), 50, {{Noise(Buffer, 9000, 4), 41}}},
        {"a voice of an odd length ends inside the buffer", Noise(Buffer, 6000, 5), 50, {{Noise(1021, 30000, 6), 99}}},
        {"voices of a sample or a few", Noise(Buffer, 6000, 7), 64, {{Edges(1), 127}, {Edges(7), 3}, {Edges(17), 128}}},
        {"a voice longer than the buffer", Noise(Buffer, 6000, 8), 64, {{Noise(Buffer + 300, 20000, 9), 64}}},
        {"an odd buffer", Noise(1023, 6000, 10), 100, {{Noise(1023, 20000, 11), 128}, {Noise(15, 20000, 12), 5}}},
    };
    // Each volume, on samples that round every way.
    Case volumes{"every volume", Edges(Buffer), 128, {}};
    // Lengths fall by 7 samples per step, from 2048 at volume 0 to 1152 at volume 128, so the
    // voices end at varied offsets within a vector and its leftover samples are tested too.
    for (int volume = 0; volume <= Mixing::FullVolume; ++volume)
        volumes.voices.push_back({Edges(Buffer - size_t(volume) * 7), volume});
    cases.push_back(volumes);
    // Loud voices past the clip both ways, where each add is held to 16 bits before the next: the order tells.
    Case loud{"many loud voices clip in their order", Noise(Buffer, 32767, 13), 120, {}};
    // Every third voice is a constant at one end of the range, the low end for even numbers and
    // the high end for odd ones, so the sum is driven into the clip from both sides. The lengths
    // differ as well, down to 767 samples for voice 21, so the number of voices in play changes
    // along the buffer.
    for (int voice = 0; voice < 24; ++voice)
        loud.voices.push_back({voice % 3 == 0
                                   ? Samples(Buffer - size_t(voice) * 61, int16_t(voice % 2 ? 32767 : -32768))
                                   : Noise(Buffer - size_t(voice) * 13, 32767, unsigned(100 + voice)),
                               voice % 2 ? 128 : 96 + voice});
    cases.push_back(loud);

    for (const Mixing::Lanes lanes : {Mixing::Lanes::Scalar, Mixing::Lanes::Sse2, Mixing::Lanes::Avx2})
    {
        if (!Mixing::Has(lanes))
            continue;
        for (const Case& mix : cases)
        {
            std::vector<Mixing::Voice> voices;
            // These voices point into the case's own samples, so the case must outlive the call to
            // Mix.
            for (const Played& voice : mix.voices)
                voices.push_back({voice.samples.data(), voice.samples.size(), voice.volume});
            // Mix works in place: the stream goes in holding the music and comes out as the
            // finished mix, whereas the reference starts from silence.
            Samples stream = mix.music;
            Mixing::Mix(lanes, stream.data(), stream.size(), mix.musicVolume, voices);
            const Samples expected = AsTheLibraryMixes(mix);
            size_t differ = 0;
            // Stops at the first sample that differs, or at the size if none does. The message
            // below reads stream[differ] only when the check fails, so it never reads past the
            // end.
            while (differ < stream.size() && stream[differ] == expected[differ])
                ++differ;
            EXPECT_EQ(differ, stream.size()) << mix.name << " in lanes " << int(lanes) << ": " << stream[differ]
                                             << " where the library gives " << expected[differ];
        }
    }
    // The widest is what plays.
    Samples widest = cases[5].music;
    // Index 5 is the "one voice" case, and a case inserted before it would change what is checked
    // here.
    const Case& one = cases[5];
    const Mixing::Voice voice{one.voices[0].samples.data(), one.voices[0].samples.size(), one.voices[0].volume};
    Mixing::Mix(widest.data(), widest.size(), one.musicVolume, {&voice, 1});
    EXPECT_EQ(widest, AsTheLibraryMixes(one));
}
