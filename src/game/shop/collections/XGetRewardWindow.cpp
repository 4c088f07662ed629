/*
 * Pays a daily reward for each collection gauge, sized by the bracket its count falls in. A gauge
 * panel refreshes the counts, draws its row and opens the window on it; the window lists the
 * brackets, and ClickRewardBtn stamps the row's day cell and pays. That stamp, read through
 * OpenToday, decides what the window, the panels and the notice marks show. The marks do not
 * refresh the counts, but one of their gates reads them.
 */
#include "game/shop/collections/XGetRewardWindow.h"

#include "game/growth/artifacts/MainArtifactWindow.h"
#include "game/growth/items/InvenListSlot.h"
#include "game/growth/weapons/MainGearWindow.h"
#include "game/shell/Game.h"
#include "game/shop/collections/CollectionCounts.h"

COMPONENT(XGetRewardWindow, BracketListWindow,
          FIELDS(m_TitleNameLabel, m_Text1Label, m_CurCntLabel, m_Gauge, m_TodaySlot), HANDLERS(ClickRewardBtn));
COMPONENT(XGetRewardGaugePanel, Component, FIELDS(m_XGRTIndex, m_NameLabel, m_CurCntLabel, m_Gauge, m_GetAbleMarkObj),
          HANDLERS(GetRewardBtn));
COMPONENT(XGetRewardNoticeMark, Component, FIELDS(m_XGRTIndexList, m_GetAbleMarkObj), HANDLERS(UpdateWindow));

namespace
{
// Rows of XGRT.
enum GaugeRow
{
    // These numbers index Tables().m_XGRT directly, so moving a row in the table means changing
    // them here.
    PerfectArtifactLevels = 2,
    SkillHeroesOwned = 7,
    SuperSkillHeroesOwned = 8,
    SuperSkillHeroLevels = 11,
    FloatSwordsOwned = 14,
    FloatSwordLevels = 15,
    RuneSummons = 39,
    ArtifactSummons = 40,
    RunesOwned = 41,
    ArtifactsOwned = 42
};

constexpr int FloatSwordStage = 1250, SkillHeroesForSuperSkill = 15;
constexpr int BrokenArtifacts = 0, PerfectArtifacts = 1;

bool Restored(int kind)
{
    return Main::m_ArtifactLevels->Restored(kind);
}

// Some gauges lie in tabs that open late.
bool Reachable(int row)
{
    switch (row)
    {
    case FloatSwordsOwned:
    case FloatSwordLevels: return SelValue(Sel::HighestStage) >= FloatSwordStage;
    case SuperSkillHeroesOwned:
    // Uses the count from the last CollectionCounts pass: 14 heroes keep these gauges closed, 15
    // open them.
    case SuperSkillHeroLevels: return Tables().m_XGRT[SkillHeroesOwned].m_CurCnt >= SkillHeroesForSuperSkill;
    case RuneSummons:
    case RunesOwned: return SelValue(Sel::HighestStage) >= MainGearWindow::RuneStage;
    // Restoring the broken artifacts opens the perfect ones' gauge, and restoring the perfect ones
    // opens the two gauges below.
    case PerfectArtifactLevels: return Restored(BrokenArtifacts);
    case ArtifactSummons:
    case ArtifactsOwned: return Restored(PerfectArtifacts);
    default: return true;
    }
}

bool OpenToday(const XGetRewardTable& row)
{
    return !StampedToday(row.m_GetDay_SEL);
}

// The rubies, and then the gauge's own item.
std::vector<Reward> RewardsOf(const XGetRewardTable& row, int64_t step)
{
    // With a default of 100 and 20 more per step, step 3 pays 160. ClickRewardBtn takes the
    // entries by position, so their order matters.
    return {{Inv::Ruby, row.m_iDefaultRuby + row.m_iAddRuby * step},
            {row.m_INVIndex, row.m_iDefaultINVCnt + row.m_iAddINVCnt * step}};
}

void ShowCount(const XGetRewardTable& row, Gauge& gauge, Label& label)
{
    gauge.SetRatio(row.m_CurCnt, row.m_MaxCnt);
    label.SetText(Format("{0} / {1}", row.m_CurCnt, row.m_MaxCnt));
}
}

void XGetRewardWindow::OpenWindow(int xgrtIndex)
{
    // Set before opening, since Row() finds its record through this index.
    m_XGRTIndex = xgrtIndex;
    OpenWindow();
}

void XGetRewardWindow::OpenWindow()
{
    m_TitleNameLabel->SetText(Row().m_TitleName);
    // The description is the same in every language.
    m_Text1Label->SetText(Row().m_Text1[Language::Korean]);
    ShowCount(Row(), *m_Gauge, *m_CurCntLabel);
    BracketListWindow::OpenWindow();
    // PaidStep depends on m_iCurPos, so today's slots are filled after the base window has opened.
    // m_TodaySlot needs an entry for both rewards, as at() does not accept an index past the end.
    for (size_t index = 0; const Reward& reward : RewardsOf(Row(), PaidStep()))
        m_TodaySlot.at(index++)->SetData(reward.item, reward.count);
}

