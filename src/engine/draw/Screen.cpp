#include "engine/draw/Screen.h"

#include "engine/core/Fingerprint.h"
#include "engine/draw/Camera.h"
#include "engine/draw/Compositor.h"
#include "engine/draw/SvgQueue.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Layout.h"

#include <algorithm>
#include <numeric>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>

namespace Screen
{
namespace
{
Vec2 g_size{1280, 720};
// Ten seconds of frames: a fight's pictures come back within that, and the screens before it do not.
constexpr uint64_t IdleFrames = 300;
// Subtrees to prepare at the next recording. Without a display nothing records, so the list is kept short.
std::vector<Ref<Node>> g_preparing;
constexpr size_t MostPreparing = 8;

// A sorted node with the part of its subtree that is not sorted by itself.
struct Group
{
    int layer, order;
    std::vector<Placed> nodes;
};

// The groups of a camera, in the order that they are met. They are kept from one listing to the next, each with room
// for as many nodes as it held, and only their order is sorted, so that each keeps the room that its place needs.
struct Groups
{
    std::vector<Group> all;
    std::vector<size_t> sorted;
    size_t used = 0;

    size_t Open(int layer, int order)
    {
        if (used == all.size())
            all.emplace_back();
        Group& group = all[used];
        group.layer = layer;
        group.order = order;
        group.nodes.clear();
        return used++;
    }
};

void Visit(Node& node, Placed placed, Groups& groups, size_t group)
{
    if (node.Sorted())
        group = groups.Open(node.SortLayer(), node.SortOrder());
    placed.node = &node;
    placed.alpha *= node.alpha;
    placed.transform = placed.transform * node.LocalTransform();
    if (node.sink > 0)
        placed.transform = placed.transform * Affine::From({0, -2}, 0, {0.96f, 0.96f});
    if (!node.Components().empty() || node.blocks)
        groups.all[group].nodes.push_back(placed);
    if (node.clip)
        placed.clip = placed.clip.Intersection(placed.Bounds());
    for (Node* child : node.Children())
        if (child->ActiveSelf())
            Visit(*child, placed, groups, group);
    placed.over = true;
    if (node.clip)
        groups.all[group].nodes.push_back(placed);
}

// What a component listed at the last frame, under the key of all that it drew from.
struct Listed
{
    uint64_t key;
    uint64_t frame;
    std::vector<DrawCommand> commands;
};

std::unordered_map<const Component*, Listed> g_listed[2];
// The classes that leave Draw, and those that leave DrawOver, as a component has them.
std::unordered_set<const std::type_info*> g_silent[2];
uint64_t g_frame = 0;
Relisted g_tally;

// False where the component draws anew every time.
bool DrawKey(const Placed& placed, Component& component, uint64_t& key)
{
    Fingerprint print;
    print << &typeid(component) << placed.transform << placed.clip << placed.alpha << placed.zoom << placed.node->size;
    const bool keyed = component.DrawKey(print);
    key = print.Value();
    return keyed;
}

void LayOut(bool interface, bool reuse)
{
    // A list that is refreshed while its cells are being filled asks for a layout inside this one.
    static bool running = false;
    if (std::exchange(running, true))
        return;
    for (const Camera* camera : Camera::Live())
        if (camera->interface == interface)
            Guarded(camera, [&] { Layout::Run(*camera->root, interface ? camera->ViewSize() : Vec2{}, reuse); });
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
    LayOut(true, true);
}

Rect Placed::Bounds() const
{
    return transform.Bounds(Rect::Centred(node->size));
}

std::vector<Placed> Shown(bool interfaceOnly)
{
    static Groups groups;
    std::vector<Placed> shown;
    for (const Camera* camera : Camera::Live())
    {
        if (interfaceOnly && !camera->interface)
            continue;
        groups.used = 0;
        groups.Open(0, 0);
        const Node* above = camera->root->Parent();
        const Affine toScreen = camera->WorldToScreen() * (above ? above->WorldTransform() : Affine{});
        Visit(*camera->root,
              {nullptr, toScreen, {0, 0, g_size.x, g_size.y}, 1, camera->PixelsPerUnit(), camera->interface, false},
              groups, 0);
        groups.sorted.resize(groups.used);
        std::iota(groups.sorted.begin(), groups.sorted.end(), size_t(0));
        std::ranges::stable_sort(groups.sorted, {},
                                 [&](size_t i) { return std::pair(groups.all[i].layer, groups.all[i].order); });
        for (const size_t i : groups.sorted)
            shown.insert(shown.end(), groups.all[i].nodes.begin(), groups.all[i].nodes.end());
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

void Record(std::vector<DrawCommand>& commands, bool reuse)
{
    commands.clear();
    LayOut(false, reuse);
    LayOut(true, reuse);
    g_frame += reuse;
    const std::vector<Ref<Node>> preparing = std::exchange(g_preparing, {});
    // What a prepared node draws is rasterised, and its commands are dropped.
    std::vector<DrawCommand> unseen;
    const auto prepared = [&](const Node& node) {
        return std::ranges::any_of(preparing, [&](const Ref<Node>& root) { return root && node.IsBelow(*root); });
    };
    for (const Placed& placed : Shown())
        for (const auto& component : placed.node->Components())
        {
            const bool seen = placed.alpha > 0;
            if (!component->Enabled() || g_silent[placed.over].contains(&typeid(*component)) ||
                (!seen && (preparing.empty() || !prepared(*placed.node))))
                continue;
            uint64_t key = 0;
            const bool keyed = seen && reuse && DrawKey(placed, *component, key);
            auto& listed = g_listed[placed.over];
            if (keyed)
                if (auto found = listed.find(component.get()); found != listed.end() && found->second.key == key)
                {
                    commands.insert(commands.end(), found->second.commands.begin(), found->second.commands.end());
                    found->second.frame = g_frame;
                    ++g_tally.again;
                    continue;
                }
            std::vector<DrawCommand>& into = seen ? commands : unseen;
            const size_t first = into.size();
            g_tally.drawn += reuse && seen;
            // All in one, so that the call below is small enough to be made without allocating.
            struct
            {
                Component* drawn;
                void (Component::*draw)(Painter&);
                Painter painter;
                bool done = false;
            } drawing{component.get(), placed.over ? &Component::DrawOver : &Component::Draw};
            drawing.painter.transform = placed.transform;
            drawing.painter.clip = placed.clip;
            drawing.painter.alpha = seen ? placed.alpha : 1;
            drawing.painter.zoom = placed.zoom;
            drawing.painter.commands = &into;
            Component::DrewNothing();
            Guarded(drawing.drawn, [&drawing] {
                (drawing.drawn->*drawing.draw)(drawing.painter);
                drawing.done = true;
            });
            Component* drawn = drawing.drawn;
            const bool done = drawing.done;
            if (Component::DrewNothing())
                g_silent[placed.over].insert(&typeid(*drawn));
            // A picture that is rasterised at the end of this frame has no ink yet, so its bounds are those of the
            // whole picture until then.
            const auto own = into.begin() + ptrdiff_t(first);
            if (keyed && done &&
                std::all_of(own, into.end(), [](const auto& command) { return command.image->HasSpans(); }))
                listed[drawn] = {key, g_frame, {own, into.end()}};
        }
    // What was not listed in this frame is gone or changed.
    if (reuse)
        for (auto& listed : g_listed)
            std::erase_if(listed, [](const auto& entry) { return entry.second.frame != g_frame; });
    Guarded(nullptr, SvgQueue::Finish);
    // Five screens' worth of pixels holds a background, a fight and a window. What has not been drawn for a while
    // is let go even below that: a fight that goes on sheds the pictures of the screens before it.
    ImageCache::Trim(size_t(g_size.x * g_size.y) * 4 * 5, IdleFrames);
}

Relisted& Tally()
{
    return g_tally;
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
