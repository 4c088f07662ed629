/*
 * Renders a clip to samples between -1 and 1. Each layer runs an oscillator through filters and an
 * envelope, a voice is the sum of its layers, and Render mixes the clip's own layers with its
 * notes into one channel or two. The room, the fold into a loop and the levelling follow in that
 * order: the fold has to catch the echoes that ring past the end, and the levelling has to see the
 * final peaks.
 */
#include "Render.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <stdexcept>

namespace
{
constexpr float Pi = std::numbers::pi_v<float>;
constexpr float RoomTailSeconds = 2, Peak = 0.95f;
// The loudness that every clip is brought to, unless its peaks leave no room for that.
constexpr float TargetRms = 0.25f;

size_t Frames(float seconds)
{
    return size_t(std::lround(double(seconds) * SampleRate));
}

// Steps along a sweep.
struct Glide
{
    // The factor is the root of the ratio for that many frames, so equal times give equal ratios:
    // 200 to 800 passes 400 halfway. An unset sweep stays at 0.
    Glide(Sweep sweep, size_t frames)
        : value(sweep.from), factor(sweep.from > 0 ? std::pow(double(sweep.to / sweep.from), 1 / double(frames)) : 1)
    {
    }
    // Multiplies before it returns, so the last frame lands on the end of the sweep. Doubles keep
    // the rounding error of many thousand steps small.
    float Next() { return float(value *= factor); }

    double value, factor;
};

// A state-variable filter, which stays stable while its cut-off moves.
struct Filter
{
    void Step(float input, float hertz, float damping)
    {
        // The tangent grows without bound towards half the sample rate, so the cut-off is held at
        // 0.45 of it, or 19845 Hz.
        const float g = std::tan(Pi * std::min(hertz / SampleRate, 0.45f));
        // The high output is solved first from the input and the two stored states; band and low
        // follow from it, and the states are then moved on for the next frame.
        high = (input - (damping + g) * first - second) / (1 + g * (damping + g));
        band = g * high + first;
        low = g * band + second;
        first = band + g * high;
        second = low + g * band;
    }

