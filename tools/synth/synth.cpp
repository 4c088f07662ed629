// Turns recipes into WAV files: tessbrook-synth FOLDER RECIPE...

#include "Render.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iostream>

namespace
{
// Writes the lowest byte first, as WAV requires: 258 in two bytes becomes 2, 1.
void Append(std::string& bytes, size_t value, int width)
{
    for (int i = 0; i < width; ++i)
        bytes += char(value >> 8 * i);
}

// Expects at least one channel, and all of them equally long, since the first one's length is used
// for each.
void WriteWav(const std::filesystem::path& path, const std::vector<Samples>& channels)
{
    const size_t frameBytes = channels.size() * 2, dataBytes = channels[0].size() * frameBytes;
    std::string bytes = "RIFF";
    // This size leaves out the eight bytes up to and including itself: 36 of header remain, then
    // the data.
    Append(bytes, 36 + dataBytes, 4);
    bytes += "WAVEfmt ";
    Append(bytes, 16, 4);
    Append(bytes, 1, 2);
    Append(bytes, channels.size(), 2);
    Append(bytes, SampleRate, 4);
    Append(bytes, SampleRate * frameBytes, 4);
    Append(bytes, frameBytes, 2);
    Append(bytes, 16, 2);
    bytes += "data";
    Append(bytes, dataBytes, 4);
    // Samples are interleaved, one from each channel per frame. Render keeps them within -1 and 1,
    // so the scaled values fit 16 bits.
    for (size_t i = 0; i < channels[0].size(); ++i)
        for (const Samples& samples : channels)
            Append(bytes, uint16_t(std::lrint(samples[i] * INT16_MAX)), 2);

    std::ofstream file(path, std::ios::binary);
    if (!file.write(bytes.data(), std::streamsize(bytes.size())).flush())
        throw std::runtime_error("cannot write " + path.string());
}
}

int main(int argc, char** argv)
{
    if (argc < 3)
    {
        std::cerr << "usage: tessbrook-synth FOLDER RECIPE...\n";
        return 2;
    }
    // Stays empty while recipes are read, since those errors name their file and line; later it
    // names the clip being rendered.
    std::string place;
    try
    {
        RecipeBook book;
        // All recipes are read before any clip is rendered, so a fault in one leaves no files
        // written, and voices can be used by later recipes.
        for (int i = 2; i < argc; ++i)
            book.Read(argv[i]);
        const std::filesystem::path folder = argv[1];
        std::filesystem::create_directories(folder);
        for (const Clip& clip : book.clips)
        {
            place = clip.name + ": ";
            WriteWav(folder / (clip.name + ".wav"), Render(clip));
        }
    }
    catch (const std::exception& error)
    {
        std::cerr << place << error.what() << '\n';
        return 1;
    }
}
