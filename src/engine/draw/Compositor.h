#pragma once

#include "engine/draw/Image.h"

// Draws a frame's commands with the CPU. The general-purpose software blitters are several times slower at turned,
// tinted and stretched pictures, which is most of what a frame is.
namespace Compositor
{
// 0x??RRGGBB pixels; the stride is in pixels.
struct Target
{
    uint32_t* pixels;
    int stride;
};

// Touches only `area`, which is in whole pixels and lies inside the target.
void Draw(const std::vector<DrawCommand>& commands, Target target, const Rect& area);
// Boxes that together hold everything that differs between two frames. Changes far apart keep boxes of their own, so
// that a counter at the top and a figure at the bottom do not redraw what lies between them.
std::vector<Rect> Damage(const std::vector<DrawCommand>& before, const std::vector<DrawCommand>& after);
}
