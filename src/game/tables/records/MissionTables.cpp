/*
 * Fills the mission records (daily and weekly missions, point boxes, the battle chain, story and
 * day missions, achievements) from a table row. Values are taken in call order, with no column
 * names, so a new column needs its line at the matching place. Progress counters held in memory
 * are not written.
 */
#include "game/tables/records/MissionTables.h"

#include "game/tables/RowReader.h"

void NewMissionTable::Read(RowReader& row)
{
    row.Read(m_Index);
    row.Read(m_Use);
    row.Read(m_CategoryType);
    row.Read(m_SuccessCnt);
    row.Read(m_GetPointINVIndex);
    row.Read(m_GetPoint);
    row.Read(m_MissionType);
    row.Read(m_Cnt_Sel);
    row.Read(m_MissionName);
}

void NewMissionRewardTable::Read(RowReader& row)
{
    row.Read(m_Index);
    row.Read(m_CategoryType);
    row.Read(m_NeedINVIndex);
    row.Read(m_NeedPoint);
    // Item and count alternate, so slot 0 is complete before slot 1 begins. Reading either array
    // whole would break this pairing.
    row.Read(m_RewardInvenIndex[0]);
    row.Read(m_RewardItemCnt[0]);
    row.Read(m_RewardInvenIndex[1]);
    row.Read(m_RewardItemCnt[1]);
    row.Read(m_GetState_Sel);
    row.Read(m_BoxFileNameClose);
    row.Read(m_BoxFileNameOpen);
}

void MissionTable::Read(RowReader& row)
{
    row.Read(m_Index);
    row.Read(m_SuccessCnt);
    row.Read(m_Reward);
    row.Read(m_MissionType);
    row.Read(m_MissionName);
}

void StoryMissionTable::Read(RowReader& row)
{
    row.Read(m_Index);
    row.Read(m_Use);
    row.Read(m_MissionType);
    row.Read(m_NeedCnt);
    row.Read(m_LimitGetCnt);
    row.Read(m_RewardInvenIndex[0]);
    row.Read(m_RewardItemCnt[0]);
    row.Read(m_RewardInvenIndex[1]);
    row.Read(m_RewardItemCnt[1]);
    row.Read(m_GetState_Sel);
    row.Read(m_MissionName);
}

// m_iCurCnt is left alone, so reading a row again into the same record keeps its progress,
// including the -1 of a reward already taken.
void DayMissionTable::Read(RowReader& row)
{
    row.Read(m_Index);
    row.Read(m_isUse);
    row.Read(m_MissionMessage);
    row.Read(m_NeedCnt);
    row.Read(m_RewardRubyCnt);
    row.Read(m_IconFileName);
}

void AchieveTable::Read(RowReader& row)
{
    row.Read(m_Index);
    row.Read(m_NeedSuccessCnt);
    row.Read(m_NormalReward);
    row.Read(m_PremiumReward);
    row.Read(m_MissionTypeIndex);
    row.Read(m_Description);
}
