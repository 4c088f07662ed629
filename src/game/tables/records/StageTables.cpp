/*
 * Fills the four stage records from table rows. Each Read takes its cells in a fixed sequence, so
 * the order of the calls mirrors the columns: moving or dropping one shifts the later values into
 * the wrong fields.
 */
#include "game/tables/records/StageTables.h"

#include "game/tables/RowReader.h"

void StageTable::Read(RowReader& row)
{
    row.Read(m_Floor);
    row.Read(m_SNTIndex);
    row.Read(m_StageSubIndex);
    row.Read(m_NMonATK);
    row.Read(m_NMonHP);
    row.Read(m_MobGold);
    row.Read(m_SpecialReward);
    row.Read(m_MobExp);
    // Taken by value through NextTruncated, not by Read like the other int64_t fields, so the two
    // calls are not interchangeable here.
    m_NeedLevelUpExp = row.NextTruncated();
}

void StageNameTable::Read(RowReader& row)
{
    row.Read(m_Index);
    row.Read(m_StageName);
    row.Read(m_iMonIndex);
    row.Read(m_iBgIndex);
    row.Read(m_iDropINV);
    row.Read(m_iDun1MonIndex);
    row.Read(m_iDun1MonCnt);
    row.Read(m_iDun1BossIndex);
    row.Read(m_iDun1BossCnt);
}

void MonsterTable::Read(RowReader& row)
{
    row.Read(m_Index);
    row.Read(m_MonsterName);
    row.Read(m_MonType);
    row.Read(m_ElementType);
    row.Read(m_FaceFileName);
    row.Read(m_ModelingFileName);
    row.Read(m_fScale);
    row.Read(m_fMiddleBossScale);
}

void BattleMapTable::Read(RowReader& row)
{
    row.Read(m_Index);
    row.Read(m_SkyFileName);
    row.Read(m_MiddleFileName);
    row.Read(m_Ground1FileName);
    row.Read(m_Ground2FileName);
    row.Read(m_ThumbnailFileName);
}
