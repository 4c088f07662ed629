/*
 * Sweeps a stage: each press checks the ticket, adds the stage's drops to the inventory, pays and
 * redraws the totals. OpenWindow fixes the dungeon and stage, empties the totals and makes the
 * first sweep itself. The dungeon row is held by pointer, so it must outlive the window's use of
 * it.
 */
#include "game/modes/dungeons/SotangWindow.h"

#include "game/growth/items/InvenListSlot.h"
#include "game/net/UserData.h"
#include "game/shell/Game.h"
#include "game/shell/widgets/BtnNeedItem.h"
#include "game/shell/widgets/InvenItem.h"

COMPONENT(SotangWindow, Window, FIELDS(m_SotangTicketNeedItem, m_OwnedTickets, m_Grid, m_SotangEffect),
          HANDLERS(ClickSotangBtn));

void SotangWindow::OpenWindow(const DungeonTable& dungeon, int stage)
{
    if (!DungeonRules::HasTicket(dungeon))
        return;
    m_pDGT = &dungeon;
    m_CurStageIndex = stage;
    m_SotangTicketNeedItem->SetData(dungeon.m_NeedTicketINV, 1);
    m_AddList.clear();
    Show();
    ClickSotangBtn();
}

void SotangWindow::CloseWindow()
{
    m_Grid->ShowNodes(0);
    m_SotangEffect->SetActive(false);
    Hide();
}

void SotangWindow::ClickSotangBtn()
{
    if (!m_SotangTicketNeedItem->EnoughValueCheck())
        return;
    for (const DungeonRules::Drop& drop : DungeonRules::Drops(*m_pDGT, m_CurStageIndex))
    {
        Main::m_UserData->AddInvenItem(drop.item, drop.amount, false);
        // Totals are kept per item: two sweeps of 25000 gold leave one entry of 50000, shown in
        // one slot.
        const auto listed = std::ranges::find(m_AddList, drop.item, &DungeonRules::Drop::item);
        if (listed == m_AddList.end())
            m_AddList.push_back(drop);
        else
            listed->amount = SaturatingAdd(listed->amount, drop.amount);
    }
    m_SotangTicketNeedItem->Pay();
    ShowGains();
    m_SotangEffect->Restart();
    PlaySfx("Claim");
}

// Called after Pay, so that the owned ticket count already lacks the one just spent.
void SotangWindow::ShowGains()
{
    const std::vector<InvenListSlot*> slots = m_Grid->Show<InvenListSlot>(m_AddList.size());
    for (size_t index = 0; index < slots.size(); ++index)
        slots[index]->SetData(Tables().m_INV[m_AddList[index].item], m_AddList[index].amount);
    m_SotangTicketNeedItem->UpdateWindow();
    m_OwnedTickets->SetValue(m_pDGT->m_NeedTicketINV, ToDouble(InvCount(m_pDGT->m_NeedTicketINV)));
}
