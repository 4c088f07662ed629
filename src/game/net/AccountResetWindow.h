#pragma once

#include "game/shell/Window.h"

// Erases the account's progress, once the player has agreed twice.
class AccountResetWindow : public Window
{
public:
    void HideWindow() { Hide(); }
    void ClickResetBtn();
    Task REQ_resetdata();
    std::string RES_resetdata(const std::string& result, const std::string& payload);

    Ref<Toggle> m_ResetPassToggle, m_ResetPassToggle2;
};
