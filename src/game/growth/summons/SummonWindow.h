#pragma once

#include "game/shell/TabHostWindow.h"
#include "game/shell/widgets/BtnNeedItem.h"

class InvenItem;
struct SummonListTable;

// One banner: its summon level, and the buttons that buy a batch.
class SummonListSlot : public Component
{
public:
    // The banner that was last given the row, if any.
    static SummonListSlot* Showing(const SummonListTable& row);
    // Tickets when there are enough for the whole batch, else rubies.
    static void ShowPrice(BtnNeedItem& cost, const SummonListTable& row, int count);

    void SetData(SummonListTable& row);
    void UpdateWindow();
    void ClickSummon10();
    void ClickSummon30();
    void ClickAdsSummon();
    // The advert's reward.
    void EndAdsShow();
    void ClickShowDropPerBtn();

    SummonListTable* m_pSMLT = nullptr;
    Ref<Label> m_NameLabel, m_LevelLabel, m_ExpLabel, m_LeftAdsCnt;
    Ref<Gauge> m_LevelGauge;
    Ref<InvenItem> m_TicketItem;
    Ref<BtnNeedItem> m_Summon10NeedItem, m_Summon30NeedItem;
    // Some of the banner's finest prizes, the best first.
    std::vector<Ref<Sprite>> m_ShowcaseFrame, m_ShowcaseIcon;

private:
    void Buy(const BtnNeedItem& cost, int count);
    bool HasAdvertLeft() const;
};

// The summon screen, with a tab for each of the first four banners.
class SummonWindow : public TabHostWindow
{
public:
    void OpenWindow() override;
    void ResetAdsDay();
    void UpdateList();

    std::vector<Ref<SummonListSlot>> m_SummonListSlot;

protected:
    void OpenTab(int tab) override;
};
