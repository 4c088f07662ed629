/*
 * Fills the hero and town records (stat, skill and new characters, their star levels and
 * development steps, buildings, lab research and exploration sites) from a table row. Values are
 * taken in the order of the calls, so that order is the table's layout written as code. What is
 * read is the fixed data plus indexes and the SEL members; levels, income and pointers in the
 * in-memory sections keep their defaults until other code, such as UpdateStat, sets them.
 */
#include "game/tables/records/HeroTables.h"

#include "game/tables/RowReader.h"

void YongSaTable::Read(RowReader& row)
{
    row.Read(m_Index);
    row.Read(m_Use);
    row.Read(m_iGrade);
    row.Read(m_iGetType);
    row.Read(m_iGetMethodText);
    row.Read(m_CharName);
    row.Read(m_iPrice);
    row.Read(m_BuySelIndex);
    row.Read(m_GradeSelIndex);
    row.Read(m_FixBUFIndex);
    row.Read(m_RandomYSRIndexSel);
    row.Read(m_RandomBUFValueSel);
    row.Read(m_iUnLockFloor);
    // Steps past a value that no member keeps, so that the two file names after it stay aligned.
    // SkillYongSaTable and NewYongSaTable have no such gap before theirs.
    row.Skip();
    row.Read(m_ModelFileName);
    row.Read(m_IconFileName);
    row.Read(m_iSkillType);
    row.Read(m_SkillEffectName);
    row.Read(m_SkillDamage);
    row.Read(m_NeedMP);
    row.Read(m_SkillExplain);
}

// Serves both YongSaRandomBuff and FloatingSwordRandomBuff, which are aliases of this type, so a
// change of order here affects both tables. The ranges come as minimum and maximum pairs, slot 0
// before slot 1.
void TieredRandomBuff::Read(RowReader& row)
{
    row.Read(m_Index);
    row.Read(m_DropPer);
    row.Read(m_BufIndex);
    row.Skip();
    row.Read(m_iMinValue[0]);
    row.Read(m_iMaxValue[0]);
    row.Read(m_iMinValue[1]);
    row.Read(m_iMaxValue[1]);
}

// SuperSkillYongSaTable inherits this method, so its rows need the same layout. Its
// m_NewEquipInvenData pointers are not part of the row and are not set here.
void SkillYongSaTable::Read(RowReader& row)
{
    row.Read(m_Index);
    row.Read(m_Use);
    row.Read(m_iGrade);
    row.Read(m_CharName);
    row.Read(m_BuyNeedINV);
    row.Read(m_iDropPer);
    row.Read(m_iPrice);
    row.Read(m_iMergeSYSTIndex);
    row.Read(m_iMergeSYSTNeedCnt);
    row.Read(m_BuySelIndex);
    row.Read(m_GradeSelIndex);
    row.Read(m_FixBUFIndex);
    row.Read(m_iSkillType);
    row.Read(m_SkillEffectName);
    row.Read(m_SkillDamage);
    row.Read(m_NeedMP);
    row.Read(m_SkillExplain);
    row.Read(m_ModelFileName);
    row.Read(m_IconFileName);
}

// InRoster relies on the first two values: both must be nonzero. A row with m_Index 12 and m_Use 0
// is loaded in full yet stays out of the roster, as does a record that was never read.
void NewYongSaTable::Read(RowReader& row)
{
    row.Read(m_Index);
    row.Read(m_Use);
    row.Read(m_iGrade);
    row.Read(m_CharName);
    row.Read(m_Card_INV);
    row.Read(m_Level_Sel);
    row.Read(m_DevelopLevel_Sel);
    row.Read(m_StarLevel_Sel);
    row.Read(m_iSkillType);
    row.Read(m_SkillEffectName);
    row.Read(m_SkillDamage);
    row.Read(m_NeedMP);
    row.Read(m_SkillExplain);
    row.Read(m_ModelFileName);
    row.Read(m_IconFileName);
    row.Read(m_BigImageFileName);
    row.Read(m_iGoldBonus);
    row.Read(m_inBuildingIndex_SEL);
    row.Read(m_inBuildingSlotIndex_SEL);
    row.Read(m_inDeckState_SEL);
    row.Read(m_iScoutClassIndex);
    row.Read(m_iScoutState_SEL);
}

void NewCharGradeUpTable::Read(RowReader& row)
{
    row.Read(m_Index);
    row.Read(m_iMinATK);
    row.Read(m_iMaxATK);
    row.Read(m_iMinHP);
    row.Read(m_iMaxHP);
    row.Read(m_ATKPer);
    row.Read(m_HPPer);
    row.Read(m_AddSkillLv);
    row.Read(m_iNeedCardCnt);
}

void NewCharDevelopTable::Read(RowReader& row)
{
    row.Read(m_Index);
    row.Read(m_Name);
    row.Read(m_iNeedLv);
    row.Read(m_iNeedDevelopPoint);
    row.Read(m_iAddINT);
    row.Read(m_iAddHPMin);
    row.Read(m_iAddHPMax);
    row.Read(m_iAddATKMin);
    row.Read(m_iAddATKMax);
    row.Read(m_iSuccessPercent);
}

void TownTable::Read(RowReader& row)
{
    row.Read(m_Index);
    row.Read(m_Name);
    row.Read(m_iLevel_SEL);
    row.Read(m_iEmployCnt_SEL);
    row.Read(m_iOpenClassIndex);
    row.Read(m_BuildingImageFileName);
}

void TownLeveUpTable::Read(RowReader& row)
{
    row.Read(m_Index);
    row.Read(m_iGoldX);
    row.Read(m_iNeedEmployCnt);
    // Taken as a return value instead of through Read, but still in its turn between the employee
    // and ticket counts. The member is 64 bits wide because a cost such as 3,000,000,000 is beyond
    // a 32-bit int.
    m_iNeedGoldCnt = row.NextTruncated();
    row.Read(m_iNeedTicketCnt);
}

void LabTable::Read(RowReader& row)
{
    row.Read(m_Index);
    row.Read(m_iBUFIndex);
    row.Read(m_NameText);
    row.Read(m_ExplainText);
    row.Read(m_StatText);
    row.Read(m_iNeedINVIndex);
    row.Read(m_iNeedINVCnt);
    row.Read(m_iUnLockFloor);
    row.Read(m_IconFileName);
}

void PartyTamsaTable::Read(RowReader& row)
{
    row.Read(m_Index);
    row.Read(m_Name);
    row.Read(m_iMemberCharIndex);
    row.Read(m_iLevel_SEL);
    row.Read(m_iOpenClassIndex);
}
