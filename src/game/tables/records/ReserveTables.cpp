/*
 * Fills the records of items, exchanges, recipes, bosses, levels, characters, pets, skills,
 * equipment, texts and sounds from table rows. The methods don't call each other; each one walks a
 * single row from its first cell on, and the type of the member passed decides how a cell is read.
 * Call order must therefore follow column order, and a column that no member keeps still needs its
 * Skip. Counters, levels and other values that live in memory only keep what they held before the
 * call.
 */
#include "game/tables/records/ReserveTables.h"

#include "game/tables/RowReader.h"

void ItemTable::Read(RowReader& row)
{
    row.Read(index);
    row.Read(Category);
    row.Read(m_iGrade);
    row.Read(ItemName);
    row.Read(IconFileName);
    row.Read(ItemDescription);
}

void ChangeTicketTable::Read(RowReader& row)
{
    row.Read(m_Index);
    row.Read(m_isShow);
    row.Read(m_iType);
    row.Read(m_Name);
    row.Read(m_UnLockFloor);
    row.Read(m_IconFileName);
    // The count comes first here, then the price, and the reward index last, unlike the index and
    // count pairs of CashRewardTable.
    row.Read(m_RewardCnt);
    row.Read(m_NeedRuby);
    row.Read(m_RewardIndex);
    row.Read(m_DCString);
}

// m_Gold has no cell in the row, so it stays 0 in a new record until other code sets it.
void ChangeGoldTable::Read(RowReader& row)
{
    row.Read(m_Index);
    row.Read(m_isShow);
    row.Read(m_iType);
    row.Read(m_Name);
    row.Read(m_fMultiple);
    row.Read(m_IconFileName);
    row.Read(m_NeedRuby);
}

void MITTable::Read(RowReader& row)
{
    row.Read(m_Index);
    row.Read(m_iGrade);
    row.Read(m_ItemName);
    row.Read(m_IconFileName);
}

void MIXTable::Read(RowReader& row)
{
    row.Read(m_Index);
    row.Read(m_iResultType);
    row.Read(m_iResultArrayIndex);
    // The needed items and their counts are two separate lists of open length, not pairs. Entry 0
    // of one belongs with entry 0 of the other only as long as the data lists both in the same
    // order and number.
    row.Read(m_iNeedItemIndex);
    row.Read(m_iNeedItemCnt);
    row.Read(m_ItemName);
    row.Read(m_IconFileName);
    row.Read(m_Explain);
}

void CardTable::Read(RowReader& row)
{
    row.Read(m_Index);
    row.Read(m_isUse);
    row.Read(m_IconFileName);
    row.Read(m_isRecom);
    row.Read(m_Name);
    row.Read(m_Explain);
    row.Read(m_iNeedFloor);
    row.Read(m_iMinShowFloor);
    row.Read(m_iStepFloor);
    row.Read(m_iMaxLevel);
    row.Read(m_fLeveUpValue);
}

void CashRewardTable::Read(RowReader& row)
{
    row.Read(m_Index);
    row.Read(m_iNeedVIPPoint);
    // The rewards are laid out as index, count, index, count, so slot 0 is complete before slot 1
    // begins. The count goes through Next<int> and is then widened to the int64_t member. Passing
    // m_ItemCnt[0] to Read would ask for an int64_t cell instead, so the two forms are not the
    // same request.
    row.Read(m_InvenIndex[0]);
    m_ItemCnt[0] = row.Next<int>();
    row.Read(m_InvenIndex[1]);
    m_ItemCnt[1] = row.Next<int>();
    row.Read(m_InvenIndex[2]);
    m_ItemCnt[2] = row.Next<int>();
    row.Read(m_InvenIndex[3]);
    m_ItemCnt[3] = row.Next<int>();
}

void DiaUseRewardTable::Read(RowReader& row)
{
    row.Read(m_Index);
    row.Read(m_iUseDiaCnt);
    // The four pairs follow the same layout as in CashRewardTable, but the code is separate, so a
    // change to the pair layout of one table does not reach the other.
    row.Read(m_InvenIndex[0]);
    m_ItemCnt[0] = row.Next<int>();
    row.Read(m_InvenIndex[1]);
    m_ItemCnt[1] = row.Next<int>();
    row.Read(m_InvenIndex[2]);
    m_ItemCnt[2] = row.Next<int>();
    row.Read(m_InvenIndex[3]);
    m_ItemCnt[3] = row.Next<int>();
}

