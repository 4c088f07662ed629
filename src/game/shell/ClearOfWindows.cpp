#include "game/shell/Game.h"

namespace
{
int g_shownVeils = 0;
}

// Marks the dimmed backdrop of a modal window.
class WindowVeil : public Component
{
public:
    void OnEnable() override { ++g_shownVeils; }
    void OnDisable() override { --g_shownVeils; }
};

// Moves a passing notice into the margin of the screen while a window is open, so that it hides nothing of it.
class ClearOfWindows : public Component
{
public:
    void OnAwake() override { m_home = GetNode().position; }
    void OnLateUpdate() override { GetNode().position = g_shownVeils > 0 ? Vec3{asideX, asideY, 0} : m_home; }

    float asideX = 0, asideY = 0;

private:
    Vec3 m_home;
};

COMPONENT(WindowVeil, Component);
COMPONENT(ClearOfWindows, Component, FIELDS(asideX, asideY));
