#pragma once

#include "engine/draw/Image.h"

#include <string>

// What the drawing code needs of the picture and font libraries.
namespace Backend
{
// The text's own width and height must be the size wanted. Throws when it cannot be read.
std::shared_ptr<Image> RasteriseSvg(const std::string& svg, int width, int height);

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
