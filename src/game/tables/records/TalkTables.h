#pragma once

#include "game/tables/Cells.h"

// A scene that plays at the start of a stage.
struct StoryTable
{
    int m_Index = 0;
    std::string m_Help1;
    int m_ShowStageIndex = 0;
    std::string m_Help2;
    FixedArray<TalkScript, 2> Talk; // by language

    void Read(RowReader& row);
};

// A speaker of the dialogue window.
struct TalkTable
{
    int m_Index = 0;
    int m_ShowList = 0;
    int m_isBG = 0;
    int m_UnLockLevel = 0;
    std::string ImageFileName;
    LocalText CharName;
    std::string m_IconFileName;

    void Read(RowReader& row);
};

// A line that a character says in passing.
struct CharTalkTable
{
    int m_iIndex = 0;
    int m_NPCIndex = 0;
    LocalText Talk;

    void Read(RowReader& row);
};

// A character of the story chat.
struct BlaCharTable
{
    int m_Index = 0;
    int m_TabType = 0;
    LocalText m_Name;
    int m_BLAState_SEL = 0;
    int m_BLALine_SEL = 0;
    std::string m_FaceIconName;

    void Read(RowReader& row);
};

// A conversation of the story chat.
struct BlaBlaTable
{
    int m_Index = 0;
    int m_BCTIndex = 0;
    int m_SubIndex = 0;
    std::string m_DevText;
    int m_iShowStageIndex = 0;
    FixedArray<TalkScript, 1> TalkList;

    void Read(RowReader& row);
};

// A face for chat messages.
struct ChatCharTable
{
    int m_Index = 0;
    int m_Use = 0;
    int m_Type = 0; // 1 YST, 2 SYST, 3 SSYST, else free
    int m_SubIndex = 0;
    std::string m_IconFileName;

    void Read(RowReader& row);
};

// The translation of a Korean text that is written in the code.
struct PassiveText
{
    int m_Index = 0;
    LocalText m_Name;

    void Read(RowReader& row);
};
