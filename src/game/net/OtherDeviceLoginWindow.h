#pragma once

#include "game/shell/Window.h"

// Signs in to an account of another device, by the id and the code that its settings show.
class OtherDeviceLoginWindow : public Window
{
public:
    void OpenWindow() override;
    void ClickLogin();
    void LoadCodeFile();
    void SaveCode() const;
    Task REQ_getsecuritycode();
    std::string RES_getsecuritycode(const std::string& result, const std::string& payload);

    Ref<TextInput> m_idInputLabel, m_codeInputLabel;
};
