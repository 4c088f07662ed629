#pragma once

#include "engine/draw/Image.h"

#include <span>

// Draws a frame's commands with the CPU. The general-purpose software blitters are several times slower at turned,
// tinted and stretched pictures, which is most of what a frame is.
namespace Compositor
{
// 0x??RRGGBB pixels; the stride is in pixels. A target of a known size, as a window's is, has a frame that damages
// nearly all of it drawn by several threads; one of no size, by the calling thread alone.
struct Target
{
    uint32_t* pixels;
    int stride;
    int width = 0, height = 0;
};

// Touches only `areas`, which are in whole pixels and lie inside the target, in one pass over the commands.
void Draw(const std::vector<DrawCommand>& commands, Target target, std::span<const Rect> areas);
inline void Draw(const std::vector<DrawCommand>& commands, Target target, const Rect& area)
{
    Draw(commands, target, std::span(&area, 1));
}
// Whether the rows of turned pictures are cut to what they sample four at a time, where the processor has AVX2, or one
// at a time: both give the same pixels. On unless a test turns it off to compare them.
void CutRowsInFours(bool on);
// Whether a frame that damages nearly all of a target of known size is drawn by several threads at once, band by band,
// or by the calling thread alone: both give the same pixels. On unless a test turns it off to compare them.
void DrawSideBySide(bool on);
// Rectangles apart from each other that together hold everything that differs between two frames, each within one
// band of rows of the screen: in each band, the columns that the changes reach, so that a counter at the top, a figure
// on the left and one on the right do not redraw what lies between them.
std::vector<Rect> Damage(const std::vector<DrawCommand>& before, const std::vector<DrawCommand>& after);
// A few boxes that hold all of `damage`, for telling a window which of its pixels changed: each costs the display
// server a request of its own.
std::vector<Rect> Outline(std::span<const Rect> damage);
}
