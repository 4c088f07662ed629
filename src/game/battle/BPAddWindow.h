#pragma once

#include "game/shell/Window.h"

// The short pop-up that shows by how much battle power has changed.
class BPAddWindow : public Window
{
public:
    Ref<Label> m_BPAddLabel;
    float m_fShowLeftTime = 0;

    void OpenWindow() override;
    void OnUpdate() override;
};
