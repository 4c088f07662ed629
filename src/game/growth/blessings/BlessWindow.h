#pragma once

#include "game/shell/Window.h"

class BlessBuffListSlot;
class BtnNeedItem;

// The three blessings, of which each upgrade raises one at random.
class BlessWindow : public Window
{
public:
    void OpenWindow() override;
    void CloseWindow() override;
    void UpdateWindow();
    void ClickUpgrade();
    // The three levels on the HUD's button.
    void UpdateBlessLabel();

    std::vector<Ref<BlessBuffListSlot>> m_BlessDustListSlot;
    Ref<BtnNeedItem> m_NeedJemulLabel;
    Ref<Label> m_StageWindowBlessLvLabel;

protected:
    void RedrawTexts() override { OpenWindow(); }
};
