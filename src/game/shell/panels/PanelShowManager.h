#pragma once

#include "engine/Engine.h"

struct PanelMotion;

// Slides or zooms the panel that it sits on in and out, and deactivates it at the end of a hide.
class PanelEffect : public Component
{
public:
    void Show();
    void Hide();
    void disapear() { SetActive(false); }

    // The dark backdrop of the side and the zoom effect.
    Ref<Node> m_BlackBGPanel;
    // The side effect uses the left edge.
    bool m_isLeftShow = false;

protected:
    explicit PanelEffect(const PanelMotion& motion) : m_motion(motion) {}

private:
    float Facing(float value) const;
    void MoveTo(float value, float seconds);
    void FadeBackdrop(float from, float to, float seconds);

    const PanelMotion& m_motion;
    std::optional<float> m_rest;
};

// Rises from below the screen, whatever the time scale.
class PanelShowManager : public PanelEffect
{
public:
    PanelShowManager();
};

// Drops from above the screen.
class PanelShowManager_Up : public PanelEffect
{
public:
    PanelShowManager_Up();
};

// Slides in from an edge over a backdrop.
class PanelShowManager_Side : public PanelEffect
{
public:
    PanelShowManager_Side();
};

// Zooms down over a backdrop.
class PanelShowManager_Scale : public PanelEffect
{
public:
    PanelShowManager_Scale();
};

// Shows a panel at once, and fades it out over a second.
class PanelActionManager : public Component
{
public:
    void Show();
    void Hide();
    void changeAlpha(float value) { m_Panel->alpha = value; }
    void CloseEnd() { m_Panel->SetActive(false); }

    Ref<Node> m_Panel;
};
