/*
 * Shows the day missions of table DAY and pays out their rubies. The progress lives in each row's
 * m_iCurCnt, so the slots, the saved string and the lobby mark all read the same number. OnStart
 * ties loading and saving to that column, and the first OpenWindow builds the slots. A claim marks
 * its row as taken and then has the window recount, which also moves the first mission on. A slot
 * needs SetData before its other methods, since they follow m_pDay without a test.
 */
#include "game/shop/daymissions/DayMissionWindow.h"

#include "engine/core/Strings.h"
#include "game/growth/PooledRows.h"
#include "game/net/UserData.h"
#include "game/shell/Game.h"
#include "game/shell/MoveTrailManager.h"
#include "platform/Wire.h"

COMPONENT(DayMissionListSlot, Component,
          FIELDS(m_MessageLabel, m_BtnJewelLabel, m_ProgressLabel, m_IconSprite, m_ProgressBar, m_BtnObj, m_BtnBgObj,
                 m_CompleteObj),
          HANDLERS(ClickGetRewardBtn));
COMPONENT(DayMissionWindow, Window, FIELDS(m_Grid, m_UIScrollView, m_LobbyNoticeCntLabelRoot));

namespace
{
// Taken overwrites the count once the rubies are paid, so the count of a taken row is lost and its
// label is drawn from m_NeedCnt instead.
constexpr int Taken = -1, TrailLabels = 3;

// The slot that shows each row, while the list is built.
std::vector<DayMissionListSlot*>& SlotOfRow()
{
    static std::vector<DayMissionListSlot*> slots;
    return slots;
}

DayMissionListSlot* SlotOf(const DayMissionTable& mission)
{
    const auto& slots = SlotOfRow();
    // Null before the list is first built, when the vector is empty, and for rows that are not in
    // use. A negative index turns into a huge size_t and fails the same test.
    return size_t(mission.m_Index) < slots.size() ? slots[size_t(mission.m_Index)] : nullptr;
}
}

void DayMissionListSlot::SetData(DayMissionTable& mission)
{
    m_pDay = &mission;
    m_MessageLabel->SetText(mission.m_MissionMessage.Get());
    m_IconSprite->SetSprite(mission.m_IconFileName);
    m_BtnJewelLabel->SetText(Format("{0:N0}", mission.m_RewardRubyCnt));
    UpdateWindow();
}

void DayMissionListSlot::UpdateWindow()
{
    DayMissionTable& mission = *m_pDay;
    m_BtnObj->SetActive(false);
    m_CompleteObj->SetActive(false);
    m_BtnBgObj->SetActive(true);
    // This case comes first, since the code below would print a taken mission as "-1/5".
    if (mission.m_iCurCnt == Taken)
    {
        m_ProgressBar->SetValue(1);
        m_ProgressLabel->SetText(Format("{0}/{1}", mission.m_NeedCnt, mission.m_NeedCnt));
        m_CompleteObj->SetActive(true);
        m_BtnBgObj->SetActive(false);
        return;
    }
    // The surplus is cut in the table itself, so the next save carries the cut count too. With 7
    // of 5 done, the row becomes 5, the label reads "5/5" and the button appears.
    if (mission.m_iCurCnt >= mission.m_NeedCnt)
    {
        mission.m_iCurCnt = mission.m_NeedCnt;
        m_BtnObj->SetActive(true);
    }
    m_ProgressBar->SetRatio(mission.m_iCurCnt, mission.m_NeedCnt);
    m_ProgressLabel->SetText(Format("{0}/{1}", mission.m_iCurCnt, mission.m_NeedCnt));
}

void DayMissionListSlot::ClickGetRewardBtn()
{
    DayMissionTable& mission = *m_pDay;
    if (mission.m_iCurCnt == Taken || mission.m_iCurCnt < mission.m_NeedCnt)
        return;
    Toast("루비 {0}개 획득!", mission.m_RewardRubyCnt);
    Main::m_MoveTrailManager_Jewel->Show(TrailLabels, mission.m_RewardRubyCnt, m_BtnObj->WorldPosition());
    // The window shows the rubies flying to their counter, so they are granted too.
    Main::m_UserData->m_GetRubyMethod = 0;
    Main::m_UserData->AddInvenItem(Inv::Ruby, mission.m_RewardRubyCnt, false);
    // The row must be marked before the two updates below: the slot then hides its button, and the
    // recount includes this mission among the taken ones. A second tap stops at the test above.
    mission.m_iCurCnt = Taken;
    PlaySfx("Claim");
    UpdateWindow();
    Main::m_DayMissionWindow->UpdateCompleteMissionCnt();
}

