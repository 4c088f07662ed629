/*
 * Runs the attendance cards: each derived window only names its table and SEL rows, and the base
 * does the rest. The hub's page logic asks RewardWaits, calls Take on a tap and redraws through
 * UpdateList. A card's state is two SEL values, the stamp of the last take and the number of days
 * taken, and that number is also the index of the next reward.
 */
#include "game/shop/events/AttendanceWindow.h"

#include "game/battle/MyStat.h"
#include "game/growth/costumes/CostumeGetWindow.h"
#include "game/growth/items/InvenItemInfoWindow.h"
#include "game/growth/items/InvenListSlot.h"
#include "game/net/UserData.h"
#include "game/shell/Game.h"

COMPONENT(DayRewardSlot, Component,
          FIELDS(m_DayLabel, m_RewardCntLabel, m_RewardSprite, m_BGSprite, m_CheckObj, m_TodayObj), HANDLERS(ClickBtn));
COMPONENT(AttendanceWindow, EventPage, FIELDS(m_SlotList, m_ProgressLabel, m_TakenLabel));
COMPONENT(Day30RewardWindow, AttendanceWindow);
COMPONENT(Day7RewardWindow, AttendanceWindow);

namespace
{
constexpr int ItemDay = 0, CostumeDay = 1;
constexpr int CostumeFrameGrade = 5;

// The meaning of m_iInvIndex depends on the type: a row of INV for an item, a row of COS for a
// costume. Any other type grants nothing.
void Grant(const DayRewardTable& day, int rubySource)
{
    if (day.m_iType == ItemDay)
    {
        // Only a ruby gain clears the source, so any other item would leave it to the next rubies from elsewhere.
        if (day.m_iInvIndex == Inv::Ruby)
            Main::m_UserData->m_GetRubyMethod = rubySource;
        Main::m_UserData->AddInvenItem(day.m_iInvIndex, day.m_iGetCnt);
    }
    else if (day.m_iType == CostumeDay)
    {
        Main::m_CostumeGetWindow->Grant(Tables().m_COS[day.m_iInvIndex]);
        Main::m_MyStat->ShowBPAddWindow();
    }
}
}

void DayRewardSlot::SetData(const DayRewardTable& day, bool taken, bool waits)
{
    m_pDAYR = &day;
    m_DayLabel->SetText(Tr("{0}일", day.m_Index + 1));
    if (day.m_iType == CostumeDay)
    {
        const CostumeTable& costume = Tables().m_COS[day.m_iInvIndex];
        ShowOnFrame(*m_RewardSprite, *m_BGSprite, costume.m_IconFileName, CostumeFrameGrade);
        m_RewardCntLabel->SetText(costume.m_CostumeName);
    }
    else
    {
        const InvenTable& item = Tables().m_INV[day.m_iInvIndex];
        ShowOnFrame(*m_RewardSprite, *m_BGSprite, item.m_IconFileName, item.m_iGrade);
        m_RewardCntLabel->SetText(CommonFuctions::GetMoneyString(day.m_iGetCnt));
    }
    m_CheckObj->SetActive(taken);
    m_TodayObj->SetActive(waits);
}

void DayRewardSlot::ClickBtn()
{
    // A costume's index points into COS, so looking it up in INV would describe an unrelated item.
    if (m_pDAYR->m_iType == ItemDay)
        Main::m_InvenItemInfoWindow->OpenWindow(Tables().m_INV[m_pDAYR->m_iInvIndex]);
}

bool AttendanceWindow::RewardWaits() const
{
    const Card card = GetCard();
    // Both must hold: no take today, and a row left at the index of the next reward.
    return !StampedToday(card.stampRow) && card.days.Has(SelValue(card.countRow));
}

void AttendanceWindow::Take()
{
    const Card card = GetCard();
    // The stamp is the gate against a second take: when it is refused, neither the count nor the
    // inventory is touched.
    if (!StampToday(card.stampRow))
        return;
    int& taken = SelValue(card.countRow);
    if (!card.days.Has(taken))
        return Toast("다음 시즌을 기대해 주세요.");
    // The reference writes straight to the SEL row, and the count is already raised when Grant
    // runs. With 4 days taken, this pays days[4], the fifth, and leaves 5.
    Grant(card.days[taken++], card.rubySource);
}

void AttendanceWindow::UpdateList()
{
    const Card card = GetCard();
    const int taken = SelValue(card.countRow), days = card.days.size();
    const auto slots = m_SlotList->Show<DayRewardSlot>(size_t(days));
    // With 4 of 7 taken, slots 0 to 3 are checked and slot 4 is marked while its reward waits.
    // With all 7 taken, no slot is marked.
    for (int day = 0; day < days; ++day)
        slots[size_t(day)]->SetData(card.days[day], day < taken, day == taken && RewardWaits());
    m_ProgressLabel->SetText(Format("{0} / {1}", std::min(taken, days), days));
    m_TakenLabel->SetText(taken < days ? Tr("내일 다시 받으 실 수 있습니다.") : Tr("다음 시즌을 기대해 주세요."));
}

AttendanceWindow::Card Day30RewardWindow::GetCard() const
{
    return {Tables().m_DAY30, Sel::Attendance30Day, Sel::Attendance30Taken, Sel::RubyFromAttendance30};
}

AttendanceWindow::Card Day7RewardWindow::GetCard() const
{
    return {Tables().m_DAY7, Sel::Attendance7Day, Sel::Attendance7Taken, Sel::RubyFromAttendance7};
}
