/*
 * A press moves the ring under the finger, and each frame after that turns the distance between
 * finger and ring into a limited knob offset. Keyboard input goes through the same ApplyMovement,
 * so readers of position need not know the source. Release, or disabling the component, puts the
 * ring back home and zeroes the offset.
 */
#include "game/stage/hud/UIJoystick.h"

#include "engine/scene/Binding.h"
#include "engine/widgets/TextInput.h"
#include "platform/Device.h"

#include <algorithm>

COMPONENT(UIJoystick, Component, FIELDS(widget, joystickSprite, isNormalize));

float UIJoystick::Radius() const
{
    return widget->style.height / 2;
}

void UIJoystick::OnEnable()
{
    if (Device::IsHandheld())
        isKeyboardEmulation = false;
}

void UIJoystick::OnDisable()
{
    OnPress(false);
}

void UIJoystick::OnPress(bool pressed)
{
    // Home has to be stored before the first move, or the ring would return to a touch point.
    if (!m_home)
        m_home = widget->position;
    if (pressed)
        widget->SetWorldPosition(Input::TouchPosition());
    else
        widget->position = *m_home;
    isPressed = pressed;
    ClearPosition();
}

void UIJoystick::ApplyMovement(Vec2 offset)
{
    const float radius = Radius();
    if (!isNormalize)
        offset = {std::clamp(offset.x, -radius, radius), std::clamp(offset.y, -radius, radius)};
    else if (offset.Length() > radius)
        offset = offset.Normalized() * radius;
    // What rounding leaves of a finger that has not moved is no steering.
    if (offset.Length() < 0.01f)
        offset = {};
    position = offset / radius;
    joystickSprite->position = offset;
}

void UIJoystick::EmulateKeyboard()
{
    const auto held = [](Key key) { return !TextInput::Focused() && Input::KeyHeld(key); };
    const bool up = held(Key::W), left = held(Key::A), down = held(Key::S), right = held(Key::D);
    const bool any = up || left || down || right;
    // One extra pass after the last key is released brings the knob back to rest; after that the
    // keyboard leaves the stick alone. W with D asks for (radius, radius), which the circle limit
    // cuts to a position of about (0.71, 0.71).
    if (any || m_lastKeyboardInput)
        ApplyMovement(Vec2{float(right - left), float(up - down)} * Radius());
    m_lastKeyboardInput = any;
}

void UIJoystick::OnUpdate()
{
    if (isKeyboardEmulation)
        EmulateKeyboard();
    // Touch is applied after the keyboard, so it wins when both are in use.
    if (isPressed)
        ApplyMovement(Input::TouchPosition() - widget->WorldPosition().XY());
}
