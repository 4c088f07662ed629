/*
 * Fills the state records from table rows, one cell per call in column order. Fields that the
 * header marks as in memory only are not read here, apart from the copy of the default value that
 * a buff takes.
 */
#include "game/tables/records/StateTables.h"

#include "game/tables/RowReader.h"

void SelectedTable::Read(RowReader& row)
{
    row.Read(m_Index);
    row.Read(m_DevText);
}

void InvenTable::Read(RowReader& row)
{
    row.Read(m_Index);
    row.Read(m_Name);
    row.Read(m_iShowInventory);
    row.Read(m_iType);
    row.Read(m_iPackageIndex);
    row.Read(m_Explain);
    row.Read(m_IconFileName);
    row.Read(m_iSubIndex);
    row.Read(m_iGrade);
    row.Read(m_iReEnterReward);
    row.Read(m_iReEnterRewardHourPercent);
    row.Read(m_iReEnterRewardStage);
    row.Read(m_iSNTDropIndex);
    row.Read(m_iSNTDropPer);
    row.Read(m_iSNTGetCnt);
    row.Read(m_iStartPack);
    row.Read(m_iSellPrice);
}

void BuffTable::Read(RowReader& row)
{
    row.Read(m_Index);
    row.Read(m_Use);
    row.Read(m_ShowDeepList);
    row.Read(m_iWindowType);
    row.Read(m_BuffType);
    row.Read(m_UseDungeonIndex);
    row.Read(m_iconFileName);
    // A column that no field holds; without the skip, m_ShowText and the fields after it would
    // each take the cell before their own.
    row.Skip();
    row.Read(m_ShowText);
    row.Read(m_isPercent);
    // Read as a float and widened to double, so 0.1 arrives as about 0.1000000015.
    m_fDefaultValue = row.Next<float>();
    row.Read(m_DefaultLevel);
    row.Read(m_fPerLevelUp);
    row.Read(m_MaxLevel);
    row.Read(m_iNeedType);
    // Keeps the table's value apart from m_fDefaultValue, so it has to follow that read.
    m_fDefaultValue_Ori = m_fDefaultValue;
}

void GradeTable::Read(RowReader& row)
{
    row.Read(m_Index);
    row.Read(m_GradeText);
    row.Read(m_GradeColorCode);
    row.Read(m_IconBGFileName);
    row.Read(m_FSTGradeUpNeedStone);
    row.Read(m_YongSaGradeUpNeedStone);
    row.Read(m_SkillYongSaGradeUpNeedStone);
    row.Read(m_SuperSkillYongSaGradeUpNeedStone);
    row.Read(m_NecklaceGradeUpNeedStone);
    row.Read(m_NecklaceOptionChangeNeedStone);
    row.Read(m_BlessGradeUpPercent);
    row.Read(m_BlessGradeDefault);
    row.Read(m_StoryDungeonOptionPer);
    row.Read(m_CastleGradeUpNeedStone);
    row.Read(m_CastleOptionChangeNeedStone);
    row.Read(m_OnePieceScoutCoin);
    row.Read(m_NeedScoutTicketType);
    row.Read(m_NeedScoutTicketCnt);
}
