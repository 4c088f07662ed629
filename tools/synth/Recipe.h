#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

// A value that glides, by equal ratios, over the length of a layer. 0 is "not set".
struct Sweep
{
    float from = 0, to = 0;
};

enum class Wave
{
    Sine,
    Triangle,
    Saw,
    Square,
    Noise,
    String
};

// One oscillator with its envelope and filters. docs/sound.md explains the settings.
struct Layer
{
    Wave wave = Wave::Sine;
    // Hertz; or, when `relative`, multiples of the note.
    Sweep pitch;
    bool relative = false;
    // 0 is as long as the note.
    float seconds = 0;
    float at = 0, gain = 1, attack = 0.002f, release = 0.02f, decay = 0;
    Sweep low, high, band;
    float fmRatio = 0, fmDepth = 0, vibratoRate = 0, vibratoDepth = 0, tremoloRate = 0, drive = 0;
    float repeats = 1, repeatGap = 0;
};

using Voice = std::vector<Layer>;

struct Note
{
    const Voice* voice;
    float at, seconds, hertz, gain, pan;
};

// A sound or a piece of music, with every note placed in time.
struct Clip
{
    std::string name;
    // The length of a piece that loops; 0 for a sound.
    float loopSeconds = 0;
    float room = 0, level = 1;
    std::vector<Layer> layers;
    std::vector<Note> notes;
};

// What the recipe files hold.
struct RecipeBook
{
    // Throws with file and line.
    void Read(const std::filesystem::path& file);

    std::map<std::string, Voice> voices;
    std::vector<Clip> clips;
};
