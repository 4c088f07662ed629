#pragma once

#include "engine/draw/Image.h"

// What frames of the game's size look like, folded one after another into a hash that starts at FrameHashStart: the
// same in every build and on every processor.
constexpr uint32_t FrameHashStart = 2166136261u;

inline uint32_t FrameHash(const Image& frame, uint32_t hash = FrameHashStart)
{
    for (int y = 0; y < 720; ++y)
        for (int x = 0; x < 1280; ++x)
            hash = (hash ^ frame.Row(y)[x]) * 16777619u;
    return hash;
}
