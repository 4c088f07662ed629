/*
 * Draws item counts and redraws them only when they have moved. Both derived widgets go through
 * TakeChangedCount, which compares the owned count with m_LastInvenValue and stores the new one;
 * -1 there forces the next draw. InvenItem can poll the count by itself, while the gauge is
 * redrawn when its UpdateWindow is called.
 */
#include "game/shell/widgets/InvenItem.h"

#include "game/battle/GoldTextManager.h"
#include "game/growth/items/InvenItemInfoWindow.h"
#include "game/shell/Game.h"
#include "game/shell/Refusals.h"

COMPONENT(ItemWidget, Component, FIELDS(m_Label, m_IconSprite, m_InvenIndex), HANDLERS(ClickBtn));
COMPONENT(InvenItem, ItemWidget, FIELDS(m_AutoGetInvenValue), OPTIONAL_FIELDS(m_GoldTextManager));
COMPONENT(InvenItemGauge, ItemWidget, FIELDS(m_Gauge, m_CheckObj, m_ShowCheckMark));

void ItemWidget::ClickBtn()
{
    if (m_InvenIndex != -1)
        Main::m_InvenItemInfoWindow->OpenWindow(Tables().m_INV[m_InvenIndex]);
}

bool ItemWidget::TakeChangedCount()
{
    if (m_InvenIndex == -1 || InvCount(m_InvenIndex) == m_LastInvenValue)
        return false;
    m_IconSprite->SetSprite(Tables().m_INV[m_InvenIndex].m_IconFileName);
    m_LastInvenValue = InvCount(m_InvenIndex);
    return true;
}

void InvenItem::SetValue(int invIndex, double value)
{
    m_InvenIndex = invIndex;
    // With m_AutoGetInvenValue set, the next poll sees a change and puts the owned count in place
    // of the given amount.
    m_LastInvenValue = -1;
    fUpdateTime.left = 0;
    m_IconSprite->SetSprite(Tables().m_INV[invIndex].m_IconFileName);
    m_Label->SetText(CommonFuctions::GetMoneyString(value));
}

void InvenItem::UpdateWindow()
{
    constexpr Color Gain = Color::Hex(0x9ff58a), Loss = Color::Hex(0xffb0a8);
    // Read before TakeChangedCount overwrites it. A count going from 100 to 70 floats up as -30 in
    // the loss colour.
    const BigInt before = m_LastInvenValue;
    if (!TakeChangedCount())
        return;
    m_Label->SetText(CommonFuctions::GetMoneyString(m_LastInvenValue));
    // A negative earlier count marks a first draw, which is no gain and gets no floating text.
    if (!m_GoldTextManager || before < 0)
        return;
    const double change = ToDouble(m_LastInvenValue - before);
    m_GoldTextManager->AddGoldText((change > 0 ? "+" : "") + CommonFuctions::GetMoneyString(change),
                                   change > 0 ? Gain : Loss);
}

void InvenItem::OnUpdate()
{
    if (m_AutoGetInvenValue && LoggedIn() && fUpdateTime.Due())
        UpdateWindow();
}

void InvenItemGauge::SetValue(int invIndex, double needValue)
{
    m_InvenIndex = invIndex;
    m_NeedValue = needValue;
    // The needed amount may have changed while the owned count did not, so a redraw is forced.
    m_LastInvenValue = -1;
    UpdateWindow();
}

void InvenItemGauge::UpdateWindow()
{
    m_CheckObj->SetActive(false);
    if (!TakeChangedCount())
        return;
    const double owned = ToDouble(m_LastInvenValue);
    m_Label->SetText(Format("{0} / {1}", CommonFuctions::GetMoneyString(owned), m_NeedValue));
    // A need of 0 counts as full and is never divided by; 30 of 40 gives 0.75.
    m_Gauge->SetValue(m_NeedValue > 0 ? owned / m_NeedValue : 1);
    m_CheckObj->SetActive(m_ShowCheckMark && owned >= m_NeedValue);
}

bool InvenItemGauge::EnoughValueCheck() const
{
    // Reads the live count, not the one drawn last.
    if (ToDouble(InvCount(m_InvenIndex)) >= m_NeedValue)
        return true;
    RefuseAsShort(Tables().m_INV[m_InvenIndex]);
    return false;
}
