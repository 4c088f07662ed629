#pragma once

#include "game/shell/Window.h"

class BtnNeedItem;

// Changes the nickname, for a price in rubies that rises with every change.
class CreateNickNameWindow : public Window
{
public:
    static int Price(int changesMade) { return changesMade == 0 ? 100 : changesMade == 1 ? 10000 : 100000; }

    void OpenWindow() override;
    void ClickSendMessage();
    Task REQ_changenickname();
    std::string RES_changenickname(const std::string& result, const std::string& payload);

    Ref<TextInput> m_MessageInputLabel;
    Ref<BtnNeedItem> m_BtnNeedItem;
};
