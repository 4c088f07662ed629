#include "game/skills/procs/ChangeHandSkillWindow.h"

#include "game/net/UserData.h"
#include "game/shell/Game.h"
#include "game/shell/widgets/InvenItem.h"

COMPONENT(ChangeHandSkillWindow, Window, FIELDS(m_InvenListSlotA, m_InvenListSlotB), HANDLERS(ClickChange));

namespace
{
constexpr int Price = 10000, Charges = 99;
}

void ChangeHandSkillWindow::OpenWindow()
{
    Show();
    m_InvenListSlotA->SetValue(Inv::Ruby, Price);
    m_InvenListSlotB->SetValue(Inv::TapCharge, Charges);
}

void ChangeHandSkillWindow::ClickChange()
{
    if (InvCount(Inv::Ruby) < Price)
        return;
    Main::m_UserData->AddInvenItem(Inv::Ruby, -Price);
    Main::m_UserData->AddInvenItem(Inv::TapCharge, Charges);
    CloseWindow();
}