    float low = 0, band = 0, high = 0, first = 0, second = 0;
};

// Rounds off the jump of a saw or square wave, which would otherwise alias.
float JumpCorrection(float phase, float step)
{
    // Only the samples within one step of the wrap are changed. At phase 0 the correction is -1,
    // which lifts the saw from -1 to 0, the middle of its jump.
    if (phase < step)
        return -std::pow(1 - phase / step, 2.f);
    return phase > 1 - step ? std::pow(1 + (phase - 1) / step, 2.f) : 0;
}

float Saw(float phase, float step)
{
    return 2 * phase - 1 - JumpCorrection(phase, step);
}

// A plucked string: harmonics of which the higher die first.
float PluckedString(float phase, float time)
{
    // Harmonic n has the strength brightness^(n - 1) before the common scaling. Brightness falls
    // from 0.75 towards 0.25, so the third harmonic sinks from about 0.56 to 0.06.
    const float brightness = 0.25f + 0.5f * std::exp(-7 * time), angle = 2 * Pi * phase;
    return (1 - brightness * brightness) * std::sin(angle) /
           (1 - 2 * brightness * std::cos(angle) + brightness * brightness);
}

float Oscillate(Wave wave, float phase, float step, float time, std::minstd_rand& noise)
{
    switch (wave)
    {
    case Wave::Sine: return std::sin(2 * Pi * phase);
    case Wave::Triangle: return 4 * std::abs(phase - 0.5f) - 1;
    case Wave::Saw: return Saw(phase, step);
    // Two saws half a cycle apart differ by a constant between their jumps: -1 in the first half,
    // 1 in the second.
    case Wave::Square: return Saw(phase, step) - Saw(std::fmod(phase + 0.5f, 1.f), step);
    case Wave::String: return PluckedString(phase, time);
    default: return float(noise()) / float(noise.max()) * 2 - 1;
    }
}

Samples RenderLayer(const Layer& layer, float noteHertz, float noteSeconds)
{
    const float seconds = layer.seconds > 0 ? layer.seconds : noteSeconds;
    // The release is added to the length, so a note sounds past its end. The glides are spread
    // over this longer time.
    Samples samples(Frames(seconds + layer.release));
    Glide pitch(layer.pitch, samples.size()), low(layer.low, samples.size()), high(layer.high, samples.size()),
        band(layer.band, samples.size());
    Filter lowPass, highPass, bandPass;
    // Seeding by length makes the noise repeat exactly from run to run.
    std::minstd_rand noise(unsigned(samples.size()) * 2654435761u);
    double phase = 0;
    for (size_t i = 0; i < samples.size(); ++i)
    {
        const float time = float(i) / SampleRate;
        // Stays at 1 through the attack and then falls exponentially; a decay of 3 leaves about 5%
        // after one second.
        const float fade = std::exp(-layer.decay * std::max(0.f, time - layer.attack));
        const float vibrato = 1 + layer.vibratoDepth * std::sin(2 * Pi * layer.vibratoRate * time);
        // Cycles per frame: 441 Hz gives 0.01.
        const float step = pitch.Next() * (layer.relative ? noteHertz : 1) * vibrato / SampleRate;
        phase += step;
        // Modulation bends only the phase that is read, not the running sum, so the note does not
        // drift. Its depth fades with the envelope.
        const double bent = phase + layer.fmDepth * fade * std::sin(2 * Pi * layer.fmRatio * phase) / (2 * Pi);
        float value = Oscillate(layer.wave, float(bent - std::floor(bent)), step, time, noise);
        if (layer.low.from > 0)
        {
            lowPass.Step(value, low.Next(), 1.3f);
            value = lowPass.low;
        }
        if (layer.high.from > 0)
        {
            highPass.Step(value, high.Next(), 1.3f);
            value = highPass.high;
        }
        if (layer.band.from > 0)
        {
            bandPass.Step(value, band.Next(), 0.4f);
            value = bandPass.band;
        }
        // The last factor is capped at 1 until the layer's length is over, then falls in a
        // straight line to 0 at the end of the release.
        value *= fade * std::min(1.f, time / layer.attack) * std::min(1.f, 1 - (time - seconds) / layer.release);
        // Driving comes after the envelope, so the distortion eases as the sound fades, and before
        // the gain, which then changes loudness alone.
        if (layer.drive > 0)
            value = std::tanh(value * layer.drive);
        // The tremolo swings between 0.3 and 1; at rate 0 the factor is exactly 1.
        samples[i] = value * layer.gain * (0.65f + 0.35f * std::cos(2 * Pi * layer.tremoloRate * time));
    }
    return samples;
}

// Grows the target when needed and never shortens it, so callers may mix in any order.
void Mix(Samples& into, const Samples& from, size_t at, float gain)
{
    into.resize(std::max(into.size(), at + from.size()));
    for (size_t i = 0; i < from.size(); ++i)
        into[at + i] += from[i] * gain;
}

Samples RenderVoice(const Voice& voice, float hertz, float seconds)
{
    Samples sum;
    for (const Layer& layer : voice)
    {
        const Samples samples = RenderLayer(layer, hertz, seconds);
        // The layer is rendered once and mixed in again for each repeat: three repeats with a gap
        // of 0.1 start at 0, 0.1 and 0.2 seconds after "at".
        for (int repeat = 0; repeat < int(layer.repeats); ++repeat)
            Mix(sum, samples, Frames(layer.at + float(repeat) * layer.repeatGap), 1);
    }
    return sum;
}

// Damped echoes side by side, smeared by all-pass delays. `spread` makes the two channels differ.
void AddRoom(Samples& samples, float amount, size_t spread)
{
    // Makes space for the echoes to ring out after the last sample.
    samples.resize(samples.size() + Frames(RoomTailSeconds));
    Samples wet(samples.size());
    for (const size_t delay : {1321, 1487, 1613, 1777, 1931, 2083})
    {
        Samples line(delay + spread);
        float damped = 0;
        for (size_t i = 0, at = 0; i < samples.size(); ++i, at = at + 1 < line.size() ? at + 1 : 0)
        {
            // Each slot is read before it is overwritten, so it holds what went in one full line
            // earlier, about 30 ms for 1321 frames. The smoothed echo is fed back at 0.8 and so
            // dies away.
            wet[i] += line[at];
            damped += (line[at] - damped) * 0.55f;
            line[at] = samples[i] + damped * 0.8f;
        }
    }
    for (const size_t delay : {541, 383, 199})
    {
        Samples line(delay + spread);
        for (size_t i = 0, at = 0; i < wet.size(); ++i, at = at + 1 < line.size() ? at + 1 : 0)
        {
            const float delayed = line[at];
            line[at] = wet[i] + delayed * 0.5f;
            wet[i] = delayed - line[at] * 0.5f;
        }
    }
    Mix(samples, wet, 0, amount * 0.25f);
}

void FoldIntoLoop(Samples& samples, size_t length)
{
    // In a loop of 8 seconds, what sounds at 8.5 seconds is added at 0.5. A shorter clip skips
    // this and is padded with silence by the resize.
    for (size_t i = length; i < samples.size(); ++i)
        samples[i % length] += samples[i];
    samples.resize(length);
}

void TrimSilence(Samples& samples)
{
    while (!samples.empty() && std::abs(samples.back()) < 0.002f)
        samples.pop_back();
}

// One gain serves all channels, which keeps the balance between left and right.
void Normalise(std::vector<Samples>& channels, float level)
{
    // Loudness is that of the loudest tenth of a second, so that a long tail does not make a sound louder.
    const size_t block = Frames(0.1f);
    float peak = 0, loudest = 0;
    for (const Samples& samples : channels)
    {
        float energy = 0;
        for (size_t i = 0; i < samples.size(); ++i)
        {
            energy = (i % block ? energy : 0) + samples[i] * samples[i];
            loudest = std::max(loudest, energy);
            peak = std::max(peak, std::abs(samples[i]));
        }
    }
    // A silent clip would divide by zero below.
    if (!(peak > 0) || !std::isfinite(loudest))
        throw std::runtime_error("it makes no sound");
    // The smaller gain wins. With a peak of 0.5, a loudness of 0.1 and level 1, the limits are 1.9
    // and 2.5, so 1.9 is used.
    const float gain = std::min(Peak / peak, level * TargetRms / std::sqrt(loudest / float(block)));
    for (Samples& samples : channels)
        for (float& sample : samples)
            sample *= gain;
}
}

