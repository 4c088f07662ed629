#pragma once

#include "game/shell/TabHostWindow.h"

class MyWeaponWindow;

// The gear screen: a tab for each gear type, then the accessories, the runes and the gear sets.
class MainGearWindow : public TabHostWindow
{
public:
    static constexpr int RuneStage = 2500;

    Ref<MyWeaponWindow> m_MyWeaponWindow;

protected:
    std::string TabRefusal(int tab) const override;
    void OpenTab(int tab) override;
};
