#pragma once

#include "game/shell/Window.h"

// The left side of the character window, with the level and the experience gauge.
class MainCharLeftCharInfoPanel : public Component
{
public:
    void UpdateExpGauge() {}
};

// The window of the player's own character.
class MainCharWindow : public Window
{
public:
    Ref<MainCharLeftCharInfoPanel> m_MainCharLeftCharInfoPanel;
};
