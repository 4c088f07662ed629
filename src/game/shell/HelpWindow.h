#pragma once

#include "game/shell/Window.h"

// A panel with a fixed text, which the scene gives.
class HelpWindow : public Window
{
public:
    void UpdateWindow() {}

    Ref<Label> m_HelpTextLabel;
};
