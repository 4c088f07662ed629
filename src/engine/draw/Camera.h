#pragma once

#include "engine/scene/Component.h"

// Shows the subtree of `root`, looking at its own node's world position. The interface draws last; a disabled or
// inactive one draws nothing.
class Camera : public Component
{
public:
    Ref<Node> root;
    // The least that is in view at size 1. A window of another shape shows more in one direction.
    Vec2 view{1280, 720};
    // The greatest height in view at size 1, or 0 for any. A window that is taller still shows less of the width.
    float tallest = 0;
    // The orthographic size: below 1 zooms in.
    float size = 1;
    // Lays out its root over the whole view, and takes the touches.
    bool interface = false;

    // The part of the world that is in view, in units.
    Vec2 ViewSize() const;
    float PixelsPerUnit() const;
    Affine WorldToScreen() const;
    // Where a point of this camera's world lies in another's.
    Vec3 ToWorldOf(const Camera& other, Vec3 world) const;

    void OnEnable() override;
    static std::vector<Camera*> Live();
};
