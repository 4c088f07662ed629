/*
 * Fills the records of dungeons, story chapters, castles, clan territories, ranking seats and
 * quests from table rows. Each Read takes the cells of one row in call order, and no column name
 * is passed, so that order alone ties a cell to its member. Adding, removing or moving a call
 * shifts the later members of that record onto other cells. Members that the header marks as in
 * memory only are not touched here.
 */
#include "game/tables/records/ModeTables.h"

#include "game/tables/RowReader.h"

void DungeonTable::Read(RowReader& row)
{
    row.Read(m_Index);
    row.Read(m_DungeonStageType);
    row.Read(m_DungeonName);
    row.Read(m_DungeonValue);
    row.Read(m_CurStage_Sel);
    row.Read(m_MaxStage_Sel);
    row.Read(m_NeedTicketINV);
    row.Read(m_DropInvenItem);
    row.Read(m_BgIndex);
    row.Read(m_MonIndex);
    row.Read(m_MonCnt);
    // Only element 0 of the text is passed, where m_DungeonName is passed whole, so this line
    // leaves the other elements as they were.
    row.Read(m_Msg[0]);
    row.Read(m_iDeckIndex_Weapon);
    row.Read(m_iDeckIndex_Rune);
    row.Read(m_iDeckIndex_FloatSword);
    row.Read(m_iDeckIndex_SkillYongsa);
    row.Read(m_iDeckIndex_Acc);
    row.Read(m_iDeckIndex_StatYongsa);
    row.Read(m_iDeckIndex_SuperSkillYongsa);
    row.Read(m_iXGRTIndex);
}

void StoryDungeonTable::Read(RowReader& row)
{
    row.Read(m_Index);
    row.Read(m_StoryIndex);
    row.Read(m_SubIndex);
    row.Read(m_Title[0]);
    row.Read(m_SubTitle[0]);
    row.Read(m_MonFloor);
    row.Read(m_BufGrade);
    row.Read(m_NeedTicketType);
    row.Read(m_NeedTicketCnt);
    row.Read(m_GetStoryCoinCnt);
    row.Read(m_BufIndex_Sel);
    row.Read(m_BufValue_Sel);
    row.Read(m_BGIndex);
    row.Read(m_MonIndex);
    row.Read(m_MonCnt);
    row.Read(m_BossIndex);
    row.Read(m_BossCnt);
    row.Read(StageIntroTalk);
}

void GateTable::Read(RowReader& row)
{
    row.Read(m_Index);
    row.Read(m_Name);
    row.Read(m_Explain);
    row.Read(m_Grade_SEL);
    // This cell and the next hold row numbers, not the bonus itself. Each is the first of eight,
    // so a cell of 40 would stand for rows 40 to 47.
    row.Read(m_BufIndex_SEL);
    row.Read(m_BufValue_SEL);
    row.Read(m_IconFileName);
}

void AzitTable::Read(RowReader& row)
{
    row.Read(m_Index);
    row.Read(m_AzitGrade);
    row.Read(m_Name);
    row.Read(m_Explain);
    // Attack and health are doubles, so they can go past the int range; whole numbers stay exact
    // up to 2^53.
    row.Read(m_BossATK);
    row.Read(m_BossHP);
    row.Read(m_RegNeedRuby);
    row.Read(m_EnterNeedRuby);
    row.Read(m_IconFileName);
}

void ClassRankingTable::Read(RowReader& row)
{
    row.Read(m_Index);
    row.Read(m_Name);
    row.Read(m_EnterMinBP);
    row.Read(m_EnterMaxBP);
    row.Read(m_AttackGetRuby);
    row.Read(m_DayRuby);
}

void QuestTable::Read(RowReader& row)
{
    row.Read(m_Index);
    row.Read(m_Use);
    row.Read(m_Type);
    row.Read(m_iStartStageIndex);
    row.Read(m_iTimeLimit);
    row.Read(m_BGIndex);
    row.Read(m_SubMonIndex);
    row.Read(m_SubMonCnt);
    row.Read(m_BossMonIndex);
    row.Read(m_BossMonCnt);
    row.Read(m_MobSpawnType);
    row.Read(m_iValue);
    row.Read(m_iReward);
    row.Read(m_iNpcIndex);
    row.Read(m_DevText);
    row.Read(m_Name);
    row.Read(m_Explain);
}

void QuestCharTable::Read(RowReader& row)
{
    row.Read(m_Index);
    row.Read(m_PlaceName);
    row.Read(m_CharName);
    row.Read(m_BGFileName);
    row.Read(m_CharFileName);
    row.Read(m_FaceIconFileName);
}
