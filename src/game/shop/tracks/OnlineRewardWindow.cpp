/*
 * Turns the seconds played today into claimable rewards, with one card for each row of the
 * play-time table. A row's state is not stored: StateOf works it out anew from the played seconds,
 * the row's claim flag and the day stamp, for the cards, the claim and the lobby mark alike. The
 * flags belong to the day stamped in Sel::OnlineRewardDay, so ForgetEarlierDays has to run before
 * a flag is written.
 */
#include "game/shop/tracks/OnlineRewardWindow.h"

#include "game/growth/items/InvenListSlot.h"
#include "game/shell/Game.h"
#include "game/shop/tracks/Reward.h"

COMPONENT(OnlineRewardSlot, Component,
          FIELDS(m_NeedTimeLabel, m_LeftTimeLabel, m_InvenListSlot, m_GetBtnObj, m_ingPanel, m_RewardCompleteObj,
                 m_LeftTimeGauge),
          HANDLERS(ClickRewardBtn));
COMPONENT(OnlineRewardWindow, Window, FIELDS(m_Grid, m_LobbyExistMarkObj));

namespace
{
// The counter holds yesterday's seconds until the first second of a new day has been played.
int SecondsPlayedToday()
{
    return StampedToday(Sel::PlayDay) ? SelValue(Sel::PlaySeconds) : 0;
}

int SecondsNeeded(const PlayTimeRewardTable& row)
{
    return row.m_iNeedPlayTime * 60;
}

// A flag left from an earlier day doesn't count, because the stamp is tested with it, so the lobby
// mark can ask before ForgetEarlierDays has run. The limit itself is still locked: a row of 10
// minutes needs 600 seconds and opens at 601.
ClaimState StateOf(const PlayTimeRewardTable& row)
{
    const bool takenToday = StampedToday(Sel::OnlineRewardDay) && SelValue(row.m_iRewardGet_Sel) != 0;
    return ClaimStateOf(SecondsNeeded(row) < SecondsPlayedToday(), takenToday);
}

void ForgetEarlierDays()
{
    // Clearing on every call would wipe the claims made today.
    if (!StampToday(Sel::OnlineRewardDay))
        return;
    for (int row = 0; row < Sel::OnlineRewardCount; ++row)
        SelValue(Sel::OnlineRewardClaimed + row) = 0;
}
}

void OnlineRewardSlot::SetData(const PlayTimeRewardTable& row)
{
    // Only the address is kept, so the row must outlive the card.
    m_pPTR = &row;
    m_NeedTimeLabel->SetText(Tr("누적 온라인 {0}분", row.m_iNeedPlayTime));
    // A row may not name more items than the card has slots, or at() throws.
    for (int index = 0; index < row.m_InvenIndex.size(); ++index)
        m_InvenListSlot.at(index)->SetData(row.m_InvenIndex[index], row.m_ItemCnt[index]);
    UpdateBtnState();
}

void OnlineRewardSlot::UpdateBtnState()
{
    const ClaimState state = StateOf(*m_pPTR);
    m_RewardCompleteObj->SetActive(state == ClaimState::Taken);
    m_GetBtnObj->SetActive(state == ClaimState::Open);
    m_ingPanel->SetActive(state == ClaimState::Locked);
    const int played = SecondsPlayedToday(), needed = SecondsNeeded(*m_pPTR);
    m_LeftTimeGauge->SetRatio(played, needed);
    m_LeftTimeLabel->SetText(Tr("남은시간 {0}", CommonFuctions::GetLeftTimeText(needed - played)));
}

void OnlineRewardSlot::ClickRewardBtn()
{
    // The day may have turned since the window opened.
    ForgetEarlierDays();
    if (StateOf(*m_pPTR) == ClaimState::Open)
    {
        for (int index = 0; index < m_pPTR->m_InvenIndex.size(); ++index)
            Reward{m_pPTR->m_InvenIndex[index], m_pPTR->m_ItemCnt[index]}.Grant(Sel::RubyFromOnlineTime);
        // From here StateOf answers Taken, so another click grants nothing.
        SelValue(m_pPTR->m_iRewardGet_Sel) = 1;
    }
    UpdateBtnState();
}

void OnlineRewardSlot::OnUpdate()
{
    if (m_LeftTimeUpdateTime.Due())
        UpdateBtnState();
}

void OnlineRewardWindow::OpenWindow()
{
    Show();
    ForgetEarlierDays();
    ShowSlots();
}

void OnlineRewardWindow::ShowSlots()
{
    const auto& table = Tables().m_PTR;
    const std::vector<OnlineRewardSlot*> slots = m_Grid->Show<OnlineRewardSlot>(std::ranges::distance(table));
    for (size_t index = 0; const PlayTimeRewardTable& row : table)
        slots[index++]->SetData(row);
}

void OnlineRewardWindow::CloseWindow()
{
    if (!m_isVisible)
        return;
    UpdateLobbyNotice();
    Hide();
}

void OnlineRewardWindow::UpdateLobbyNotice()
{
    m_LobbyExistMarkObj->SetActive(std::ranges::any_of(
        Tables().m_PTR, [](const PlayTimeRewardTable& row) { return StateOf(row) == ClaimState::Open; }));
}

void OnlineRewardWindow::OnUpdate()
{
    if (LoggedIn() && m_noticeRefresh.Due())
        UpdateLobbyNotice();
}
