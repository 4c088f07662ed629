#pragma once

#include "game/shell/Window.h"

// Sends a free text to the game's operators.
class SendMessageWindow : public Window
{
public:
    void ClickSendMessage();
    Task REQ_sendmessage();
    std::string RES_sendmessage(const std::string& result, const std::string& payload);

    Ref<TextInput> m_MessageInputLabel;
};