std::vector<Samples> Render(const Clip& clip)
{
    const bool music = clip.loopSeconds > 0;
    // The clip's own layers are played once from the start, as a voice at 440 Hz for 0.2 seconds.
    std::vector<Samples> channels(music ? 2 : 1, RenderVoice(clip.layers, 440, 0.2f));

    // Music plays the same few notes again and again.
    std::map<std::tuple<const Voice*, float, size_t>, Samples> rendered;
    for (const Note& note : clip.notes)
    {
        // Gain and pan are left out of the key, as they are applied only in the mix. A new key
        // yields an empty entry, which is then rendered.
        Samples& samples = rendered[{note.voice, note.hertz, Frames(note.seconds)}];
        if (samples.empty())
            samples = RenderVoice(*note.voice, note.hertz, note.seconds);
        for (size_t side = 0; side < channels.size(); ++side)
            Mix(channels[side], samples, Frames(note.at), note.gain * (side ? 1 + note.pan : 1 - note.pan));
    }

    for (size_t side = 0; side < channels.size(); ++side)
    {
        if (clip.room > 0)
            AddRoom(channels[side], clip.room, side * 37);
        if (music)
            FoldIntoLoop(channels[side], Frames(clip.loopSeconds));
    }
    Normalise(channels, clip.level);
    // Music must keep its exact loop length. Trimming follows the levelling, so its threshold
    // applies to the final loudness.
    if (!music)
        TrimSilence(channels[0]);
    return channels;
}
