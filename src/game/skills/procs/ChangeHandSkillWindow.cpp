/*
 * Trades 10000 rubies for 99 tap charges, showing both sides on opening and settling the trade on
 * a click.
 */
#include "game/skills/procs/ChangeHandSkillWindow.h"

#include "game/growth/items/InvenListSlot.h"
#include "game/net/UserData.h"
#include "game/shell/Game.h"

COMPONENT(ChangeHandSkillWindow, Window, FIELDS(m_InvenListSlotA, m_InvenListSlotB), HANDLERS(ClickChange));

namespace
{
constexpr int Price = 10000, Charges = 99;
}

void ChangeHandSkillWindow::OpenWindow()
{
    Show();
    m_InvenListSlotA->SetData(Inv::Ruby, Price);
    m_InvenListSlotB->SetData(Inv::TapCharge, Charges);
}

void ChangeHandSkillWindow::ClickChange()
{
    // With too few rubies nothing changes and the window stays open; exactly the price is enough.
    if (InvCount(Inv::Ruby) < Price)
        return;
    Main::m_UserData->AddInvenItem(Inv::Ruby, -Price);
    Main::m_UserData->AddInvenItem(Inv::TapCharge, Charges);
    CloseWindow();
}
