#pragma once

#include "engine/draw/Image.h"

#include <string>

// What the drawing code needs of the picture and font libraries.
namespace Backend
{
// Draws an SVG as wide as the image into its rows from `top` on; rows that fall outside the image are left out, so
// `top` may be negative. Any thread may call it. Throws when it cannot be read.
void RasteriseSvg(const std::string& svg, Image& image, int top);
// Changes whenever RasteriseSvg could draw the same SVG otherwise.
uint32_t RasteriserVersion();
// Opens the picture and font libraries ahead, from any thread; the first picture or glyph opens them otherwise.
void Prepare();

// A glyph's coverage, placed from the pen on the baseline; y runs down.
struct Mask
{
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<uint8_t> coverage;
};

// In em; nothing when no font has the glyph.
std::optional<float> GlyphAdvance(char32_t code);
Mask RasteriseGlyph(char32_t code, float pixelSize);
}
