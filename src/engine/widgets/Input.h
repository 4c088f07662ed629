#pragma once

#include "engine/core/Geometry.h"
#include "engine/scene/Component.h"

enum class Key
{
    Escape,
    Enter,
    Backspace,
    Delete,
    Left,
    Right,
    Home,
    End,
    Paste,
    W,
    A,
    S,
    D,
    Count
};

// A component that takes the touches on its node's box. Points are in the interface's world units.
class Touchable : public Component
{
public:
    virtual bool TakesTouches() const { return true; }
    virtual void OnPress(bool) {}
    virtual void OnClick() {}
    // Whether it keeps a drag for itself. If not, a scroll view above takes the drag and the click is off.
    virtual bool TakesDrag() const { return false; }
    virtual void OnDrag(Vec2) {}
};

// The keys and the one touch, as this frame sees them.
namespace Input
{
bool KeyDown(Key key);
bool KeyHeld(Key key);
// The touch began in this frame.
bool TouchDown();
bool TouchHeld();
// In the interface's world units.
Vec2 TouchPosition();
// The front node that takes or swallows a touch at this pixel.
Node* NodeAt(Vec2 pixel);

// From the window or a script. They are queued, and take effect in the next step.
void PostTouch(bool down, Vec2 pixel);
void PostMove(Vec2 pixel);
void PostWheel(float notches, Vec2 pixel);
void PostKey(Key key, bool down);
void PostText(std::string text);
// The syllable that an input method is still putting together.
void PostComposition(std::string text);

void Dispatch();
void Reset();
}
