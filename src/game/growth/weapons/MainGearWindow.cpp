#include "game/growth/weapons/MainGearWindow.h"

#include "game/growth/weapons/MyWeaponWindow.h"
#include "game/growth/weapons/WeaponDeck.h"
#include "game/shell/Game.h"

COMPONENT(MainGearWindow, TabHostWindow, FIELDS(m_MyWeaponWindow));

namespace
{
constexpr int RuneTab = 4;
}

std::string MainGearWindow::TabRefusal(int tab) const
{
    if (tab != RuneTab || SelValue(Sel::HighestStage) >= RuneStage)
        return {};
    return Tr("{0} 스테이지 클리어 이후 활성화 됩니다", CommonFuctions::GetStageName(RuneStage));
}

void MainGearWindow::OpenTab(int tab)
{
    if (tab < WeaponDeck::GearTypeCount)
        m_MyWeaponWindow->OpenWindow(MyWeaponWindowType(tab));
    else
        TabHostWindow::OpenTab(tab);
}
