/*
 * Draws the shop's offers as rows, one tab at a time, and lets the player choose a quantity for
 * offers sold in several units. The window filters the offer table by tab, and each row keeps a
 * pointer to its table record and reads the stock from the saved counters. A tap checks the stock,
 * then leads to the quantity window, an advert or a direct purchase. Prices, limits and payment
 * are left to ShopOffers.
 */
#include "game/shop/store/CommonShopWindow.h"

#include "game/growth/PooledRows.h"
#include "game/growth/items/InvenListSlot.h"
#include "game/shell/Game.h"
#include "game/shell/widgets/BtnNeedItem.h"
#include "game/shell/widgets/InvenItem.h"
#include "game/shop/store/ShopOffers.h"

COMPONENT(CommonShopSlot, Component,
          FIELDS(m_InvenListSlot, m_NeedPriceIcon, m_ItemNameLabel, m_SubNameLabel, m_NeedPriceLabel, m_CntLabel,
                 m_SubTitleLabel, m_SubTitleObj, m_FreeObj, m_AdvertObj, m_SoldOutObj, m_GiftObj),
          HANDLERS(ClickBuyBtn));
COMPONENT(CommonShopWindow, Window, FIELDS(m_UIScrollView, m_SlotList, m_BuyTypeInvenItem, m_LobbyExistMarkObj),
          HANDLERS(ClickTab));
COMPONENT(ShopMultiBuyWindow, Window,
          FIELDS(m_InvenListSlot, m_ItemNameLabel, m_ItemHaveCntLabel, m_ItemBuyCntLabel, m_NeedINVItemCnt,
                 m_HaveINVItemCnt),
          HANDLERS(ClickBtn_Plus, ClickBtn_Minus, ClickBtn_Max, ClickBtn_Min, ClickBuyBtn));

namespace
{
constexpr int NoCurrency = -1;
// Indexed by tab category: tab 0 shows no balance, tabs 1 to 3 show rubies and tab 4 shop coins. A
// further tab needs an entry here, because the lookup through at() throws past the end.
constexpr std::array TabCurrency = {NoCurrency, Inv::Ruby, Inv::Ruby, Inv::Ruby, Inv::ShopCoin};

int PurchasesLeft(const ShopTable& offer)
{
    // An offer without a limit has no counter cell to read. The constant 0 stands in for it, so
    // OnUpdate sees no change for such a row.
    return ShopOffers::HasDailyLimit(offer) ? SelValue(offer.m_DayLimitLeftSEL) : 0;
}
}

void CommonShopSlot::SetData(const ShopTable& offer)
{
    m_pSHT = &offer;
    m_InvenListSlot->SetData(offer.getINVindex[0], InvenListSlot::NoCount);
    m_ItemNameLabel->SetText(offer.itemname);
    m_SubNameLabel->SetText(offer.subitemname);
    m_NeedPriceLabel->SetText(offer.NeedPriceText);
    m_NeedPriceIcon->SetSprite(Tables().m_INV[offer.needpricetype].m_IconFileName);
    m_NeedPriceIcon->SetActive(offer.needprice != 0);
    m_FreeObj->SetActive(offer.needprice == 0);
    m_AdvertObj->SetActive(ShopOffers::PaidByAdvert(offer));
    // The tag is the same in every language.
    const std::string& tag = offer.SubTitle[Language::Korean];
    m_SubTitleLabel->SetText(tag);
    m_SubTitleObj->SetActive(!tag.empty());
    ShowStock();
}

void CommonShopSlot::ClickBuyBtn()
{
    if (!ShopOffers::CheckStock(*m_pSHT))
        return;
    // The quantity window comes first, so an offer with this flag goes there even if it is also
    // one of the advert offers.
    if (m_pSHT->m_MultipleBuyAble == 1)
        Main::m_ShopMultiBuyWindow->OpenWindow(*m_pSHT);
    else if (ShopOffers::PaidByAdvert(*m_pSHT))
        ShopOffers::WatchAdvert(*m_pSHT);
    else
        ShopOffers::Buy(*m_pSHT);
    // A free gift may just have been taken, so the marks are set now instead of at the next timed
    // refresh.
    Main::m_CommonShopWindow->UpdateLobbyNotice();
}

