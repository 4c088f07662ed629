#pragma once

#include "engine/draw/Image.h"

#include <climits>
#include <string>

// Rasterises the pictures that are new in a frame together, on several cores, so that opening a window full of icons
// or entering a new area does not stall.
namespace SvgQueue
{
// A blank image that Finish will fill with the content of an <svg> of that size, or with its rows [firstRow, endRow)
// alone, and then pack if asked (Image::Pack).
std::shared_ptr<Image> Add(std::string content, int width, int height, int firstRow = 0, int endRow = INT_MAX,
                           bool pack = false);
// Throws when a picture could not be read, once all the others are done.
void Finish();
}
