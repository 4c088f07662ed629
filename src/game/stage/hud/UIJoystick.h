#pragma once

#include "engine/widgets/Input.h"

// The floating stick that steers the character. Its node is the area that takes the touch.
class UIJoystick : public Touchable
{
public:
    // The knob's offset as a share of the radius; (0, 0) at rest.
    Vec2 position;
    // The ring, which jumps under the finger, and the knob inside it.
    Ref<Node> widget, joystickSprite;
    // Limits the knob to a circle; otherwise to a square.
    bool isNormalize = true;
    bool isKeyboardEmulation = true;
    bool isPressed = false;

    void ClearPosition() { ApplyMovement({}); }

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnPress(bool pressed) override;
    bool TakesDrag() const override { return true; }

private:
    void EmulateKeyboard();
    void ApplyMovement(Vec2 offset);
    float Radius() const;

    std::optional<Vec3> m_home;
    bool m_lastKeyboardInput = false;
};