void CommonShopSlot::OnUpdate()
{
    // The pointer is null until SetData has run. Comparing with the count last shown keeps the
    // labels from being rebuilt on every update.
    if (m_pSHT && m_shownLeft != PurchasesLeft(*m_pSHT))
        ShowStock();
}

void CommonShopSlot::ShowStock()
{
    m_shownLeft = PurchasesLeft(*m_pSHT);
    m_CntLabel->SetText(ShopOffers::HasDailyLimit(*m_pSHT) ? Format("{0} / {1}", m_shownLeft, m_pSHT->m_DayLimitCnt)
                                                           : "");
    m_SoldOutObj->SetActive(ShopOffers::SoldOut(*m_pSHT));
    m_GiftObj->SetActive(ShopOffers::GiftWaits(*m_pSHT));
}

void CommonShopWindow::OpenWindow()
{
    if (m_isVisible)
        return;
    // Both calls change what the list is about to show, the coin balance and the day's counts, so
    // they come before it is drawn.
    ShopOffers::CreditCoins();
    ShopOffers::RefillIfDue();
    Show();
    UpdateItemList();
    UpdateLobbyNotice();
}

void CommonShopWindow::ClickTab(int category)
{
    m_CurShowCategory = category;
    UpdateItemList();
    m_UIScrollView->ScrollToTop();
}

void CommonShopWindow::UpdateItemList()
{
    const int currency = TabCurrency.at(size_t(m_CurShowCategory));
    m_BuyTypeInvenItem->SetActive(currency != NoCurrency);
    if (currency != NoCurrency)
        m_BuyTypeInvenItem->SetValue(currency, ToDouble(InvCount(currency)));
    ShowRows<CommonShopSlot>(*m_SlotList, Tables().m_SHT,
                             [this](const ShopTable& offer) { return offer.Category == m_CurShowCategory; });
}

void CommonShopWindow::UpdateLobbyNotice()
{
    const bool waits = std::ranges::any_of(Tables().m_SHT, ShopOffers::GiftWaits);
    for (const Ref<Node>& mark : m_LobbyExistMarkObj)
        mark->SetActive(waits);
}

void CommonShopWindow::OnUpdate()
{
    if (!LoggedIn() || !m_noticeRefresh.Due())
        return;
    // The day may turn while the shop is open.
    if (m_isVisible)
        ShopOffers::RefillIfDue();
    UpdateLobbyNotice();
}

void ShopMultiBuyWindow::OpenWindow()
{
    if (m_pSHT)
        OpenWindow(*m_pSHT);
}

void ShopMultiBuyWindow::OpenWindow(const ShopTable& offer)
{
    m_pSHT = &offer;
    Show();
    const InvenTable& item = Tables().m_INV[offer.getINVindex[0]];
    m_InvenListSlot->SetData(item, InvenListSlot::OwnedCount);
    m_ItemNameLabel->SetText(item.m_Name);
    m_ItemHaveCntLabel->SetText(Format("보유수 : {0}", item.m_iValue.get_str()));
    m_HaveINVItemCnt->SetData(offer.needpricetype, ToInt64(InvCount(offer.needpricetype)));
    // SetQuantity clamps to this maximum and prices the offer in m_pSHT, so both must be set
    // before it is called. Starting at 0 drops the quantity left from an earlier offer.
    m_MaxBuyCnt = ShopOffers::MostAffordable(offer);
    SetQuantity(0);
}

void ShopMultiBuyWindow::ClickBuyBtn()
{
    // The quantity is zeroed before the purchase runs, so a second tap would ask for 0 units,
    // which BuyUnits turns away.
    ShopOffers::BuyUnits(*m_pSHT, std::exchange(m_BuyCnt, 0));
    Hide();
}

void ShopMultiBuyWindow::SetQuantity(int quantity)
{
    // With a maximum of 37, a request for 40 gives 37, and Minus at 0 asks for -1 and stays at 0.
    m_BuyCnt = std::clamp(quantity, 0, m_MaxBuyCnt);
    m_ItemBuyCntLabel->SetText(Format("{0} / 999", m_BuyCnt));
    m_NeedINVItemCnt->SetData(m_pSHT->needpricetype, ShopOffers::Price(*m_pSHT, m_BuyCnt));
}
