/*
 * Follows the player's progress along three tables of milestones and pays their rewards.
 * RewardTrack reads a whole table in Recount, keeps the passed flags, sets the lobby badge and
 * hands the milestones to its window, if one is bound. The window filters them by tab and sub tab.
 * A claim that was paid goes back through Recount, so badge, totals and list all come from one
 * reading. The derived tracks only supply the table and the SEL rows for their rubies.
 */
#include "game/shop/tracks/RewardTrackWindow.h"

#include "game/shell/Game.h"

COMPONENT(RewardTrackTab, Component, FIELDS(m_Toggle, m_Label, m_Gauge, m_ExistMarkObj));
COMPONENT(RewardTrackSlot, Component, FIELDS(m_NameLabel, m_Lanes), OPTIONAL_FIELDS(m_Icon, m_BGSprite),
          HANDLERS(ClickNormalRewardBtn, ClickPremiumRewardBtn));
COMPONENT(RewardTrack, Component, FIELDS(m_LobbyExistMarkObj));
COMPONENT(StageRewardTrack, RewardTrack);
COMPONENT(GetRewardTrack, RewardTrack);
COMPONENT(LevelRewardTrack, RewardTrack);
COMPONENT(RewardTrackWindow, Window, FIELDS(m_Track, m_List, m_TotalTabGauge, m_TotalTabGaugeLabel),
          OPTIONAL_FIELDS(m_Tabs, m_SubTabs, m_GetAllMarkObj), HANDLERS(ClickTab, ClickSubTab, ClickGetAllBtn));
COMPONENT(StageRewardWindow, RewardTrackWindow);
COMPONENT(GetRewardWindow, RewardTrackWindow);
COMPONENT(LevelRewardWindow, RewardTrackWindow);

namespace
{
constexpr int AnyTab = -1;

template <class Record>
std::vector<Milestone> MilestonesOf(Table<Record>& table)
{
    std::vector<Milestone> milestones;
    milestones.reserve(table.size());
    for (Record& row : table)
        milestones.push_back(Milestone::Of(row));
    return milestones;
}

// The comparison fails at the first row that is reached now but not marked in `known`: with {true,
// false} and both rows reached, the second row makes this true. A different length fails too, so
// the empty list before the first Recount asks for a count as soon as the table has rows. A row
// already marked is not tested again, so progress that is lost goes unnoticed until the next
// count.
template <class Record>
bool NewlyPassed(const Table<Record>& table, const std::vector<bool>& known)
{
    return !std::ranges::equal(table, known,
                               [](const Record& row, bool passed) { return passed || !Milestone::Reached(row); });
}

MilestoneTally Total(const std::vector<Milestone>& milestones)
{
    MilestoneTally tally;
    for (const Milestone& milestone : milestones)
        tally.Add(milestone);
    return tally;
}
}

void RewardTrackTab::Show(const MilestoneTally& tally, bool chosen)
{
    m_Toggle->SetValue(chosen, false);
    m_Gauge->SetRatio(tally.passed, tally.rows);
    m_ExistMarkObj->SetActive(tally.open > 0);
}

void RewardTrackSlot::SetData(const Milestone& milestone)
{
    // A copy, so that a click doesn't depend on the window's vector, which each count replaces.
    m_milestone = milestone;
    m_NameLabel->SetText(milestone.name);
    // The two sprites come as a pair: a line with an icon must have the background as well.
    if (m_Icon)
    {
        m_Icon->SetSprite(milestone.icon);
        m_BGSprite->SetSprite(milestone.frame);
    }
    for (int track = 0; track < Milestone::TrackCount; ++track)
        m_Lanes.at(track)->Show(milestone.rewards[track], milestone.State(track));
}

void RewardTrackSlot::Claim(int track)
{
    if (m_milestone)
        GetNode().GetInParents<RewardTrackWindow>()->Claim(*m_milestone, track);
}

void RewardTrack::Recount()
{
    std::vector<Milestone> milestones = ReadMilestones();
    m_passed.assign(milestones.size(), false);
    for (size_t i = 0; i < milestones.size(); ++i)
        m_passed[i] = milestones[i].passed;
    m_LobbyExistMarkObj->SetActive(Total(milestones).open > 0);
    // This comes last, because the vector is moved away here and both the flags and the badge are
    // read from it.
    if (RewardTrackWindow* window = m_Window.Get())
        window->ShowCount(std::move(milestones));
}

void RewardTrack::OnUpdate()
{
    // The table is compared only when the player is logged in and the countdown is due. Recount
    // then renews m_passed, so a milestone newly passed causes one count and not one at each
    // check.
    if (LoggedIn() && m_progressCheck.Due() && PassedAnyOf(m_passed))
        Recount();
}

void RewardTrackWindow::OnAwake()
{
    // Until this link is set, Recount still serves the badge but has no window to fill.
    m_Track->m_Window = this;
}

void RewardTrackWindow::OpenWindow()
{
    // Shown before the count, since ShowCount redraws only a visible window.
    Show();
    m_List->ScrollToTop();
    Recount();
}

void RewardTrackWindow::CloseWindow()
{
    if (!m_isVisible)
        return;
    // Hidden before the count, which then renews the badge and the totals without filling the
    // list.
    Hide();
    Recount();
}

