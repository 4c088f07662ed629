/*
 * Fills the character-side records (jobs, class ranks, titles, blessings, costumes, stat
 * enhancements, skills and skill icons) from a table row. The caller hands a RowReader to a
 * record's Read, and the calls then take values from it one after another. No call names a column,
 * so the order of the lines is what ties a value to its member: swapping, adding or dropping one
 * shifts what follows. The order of the members in the struct plays no part.
 */
#include "game/tables/records/CharacterTables.h"

#include "game/tables/RowReader.h"

void JobTable::Read(RowReader& row)
{
    row.Read(m_Index);
    row.Read(m_JobName);
    row.Read(m_JobModelingFileName);
    row.Read(m_JobBuffStat);
    row.Read(m_JobBuffStatMP);
    // Holds the place of a value that no member keeps. Without it, m_NeedStoneCnt would take that
    // value and m_IconFileName would be one place off too.
    row.Skip();
    row.Read(m_NeedStoneCnt);
    row.Read(m_IconFileName);
}

void ClassTable::Read(RowReader& row)
{
    row.Read(m_Index);
    row.Read(m_NameText);
    row.Read(m_iNeedHonor);
    row.Read(m_iNeedGold);
    row.Read(m_iRewardRuby);
    row.Read(m_iRewardETC);
    // Declared int in spite of its prefix. The member's type, not its name, selects the Read
    // overload, so a fractional bonus could not be kept here.
    row.Read(m_fGoldBonus);
    row.Read(m_iMaxDeckCharCnt);
    row.Read(m_iMaxEmploy);
    row.Read(m_OffLineBonusMin);
    row.Read(m_YSTMaxLevel);
    row.Read(m_iDailyRuby);
}

void TitleTable::Read(RowReader& row)
{
    row.Read(m_Index);
    row.Read(m_Name);
    row.Read(m_NeedType);
    row.Read(m_NeedValue);
    row.Read(m_BuffType);
    row.Read(m_BuffValue);
    row.Read(m_GetSEL);
}

void BlessTable::Read(RowReader& row)
{
    row.Read(m_Index);
    row.Read(m_Name);
    row.Read(m_iBUFindex);
    row.Read(m_iGrade_Sel);
}

void CostumeTable::Read(RowReader& row)
{
    row.Read(m_Index);
    row.Read(m_Use);
    row.Read(m_Type);
    row.Read(m_iGrade);
    row.Read(m_iGetType);
    row.Read(m_iGetMethodText);
    row.Read(m_CostumeName);
    row.Read(m_iBuyType);
    row.Read(m_iPrice);
    row.Read(m_iMaxSec);
    row.Read(m_BuySelIndex);
    row.Read(m_FixBUFIndex);
    row.Read(m_iUnLockFloor);
    row.Read(m_iEffectIndex);
    row.Read(m_SpecialBUFText);
    row.Read(m_SpecialBUFIndex);
    row.Read(m_SpecialBUFValue);
    row.Read(m_ModelFileName);
    row.Read(m_IconFileName);
    row.Read(m_RotZ);
}

void SimpleEnchantTable::Read(RowReader& row)
{
    row.Read(m_Index);
    row.Read(m_isUse);
    row.Read(m_iType);
    row.Read(m_iBufType);
    row.Skip();
    row.Read(m_NeedSetIndex);
    row.Read(m_NeedSetLevel);
    row.Read(m_IconFileName);
    row.Read(m_UpdateStatLine);
    row.Read(m_UpdateStatLine2);
    row.Read(m_MinNeedGold);
}

// Leaves the in-memory members as they were: on a fresh record m_UseRuneArrayIndex is still -1 and
// the levels are 0 afterwards. GetNeedMP and GetCoolTime return the two defaults read here,
// unchanged.
void SkillTable::Read(RowReader& row)
{
    row.Read(m_Index);
    row.Read(m_isUse);
    row.Read(m_iOpenFloor);
    row.Read(m_isBossSkill);
    row.Read(m_isBossOnly);
    row.Read(m_isRedBoxSkill);
    row.Read(m_iDollar);
    row.Read(m_istar);
    row.Read(m_iNeedRuby3);
    row.Read(m_NeedMyLevel);
    row.Read(m_DefaultNeedMP);
    row.Read(m_fDefaultCoolTime);
    row.Read(m_SkillATKMultiple);
    row.Skip();
    row.Read(m_Name);
    row.Read(m_StatValue);
    row.Read(m_Description3);
    row.Skip();
    row.Read(m_IconFileName);
}

void SkillIconTable::Read(RowReader& row)
{
    row.Read(m_Index);
    row.Read(m_DevText);
    row.Read(m_SkillEffectFileName);
    row.Read(m_SkillIconFileName);
    row.Read(m_SkillName);
}
