#pragma once

#include "engine/core/Geometry.h"

#include <filesystem>
#include <memory>
#include <vector>

class Image;
class Node;
struct DrawCommand;

// The pixels that the cameras fill.
namespace Screen
{
Vec2 Size();
void SetSize(int width, int height);
// Places the interface now. Drawing and touches do it by themselves; call it only to read a size or place at once.
void Layout();

// An active node as a camera sees it.
struct Placed
{
    Node* node;
    Affine transform;
    Rect clip;
    float alpha, zoom;
    bool interface;
    // True for the second visit, after its children.
    bool over;

    // In pixels, before clipping.
    Rect Bounds() const;
};
// Everything shown, from back to front.
std::vector<Placed> Shown(bool interfaceOnly = false);
// A component whose key and place are those of the last frame lists again what it listed then; `reuse` false lays
// out and lists everything anew, and keeps nothing for the next frame to compare with.
void Record(std::vector<DrawCommand>& commands, bool reuse = true);
// While one lives, every recording is listed as at the moment it began, as one frame listed over again should be: what
// an opening window holds back for a while is held back in each of them alike.
class SameMoment
{
public:
    SameMoment();
    ~SameMoment();
    SameMoment(const SameMoment&) = delete;
    SameMoment& operator=(const SameMoment&) = delete;
};
// Has the next recorded frame also rasterise what the subtree's faded-out nodes show, as if they were opaque. A
// window that fades in thus has its pictures and texts made in its first, still clear frame, and the next frame only
// lays them out, instead of one frame doing both.
void Prepare(Node& node);

// How many components drew anew, and how many listed what they listed at the frame before, in the frames recorded with
// reuse since the start.
struct Relisted
{
    uint64_t drawn = 0, again = 0;
};
Relisted& Tally();

// What is on the screen now.
std::shared_ptr<Image> Capture();
// Throws when the file cannot be written.
void SavePng(const Image& image, const std::filesystem::path& file);
}
