/*
 * Counts the player's actions towards daily and weekly missions, pays a finished mission in
 * points, and opens boxes at set numbers of points. The slots hold pointers to table rows, while
 * the changing state sits in SEL values and INV rows which those rows name. Counting and opening
 * the window both reset ended periods before they touch a counter. A claim changes the user data
 * first and then has the whole window redrawn, so that list, boxes, gauge and notice marks agree.
 */
#include "game/shop/missions/NewMissionWindow.h"

#include "game/growth/PooledRows.h"
#include "game/growth/items/InvenListSlot.h"
#include "game/net/UserData.h"
#include "game/shell/Game.h"
#include "game/shop/achievements/AchieveWindow.h"
#include "game/shop/missions/MissionPeriod.h"
#include "game/shop/missions/Missions.h"

COMPONENT(NewMissionSlot, Component,
          FIELDS(m_TitleName, m_GetStateLabel, m_MissionSprite, m_InvenListSlot, m_Gauge, m_RewardCompleteObj,
                 m_GetBtnObj, m_GobtnObj),
          HANDLERS(ClickRewardBtn, ClickGoBtn));
COMPONENT(NewMissionRewardSlot, Component,
          FIELDS(m_IconSprite, m_NeedPointLabel, m_ReadyObj, m_OpenedObj, m_ClaimEffectObj), HANDLERS(ClickRewardBtn));
COMPONENT(NewMissionWindow, Window,
          FIELDS(m_UIScrollView, m_SlotList, m_NewMissionRewardSlot, m_LeftTimeLabel, m_CurPointLabel, m_TitleLabel,
                 m_PointSprite, m_PointGauge, m_RewardInfoWindowPanel, m_RewardInfoWindow_ItemSlot, m_LobbyExistMarkObj,
                 m_TabMarkObj),
          HANDLERS(ClickTab, CloseRewardInfoWindow));

namespace
{
constexpr int FullPoints = 100;

// Goes through both periods and not just the open tab, because an action can count for either.
void ResetEndedPeriods()
{
    for (int category = 0; category < MissionPeriod::Count; ++category)
        MissionPeriod::Of(category).ResetIfDue();
}
}

void NewMissionSlot::SetData(const NewMissionTable& mission)
{
    // Both click handlers read the row through this pointer, so SetData must have run before a
    // click, and the row must stay in place.
    m_pNMST = &mission;
    const int counter = SelValue(mission.m_Cnt_Sel);
    // One value holds both the progress and the claim: Taken stands in the counter in place of a
    // number.
    const bool taken = counter == MissionPeriod::Taken, ripe = MissionPeriod::CanTake(mission);
    m_RewardCompleteObj->SetActive(taken);
    m_GetBtnObj->SetActive(ripe);
    m_GobtnObj->SetActive(!taken && !ripe);
    m_TitleName->SetText(mission.m_MissionName);
    m_MissionSprite->SetSprite(Missions::IconOf(mission.m_MissionType));
    m_InvenListSlot->SetData(Tables().m_INV[mission.m_GetPointINVIndex], mission.m_GetPoint);
    // Taken is a marker and no count, so a claimed mission shows its goal instead: with a goal of
    // 5 it reads 5/5.
    m_GetStateLabel->SetText(Format("{0}/{1}", taken ? mission.m_SuccessCnt : counter, mission.m_SuccessCnt));
    m_Gauge->SetRatio(counter, mission.m_SuccessCnt);
}

void NewMissionSlot::ClickRewardBtn()
{
    int& counter = SelValue(m_pNMST->m_Cnt_Sel);
    // Asked before CanTake, so that a second press gets an answer instead of silence.
    if (counter == MissionPeriod::Taken)
        return Toast("이미 받았습니다.");
    if (!MissionPeriod::CanTake(*m_pNMST))
        return;
    Main::m_UserData->AddInvenItem(m_pNMST->m_GetPointINVIndex, m_pNMST->m_GetPoint);
    ToastText(Format("{0}포인트를 받았습니다.", m_pNMST->m_GetPoint));
    // The marker blocks a second payment and further counting. It must be set before UpdateWindow,
    // which chooses the slot's buttons by it.
    counter = MissionPeriod::Taken;
    PlaySfx("Claim");
    Main::m_NewMissionWindow->UpdateWindow();
}

void NewMissionSlot::ClickGoBtn()
{
    Missions::GoTo(m_pNMST->m_MissionType);
    Main::m_NewMissionWindow->Hide();
}

void NewMissionRewardSlot::SetData(const NewMissionRewardTable& box)
{
    m_pNMRT = &box;
    const bool opened = SelValue(box.m_GetState_Sel) != 0;
    m_IconSprite->SetSprite(opened ? box.m_BoxFileNameOpen : box.m_BoxFileNameClose);
    m_NeedPointLabel->SetText(Format("{0}", box.m_NeedPoint));
    m_OpenedObj->SetActive(opened);
    m_ReadyObj->SetActive(MissionPeriod::CanOpen(box));
}

