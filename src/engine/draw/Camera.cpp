/*
 * Keeps the cameras in drawing order and converts between world units and screen pixels, all
 * through the one scale that PixelsPerUnit works out.
 */
#include "engine/draw/Camera.h"

#include "engine/draw/Screen.h"
#include "engine/scene/Binding.h"

#include <algorithm>

COMPONENT(Camera, Component, FIELDS(root, view, tallest, interface));

namespace
{
std::vector<Ref<Camera>> g_cameras;
}

float Camera::PixelsPerUnit() const
{
    const Vec2 screen = Screen::Size();
    const float fitting = std::min(screen.x / view.x, screen.y / view.y);
    // On a 1080x1920 screen the default view fits at 0.84; with `tallest` 1280 the scale rises to
    // 1920 / 1280 = 1.5, leaving 720 units of width.
    return (tallest > 0 ? std::max(fitting, screen.y / tallest) : fitting) / size;
}

Vec2 Camera::ViewSize() const
{
    return Screen::Size() / PixelsPerUnit();
}

Affine Camera::WorldToScreen() const
{
    const float scale = PixelsPerUnit();
    const Vec2 centre = Screen::Size() / 2, eye = GetNode().WorldPosition().XY();
    // The negative scale turns y over, and the offsets put the eye at the screen's centre.
    return {scale, 0, 0, -scale, centre.x - eye.x * scale, centre.y + eye.y * scale};
}

Vec3 Camera::ToWorldOf(const Camera& other, Vec3 world) const
{
    return other.WorldToScreen().Inverse() * (WorldToScreen() * world.XY());
}

void Camera::OnEnable()
{
    std::erase(g_cameras, nullptr);
    // A camera enabled again keeps its old place; a new one goes before the first interface
    // camera, so `interface` counts only when first enabled.
    if (!std::ranges::count(g_cameras, Ref(this)))
        g_cameras.insert(interface ? g_cameras.end()
                                   : std::ranges::find_if(g_cameras, [](const auto& c) { return c->interface; }),
                         this);
}

std::vector<Camera*> Camera::Live()
{
    std::vector<Camera*> live;
    // Disabling does not unlist a camera, so it is filtered here.
    for (const auto& camera : g_cameras)
        if (camera && camera->Enabled() && camera->ActiveInHierarchy() && camera->root->ActiveInHierarchy())
            live.push_back(camera.Get());
    return live;
}
