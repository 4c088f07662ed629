/*
 * Shows the bag and lets the player turn boxes into chosen contents. Tapping plus or minus on a
 * content goes through the box window, which changes that item's m_BoxOpenCnt and then recounts
 * the total. The counts live in the shared item table, so they are zeroed at each opening. Nothing
 * is taken or given until ClickOpenBtn, which then refreshes the bag.
 */
#include "game/growth/items/InventoryWindow.h"

#include "game/growth/PooledRows.h"
#include "game/growth/items/InvenListSlot.h"
#include "game/net/UserData.h"

COMPONENT(InventoryWindow, Window, FIELDS(m_ScrollView, m_Grid, m_EmptyObj));
COMPONENT(InvenListSlot_Box, Component, FIELDS(m_InvenListSlot, m_OpenCntLabel),
          HANDLERS(ClickBtn_Plus, ClickBtn_Minus));
COMPONENT(InventoryBoxWindow, Window, FIELDS(m_InvenListSlot, m_NameLabel, m_HaveCntLabel, m_OpenCntLabel, m_Grid),
          HANDLERS(ClickOpenBtn));

void InventoryWindow::OpenWindow()
{
    Show();
    UpdateList();
}

void InventoryWindow::UpdateList()
{
    const auto inBag = [](const InvenTable& item) { return item.m_iShowInventory == 1 && item.m_iValue > 0; };
    // ShowRows returns the slots it filled, so an empty result means that the bag has nothing to
    // show.
    m_EmptyObj->SetActive(ShowRows<InvenListSlot>(*m_Grid, Tables().m_INV, inBag, InvenListSlot::OwnedCount).empty());
    m_ScrollView->ScrollToTop();
}

void InvenListSlot_Box::SetData(InvenTable& content)
{
    m_pINV = &content;
    m_InvenListSlot->SetData(content, InvenListSlot::OwnedCount);
    UpdateWindow();
}

void InvenListSlot_Box::UpdateWindow()
{
    m_OpenCntLabel->SetText(Format("{0}", m_pINV->m_BoxOpenCnt));
}

void InvenListSlot_Box::ClickBtn_Plus()
{
    Main::m_InventoryBoxWindow->ClickPlusBtn(*m_pINV);
}

void InvenListSlot_Box::ClickBtn_Minus()
{
    Main::m_InventoryBoxWindow->ClickMinusBtn(*m_pINV);
}

void InventoryBoxWindow::OpenWindow(const InvenTable& box)
{
    m_pINV = &box;
    Show();
    m_InvenListSlot->SetData(box, InvenListSlot::OwnedCount);
    // The limit for the plus buttons is taken once here and is not read again while the player
    // chooses.
    m_HaveCnt = ToInt(box.m_iValue);
    m_NameLabel->SetText(box.m_Name);
    m_HaveCntLabel->SetText(Tr("보유수 : {0}", box.m_iValue));
    SetList();
    UpdateWindow();
}

void InventoryBoxWindow::SetList()
{
    // A content belongs to the box when its m_iPackageIndex equals the box's m_iType.
    m_InvenListSlot_Box = ShowRows<InvenListSlot_Box>(
        *m_Grid, Tables().m_INV, [this](const InvenTable& item) { return item.m_iPackageIndex == m_pINV->m_iType; });
    // Clears choices left from an earlier opening, before UpdateWindow adds them up.
    for (InvenListSlot_Box* slot : m_InvenListSlot_Box)
        slot->m_pINV->m_BoxOpenCnt = 0;
}

// The total is summed afresh from the contents, so it cannot drift from the counts that
// ClickOpenBtn pays out.
void InventoryBoxWindow::UpdateWindow()
{
    m_OpenCnt = 0;
    for (InvenListSlot_Box* slot : m_InvenListSlot_Box)
    {
        m_OpenCnt += slot->m_pINV->m_BoxOpenCnt;
        slot->UpdateWindow();
    }
    m_OpenCntLabel->SetText(Format("{0} / {1}", m_OpenCnt, m_HaveCnt));
}

void InventoryBoxWindow::ClickPlusBtn(InvenTable& content)
{
    if (m_OpenCnt >= m_HaveCnt)
        return;
    ++content.m_BoxOpenCnt;
    UpdateWindow();
}

void InventoryBoxWindow::ClickMinusBtn(InvenTable& content)
{
    if (content.m_BoxOpenCnt <= 0)
        return;
    --content.m_BoxOpenCnt;
    UpdateWindow();
}

// Takes as many boxes as were assigned, then gives each content its share: choices of 3 and 2
// remove 5 boxes and add 3 and 2 units. Unassigned boxes stay in the bag.
void InventoryBoxWindow::ClickOpenBtn()
{
    if (m_pINV)
        Main::m_UserData->AddInvenItem(m_pINV->m_Index, -m_OpenCnt, true);
    for (const InvenListSlot_Box* slot : m_InvenListSlot_Box)
        Main::m_UserData->AddInvenItem(slot->m_pINV->m_Index, slot->m_pINV->m_BoxOpenCnt, true);
    CloseWindow();
    Main::m_InventoryWindow->UpdateList();
}