void BossStageTable::Read(RowReader& row)
{
    row.Read(m_Index);
    row.Read(m_BossType);
    row.Read(m_SpawnBossIndex);
    row.Read(m_iBossLevel);
    row.Read(m_iDropWeaponIndex);
    // This member is a vector, so a stage can name several items, while the weapon before it is a
    // single index.
    row.Read(m_iDropItemIndex);
    row.Read(m_StageGrade);
    row.Read(m_DropPoint);
    row.Read(m_NeedBP);
    row.Read(m_bgFileName);
    row.Read(m_Name);
}

// Both clear levels start at 10 in a new record, not at 0, and this method leaves them so.
void SpecialBossTable::Read(RowReader& row)
{
    row.Read(m_Index);
    row.Read(m_iBossType);
    row.Read(m_SpawnBossIndex);
    row.Read(m_BossName);
    row.Read(m_BossExplain);
}

void AreaTable::Read(RowReader& row)
{
    row.Read(m_Index);
    row.Read(m_iUnLockFloor);
    row.Read(m_iPetDropPer);
    row.Read(m_iSkinDropBuff);
    row.Read(m_Name);
}

void LevelTable::Read(RowReader& row)
{
    // The level itself is the first cell; this record has no separate index, so a lookup by row
    // position and one by level agree only if the data makes them agree.
    row.Read(m_iLevel);
    row.Read(m_iNeedExp);
    row.Read(m_iMinExp);
    row.Read(m_iMaxExp);
}

void SummonLevelTable::Read(RowReader& row)
{
    row.Read(m_iLevel);
    row.Read(m_10SummonPrice);
    row.Read(m_30SummonPrice);
    row.Read(m_100SummonPrice);
    // The experience values are 64-bit while the three prices above are plain ints, so the prices
    // have the smaller range.
    row.Read(m_iNextLevelNeedExp);
    row.Read(m_iMinExp);
}

// Only the base levels come from the row. The rune and special weapon lists begin filled with -1,
// not 0, and reading into a record already in use would not set them back; a fresh record is
// needed for that.
void CHTTable::Read(RowReader& row)
{
    row.Read(m_Index);
    row.Read(m_Use);
    row.Read(m_DefaultGrade);
    row.Read(m_ArmyType);
    row.Read(m_ATKLv);
    row.Read(m_ASLv);
    row.Read(m_MovLv);
    row.Read(m_AtkRangeLv);
    row.Read(m_PvPHPLv);
    row.Read(m_CriLv);
    row.Read(m_SkillIndex);
    row.Read(m_ElementType);
    row.Read(m_IconFileName);
    row.Read(m_IllustFileName);
    row.Read(m_ModelingFileName);
    row.Read(m_Name);
    row.Read(m_Explain);
}

void PetTable::Read(RowReader& row)
{
    row.Read(m_Index);
    row.Read(m_istar);
    row.Read(m_inumgrade);
    row.Read(m_strstrgrade);
    row.Read(m_NeedMyLevel);
    // One call fills all three prices, and m_Description3 below likewise takes its three texts in
    // one call.
    row.Read(m_iNeedRuby3);
    row.Read(m_Name);
    row.Read(m_Description3);
    row.Read(m_IconFileName);
    row.Read(m_ModelingFileName);
}

void StatTable::Read(RowReader& row)
{
    row.Read(m_index);
    row.Read(m_StatName);
    row.Read(m_LevelUpValue);
    row.Read(m_IconFileName);
}

