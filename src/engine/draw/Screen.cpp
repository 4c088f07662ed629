#include "engine/draw/Screen.h"

#include "engine/draw/Camera.h"
#include "engine/draw/Compositor.h"
#include "engine/draw/SvgQueue.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Layout.h"

#include <algorithm>

namespace Screen
{
namespace
{
Vec2 g_size{1280, 720};
// Subtrees to prepare at the next recording. Without a display nothing records, so the list is kept short.
std::vector<Ref<Node>> g_preparing;
constexpr size_t MostPreparing = 8;

// A sorted node with the part of its subtree that is not sorted by itself.
struct Group
{
    int layer, order;
    std::vector<Placed> nodes;
};

void Visit(Node& node, Placed placed, std::vector<Group>& groups, size_t group)
{
    if (node.Sorted())
    {
        group = groups.size();
        groups.push_back({node.SortLayer(), node.SortOrder()});
    }
    placed.node = &node;
    placed.alpha *= node.alpha;
    placed.transform = placed.transform * node.LocalTransform();
    if (node.sink > 0)
        placed.transform = placed.transform * Affine::From({0, -2}, 0, {0.96f, 0.96f});
    if (!node.Components().empty() || node.blocks)
        groups[group].nodes.push_back(placed);
    if (node.clip)
        placed.clip = placed.clip.Intersection(placed.Bounds());
    for (Node* child : node.Children())
        if (child->ActiveSelf())
            Visit(*child, placed, groups, group);
    placed.over = true;
    if (node.clip)
        groups[group].nodes.push_back(placed);
}

void LayOut(bool interface)
{
    // A list that is refreshed while its cells are being filled asks for a layout inside this one.
    static bool running = false;
    if (std::exchange(running, true))
        return;
    for (const Camera* camera : Camera::Live())
        if (camera->interface == interface)
            Guarded(camera, [&] { Layout::Run(*camera->root, interface ? camera->ViewSize() : Vec2{}); });
    running = false;
}
}

Vec2 Size()
{
    return g_size;
}

void SetSize(int width, int height)
{
    g_size = {float(std::max(width, 1)), float(std::max(height, 1))};
}

void Layout()
{
    LayOut(true);
}

Rect Placed::Bounds() const
{
    return transform.Bounds(Rect::Centred(node->size));
}

std::vector<Placed> Shown(bool interfaceOnly)
{
    std::vector<Placed> shown;
    for (const Camera* camera : Camera::Live())
    {
        if (interfaceOnly && !camera->interface)
            continue;
        std::vector<Group> groups(1);
        const Node* above = camera->root->Parent();
        const Affine toScreen = camera->WorldToScreen() * (above ? above->WorldTransform() : Affine{});
        Visit(*camera->root,
              {nullptr, toScreen, {0, 0, g_size.x, g_size.y}, 1, camera->PixelsPerUnit(), camera->interface, false},
              groups, 0);
        std::ranges::stable_sort(groups, {}, [](const Group& group) { return std::pair(group.layer, group.order); });
        for (const Group& group : groups)
            shown.insert(shown.end(), group.nodes.begin(), group.nodes.end());
    }
    return shown;
}

void Prepare(Node& node)
{
    if (std::ranges::find(g_preparing, Ref<Node>(&node)) != g_preparing.end())
        return;
    if (g_preparing.size() >= MostPreparing)
        g_preparing.erase(g_preparing.begin());
    g_preparing.emplace_back(&node);
}

void Record(std::vector<DrawCommand>& commands)
{
    commands.clear();
    LayOut(false);
    LayOut(true);
    const std::vector<Ref<Node>> preparing = std::exchange(g_preparing, {});
    // What a prepared node draws is rasterised, and its commands are dropped.
    std::vector<DrawCommand> unseen;
    const auto prepared = [&](const Node& node) {
        return std::ranges::any_of(preparing, [&](const Ref<Node>& root) { return root && node.IsBelow(*root); });
    };
    for (const Placed& placed : Shown())
        for (const auto& component : placed.node->Components())
            if (component->Enabled() && (placed.alpha > 0 || (!preparing.empty() && prepared(*placed.node))))
            {
                Painter painter;
                painter.transform = placed.transform;
                painter.clip = placed.clip;
                painter.alpha = placed.alpha > 0 ? placed.alpha : 1;
                painter.zoom = placed.zoom;
                painter.commands = placed.alpha > 0 ? &commands : &unseen;
                Component* drawn = component.get();
                Guarded(
                    drawn, placed.over ? std::function<void()>([&] { drawn->DrawOver(painter); })
                                       : [&] { drawn->Draw(painter); });
            }
    Guarded(nullptr, SvgQueue::Finish);
    // Five screens' worth of pixels holds a background, a fight and a window.
    ImageCache::Trim(size_t(g_size.x * g_size.y) * 4 * 5);
}

std::shared_ptr<Image> Capture()
{
    std::vector<DrawCommand> commands;
    Record(commands);
    auto image = std::make_shared<Image>(int(g_size.x), int(g_size.y));
    Compositor::Draw(commands, {image->Row(0), image->Stride()}, {0, 0, g_size.x, g_size.y});
    image->FindSpans();
    return image;
}
}
