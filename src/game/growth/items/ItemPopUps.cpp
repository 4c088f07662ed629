/*
 * Fills two item pop-ups: one that collects gains and one that describes a single item. Each gain
 * is added to the item's m_iShowAddValue, and the grid is redrawn and resized until CloseWindow
 * empties the list.
 */
#include "game/growth/items/GetItemInfoWindow.h"
#include "game/growth/items/InvenItemInfoWindow.h"
#include "game/growth/items/InvenListSlot.h"
#include "game/shell/Game.h"

COMPONENT(GetItemInfoWindow, Window,
          FIELDS(m_Grid, m_UIScrollView, m_MaxRows, m_SlotHeight, m_MaxColumns, m_SlotWidth));
COMPONENT(InvenItemInfoWindow, Window, FIELDS(m_InvenListSlot, m_NameLabel, m_ExplainLabel));

void GetItemInfoWindow::OpenWindow(int invRow, int64_t count)
{
    PlaySfx("GetCoin2");
    InvenTable& item = Tables().m_INV[invRow];
    // The first gain since the last closing starts from zero, as the table still holds the former
    // sum. Gains of 5 and then 3 show one slot with 8.
    if (std::ranges::find(m_AddList, &item) == m_AddList.end())
    {
        item.m_iShowAddValue = 0;
        m_AddList.push_back(&item);
    }
    item.m_iShowAddValue = SaturatingAdd(item.m_iShowAddValue, count);
    ShowSlots();
    Show();
}

void GetItemInfoWindow::ShowSlots()
{
    const int shown = int(m_AddList.size());
    const std::vector<InvenListSlot*> slots = m_Grid->Show<InvenListSlot>(shown);
    for (int i = 0; i < shown; ++i)
        slots[i]->SetData(*m_AddList[i], m_AddList[i]->m_iShowAddValue);

    // The grid is only as wide as its items, so that a few stand in the middle.
    LayoutStyle& grid = m_Grid->GetNode().style;
    grid.columns = uint8_t(std::min(shown, m_MaxColumns));
    LayoutStyle& view = m_UIScrollView->GetNode().style;
    view.width = grid.columns * m_SlotWidth;
    // Rows are rounded up and then capped: 7 items in 5 columns need 2 rows, or 1 if m_MaxRows is
    // 1.
    view.height = std::min(std::ceil(float(shown) / float(m_MaxColumns)), m_MaxRows) * m_SlotHeight;
    m_Grid->GetNode().Relayout();
    m_UIScrollView->GetNode().Relayout();
}

void GetItemInfoWindow::CloseWindow()
{
    // Emptying the list is what makes the next gain of an item start a new sum.
    m_AddList.clear();
    m_Grid->ShowNodes(0);
    m_UIScrollView->ScrollToTop();
    Hide();
}

void InvenItemInfoWindow::OpenWindow(const InvenTable& item)
{
    m_pINV = &item;
    m_InvenListSlot->SetData(item, InvenListSlot::NoCount);
    m_NameLabel->SetText(item.m_Name);
    m_ExplainLabel->SetText(item.m_Explain);
    Show();
}
