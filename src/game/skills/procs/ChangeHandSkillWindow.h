#pragma once

#include "game/shell/Window.h"

class InvenListSlot;

// Sells a full load of tap-attack charges for rubies.
class ChangeHandSkillWindow : public Window
{
public:
    // The price and the goods.
    Ref<InvenListSlot> m_InvenListSlotA, m_InvenListSlotB;

    void OpenWindow() override;
    void ClickChange();
};
