#pragma once

#include "engine/scene/Binding.h"
#include "engine/widgets/Input.h"

// Something to tap. It sinks while it is pressed.
class Button : public Touchable
{
public:
    // `onPress` passes true when the touch begins and false when it ends. With an `onDrag` it keeps its drags.
    Event onClick, onPress, onDrag;
    // Otherwise it is dimmed, and swallows its touches.
    bool interactable = true;
    bool sinks = true;
    // Clicks again and again, faster and faster, while it is held.
    bool repeats = false;
    std::string sound = "Click";

    bool Pressed() const { return m_pressed; }
    void SetInteractable(bool value);

    // How the game plays a button's sound.
    static inline std::function<void(std::string_view)> playSound;

    void OnPress(bool down) override;
    void OnClick() override;
    bool TakesDrag() const override { return !onDrag.Empty(); }
    void OnDrag(Vec2) override { onDrag(); }
    void OnDisable() override;

private:
    Task Repeat();
    void Click();

    bool m_pressed = false, m_repeated = false;
};

// A button that is on or off. Below a RadioGroup, one is on at a time and a click never turns it off.
class Toggle : public Button
{
public:
    bool Value() const { return value; }
    // Raises `onChange` if the value changes, unless told not to; never `onClick`.
    void SetValue(bool on, bool notify = true);

    bool value = false;
    // `onClick` is "the player clicked", raised after the value has changed. `onChange` is "the value changed, also
    // from code"; `onSelect` is the same, but only for turning on.
    Event onChange, onSelect;
    // Shown while it is on, and while it is off.
    Ref<Node> whenOn, whenOff;

    void OnAwake() override;
    void OnClick() override;
};

// Makes the toggles at and below its children a radio group. Groups may nest; a toggle belongs to the nearest.
class RadioGroup : public Component
{
};
