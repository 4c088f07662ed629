/*
 * Brings panels in and out with tweens on their own node. The four effect classes differ only in
 * the PanelMotion they pass to PanelEffect, whose Show and Hide read the axis, ends and timings
 * from it. Show starts the move to the rest, and Hide starts the move away and deactivates the
 * node after goneAfter seconds. PanelActionManager stands apart and fades the alpha of a separate
 * panel.
 */
#include "game/shell/panels/PanelShowManager.h"

COMPONENT(PanelEffect, Component, FIELDS(m_isLeftShow), OPTIONAL_FIELDS(m_BlackBGPanel),
          HANDLERS(Show, Hide, disapear));
COMPONENT(PanelShowManager, PanelEffect);
COMPONENT(PanelShowManager_Up, PanelEffect);
COMPONENT(PanelShowManager_Side, PanelEffect, FIELDS(m_BlackBGPanel));
COMPONENT(PanelShowManager_Scale, PanelEffect, FIELDS(m_BlackBGPanel));
COMPONENT(PanelActionManager, Component, FIELDS(m_Panel), HANDLERS(Show, Hide));

// How one kind of panel comes and goes.
struct PanelMotion
{
    enum Axis
    {
        X,
        Y,
        Scale
    };

    Axis axis;
    // Where it comes from and goes to, along its axis.
    float from, to;
    float showSeconds, hideSeconds;
    // From the start of a hide until the backdrop has faded and the panel is deactivated.
    float goneAfter;
    float backdropInSeconds = 0;
    bool unscaled = false;
};

namespace
{
// In the first three a hide moves for 0.5 seconds but the panel goes after 0.3, when OutQuart has
// covered 1 - 0.4^4, about 97 percent, of the way.
constexpr PanelMotion Rise{PanelMotion::Y, -1316, -1316, 0.3f, 0.5f, 0.3f, 0, true};
constexpr PanelMotion Drop{PanelMotion::Y, 1316, 1316, 1, 0.5f, 0.3f};
constexpr PanelMotion Side{PanelMotion::X, 640, 640, 0.3f, 0.5f, 0.3f};
constexpr PanelMotion Zoom{PanelMotion::Scale, 1.5f, 0.8f, 0.5f, 0.2f, 0.2f, 0.5f};
}

// The base keeps only a reference, so the motion must outlive the component, as these constants
// do.
PanelShowManager::PanelShowManager() : PanelEffect(Rise) {}
PanelShowManager_Up::PanelShowManager_Up() : PanelEffect(Drop) {}
PanelShowManager_Side::PanelShowManager_Side() : PanelEffect(Side) {}
PanelShowManager_Scale::PanelShowManager_Scale() : PanelEffect(Zoom) {}

void PanelEffect::Show()
{
    Node& node = GetNode();
    const float from = Facing(m_motion.from);
    switch (m_motion.axis)
    {
    case PanelMotion::X:
        m_rest = m_rest.value_or(node.position.x);
        node.position = {from, node.position.y, 0};
        break;
    case PanelMotion::Y:
        // Only the first show reads the rest and puts the panel at its start. Later ones set out
        // from where the last hide left it.
        if (!m_rest)
            m_rest = std::exchange(node.position, {0, from, 0}).y;
        break;
    case PanelMotion::Scale:
        m_rest = 1;
        node.scale = {from, from, from};
        break;
    }
    // This also drops the pending disapear of a hide, which would deactivate the panel just shown.
    // It must precede the new tweens, or it would cancel them too.
    Tween::Cancel(node);
    MoveTo(*m_rest, m_motion.showSeconds);
    SetActive(true);
    FadeBackdrop(0, 1, m_motion.backdropInSeconds);
}

void PanelEffect::Hide()
{
    FadeBackdrop(1, 0, m_motion.goneAfter);
    if (m_motion.axis == PanelMotion::Scale)
        GetNode().scale = {1, 1, 1};
    MoveTo(Facing(m_motion.to), m_motion.hideSeconds);
    Tween::Call(GetNode(), m_motion.goneAfter, [this] { disapear(); }).Unscaled(m_motion.unscaled);
}

float PanelEffect::Facing(float value) const
{
    return m_motion.axis == PanelMotion::X && m_isLeftShow ? -value : value;
}

void PanelEffect::MoveTo(float value, float seconds)
{
    Node& node = GetNode();
    Tween& move = m_motion.axis == PanelMotion::X   ? Tween::MoveX(node, value, seconds)
                  : m_motion.axis == PanelMotion::Y ? Tween::MoveY(node, value, seconds)
                                                    : Tween::Scale(node, {value, value, value}, seconds);
    move.Ease(Ease::OutQuart).Unscaled(m_motion.unscaled);
}

void PanelEffect::FadeBackdrop(float from, float to, float seconds)
{
    if (!m_BlackBGPanel)
        return;
    // With no seconds, as when the side panel shows, the end value is set at once.
    m_BlackBGPanel->alpha = seconds > 0 ? from : to;
    if (seconds > 0)
        Tween::Value(GetNode(), from, to, seconds, [this](float alpha) { m_BlackBGPanel->alpha = alpha; });
}

void PanelActionManager::Show()
{
    // A fade that is still running would hide the panel again.
    Tween::Cancel(GetNode());
    // A finished fade left the alpha at 0.
    changeAlpha(1);
    m_Panel->SetActive(true);
}

void PanelActionManager::Hide()
{
    Tween::Value(GetNode(), 1, 0, 1, [this](float alpha) { changeAlpha(alpha); })
        .Ease(Ease::InOutQuart)
        .OnComplete([this] { CloseEnd(); });
}
