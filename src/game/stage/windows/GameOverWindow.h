#pragma once

#include "game/shell/Window.h"

class PanelShowManager_Up;

// A notice of defeat whose button goes back to the normal stage.
class GameOverWindow : public Window
{
public:
    Ref<PanelShowManager_Up> m_PanelShowManager_Up;

    void OpenWindow() override;
    void CloseWindow() override;
    void ClickEnd();
};

// A notice that the time is up, whose button goes back to the normal stage.
class TimeOverWindow : public Window
{
public:
    void ClickEnd();
};
