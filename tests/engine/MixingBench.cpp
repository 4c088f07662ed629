#include "engine/sound/Mixing.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <random>
#include <vector>

namespace
{
// A device's buffer of 1024 stereo frames, with the music at full volume, as in the fight, and the given number of
// voices at the quiet volumes that the game gives them.
struct Buffer
{
    static constexpr size_t Count = 2048;
    std::vector<int16_t> music, stream;
    std::vector<std::vector<int16_t>> samples;
    std::vector<Mixing::Voice> voices;

    explicit Buffer(int many) : music(Count), stream(Count)
    {
        std::mt19937 random(7);
        std::uniform_int_distribution<int> sample(-20000, 20000);
        for (int16_t& s : music)
            s = int16_t(sample(random));
        for (int voice = 0; voice < many; ++voice)
        {
            samples.emplace_back(Count);
            for (int16_t& s : samples.back())
                s = int16_t(sample(random));
            voices.push_back({samples.back().data(), Count, 20 + 9 * voice});
        }
    }
};

// The mixer library's way: each voice added by the sound library's own function.
void MixByTheLibrary(benchmark::State& state)
{
    Buffer buffer(int(state.range(0)));
    for (auto _ : state)
    {
        buffer.stream = buffer.music;
        for (const Mixing::Voice& voice : buffer.voices)
            SDL_MixAudioFormat(reinterpret_cast<Uint8*>(buffer.stream.data()),
                               reinterpret_cast<const Uint8*>(voice.samples), AUDIO_S16SYS,
                               Uint32(voice.count * sizeof(int16_t)), voice.volume);
        benchmark::DoNotOptimize(buffer.stream.data());
    }
}
BENCHMARK(MixByTheLibrary)->Arg(0)->Arg(1)->Arg(2)->Arg(4)->Arg(8);

void MixWithVectors(benchmark::State& state)
{
    Buffer buffer(int(state.range(0)));
    for (auto _ : state)
    {
        buffer.stream = buffer.music;
        Mixing::Mix(buffer.stream.data(), Buffer::Count, Mixing::FullVolume, buffer.voices);
        benchmark::DoNotOptimize(buffer.stream.data());
    }
}
BENCHMARK(MixWithVectors)->Arg(0)->Arg(1)->Arg(2)->Arg(4)->Arg(8);
}
