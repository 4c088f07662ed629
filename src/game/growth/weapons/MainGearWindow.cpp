/*
 * Sends the gear type tabs to one shared window and the rest to the base class, and refuses the
 * rune tab by stage.
 */
#include "game/growth/weapons/MainGearWindow.h"

#include "game/growth/weapons/MyWeaponWindow.h"
#include "game/growth/weapons/WeaponDeck.h"
#include "game/shell/Refusals.h"

COMPONENT(MainGearWindow, TabHostWindow, FIELDS(m_MyWeaponWindow));

namespace
{
constexpr int RuneTab = 4;
}

std::string MainGearWindow::TabRefusal(int tab) const
{
    return tab == RuneTab ? StageRefusal(RuneStage) : "";
}

void MainGearWindow::OpenTab(int tab)
{
    // The first tabs are numbered like MyWeaponWindowType, which makes the cast valid.
    if (tab < WeaponDeck::GearTypeCount)
        m_MyWeaponWindow->OpenWindow(MyWeaponWindowType(tab));
    else
        TabHostWindow::OpenTab(tab);
}