void NewMissionRewardSlot::ClickRewardBtn()
{
    // A box that cannot be opened now shows what it holds instead, and nothing changes.
    if (!MissionPeriod::CanOpen(*m_pNMRT))
        return Main::m_NewMissionWindow->OpenRewardInfoWindow(*m_pNMRT);
    // The source is shared state on the user data, so it has to be set before the grants below and
    // stay until both are done.
    Main::m_UserData->m_GetRubyMethod = MissionPeriod::Of(m_pNMRT->m_CategoryType).rubySource;
    for (int reward : {0, 1})
        Main::m_UserData->AddInvenItem(m_pNMRT->m_RewardInvenIndex[reward], m_pNMRT->m_RewardItemCnt[reward]);
    // A box without rubies would leave the source to the next ruby that drops.
    Main::m_UserData->m_GetRubyMethod = 0;
    // Must come before the redraw, which takes the open or closed picture from this value.
    SelValue(m_pNMRT->m_GetState_Sel) = 1;
    PlaySfx("Claim");
    m_ClaimEffectObj->Restart();
    Main::m_NewMissionWindow->UpdateWindow();
}

// One action advances each matching mission in use, whichever tab it is on, so a daily and a
// weekly one can move together.
void NewMissionWindow::AddMissionCnt(int type, int)
{
    // The achievements count the same actions.
    if (Main::m_AchieveWindow)
        Main::m_AchieveWindow->AddAchieveCnt(type, 1);
    // Otherwise the day's first opening would wipe what was done before it.
    ResetEndedPeriods();
    for (const NewMissionTable& mission : Tables().m_NMST)
    {
        if (mission.m_Use != 1 || mission.m_MissionType != type)
            continue;
        // Taken is left alone, since adding to it would turn the marker into a number. Other
        // counters stop at the goal: with a goal of 3 they run 1, 2, 3, 3.
        int& counter = SelValue(mission.m_Cnt_Sel);
        if (counter != MissionPeriod::Taken)
            counter = std::min(SaturatingAdd(counter, 1), mission.m_SuccessCnt);
    }
    // Only the marks are renewed here. The open list keeps its figures until the next
    // UpdateWindow.
    UpdateLobbyNotice();
}

void NewMissionWindow::OpenWindow()
{
    Show();
    // The reset has to precede the redraw, or the list would show the counts of the ended period.
    ResetEndedPeriods();
    UpdateWindow();
}

void NewMissionWindow::ClickTab(int tab)
{
    m_CurTabIndex = tab;
    // Both tabs share one scroll view, which would otherwise keep the position of the tab just
    // left.
    m_UIScrollView->ScrollToTop();
    UpdateWindow();
}

void NewMissionWindow::UpdateWindow()
{
    // Points are an ordinary inventory row, one for each period. With 40 of them the label reads
    // 40 / 100.
    const InvenTable& points = Tables().m_INV[MissionPeriod::Of(m_CurTabIndex).pointRow];
    m_TitleLabel->SetText(m_CurTabIndex == MissionPeriod::Daily ? Tr("일일 미션") : Tr("주간 미션"));
    m_PointSprite->SetSprite(points.m_IconFileName);
    m_CurPointLabel->SetText(Format("{0} / {1}", ToInt64(points.m_iValue), FullPoints));
    m_PointGauge->SetRatio(ToDouble(points.m_iValue), FullPoints);

    // Generic, because boxes and missions are different row types that both carry m_CategoryType.
    const auto onTab = [this](const auto& row) { return row.m_CategoryType == m_CurTabIndex; };
    ShowRows<NewMissionRewardSlot>(*m_NewMissionRewardSlot, Tables().m_NMRT, onTab);
    ShowRows<NewMissionSlot>(*m_SlotList, Tables().m_NMST,
                             [&](const NewMissionTable& mission) { return mission.m_Use != 0 && onTab(mission); });
    UpdateLeftTimeLabel();
    UpdateLobbyNotice();
}

void NewMissionWindow::OpenRewardInfoWindow(const NewMissionRewardTable& box)
{
    m_RewardInfoWindowPanel->SetActive(true);
    for (int reward : {0, 1})
        m_RewardInfoWindow_ItemSlot.at(size_t(reward))
            ->SetData(Tables().m_INV[box.m_RewardInvenIndex[reward]], box.m_RewardItemCnt[reward]);
}

void NewMissionWindow::CloseRewardInfoWindow()
{
    m_RewardInfoWindowPanel->SetActive(false);
}

void NewMissionWindow::OnUpdate()
{
    if (!LoggedIn() || !m_fUpdateLeftTimeLabelTime.Due())
        return;
    UpdateLeftTimeLabel();
    UpdateLobbyNotice();
}

void NewMissionWindow::UpdateLeftTimeLabel()
{
    const int left = MissionPeriod::Of(m_CurTabIndex).SecondsLeft();
    // A latch that saves once for each time the period runs out: readings of 1, 0, -1, -2 save at
    // -1 only. Both tabs share it, so turning to a tab with time left arms it again.
    if (left >= 0)
        m_UpdateOnce = true;
    else if (std::exchange(m_UpdateOnce, false))
        Main::m_UserData->SaveUserData();
    m_LeftTimeLabel->SetText(Format("남은 시간 : {0} 남음", CommonFuctions::GetLeftTimeText(left)));
}

void NewMissionWindow::UpdateLobbyNotice()
{
    bool any = false;
    for (int category = 0; category < MissionPeriod::Count; ++category)
    {
        // Each tab has its own mark, so the loop cannot stop at the first hit. The lobby mark
        // joins the results.
        const bool waits = MissionPeriod::Of(category).AnythingToClaim();
        m_TabMarkObj.at(size_t(category))->SetActive(waits);
        any |= waits;
    }
    m_LobbyExistMarkObj->SetActive(any);
}