void DayMissionWindow::OnStart()
{
    // The load callback holds this window's address, so the window must live as long as the
    // callback can be called.
    SavedList& saved = Main::m_UserData->m_DayMissionState;
    saved.load = [this](const std::string& state) { LoadDayMissionCntStateString(state); };
    saved.write = [] { return CreateMissionState(); };
}

void DayMissionWindow::OpenWindow()
{
    if (m_isVisible)
        return;
    // The list is built once, on the first opening. Later openings only refresh the slots, whose
    // counts may have changed while the window was shut.
    if (std::exchange(m_FirstOpen, false))
        SetMissionList();
    UpdateWindow();
    Show();
}

void DayMissionWindow::CloseWindow()
{
    if (!m_isVisible)
        return;
    UpdateCompleteMissionCnt();
    HideWithEffect();
}

void DayMissionWindow::SetMissionList()
{
    std::vector<DayMissionTable*> listed;
    for (DayMissionTable& mission : Tables().m_DAY)
        if (mission.m_isUse != 0)
            listed.push_back(&mission);
    const std::vector<DayMissionListSlot*> slots = ShowRecords<DayMissionListSlot>(*m_Grid, listed);
    // The map is cleared to the full size of the table, so rows without a slot read as null and no
    // pointer from an earlier build stays behind.
    SlotOfRow().assign(Tables().m_DAY.size(), nullptr);
    for (DayMissionListSlot* slot : slots)
        SlotOfRow()[size_t(slot->m_pDay->m_Index)] = slot;
    m_UIScrollView->ScrollToTop();
}

void DayMissionWindow::UpdateWindow()
{
    for (DayMissionTable& mission : Tables().m_DAY)
        if (DayMissionListSlot* slot = mission.m_isUse != 0 ? SlotOf(mission) : nullptr)
            slot->UpdateWindow();
}

void DayMissionWindow::RedrawTexts()
{
    // Before the first opening there are no slots to redraw, and that opening will build them with
    // the current texts.
    if (!m_FirstOpen)
        SetMissionList();
}

void DayMissionWindow::UpdateCompleteMissionCnt()
{
    m_CompleteMissionCnt = 0;
    int taken = 0;
    for (const DayMissionTable& mission : Tables().m_DAY)
    {
        if (mission.m_isUse == 0)
            continue;
        if (mission.m_iCurCnt == Taken)
            ++taken;
        else if (mission.m_iCurCnt >= mission.m_NeedCnt)
            ++m_CompleteMissionCnt;
    }
    // The first mission's progress is the number of missions taken: with rows 1 and 2 taken, it
    // becomes 2. Once it is taken itself it is left alone, because a new count would erase the
    // mark and let it be claimed again.
    if (!Tables().m_DAY.empty())
        if (DayMissionTable& first = Tables().m_DAY[0]; first.m_iCurCnt != Taken)
        {
            first.m_iCurCnt = taken;
            if (DayMissionListSlot* slot = SlotOf(first))
                slot->UpdateWindow();
        }
    m_LobbyNoticeCntLabelRoot->SetActive(m_CompleteMissionCnt > 0);
}

std::string DayMissionWindow::CreateMissionState()
{
    std::vector<std::string> counts;
    // Rows out of use are written too, because loading matches the pieces to rows by position
    // alone.
    for (const DayMissionTable& mission : Tables().m_DAY)
        counts.push_back(std::to_string(mission.m_iCurCnt));
    return Join(counts, ',');
}

void DayMissionWindow::LoadDayMissionCntStateString(const std::string& state)
{
    if (state.empty())
        return;
    const std::vector<std::string_view> pieces = Split(state, ',');
    Table<DayMissionTable>& rows = Tables().m_DAY;
    // The shorter of the two sets the end: rows beyond the string keep their counts, and pieces
    // beyond the table are ignored.
    for (int row = 0; row < std::min(int(pieces.size()), rows.size()); ++row)
        // A piece that is no whole number leaves its row as it was.
        if (const std::optional<int> count = Parse<int>(pieces[size_t(row)]);
            count && *count >= Taken && rows.Slot(row))
            rows[row].m_iCurCnt = *count;
    UpdateCompleteMissionCnt();
}
