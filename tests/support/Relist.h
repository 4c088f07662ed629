#pragma once

#include "engine/draw/Camera.h"
#include "engine/draw/Image.h"
#include "engine/draw/Screen.h"
#include "engine/draw/SvgQueue.h"

#include <tuple>

// Records the frame from nothing into `whole`, and then into `kept` the way a window records it, from where the last
// frame left every place and size, keeping what did not change. The whole one is recorded twice, so that both see the
// ink of the pictures that are new in the frame, which is only known once they are rasterised. All three are listed as
// at one moment, as the frame is, and what a listing leaves to be rasterised behind it is finished before the next, so
// that an opening window's large picture is not held back in one of them and shown in another.
inline void RecordBothWays(std::vector<DrawCommand>& kept, std::vector<DrawCommand>& whole)
{
    struct Laid
    {
        Node* node;
        Vec2 size, placed;
        decltype(Node::measured) measured;
    };
    std::vector<Laid> laid;
    for (const Camera* camera : Camera::Live())
        for (Node* node : camera->root->Subtree())
            laid.push_back({node, node->size, node->placed, node->measured});
    const Screen::SameMoment moment;
    Screen::Record(whole, false);
    SvgQueue::Finish();
    Screen::Record(whole, false);
    SvgQueue::Finish();
    for (const Laid& was : laid)
        std::tie(was.node->size, was.node->placed, was.node->measured) = std::tie(was.size, was.placed, was.measured);
    Screen::Record(kept);
}

// Where two lists first differ; the length of the shorter one where it is the other's start.
inline size_t FirstDifference(const std::vector<DrawCommand>& a, const std::vector<DrawCommand>& b)
{
    size_t first = 0;
    while (first < std::min(a.size(), b.size()) && a[first] == b[first])
        ++first;
    return first;
}
