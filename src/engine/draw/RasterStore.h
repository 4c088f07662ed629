#pragma once

#include "engine/draw/Image.h"

#include <filesystem>
#include <optional>
#include <string_view>

// Pictures rasterised ahead, by the build, so that the first screens need not wait for the SVG reader. A picture is
// found by its whole SVG at its size, so a store made from other art or for another window size is simply not used.
namespace RasterStore
{
// Whether the store beside the assets holds the picture that this SVG of this size gives.
bool Has(std::string_view svg, int width, int height);
// Writes that picture's pixels into an image of its size, from any thread. False when the store lacks it or is
// damaged; the image may then be part written.
bool Fill(std::string_view svg, Image& image);
// The box around what is not clear in that picture, as Image::FindSpans would find it, without reading the pixels;
// none when the store lacks it or is cut short. A picture can so be laid out before it is filled, exactly as after.
std::optional<Rect> Ink(std::string_view svg, int width, int height);

// Opens the store ahead, from any thread; the first look-up opens it otherwise.
void Prepare();

// Keeps every picture that is rasterised from now on, and uses no store meanwhile.
void Record();
// Notes a picture of the SVG's once its pixels are written; only while recording.
void Note(std::string_view svg, const std::shared_ptr<Image>& image);
// Writes what was recorded, and ends the recording.
void Write(const std::filesystem::path& file);
// Reads another store, or none; the next look-up opens it.
void Open(std::filesystem::path file);
}
