/*
 * Keeps the rules that daily and weekly missions share, with their state in SEL counters and INV
 * points. ResetIfDue starts a new period, and the other methods judge what can be claimed in the
 * current one.
 */
#include "game/shop/missions/MissionPeriod.h"

#include "game/net/UserData.h"
#include "game/shell/Game.h"

const MissionPeriod& MissionPeriod::Of(int category)
{
    static constexpr MissionPeriod Day{Daily, Sel::DailyMissionDay, Inv::DailyPoint, Sel::RubyFromDailyBox};
    static constexpr MissionPeriod Week{Weekly, Sel::WeeklyMissionWeek, Inv::WeeklyPoint, Sel::RubyFromWeeklyBox};
    // Any category other than Daily gets the weekly rules.
    return category == Daily ? Day : Week;
}

bool MissionPeriod::CanTake(const NewMissionTable& mission)
{
    const int counter = SelValue(mission.m_Cnt_Sel);
    return counter != Taken && counter >= mission.m_SuccessCnt;
}

bool MissionPeriod::CanOpen(const NewMissionRewardTable& box)
{
    return SelValue(box.m_GetState_Sel) != 1 && InvCount(box.m_NeedINVIndex) >= box.m_NeedPoint;
}

void MissionPeriod::ResetIfDue() const
{
    // The exchange stores the current stamp and hands back the old one. With 250114 stored and
    // 250115 now, the rest runs once, and the next call that day returns here.
    if (std::exchange(SelValue(stampRow), Now()) == Now())
        return;
    Tables().m_INV[pointRow].m_iValue = 0;
    // Zero also replaces the taken mark, which makes the mission claimable again in the new
    // period.
    for (const NewMissionTable& mission : Tables().m_NMST)
        if (mission.m_CategoryType == category)
            SelValue(mission.m_Cnt_Sel) = 0;
    for (const NewMissionRewardTable& box : Tables().m_NMRT)
        if (box.m_CategoryType == category)
            SelValue(box.m_GetState_Sel) = 0;
}

bool MissionPeriod::AnythingToClaim() const
{
    const auto ripe = [this](const NewMissionTable& mission) {
        return mission.m_Use != 0 && mission.m_CategoryType == category && CanTake(mission);
    };
    const auto full = [this](const NewMissionRewardTable& box) {
        return box.m_CategoryType == category && CanOpen(box);
    };
    // Until the reset has run, the counters belong to an earlier period, so nothing is reported
    // for them.
    return SelValue(stampRow) == Now() &&
           (std::ranges::any_of(Tables().m_NMST, ripe) || std::ranges::any_of(Tables().m_NMRT, full));
}

int MissionPeriod::SecondsLeft() const
{
    const UserData& user = *Main::m_UserData;
    return SaturatingAdd(category == Daily ? user.m_iDayEndTime : user.m_iWeekEndTime, -ServerSeconds());
}

int MissionPeriod::Now() const
{
    return category == Daily ? Main::m_UserData->m_iServerYMD : Main::m_UserData->m_iWeek;
}
