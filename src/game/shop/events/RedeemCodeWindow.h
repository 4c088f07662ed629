#pragma once

#include "game/shell/Window.h"

// Coupon codes, checked on the device against table RED; each pays once per account.
class RedeemCodeWindow : public Window
{
public:
    void ClickSendMessage();

    Ref<TextInput> m_MessageInputLabel;
};
