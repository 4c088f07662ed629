/*
 * Grants the starting items once and shows them. Both steps read the same INV column, where a
 * value other than zero selects the item and is also its amount.
 */
#include "game/shop/events/StartPackWindow.h"

#include "game/growth/items/InvenListSlot.h"
#include "game/net/UserData.h"
#include "game/shell/Game.h"

COMPONENT(StartPackWindow, Window, FIELDS(m_SlotList));

namespace
{
std::vector<const InvenTable*> Gifts()
{
    std::vector<const InvenTable*> gifts;
    for (const InvenTable& item : Tables().m_INV)
        if (item.m_iStartPack != 0)
            gifts.push_back(&item);
    return gifts;
}
}

void StartPackWindow::PreOpen()
{
    // A time other than zero stands for a gift already given. It is set before the items are
    // added, so a repeated call stops here.
    if (SelValue(Sel::OfflineRewardTime) != 0)
        return;
    SelValue(Sel::OfflineRewardTime) = ServerSeconds();
    for (const InvenTable* gift : Gifts())
        Main::m_UserData->AddInvenItem(gift->m_Index, gift->m_iStartPack);
    OpenWindow();
}

void StartPackWindow::OpenWindow()
{
    const auto gifts = Gifts();
    const auto slots = m_SlotList->Show<InvenListSlot>(gifts.size());
    for (size_t i = 0; i < gifts.size(); ++i)
        slots[i]->SetData(*gifts[i], gifts[i]->m_iStartPack);
    Show();
}
