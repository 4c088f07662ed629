#pragma once

#include "Recipe.h"

constexpr int SampleRate = 44100;

using Samples = std::vector<float>;

// One channel for a sound and two for music, within -1 and 1. What rings past the end of a loop sounds at its start.
std::vector<Samples> Render(const Clip& clip);
