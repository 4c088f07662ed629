#pragma once

#include "game/shell/Window.h"

// The gift of a new account.
class StartPackWindow : public Window
{
public:
    // Grants and shows the gift, unless the account has had it.
    void PreOpen();
    // Only shows it.
    void OpenWindow() override;

    Ref<SlotPool> m_SlotList;
};