void StatListTable::Read(RowReader& row)
{
    row.Read(m_index);
    row.Read(m_StatListName);
    row.Read(m_LevelUpPrice);
    // Steps over a cell between the price and the first maximum that no member keeps. Without it
    // m_MaxATKStat would take that cell and each later member would be one column off.
    row.Skip();
    row.Read(m_MaxATKStat);
    row.Read(m_MaxHPStat);
    row.Read(m_MaxHPReStat);
    row.Read(m_MaxMPStat);
    row.Read(m_MaxMPReStat);
    row.Read(m_MaxGoldStat);
    row.Read(m_MaxExpStat);
    row.Read(m_MaxSkillCoolStat);
    row.Read(m_MaxMoveSpeed);
    row.Read(m_MaxCriPer);
    row.Read(m_MaxCriDam);
    row.Read(m_StatIndexList);
    row.Read(m_MasterCnt);
    row.Read(m_MasterBonusStatIndex);
    row.Read(m_masterBonusValue);
    row.Read(m_BgFileName);
}

void PassiveSkillTable::Read(RowReader& row)
{
    row.Read(m_Index);
    row.Read(m_isUse);
    row.Read(m_istar);
    row.Read(m_inumgrade);
    row.Read(m_strstrgrade);
    // The array has five elements, whatever the 3 in its name suggests, and so has m_Description3.
    // The prices also come before m_NeedMyLevel here, the reverse of PetTable, so the two methods
    // can't share one order.
    row.Read(m_iNeedRuby3);
    row.Read(m_NeedMyLevel);
    row.Read(m_Name);
    row.Read(m_Description3);
    // Passes the cell between the descriptions and the icon name, which has no member; the icon
    // would otherwise be read from it.
    row.Skip();
    row.Read(m_IconFileName);
}

void PassiveTable::Read(RowReader& row)
{
    row.Read(m_Index);
    row.Read(m_Name);
    row.Read(m_Desciption);
    row.Read(m_IconFileName);
}

void SpecialWeaponTable::Read(RowReader& row)
{
    row.Read(m_Index);
    row.Read(m_GradeIndex);
    row.Read(m_ArmyType);
    row.Read(m_strGrade);
    row.Read(m_AddLv);
    row.Read(m_Name);
    row.Read(m_ImageFileName);
    row.Read(m_IconFileName);
    row.Read(m_iDropPercent);
}

void RelicTable::Read(RowReader& row)
{
    row.Read(m_Index);
    row.Read(m_Name);
    row.Read(m_Explain);
    row.Read(m_IconFileName);
    row.Read(m_DropPercent);
    row.Read(m_MaxCnt);
}

void NewEquipLevelTable::Read(RowReader& row)
{
    row.Read(m_Index);
    row.Read(m_iLevel);
    row.Read(m_iMinExp);
    row.Read(m_iMaxExp);
    row.Read(m_iLvValue);
}

void WP0::Read(RowReader& row)
{
    row.Read(m_index);
    row.Read(m_isUse);
    row.Read(name);
    row.Read(ItemFileName);
    // Both types come first and then both values, each array in one call, so the stats are not
    // interleaved as the item rewards are.
    row.Read(m_StatType);
    row.Read(m_StatValue);
}

void WP1::Read(RowReader& row)
{
    row.Read(m_index);
    row.Read(m_isUse);
    row.Read(m_iType);
    row.Read(m_iSetEquipType);
    row.Read(m_iMinLevel);
    row.Read(m_fPercent);
    row.Read(m_fValue);
    row.Read(itemname);
}

void SkinTable::Read(RowReader& row)
{
    row.Read(m_index);
    row.Read(m_isUse);
    row.Read(m_iType);
    row.Read(m_iSetEquipType);
    row.Read(m_fValue);
    row.Read(m_SkinIconName);
    row.Read(m_MustGetCnt);
    // Passes a cell without a member so that itemname gets the one after it.
    row.Skip();
    row.Read(itemname);
}

void TipTable::Read(RowReader& row)
{
    row.Read(m_index);
    row.Read(m_TipText);
}

void StaticText::Read(RowReader& row)
{
    row.Read(m_Index);
    row.Read(m_Name);
}

void SoundDataTable::Read(RowReader& row)
{
    row.Read(m_iIndex);
    row.Read(m_SoundFileName);
    row.Read(m_isBGM);
    row.Read(m_fDefaultVolume);
}
