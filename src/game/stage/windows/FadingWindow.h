#pragma once

#include "game/shell/Window.h"

// A screen that appears at once and takes a second to fade away.
class FadingWindow : public Window
{
public:
    void CloseWindow() override;

protected:
    void ShowOpaque();
};
