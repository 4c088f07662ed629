/*
 * Fills the story and dialogue records from table rows, one cell per call. The calls follow the
 * column order, so a new column needs its read at the same place here.
 */
#include "game/tables/records/TalkTables.h"

#include "game/tables/RowReader.h"

void StoryTable::Read(RowReader& row)
{
    row.Read(m_Index);
    row.Read(m_Help1);
    row.Read(m_ShowStageIndex);
    row.Read(m_Help2);
    // One script per language, from two neighbouring cells; a third language would need a larger
    // array in StoryTable as well as another read.
    row.Read(Talk[0]);
    row.Read(Talk[1]);
}

void TalkTable::Read(RowReader& row)
{
    row.Read(m_Index);
    row.Read(m_ShowList);
    row.Read(m_isBG);
    row.Read(m_UnLockLevel);
    row.Read(ImageFileName);
    row.Read(CharName);
    row.Read(m_IconFileName);
}

void CharTalkTable::Read(RowReader& row)
{
    row.Read(m_iIndex);
    row.Read(m_NPCIndex);
    row.Read(Talk);
}

void BlaCharTable::Read(RowReader& row)
{
    row.Read(m_Index);
    row.Read(m_TabType);
    row.Read(m_Name);
    row.Read(m_BLAState_SEL);
    row.Read(m_BLALine_SEL);
    row.Read(m_FaceIconName);
}

void BlaBlaTable::Read(RowReader& row)
{
    row.Read(m_Index);
    row.Read(m_BCTIndex);
    row.Read(m_SubIndex);
    row.Read(m_DevText);
    row.Read(m_iShowStageIndex);
    // TalkList has a single slot, so a conversation holds one script where a StoryTable scene
    // holds two.
    row.Read(TalkList[0]);
}

void ChatCharTable::Read(RowReader& row)
{
    row.Read(m_Index);
    row.Read(m_Use);
    row.Read(m_Type);
    row.Read(m_SubIndex);
    row.Read(m_IconFileName);
}

void PassiveText::Read(RowReader& row)
{
    row.Read(m_Index);
    row.Read(m_Name);
}
