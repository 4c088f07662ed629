/*
 * Queues what the window or a script reports and plays it back in Dispatch, in the order it came.
 * Touch finds the front node and presses its component, Move may hand that press to a scroll view,
 * and Release ends it and decides whether it was a click. All of them share the one state `g`, so
 * there is a single touch at a time.
 */
#include "engine/widgets/Input.h"

#include "engine/draw/Camera.h"
#include "engine/draw/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/TextInput.h"

#include <bitset>
#include <ranges>

namespace Input
{
namespace
{
// In interface units.
constexpr float DragThreshold = 10, WheelStep = 70;

struct State
{
    std::vector<std::function<void()>> queue;
    std::bitset<size_t(Key::Count)> keysDown, keysHeld;
    bool touchDown = false, touchHeld = false, dragging = false;
    Vec2 position, pressedAt;
    Ref<Node> touched;
    Ref<Touchable> pressed;
    Rect pressedBounds;
} g;

Touchable* TouchableOf(const Node& node)
{
    for (const auto& component : node.Components())
        if (auto* touchable = dynamic_cast<Touchable*>(component.get());
            touchable && touchable->Enabled() && touchable->TakesTouches())
            return touchable;
    return nullptr;
}

// Boxes are laid out first, so that the test meets current places, and walked from the last shown
// to the first. A box counts only where its clip leaves it visible. A node that blocks is a hit
// even without a touchable, and so hides what lies behind it.
std::optional<Screen::Placed> Hit(Vec2 pixel)
{
    Screen::Layout();
    const auto shown = Screen::Shown(true);
    for (const Screen::Placed& placed : std::views::reverse(shown))
        if (!placed.over && placed.Bounds().Intersection(placed.clip).Contains(pixel) &&
            (placed.node->blocks || TouchableOf(*placed.node)))
            return placed;
    return std::nullopt;
}

Vec2 ToInterface(Vec2 pixel)
{
    for (const Camera* camera : Camera::Live())
        if (camera->interface)
            return camera->WorldToScreen().Inverse() * pixel;
    return pixel;
}

// A sorted node floats over its parents, so what happens on it does not scroll them.
ScrollView* ScrollerAround(Node* node, std::optional<bool> horizontal)
{
    // The sorted node itself is still asked; only its parents are not. Without a direction, the
    // nearest scroller of either kind will do.
    for (; node; node = node->Sorted() ? nullptr : node->Parent())
        if (ScrollView* scroller = node->measured.scroller;
            scroller && horizontal.value_or(scroller->horizontal) == scroller->horizontal)
            return scroller;
    return nullptr;
}

void Press(Touchable* touchable)
{
    // `g.pressed` already holds the new one when the old one hears of its release.
    if (Touchable* before = std::exchange(g.pressed, touchable).Get())
        Guarded(before, [&] { before->OnPress(false); });
    if (touchable)
        Guarded(touchable, [&] { touchable->OnPress(true); });
}

void Touch(Vec2 pixel)
{
    g.touchDown = g.touchHeld = true;
    g.dragging = false;
    g.pressedAt = g.position = ToInterface(pixel);
    const auto hit = Hit(pixel);
    g.touched = hit ? hit->node : nullptr;
    g.pressedBounds = hit ? hit->Bounds() : Rect{};
    // Before the press, so that a focus taken by the pressed component is not dropped again.
    TextInput::Focus(nullptr);
    Press(hit ? TouchableOf(*hit->node) : nullptr);
}

void Move(Vec2 pixel)
{
    const Vec2 before = std::exchange(g.position, ToInterface(pixel));
    if (!g.touchHeld || before == g.position)
        return;
    const Vec2 travelled = g.position - g.pressedAt;
    // Travel counts from where the touch began: (8, 5) is 9.4 units and still a tap, (9, 6) is
    // 10.8 and scrolls sideways. An exact diagonal counts as vertical.
    if (!g.dragging && travelled.Length() > DragThreshold && !(g.pressed && g.pressed->TakesDrag()))
        if (ScrollView* scroller = ScrollerAround(g.touched.Get(), std::abs(travelled.x) > std::abs(travelled.y)))
        {
            g.dragging = true;
            // The button under the finger gets its release here, and `dragging` rules out its
            // click.
            Press(scroller);
        }
    if (Touchable* pressed = g.pressed.Get(); pressed && pressed->TakesDrag() && pressed->ActiveInHierarchy())
        Guarded(pressed, [&] { pressed->OnDrag(g.position - before); });
}

void Release(Vec2 pixel)
{
    // The last stretch of the way counts as a move too, and may still turn the tap into a scroll.
    Move(pixel);
    g.touchHeld = false;
    Touchable* pressed = g.pressed.Get();
    Press(nullptr);
    // The bounds are those from when the touch began, so a node that has moved since, by sinking
    // for instance, can still be clicked.
    if (pressed && !g.dragging && pressed->ActiveInHierarchy() && g.pressedBounds.Grown(DragThreshold).Contains(pixel))
        Guarded(pressed, [&] { pressed->OnClick(); });
}
}

bool KeyDown(Key key)
{
    return g.keysDown[size_t(key)];
}

bool KeyHeld(Key key)
{
    return g.keysHeld[size_t(key)];
}

// Stays true for the whole step even if the touch also ended in it; TouchHeld is false by then.
bool TouchDown()
{
    return g.touchDown;
}

bool TouchHeld()
{
    return g.touchHeld;
}

Vec2 TouchPosition()
{
    return g.position;
}

Node* NodeAt(Vec2 pixel)
{
    const auto hit = Hit(pixel);
    return hit ? hit->node : nullptr;
}

void PostTouch(bool down, Vec2 pixel)
{
    g.queue.push_back([=] { down ? Touch(pixel) : Release(pixel); });
}

void PostMove(Vec2 pixel)
{
    g.queue.push_back([=] { Move(pixel); });
}

void PostWheel(float notches, Vec2 pixel)
{
    g.queue.push_back([=] {
        if (ScrollView* scroller = ScrollerAround(NodeAt(pixel), std::nullopt))
            scroller->ScrollBy(-notches * WheelStep);
    });
}

void PostKey(Key key, bool down)
{
    g.queue.push_back([=] {
        // A focused text input takes the press, so the game sees the key neither down nor held.
        // Releases still go on below, so a key held since before the focus does not stick.
        if (down && TextInput::Focused() && key != Key::Escape)
            return TextInput::Focused()->Press(key);
        // A key that repeats while held is down only once.
        if (down && !KeyHeld(key))
            g.keysDown.set(size_t(key));
        g.keysHeld.set(size_t(key), down);
    });
}

void PostText(std::string text)
{
    g.queue.push_back([text = std::move(text)] {
        if (TextInput::Focused())
            TextInput::Focused()->Insert(text);
    });
}

void PostComposition(std::string text)
{
    g.queue.push_back([text = std::move(text)] {
        if (TextInput::Focused())
            TextInput::Focused()->Compose(text);
    });
}

void Dispatch()
{
    g.keysDown.reset();
    g.touchDown = false;
    // The queue is taken out first: what a handler posts meanwhile waits for the next Dispatch and
    // does not disturb this loop.
    for (const auto& event : std::exchange(g.queue, {}))
        Guarded(nullptr, event);
}

// Forgets queued events as well, and the pressed component hears no release.
void Reset()
{
    g = {};
}
}
