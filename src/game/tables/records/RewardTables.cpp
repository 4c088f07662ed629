/*
 * Fills the reward records, from play time and attendance to stages, kills, collections and mails,
 * out of table rows. Cells are taken in call order, and where a record has several rewards, each
 * item index is followed directly by its count. What the player has claimed or owns is partly a
 * cell of the row and partly a member in memory only, which these methods leave alone.
 */
#include "game/tables/records/RewardTables.h"

#include "game/tables/RowReader.h"

void PlayTimeRewardTable::Read(RowReader& row)
{
    row.Read(m_Index);
    row.Read(m_iNeedPlayTime);
    row.Read(m_iRewardGet_Sel);
    row.Read(m_InvenIndex[0]);
    m_ItemCnt[0] = row.Next<int>();
    row.Read(m_InvenIndex[1]);
    m_ItemCnt[1] = row.Next<int>();
}

void LevelUpRewardTable::Read(RowReader& row)
{
    row.Read(m_Index);
    row.Read(m_iNeedLevel);
    // Each reward is a group of three here: state, item, count. Calls 3 to 5 fill slot 0 and calls
    // 6 to 8 fill slot 1, so the states can't be read together ahead of the pairs.
    row.Read(m_GetState_Sel[0]);
    row.Read(m_InvenIndex[0]);
    m_ItemCnt[0] = row.Next<int>();
    row.Read(m_GetState_Sel[1]);
    row.Read(m_InvenIndex[1]);
    m_ItemCnt[1] = row.Next<int>();
}

// The 7, 14 and 30 day tables are aliases of this one type, so a change to the order here applies
// to all three.
void DayRewardTable::Read(RowReader& row)
{
    row.Read(m_Index);
    row.Read(m_iType);
    row.Read(m_iInvIndex);
    row.Read(m_iGetCnt);
}

void StageClearRewardTable::Read(RowReader& row)
{
    row.Read(m_Index);
    row.Read(m_iStartIndex);
    row.Read(m_iEndIndex);
    row.Read(m_iRewardRuby);
}

void StageRankingRewardTable::Read(RowReader& row)
{
    row.Read(m_Index);
    row.Read(m_iRankingMin);
    row.Read(m_iRankingMax);
    row.Read(m_iRewardRuby);
}

void GetRewardTable::Read(RowReader& row)
{
    row.Read(m_Index);
    row.Read(m_Type);
    row.Read(m_iTableIndex);
    // Passes a cell that no member keeps; without this the first item index would be read from it.
    row.Skip();
    row.Read(m_InvenIndex[0]);
    m_ItemCnt[0] = row.Next<int>();
    row.Read(m_InvenIndex[1]);
    m_ItemCnt[1] = row.Next<int>();
}

void StageRewardTable::Read(RowReader& row)
{
    row.Read(m_Index);
    // The value is stored unconverted: 3 means DGT row 2, because 0 is taken by the stage line.
    row.Read(m_Type);
    row.Read(m_iMainTab);
    row.Read(m_iSubTab);
    row.Read(m_iNeedStageIndex);
    row.Read(m_DevText);
    row.Read(m_InvenIndex[0]);
    m_ItemCnt[0] = row.Next<int>();
    row.Read(m_InvenIndex[1]);
    m_ItemCnt[1] = row.Next<int>();
}

void MonsterKillRewardTable::Read(RowReader& row)
{
    row.Read(m_Index);
    row.Read(m_iMinKillCnt);
    row.Read(m_iMaxKillCnt);
    row.Read(m_iGetINVIndex);
    row.Read(m_iGetRewardCnt);
}

void XGetRewardTable::Read(RowReader& row)
{
    row.Read(m_Index);
    row.Read(m_Use);
    row.Read(m_TitleName);
    row.Read(m_Text1);
    row.Read(m_GetDay_SEL);
    row.Read(m_ValueDistance);
    row.Read(m_MaxListCnt);
    row.Read(m_MaxValue);
    row.Read(m_iDefaultRuby);
    row.Read(m_iAddRuby);
    row.Read(m_iBUFIndex);
    row.Read(m_iBUFAddValue);
    row.Read(m_INVIndex);
    row.Read(m_iDefaultINVCnt);
    row.Read(m_iAddINVCnt);
}

void CustomMailTable::Read(RowReader& row)
{
    row.Read(m_Index);
    row.Read(m_Type);
    row.Read(m_GetReward_Sel);
    row.Read(m_MailName);
    row.Read(m_Explain);
    // The date and hour cells are read whatever m_Type is. A daily mail must still have its year,
    // month and day cells in the row, or the hours and items would shift.
    row.Read(m_iYear);
    row.Read(m_iMonth);
    row.Read(m_iDay);
    row.Read(m_iStartHour);
    row.Read(m_iEndHour);
    row.Read(m_InvenIndex[0]);
    m_ItemCnt[0] = row.Next<int>();
    row.Read(m_InvenIndex[1]);
    m_ItemCnt[1] = row.Next<int>();
    row.Read(m_InvenIndex[2]);
    m_ItemCnt[2] = row.Next<int>();
    row.Read(m_InvenIndex[3]);
    m_ItemCnt[3] = row.Next<int>();
    row.Read(m_InvenIndex[4]);
    m_ItemCnt[4] = row.Next<int>();
}
