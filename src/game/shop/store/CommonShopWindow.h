#pragma once

#include "game/shell/Countdown.h"
#include "game/shell/Window.h"

class BtnNeedItem;
class InvenItem;
class InvenListSlot;
struct ShopTable;

// One offer of the shop.
class CommonShopSlot : public Component
{
public:
    void SetData(const ShopTable& offer);
    void ClickBuyBtn();

    const ShopTable* m_pSHT = nullptr;
    Ref<InvenListSlot> m_InvenListSlot;
    Ref<Sprite> m_NeedPriceIcon;
    Ref<Label> m_ItemNameLabel, m_SubNameLabel, m_NeedPriceLabel, m_CntLabel, m_SubTitleLabel;
    Ref<Node> m_SubTitleObj, m_FreeObj, m_AdvertObj, m_SoldOutObj, m_GiftObj;

    // An advert lowers the count some time after the tap.
    void OnUpdate() override;

private:
    void ShowStock();

    int m_shownLeft = 0;
};

// Sells items for the game's currencies, on five tabs.
class CommonShopWindow : public Window
{
public:
    void OpenWindow() override;
    void ClickTab(int category);
    void UpdateLobbyNotice();

    Ref<ScrollView> m_UIScrollView;
    Ref<SlotPool> m_SlotList;
    Ref<InvenItem> m_BuyTypeInvenItem;
    // Shown while a free gift waits.
    std::vector<Ref<Node>> m_LobbyExistMarkObj;
    int m_CurShowCategory = 0;

    void OnUpdate() override;

protected:
    void RedrawTexts() override { UpdateItemList(); }

private:
    void UpdateItemList();

    Countdown m_noticeRefresh;
};

// Asks how many units of an offer to buy.
class ShopMultiBuyWindow : public Window
{
public:
    // It has nothing to show before an offer was chosen.
    void OpenWindow() override;
    void OpenWindow(const ShopTable& offer);
    void ClickBtn_Plus() { SetQuantity(SaturatingAdd(m_BuyCnt, 1)); }
    void ClickBtn_Minus() { SetQuantity(m_BuyCnt - 1); }
    void ClickBtn_Max() { SetQuantity(m_MaxBuyCnt); }
    void ClickBtn_Min() { SetQuantity(0); }
    void ClickBuyBtn();

    const ShopTable* m_pSHT = nullptr;
    Ref<InvenListSlot> m_InvenListSlot;
    Ref<Label> m_ItemNameLabel, m_ItemHaveCntLabel, m_ItemBuyCntLabel;
    Ref<BtnNeedItem> m_NeedINVItemCnt, m_HaveINVItemCnt;
    int m_BuyCnt = 0, m_MaxBuyCnt = 0;

private:
    void SetQuantity(int quantity);
};
