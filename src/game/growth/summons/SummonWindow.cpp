/*
 * Shows the summon banners and sells batches from them. SetData ties a slot to an SMLT row and
 * enters it in the shared banners array, where Showing finds it; the other methods read that row,
 * so SetData must come first. A purchase pays the price on the button, hands the batch to the
 * reward window and then refreshes the banner. That refresh also stores the summon level that
 * later draws use.
 */
#include "game/growth/summons/SummonWindow.h"

#include "game/growth/items/InvenListSlot.h"
#include "game/growth/summons/DropPerWindows.h"
#include "game/growth/summons/GotchaRewardWindow.h"
#include "game/shell/Game.h"
#include "game/shell/widgets/BtnNeedItem.h"
#include "game/shell/widgets/InvenItem.h"
#include "game/shop/adverts/AdmobRewardAds.h"

COMPONENT(SummonListSlot, Component,
          FIELDS(m_NameLabel, m_LevelLabel, m_ExpLabel, m_LevelGauge, m_TicketItem, m_Summon10NeedItem,
                 m_Summon30NeedItem, m_ShowcaseFrame, m_ShowcaseIcon),
          OPTIONAL_FIELDS(m_LeftAdsCnt),
          HANDLERS(ClickSummon10, ClickSummon30, ClickAdsSummon, EndAdsShow, ClickShowDropPerBtn));
COMPONENT(SummonWindow, TabHostWindow, FIELDS(m_SummonListSlot));

// A page of another screen that holds the banner of one SMLT row.
template <int Row>
class BannerPage : public Window
{
public:
    void OpenWindow() override
    {
        m_SummonListSlot->SetData(Tables().m_SMLT[Row]);
        Show();
    }

    Ref<SummonListSlot> m_SummonListSlot;
};

using RuneSummonWindow = BannerPage<SummonType::Rune>;
using ArtifactSummonWindow = BannerPage<SummonType::Artifact>;
COMPONENT(RuneSummonWindow, Window, FIELDS(m_SummonListSlot));
COMPONENT(ArtifactSummonWindow, Window, FIELDS(m_SummonListSlot));

namespace
{
// NoAdverts stands in a row's m_AdsShowCnt_Sel when the banner has no advert counter.
constexpr int NoAdverts = -1, AdvertsPerDay = 3, BannersWithAdverts = 3;

// Indexed by the row's m_Index. A slot given the same row later takes the place of the earlier
// one.
FixedArray<Ref<SummonListSlot>, 6> banners;
}

SummonListSlot* SummonListSlot::Showing(const SummonListTable& row)
{
    return banners[row.m_Index].Get();
}

void SummonListSlot::ShowPrice(BtnNeedItem& cost, const SummonListTable& row, int count)
{
    // Tickets and rubies are not mixed: with 29 tickets, a batch of 30 is priced wholly in rubies,
    // at 30 / 10 = 3 times m_NeedJewel. The product is widened first so that it cannot overflow an
    // int.
    if (InvCount(row.m_NeedTicketINV) >= count)
        cost.SetData(row.m_NeedTicketINV, count);
    else
        cost.SetData(Inv::Ruby, int64_t(row.m_NeedJewel) * (count / Summons::PartSize));
}

void SummonListSlot::SetData(SummonListTable& row)
{
    m_pSMLT = &row;
    banners[row.m_Index] = this;
    m_NameLabel->SetText(row.m_Name);

    const Summons::Rows rows = Summons::RowsOf(row.m_SummonItemType);
    // Steps down from the last row by a tenth of the range. Weapons draw from rows 0 to 30, so the
    // stride is 3 and the showcase holds rows 30, 27, 24 and so on.
    const int stride = (rows.end - rows.first) / 10;
    for (size_t i = 0; i < m_ShowcaseIcon.size(); ++i)
    {
        const SummonPrize prize({row.m_SummonItemType, rows.end - 1 - int(i) * stride});
        ShowOnFrame(*m_ShowcaseIcon[i], *m_ShowcaseFrame[i], prize.icon, prize.grade);
    }
    UpdateWindow();
}

