/*
 * Shows how much offline time has gathered and lists and pays the reward for it. The list is read
 * from the amounts that a preview leaves in the INV rows, so a preview must run before each new
 * list. While the window is visible, each late update compares the current reward values with
 * those last drawn and draws again on a difference.
 */
#include "game/shop/offline/ReEnterRewardWindow.h"

#include "game/growth/items/InvenListSlot.h"
#include "game/shell/Game.h"

COMPONENT(OffLineRewardPanel, Component, FIELDS(m_Gauge, m_PercentLabel, m_GetAbleMarkObj), HANDLERS(ClickBtn));
COMPONENT(ReEnterRewardWindow, Window, FIELDS(m_Grid, m_PassTimeLabel, m_Gauge), HANDLERS(PreOpen, GetRewardBtn));

namespace
{
float GatheredShare()
{
    // A clock that stands ahead of the server time counts as 0. Half the cap, 21600 seconds, gives
    // 0.5, which the panel writes as 050%.
    return float(std::max(OfflineReward::PassTime(), 0)) / OfflineReward::MaxSeconds;
}
}

void OffLineRewardPanel::UpdateWindow()
{
    m_Gauge->SetValue(GatheredShare());
    m_PercentLabel->SetText(Format("{0:000}%", int(GatheredShare() * 100)));
    m_GetAbleMarkObj->SetActive(OfflineReward::CanClaim());
}

void OffLineRewardPanel::ClickBtn()
{
    // This answers a wait that is too short. A clock that was never started gets past it and is
    // stopped silently by PreOpen.
    if (OfflineReward::PassTime() < OfflineReward::StepSeconds)
        return Toast("최소 10분 이상 지나야 받을수 있습니다.");
    Main::m_ReEnterRewardWindow->PreOpen();
}

void OffLineRewardPanel::OnUpdate()
{
    if (m_fUpdateTime.Due())
        UpdateWindow();
}

void ReEnterRewardWindow::PreOpen()
{
    if (!OfflineReward::CanClaim())
        return;
    PreGetReward();
    OpenWindow();
}

void ReEnterRewardWindow::OpenWindow()
{
    UpdatePassTime();
    UpdateList();
    Show();
}

void ReEnterRewardWindow::GetRewardBtn()
{
    if (OfflineReward::CanClaim())
    {
        // Takes the values of this moment and not m_shown, so a step completed since the last
        // redraw is paid as well.
        OfflineReward::Now().Claim();
        PlaySfx("Claim");
    }
    CloseWindow();
}

void ReEnterRewardWindow::OnLateUpdate()
{
    if (!m_isVisible)
        return;
    UpdatePassTime();
    // Time and the battle go on behind the window, and the list must stay what the claim will pay.
    if (m_shown != OfflineReward::Now())
    {
        // Reached when a step fills, or the stage, boost or seed changes. The amounts must be
        // drawn before the list reads them.
        PreGetReward();
        UpdateList();
    }
}

void ReEnterRewardWindow::PreGetReward()
{
    m_shown = OfflineReward::Now();
    m_shown->Preview();
}

void ReEnterRewardWindow::UpdatePassTime()
{
    m_PassTimeLabel->SetText(CommonFuctions::GetLeftTimeText(OfflineReward::PassTime()));
    m_Gauge->SetValue(GatheredShare());
}

void ReEnterRewardWindow::UpdateList()
{
    std::vector<const InvenTable*> gains;
    for (const InvenTable& item : Tables().m_INV)
        if (item.m_iReEnterRewardCnt != 0)
            gains.push_back(&item);
    const std::vector<InvenListSlot*> slots = m_Grid->Show<InvenListSlot>(gains.size());
    for (size_t index = 0; index < gains.size(); ++index)
        slots[index]->SetData(*gains[index], gains[index]->m_iReEnterRewardCnt);
}