void XGetRewardWindow::RedrawTexts()
{
    m_TitleNameLabel->SetText(Row().m_TitleName);
    BracketListWindow::RedrawTexts();
}

void XGetRewardWindow::ClickRewardBtn()
{
    // The day is stamped before anything is granted, so a second click on the same day ends in the
    // toast below.
    if (StampToday(Row().m_GetDay_SEL))
    {
        const std::vector<Reward> rewards = RewardsOf(Row(), PaidStep());
        rewards[1].Grant(Sel::RubyFromCollectionGauge);
        rewards[0].Grant(Sel::RubyFromCollectionGauge);
        // The marks in the closed side menu take no steps, yet the menu's own badge follows them.
        for (XGetRewardNoticeMark* mark : Scene::Root().GetAllInChildren<XGetRewardNoticeMark>())
            mark->UpdateWindow();
    }
    else
    {
        Toast("오늘 이미 받았습니다. 내일 다시 받으실수 있습니다.");
    }
    CloseWindow();
}

std::vector<Bracket> XGetRewardWindow::ReadBrackets() const
{
    const XGetRewardTable& row = Row();
    std::vector<Bracket> brackets;
    for (int64_t step = 0; step < row.m_MaxListCnt; ++step)
    {
        // With a distance of 10, step 2 covers 20 to 29. A distance of 1 makes both ends equal,
        // and the name is then a single number.
        const int64_t first = step * row.m_ValueDistance, last = first + row.m_ValueDistance - 1;
        const bool current = first <= row.m_CurCnt && row.m_CurCnt <= last;
        // Only the bracket holding the count can be open, and only until today's stamp; the others
        // are listed as locked. The bonus grows with the step, so the first bracket shows +0.
        brackets.push_back({.name = Format(first == last ? "{0}" : "{0} ~ {1}", first, last),
                            .bonus = Tr("공격력 +{0}", row.m_iBUFAddValue * step),
                            .rewards = RewardsOf(row, step),
                            .current = current,
                            .state = current && OpenToday(row) ? ClaimState::Open : ClaimState::Locked});
    }
    return brackets;
}

bool XGetRewardWindow::CanClaim() const
{
    return OpenToday(Row());
}

const XGetRewardTable& XGetRewardWindow::Row() const
{
    return Tables().m_XGRT[m_XGRTIndex];
}

// With 10 brackets of 5, the list covers counts 0 to 49; a count of 50 or more is in none of them
// and pays as step 10.
int XGetRewardWindow::PaidStep() const
{
    // A count past the list pays one step more than the list shows.
    return m_iCurPos == NoBracket ? Row().m_MaxListCnt : m_iCurPos;
}

void XGetRewardGaugePanel::SetData(int xgrtIndex)
{
    // A negative index hides the panel but keeps the earlier row, so the UpdateWindow below does
    // not look up a negative one.
    if (xgrtIndex >= 0)
        m_XGRTIndex = xgrtIndex;
    SetActive(xgrtIndex >= 0);
    UpdateWindow();
}

void XGetRewardGaugePanel::UpdateWindow()
{
    if (!LoggedIn())
        return;
    // Brings the counts up before the row is read. The call limits its own rate, so several panels
    // can make it without repeating the work.
    Main::m_CollectionCounts->UpdateAllXGRTCnt();
    const XGetRewardTable& row = Tables().m_XGRT[m_XGRTIndex];
    m_NameLabel->SetText(row.m_TitleName);
    ShowCount(row, *m_Gauge, *m_CurCntLabel);
    m_GetAbleMarkObj->SetActive(OpenToday(row));
}

void XGetRewardGaugePanel::GetRewardBtn()
{
    Main::m_XGetRewardWindow->OpenWindow(m_XGRTIndex);
}

void XGetRewardGaugePanel::OnEnable()
{
    UpdateWindow();
}

void XGetRewardGaugePanel::OnUpdate()
{
    // Repeated redraws also bring the mark back when a new day makes the stamp out of date.
    if (m_fUpdateLeftTime.Due())
        UpdateWindow();
}

void XGetRewardNoticeMark::SetData(int xgrtIndex)
{
    // A negative index leaves the list empty, which turns the mark off; any other index makes a
    // list of one.
    m_XGRTIndexList.assign(xgrtIndex >= 0 ? 1 : 0, xgrtIndex);
    UpdateWindow();
}

void XGetRewardNoticeMark::UpdateWindow()
{
    if (!LoggedIn())
        return;
    // One gauge that is both reachable and not yet claimed today is enough to light the mark. A
    // gauge in a tab that is still closed does not light it, since the player could not get to it.
    m_GetAbleMarkObj->SetActive(std::ranges::any_of(
        m_XGRTIndexList, [](int row) { return Reachable(row) && OpenToday(Tables().m_XGRT[row]); }));
}

void XGetRewardNoticeMark::OnEnable()
{
    UpdateWindow();
}

void XGetRewardNoticeMark::OnUpdate()
{
    if (m_fUpdateLeftTime.Due())
        UpdateWindow();
}