void SummonListSlot::UpdateWindow()
{
    const WeaponDropTable& bracket = Summons::BracketOf(*m_pSMLT);
    m_TicketItem->SetValue(m_pSMLT->m_NeedTicketINV, ToDouble(InvCount(m_pSMLT->m_NeedTicketINV)));
    // DrawBatch takes its level from this field, so a counter that has entered a new bracket
    // changes the draws after this refresh and not before.
    m_pSMLT->m_CurDropLevel = bracket.m_Index + 1;
    m_LevelLabel->SetText(Format("Lv.{0}", m_pSMLT->m_CurDropLevel));

    // Progress is counted within the bracket: from 100 to 300, a counter of 150 shows 50 / 200.
    const int done = SelValue(m_pSMLT->m_SummonCnt_Sel) - bracket.m_NeedDropMinCnt;
    const int span = bracket.m_NeedDropMaxCnt - bracket.m_NeedDropMinCnt;
    // The last level has no end to count towards.
    const bool endless = bracket.m_NeedDropMaxCnt == std::numeric_limits<int>::max();
    m_ExpLabel->SetText(endless ? "Max" : Format("{0} / {1}", done, span));
    // At the last level the gauge gets the span twice, which fills it.
    m_LevelGauge->SetRatio(endless ? span : done, span);

    ShowPrice(*m_Summon10NeedItem, *m_pSMLT, 10);
    ShowPrice(*m_Summon30NeedItem, *m_pSMLT, 30);
    // The label is an optional field, and the selector must be ruled out before it is used to look
    // up a value.
    if (m_LeftAdsCnt && m_pSMLT->m_AdsShowCnt_Sel != NoAdverts)
        m_LeftAdsCnt->SetText(Format("{0}/3", SelValue(m_pSMLT->m_AdsShowCnt_Sel)));
}

void SummonListSlot::ClickSummon10()
{
    Buy(*m_Summon10NeedItem, 10);
}

void SummonListSlot::ClickSummon30()
{
    Buy(*m_Summon30NeedItem, 30);
}

void SummonListSlot::Buy(const BtnNeedItem& cost, int count)
{
    if (!cost.EnoughValueCheck())
        return;
    // The reward window asks for no price, so payment has to come before it opens.
    cost.Pay();
    Main::m_GotchaRewardWindow->OpenWindow(*m_pSMLT, count);
    // The purchase may have changed the price: of 15 tickets, a batch of 10 leaves 5, and the
    // button turns to rubies.
    UpdateWindow();
}

bool SummonListSlot::HasAdvertLeft() const
{
    return m_pSMLT->m_AdsShowCnt_Sel != NoAdverts && SelValue(m_pSMLT->m_AdsShowCnt_Sel) > 0;
}

void SummonListSlot::ClickAdsSummon()
{
    // The advert has not used up a turn yet; the count falls in EndAdsShow.
    if (!HasAdvertLeft())
        return;
    Main::m_AdmobRewardAds->ShowRewardAds(AdsType::WeaponAds);
    Main::m_AdmobRewardAds->m_pSMLTSlot = this;
}

void SummonListSlot::EndAdsShow()
{
    // Checked again at the reward, which keeps the count from going below zero.
    if (!HasAdvertLeft())
        return;
    --SelValue(m_pSMLT->m_AdsShowCnt_Sel);
    Main::m_GotchaRewardWindow->OpenWindow(*m_pSMLT, 10);
    UpdateWindow();
}

void SummonListSlot::ClickShowDropPerBtn()
{
    OpenDropPerWindow(*m_pSMLT);
}

void SummonWindow::OpenWindow()
{
    // Has to precede UpdateList, or the banners would show the counts from before the refill.
    ResetAdsDay();
    UpdateList();
    TabHostWindow::OpenWindow();
}

void SummonWindow::ResetAdsDay()
{
    if (!StampToday(Sel::SummonAdvertDay))
        return;
    // The count is set, not added to, so unused adverts do not pile up.
    for (int row = 0; row < BannersWithAdverts; ++row)
        SelValue(Tables().m_SMLT[row].m_AdsShowCnt_Sel) = AdvertsPerDay;
}

void SummonWindow::UpdateList()
{
    for (size_t row = 0; row < m_SummonListSlot.size(); ++row)
        m_SummonListSlot[row]->SetData(Tables().m_SMLT[int(row)]);
}

void SummonWindow::OpenTab(int tab)
{
    // Slot, SMLT row and tab share one numbering, here and in UpdateList.
    for (size_t row = 0; row < m_SummonListSlot.size(); ++row)
        m_SummonListSlot[row]->SetActive(int(row) == tab);
}
