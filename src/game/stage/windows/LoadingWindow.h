#pragma once

#include "game/shell/Window.h"

// Covers the field while a stage loads, and names the stage.
class LoadingWindow : public Window
{
public:
    Ref<Label> m_DayLabel;

    void OpenWindow() override;
    // Fades out over a second.
    void CloseWindow() override;
};
