#pragma once

#include "game/stage/windows/StagePickerWindow.h"

// Lets the player pick any stage that has been reached, look at it and play it.
class StageChangeWindow : public StagePickerWindow
{
public:
    StageChangeWindow() : StagePickerWindow(LongStep) {}

    void OpenWindow() override;
    void EnterStage();

protected:
    void RedrawTexts() override { RedrawPick(); }

private:
    static constexpr int LongStep = 20;

    int HighestStage() const override;
    Preview Picked() const override;
    void UpdateDropItemList() override;
};
