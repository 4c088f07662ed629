#pragma once

#include "engine/draw/Image.h"

#include <climits>
#include <functional>
#include <string>

// Rasterises the pictures that are new in a frame together, on several cores, so that opening a window full of icons
// or entering a new area does not stall.
namespace SvgQueue
{
// A blank image that Finish will fill with the content of an <svg> of that size, or with its rows [firstRow, endRow)
// alone, and then pack if asked (Image::Pack).
std::shared_ptr<Image> Add(std::string content, int width, int height, int firstRow = 0, int endRow = INT_MAX,
                           bool pack = false);
// Throws when a picture could not be read, once all the others are done. Pictures for which `later` holds, as those
// that no command of the frame shows yet, may be rasterised behind it instead: they stay Pending until a Wait, and a
// fault among them is thrown by a later Finish. Without `later`, all that was left behind is done too.
void Finish(const std::function<bool(const Image&)>& later = {});
// Waits for a picture left behind a frame; at once for any other.
void Wait(const Image& image);
}
