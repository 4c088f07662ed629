/*
 * Lets the player move units of sellable items between a list to keep and a list to sell, and pays
 * rubies for the second. The amount on offer is held in each item's m_SellCnt in the shared table,
 * and both lists and the price are worked out from it. A tap changes that count through ChangeSale
 * and redraws both lists. Stock and rubies change only in SellBtn.
 */
#include "game/growth/PooledRows.h"
#include "game/growth/items/InvenListSlot.h"
#include "game/net/UserData.h"

// Sells surplus items for rubies.
class TicketChangeWindow : public Window
{
public:
    void OpenWindow() override;
    // The amounts put up for sale stay.
    void RedrawTexts() override;
    void ChangeSale(InvenTable& item, int step);
    void UpdateHaveList_Have();
    void UpdateHaveList_Sell();
    void SellBtn();

    Ref<SlotPool> m_HaveGrid, m_SellGrid;
    Ref<Node> m_NothingToSellObj;
    Ref<Label> m_GetRubyLabel;
    int64_t m_GetRubyCnt = 0;
};

// A sellable item in one of the two lists. A tap moves one unit to the other list.
class InvenListSlot_Change : public Component
{
public:
    explicit InvenListSlot_Change(int step) : m_step(step) {}

    void SetData(InvenTable& item)
    {
        m_pINV = &item;
        ShowOnFrame(*m_IconSprite, *m_BGSprite, item.m_IconFileName, item.m_iGrade);
        m_NameLabel->SetText(item.m_Name);
        // The two lists share the owned amount: with 10 owned and 3 on offer, one shows 7 and the
        // other 3.
        m_CntLabel->SetText(Format("{0}", m_step > 0 ? ToInt64(item.m_iValue) - item.m_SellCnt : item.m_SellCnt));
        m_PriceLabel->SetText(Format("{0}", item.m_iSellPrice));
    }
    void ClickBtn() { Main::m_TicketChangeWindow->ChangeSale(*m_pINV, m_step); }

    Ref<Sprite> m_IconSprite, m_BGSprite;
    Ref<Label> m_NameLabel, m_CntLabel, m_PriceLabel;
    InvenTable* m_pINV = nullptr;

private:
    // What a tap adds to m_SellCnt: 1 in the list of kept items, -1 in the list on offer. Its sign
    // also tells SetData which count to show.
    int m_step;
};

// What the player keeps.
class InvenListSlot_Change_Have : public InvenListSlot_Change
{
public:
    InvenListSlot_Change_Have() : InvenListSlot_Change(1) {}
};

// What the player is about to sell.
class InvenListSlot_Change_Sell : public InvenListSlot_Change
{
public:
    InvenListSlot_Change_Sell() : InvenListSlot_Change(-1) {}
};

COMPONENT(TicketChangeWindow, Window, FIELDS(m_HaveGrid, m_SellGrid, m_NothingToSellObj, m_GetRubyLabel),
          HANDLERS(SellBtn));
COMPONENT(InvenListSlot_Change, Component, FIELDS(m_IconSprite, m_BGSprite, m_NameLabel, m_CntLabel, m_PriceLabel),
          HANDLERS(ClickBtn));
COMPONENT(InvenListSlot_Change_Have, InvenListSlot_Change);
COMPONENT(InvenListSlot_Change_Sell, InvenListSlot_Change);

namespace
{
// Holds an offer between zero and the owned amount, so a tap at either end changes nothing: with 3
// owned, 3 + 1 comes back as 3.
int WithinOwned(const InvenTable& item, int count)
{
    return std::clamp(count, 0, ToInt(item.m_iValue));
}

int64_t SalePrice()
{
    int64_t rubies = 0;
    // The price is widened to 64 bits before the multiplication, so the product is not cut to an
    // int, and the sum saturates.
    for (const InvenTable& item : Tables().m_INV)
        rubies = SaturatingAdd(rubies, int64_t(item.m_iSellPrice) * item.m_SellCnt);
    return rubies;
}
}

void TicketChangeWindow::OpenWindow()
{
    // Offers left from an earlier opening would otherwise show up again and count towards the
    // price.
    for (InvenTable& item : Tables().m_INV)
        item.m_SellCnt = 0;
    UpdateHaveList_Have();
    UpdateHaveList_Sell();
    Show();
}

void TicketChangeWindow::RedrawTexts()
{
    UpdateHaveList_Have();
    UpdateHaveList_Sell();
}

void TicketChangeWindow::ChangeSale(InvenTable& item, int step)
{
    item.m_SellCnt = WithinOwned(item, SaturatingAdd(item.m_SellCnt, step));
    UpdateHaveList_Have();
    UpdateHaveList_Sell();
}

void TicketChangeWindow::UpdateHaveList_Have()
{
    // Lists each item that has a sale price, even when none of it is left to offer.
    ShowRows<InvenListSlot_Change>(*m_HaveGrid, Tables().m_INV,
                                   [](const InvenTable& item) { return item.m_iSellPrice > 0; });
}

void TicketChangeWindow::UpdateHaveList_Sell()
{
    const auto offered = [](const InvenTable& item) { return item.m_SellCnt > 0; };
    m_NothingToSellObj->SetActive(ShowRows<InvenListSlot_Change>(*m_SellGrid, Tables().m_INV, offered).empty());
    m_GetRubyCnt = SalePrice();
    m_GetRubyLabel->SetText(Format("{0}", m_GetRubyCnt));
}

void TicketChangeWindow::SellBtn()
{
    // Limits the offers to the present stock once more, in case it has shrunk since the last tap,
    // so that the price covers only what is owned.
    for (InvenTable& item : Tables().m_INV)
        item.m_SellCnt = WithinOwned(item, item.m_SellCnt);
    // Must be worked out before the next loop, which sets the counts it reads back to zero.
    const int64_t rubies = SalePrice();
    for (InvenTable& item : Tables().m_INV)
        if (item.m_SellCnt > 0)
            Main::m_UserData->AddInvenItem(item.m_Index, -std::exchange(item.m_SellCnt, 0), false);
    // Set before the rubies are added, so that the source is already in place when AddInvenItem
    // runs.
    Main::m_UserData->m_GetRubyMethod = Sel::RubyFromItemSale;
    Main::m_UserData->AddInvenItem(Inv::Ruby, rubies, true);
    CloseWindow();
}
