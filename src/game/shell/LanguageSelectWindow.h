#pragma once

#include "game/shell/Window.h"

// Chooses the language of all texts.
class LanguageSelectWindow : public Window
{
public:
    void OpenWindow() override;
    void CloseWindow() override;
    void HideWindow() { Hide(); }
    // Any slot above 1 counts as English.
    void Click(int slot);
    // Captions follow the language by themselves, so nothing is left to do.
    void ChangeLabelText() {}

    std::vector<Ref<Toggle>> m_Btns;
};
