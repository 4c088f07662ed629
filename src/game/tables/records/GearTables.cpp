/*
 * Fills the gear records (weapons, gear sets, runes, artifacts, floating swords, accessories and
 * their random options, new equipment) from a table row. As the calls take values in turn and name
 * no column, the sequence in each method has to match the layout of its table. Arrays are read in
 * two ways: whole, with one call, where their values belong together, and slot by slot where
 * values of another member lie between. Links to inventory rows are left unset, since Read stores
 * just the index.
 */
#include "game/tables/records/GearTables.h"

#include "game/tables/RowReader.h"

// m_CurLevel, m_CurEnchantCnt and m_pINV are not assigned, so a fresh weapon comes out as not
// owned and with a null m_pINV. Code that follows the pointer has to run after the load has linked
// it.
void WeaponTable::Read(RowReader& row)
{
    row.Read(m_Index);
    row.Read(m_GearType);
    row.Read(m_iInvIndex);
    row.Read(m_iGrade);
    row.Read(m_SubName);
    row.Read(m_fDropPer);
    // The two slots can't be read with one call: the default value, level-up gain and stone count
    // of the first buff come before the second index, which is the fourth read after this one.
    row.Read(m_iBUFIndex[0]);
    row.Read(m_fBUFDefaultValue[0]);
    row.Read(m_fStat1LevelUpValue);
    row.Read(m_iStat1NeedLevelUpStoneCnt);
    row.Read(m_iBUFIndex[1]);
    row.Read(m_fBUFDefaultValue[1]);
    row.Read(m_iEnchantBuffType);
    row.Read(m_IconFileName);
    row.Read(m_iHaveSkill);
    row.Read(m_iSkillType);
    row.Read(m_SkillDamage);
    row.Read(m_NeedMP);
    row.Read(m_SkillExplain);
    row.Read(m_SkillEffectName);
}

void GearSetTable::Read(RowReader& row)
{
    row.Read(m_Index);
    row.Read(m_Name);
    row.Read(m_iBUF_Type);
    row.Read(m_iBUF_Value);
    row.Read(m_iRewardRuby);
    row.Read(m_iActive_SEL);
    row.Read(m_SetWPT);
}

void RuneTable::Read(RowReader& row)
{
    row.Read(m_Index);
    row.Read(m_Type);
    row.Read(m_GradeIndex);
    row.Read(m_BUFIndex);
    row.Read(m_DefaulfBufValue);
    row.Read(m_iDropPer);
    row.Read(m_iLv_Sel);
    row.Read(m_iInvIndex);
    row.Read(m_iMergeRNTIndex);
    row.Read(m_strGradeText);
    row.Read(m_iLevelUpPer);
    row.Read(m_Name);
    row.Read(m_IconFileName);
}

// m_iInvIndex is filled here, but m_pINV stays null on a fresh record until the load links it.
void ArtifactTable::Read(RowReader& row)
{
    row.Read(m_Index);
    row.Read(m_iInvIndex);
    row.Read(m_iGrade);
    row.Read(m_iLevel_Sel);
    row.Read(m_Name);
    row.Read(m_fDropPer);
    row.Read(m_fBUFDefaultValue);
    row.Read(m_fStat1LevelUpValue);
    row.Read(m_fHaveMP);
    row.Read(m_HPBufIndex);
    row.Read(m_fPvPHPPer);
    row.Read(m_IconFileName);
}

void FloatingSwordTable::Read(RowReader& row)
{
    row.Read(m_Index);
    row.Read(m_Use);
    row.Read(m_iGetMethodText);
    row.Read(m_CharName);
    row.Read(m_iPrice);
    row.Read(m_BuySelIndex);
    row.Read(m_GradeSelIndex);
    row.Read(m_FixBUFIndex);
    row.Read(m_RandomFSRIndexSel);
    row.Read(m_RandomBUFValueSel);
    row.Read(m_iUnLockFloor);
    row.Skip();
    row.Read(m_ModelFileName);
    row.Read(m_IconFileName);
}

void JewelEquipRandomBuff::Read(RowReader& row)
{
    row.Read(m_Index);
    row.Read(m_EquipType);
    row.Read(m_DropPer);
    row.Read(m_BufIndex);
    row.Skip();
    // Minimum and maximum alternate, one pair a grade, so the two arrays are filled in step rather
    // than whole. Slot g takes reads 2g + 1 and 2g + 2 after the skip: slot 3 gets the seventh as
    // its minimum and the eighth as its maximum.
    row.Read(m_iMinValue[0]);
    row.Read(m_iMaxValue[0]);
    row.Read(m_iMinValue[1]);
    row.Read(m_iMaxValue[1]);
    row.Read(m_iMinValue[2]);
    row.Read(m_iMaxValue[2]);
    row.Read(m_iMinValue[3]);
    row.Read(m_iMaxValue[3]);
    row.Read(m_iMinValue[4]);
    row.Read(m_iMaxValue[4]);
    row.Read(m_iMinValue[5]);
    row.Read(m_iMaxValue[5]);
    row.Read(m_iMinValue[6]);
    row.Read(m_iMaxValue[6]);
    row.Read(m_iMinValue[7]);
    row.Read(m_iMaxValue[7]);
}

void NecklaceTable::Read(RowReader& row)
{
    row.Read(m_Index);
    row.Read(m_DeckIndex);
    row.Read(m_EquipType);
    row.Read(m_Name);
    row.Read(m_Grade_Sel);
    row.Read(m_Index_Sel);
    row.Read(m_Value_Sel);
    row.Read(m_IconFileName);
}

void NewEquipTable::Read(RowReader& row)
{
    row.Read(m_Index);
    row.Read(m_iUse);
    row.Read(m_iEquipType);
    row.Read(m_iDefaultGrade);
    row.Read(m_iMaxLevel);
    row.Read(m_iBUFIndex);
    row.Read(m_iBUFValue);
    row.Read(m_Name);
    row.Read(m_IconFileName);
    row.Read(m_Explain);
}
