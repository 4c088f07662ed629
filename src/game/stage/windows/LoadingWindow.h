#pragma once

#include "game/stage/windows/FadingWindow.h"

// Covers the field while a stage loads, and names the stage.
class LoadingWindow : public FadingWindow
{
public:
    Ref<Label> m_DayLabel;

    void OpenWindow() override;

protected:
    void RedrawTexts() override;
};