void RewardTrackWindow::ShowCount(std::vector<Milestone> milestones)
{
    m_milestones = std::move(milestones);
    const MilestoneTally total = Total(m_milestones);
    m_TotalTabGauge->SetRatio(total.passed, total.rows);
    m_TotalTabGaugeLabel->SetText(Format("{0} / {1}", total.passed, total.rows));
    // The list points at the milestones that were just replaced.
    m_List->Clear();
    if (m_isVisible)
        Redraw();
}

void RewardTrackWindow::ClickTab(int tab)
{
    m_LastClickMainTab = tab;
    UpdateList();
}

void RewardTrackWindow::ClickSubTab(int subTab)
{
    m_LastClickSubTab = subTab;
    UpdateList();
}

void RewardTrackWindow::Claim(const Milestone& milestone, int track)
{
    if (!milestone.Take(track))
        return;
    // Paid before Recount, because the reference may lead into the clicked line's own copy, which
    // a redraw can overwrite.
    milestone.rewards[track].Grant(track == Milestone::Normal ? m_Track->Sources().normal : m_Track->Sources().premium);
    Recount();
}

void RewardTrackWindow::ClickGetAllBtn()
{
    // The counts are paid as rubies whatever items they name, so the tables that can be claimed whole hold only rubies.
    Reward sum{Inv::Ruby, 0};
    // OnPage is asked before Take, because Take makes the claim: the other way round, rewards of
    // other tabs would be taken as well.
    for (const Milestone& milestone : m_milestones)
        for (int track = 0; track < Milestone::TrackCount; ++track)
            if (OnPage(milestone) && milestone.Take(track))
                sum.count = SaturatingAdd(sum.count, milestone.rewards[track].count);
    // If nothing could be taken the sum is 0, and Grant returns without adding or playing
    // anything.
    sum.Grant(m_Track->Sources().claimAll);
    m_List->ScrollToTop();
    Recount();
}

// A window without tabs stays at tab 0 and sub tab 0, so the milestones of its track must carry
// those numbers to be listed.
bool RewardTrackWindow::OnPage(const Milestone& milestone) const
{
    return milestone.listed && milestone.tab == m_LastClickMainTab && milestone.subTab == m_LastClickSubTab;
}

// AnyTab lifts the test for its argument: TallyOf(2, AnyTab) sums all sub tabs of tab 2.
MilestoneTally RewardTrackWindow::TallyOf(int tab, int subTab) const
{
    MilestoneTally tally;
    for (const Milestone& milestone : m_milestones)
        if ((tab == AnyTab || milestone.tab == tab) && (subTab == AnyTab || milestone.subTab == subTab))
            tally.Add(milestone);
    return tally;
}

void RewardTrackWindow::UpdateList()
{
    m_List->ScrollToTop();
    Redraw();
}

void RewardTrackWindow::UpdateTabs()
{
    for (int tab = 0; tab < std::ssize(m_Tabs); ++tab)
        m_Tabs[tab]->Show(TallyOf(tab, AnyTab), tab == m_LastClickMainTab);
    for (int subTab = 0; subTab < std::ssize(m_SubTabs); ++subTab)
    {
        RewardTrackTab& button = *m_SubTabs[subTab];
        const MilestoneTally tally = TallyOf(m_LastClickMainTab, subTab);
        button.SetActive(tally.rows > 0);
        button.Show(tally, subTab == m_LastClickSubTab);
        // Under a main tab labelled A, sub tab 0 reads A-1. Sub tabs need main tabs, since at()
        // throws without the chosen one.
        button.m_Label->SetText(Format("{0}-{1}", m_Tabs.at(m_LastClickMainTab)->m_Label->Text(), subTab + 1));
    }
}

void RewardTrackWindow::Redraw()
{
    UpdateTabs();
    if (m_GetAllMarkObj)
        m_GetAllMarkObj->SetActive(TallyOf(m_LastClickMainTab, m_LastClickSubTab).open > 0);
    FillList(*m_List, m_milestones, [this](const Milestone& milestone) { return OnPage(milestone); });
}

std::vector<Milestone> StageRewardTrack::ReadMilestones() const
{
    return MilestonesOf(Tables().m_SRT);
}

bool StageRewardTrack::PassedAnyOf(const std::vector<bool>& known) const
{
    return NewlyPassed(Tables().m_SRT, known);
}

RewardTrack::RubySources StageRewardTrack::Sources() const
{
    return {Sel::RubyFromStageTrack, Sel::RubyFromStageTrackPremium, Sel::RubyFromStageClaimAll};
}

std::vector<Milestone> GetRewardTrack::ReadMilestones() const
{
    return MilestonesOf(Tables().m_GRT);
}

bool GetRewardTrack::PassedAnyOf(const std::vector<bool>& known) const
{
    return NewlyPassed(Tables().m_GRT, known);
}

RewardTrack::RubySources GetRewardTrack::Sources() const
{
    return {Sel::RubyFromCollection, Sel::RubyFromCollectionPremium, Sel::RubyFromCollectionClaimAll};
}

std::vector<Milestone> LevelRewardTrack::ReadMilestones() const
{
    return MilestonesOf(Tables().m_LVR);
}

bool LevelRewardTrack::PassedAnyOf(const std::vector<bool>& known) const
{
    return NewlyPassed(Tables().m_LVR, known);
}

RewardTrack::RubySources LevelRewardTrack::Sources() const
{
    // claimAll keeps its default of 0.
    return {.normal = Sel::RubyFromLevel, .premium = Sel::RubyFromLevelPremium};
}
