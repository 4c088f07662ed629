/*
 * Turns touches into clicks for buttons and toggles. The release comes through OnPress before
 * OnClick, and it leaves m_repeated standing, which tells OnClick that holding has already
 * clicked. A click on a toggle goes through SetValue, which also switches off the rest of its
 * radio group.
 */
#include "engine/widgets/Button.h"

#include <algorithm>

COMPONENT(Button, Component, FIELDS(onClick, onPress, onDrag, interactable, sinks, repeats, sound));
COMPONENT(Toggle, Button, FIELDS(value, onChange, onSelect), OPTIONAL_FIELDS(whenOn, whenOff));
COMPONENT(RadioGroup, Component);

namespace
{
RadioGroup* GroupOf(const Toggle& toggle)
{
    return toggle.GetNode().Parent()->GetInParents<RadioGroup>();
}
}

void Button::SetInteractable(bool value)
{
    interactable = value;
    GetNode().alpha = value ? 1 : 0.5f;
}

void Button::OnPress(bool down)
{
    // A release gets through even if the button was disabled while held, so it does not stay sunk.
    if (down == m_pressed || (down && !interactable))
        return;
    m_pressed = down;
    GetNode().sink = down && sinks;
    if (repeats)
        StopTasks();
    if (down)
        m_repeated = false;
    if (down && repeats)
        Start(Repeat());
    onPress(down);
}

Task Button::Repeat()
{
    co_await RealSeconds(0.4f);
    // The pauses run 0.15, 0.1275, 0.108 seconds and so on, down to 0.03.
    for (float pause = 0.15f; interactable; pause = std::max(0.03f, pause * 0.85f))
    {
        m_repeated = true;
        Click();
        co_await RealSeconds(pause);
    }
}

void Button::OnClick()
{
    if (interactable && !m_repeated)
        Click();
}

void Button::Click()
{
    if (playSound && !sound.empty())
        playSound(sound);
    onClick();
}

void Button::OnDisable()
{
    OnPress(false);
}

void Toggle::SetValue(bool on, bool notify)
{
    // The others go off before this one goes on. Turning off looks up no group, which ends the
    // recursion, and toggles of a nested group are left alone.
    if (RadioGroup* group = on ? GroupOf(*this) : nullptr)
        for (Toggle* other : group->GetNode().GetAllInChildren<Toggle>())
            if (other != this && other->value && GroupOf(*other) == group)
                other->SetValue(false, notify);
    const bool changed = std::exchange(value, on) != on;
    OnAwake();
    if (changed && notify)
        onChange(on);
    if (changed && notify && on)
        onSelect();
}

void Toggle::OnAwake()
{
    if (whenOn)
        whenOn->SetActive(value);
    if (whenOff)
        whenOff->SetActive(!value);
}

void Toggle::OnClick()
{
    if (!interactable)
        return;
    SetValue(GroupOf(*this) || !value);
    if (playSound && !sound.empty())
        playSound(sound);
    onClick(value);
}
