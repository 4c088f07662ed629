#include "engine/widgets/Gauge.h"

#include "engine/core/Fingerprint.h"

#include <algorithm>

COMPONENT(Gauge, Component, FIELDS(value, onChange), OPTIONAL_FIELDS(bar));
COMPONENT(Slider, Gauge, FIELDS(steps, onSlide), OPTIONAL_FIELDS(thumb));

void Gauge::SetValue(double share)
{
    const float snapped = Snapped(share > 0 ? float(std::min(share, 1.0)) : 0);
    if (std::exchange(value, snapped) == snapped)
        return;
    GetNode().Relayout();
    onChange();
}

// What it sets of its bar's style counts too, since the bar may lie outside its own tree.
bool Gauge::LayoutKey(Fingerprint& key)
{
    key << value << bar.Get();
    if (bar)
        key << bar->style.width << bar->style.widthShare;
    return true;
}

void Gauge::OnLayout()
{
    if (!bar)
        return;
    // The bar may lie outside this tree, and this node's key reads its style as well.
    if (bar->style.width != 0 || bar->style.widthShare != value)
    {
        bar->Relayout();
        GetNode().Relayout();
    }
    bar->style.width = 0;
    bar->style.widthShare = value;
}

float Slider::Snapped(float share) const
{
    return steps < 2 ? share : std::round(share * float(steps - 1)) / float(steps - 1);
}

void Slider::OnLayout()
{
    Gauge::OnLayout();
    if (thumb)
        thumb->position.x = (value - 0.5f) * (GetNode().size.x - thumb->style.width);
}

void Slider::OnPress(bool down)
{
    if (down)
        OnDrag({});
}

void Slider::OnDrag(Vec2)
{
    const float x = (GetNode().WorldTransform().Inverse() * Input::TouchPosition()).x, before = value;
    SetValue(x / (GetNode().size.x - (thumb ? thumb->size.x : 0)) + 0.5f);
    if (value != before)
        onSlide();
}
