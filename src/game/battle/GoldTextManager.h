#pragma once

#include "game/battle/FloatingText.h"

// The texts that float over a currency counter when it changes. They play on while the battle is paused.
class GoldTextManager : public FloatingTextPool
{
public:
    int m_PanelSortCnt = 10;

    void AddGoldText(const std::string& text, Color color);
    void Disable() override;
};

// Lines that rise slowly from the middle of the screen.
class EnchantUpValueTextManager : public FloatingTextPool
{
public:
    void AddText(const std::string& message);
};
