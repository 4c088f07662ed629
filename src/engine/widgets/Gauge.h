#pragma once

#include "engine/scene/Binding.h"
#include "engine/widgets/Input.h"

// A bar: its `bar` node takes the value's share of the width.
class Gauge : public Touchable
{
public:
    float Value() const { return value; }
    // Clamped to 0..1; NaN counts as 0. Raises `onChange` if the value changes.
    void SetValue(double share);
    void SetRatio(double have, double need) { SetValue(have / need); }

    float value = 0;
    Ref<Node> bar;
    Event onChange;

    void OnLayout() override;
    bool LayoutKey(Fingerprint& key) override;
    bool TakesTouches() const override { return false; }

protected:
    virtual float Snapped(float share) const { return share; }
};

// A gauge that the player drags.
class Slider : public Gauge
{
public:
    // How many values it can take; below 2, any.
    int steps = 0;
    Ref<Node> thumb;
    // "The player moved it"; `onChange` is also raised by code.
    Event onSlide;

    void OnLayout() override;
    // It moves its thumb, which the layout does not read.
    bool LayoutKey(Fingerprint&) override { return false; }
    bool TakesTouches() const override { return true; }
    void OnPress(bool down) override;
    bool TakesDrag() const override { return true; }
    void OnDrag(Vec2) override;

protected:
    float Snapped(float share) const override;
};
