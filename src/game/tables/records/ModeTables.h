#pragma once

#include "game/tables/Cells.h"

// A dungeon or mode, with its ticket, drops, decks and progress rows.
struct DungeonTable
{
    int m_Index = 0;
    int m_DungeonStageType = 0;
    LocalText m_DungeonName;
    int m_DungeonValue = 0; // the time limit in seconds
    int m_CurStage_Sel = 0;
    int m_MaxStage_Sel = 0;
    int m_NeedTicketINV = 0;
    FixedArray<int, 2> m_DropInvenItem;
    int m_BgIndex = 0;
    int m_MonIndex = 0;
    int m_MonCnt = 0;
    LocalText m_Msg;
    int m_iDeckIndex_Weapon = 0;
    int m_iDeckIndex_Rune = 0;
    int m_iDeckIndex_FloatSword = 0;
    int m_iDeckIndex_SkillYongsa = 0;
    int m_iDeckIndex_Acc = 0;
    int m_iDeckIndex_StatYongsa = 0;
    int m_iDeckIndex_SuperSkillYongsa = 0;
    int m_iXGRTIndex = 0;

    void Read(RowReader& row);
};

// A chapter of a story dungeon.
struct StoryDungeonTable
{
    int m_Index = 0;
    int m_StoryIndex = 0;
    int m_SubIndex = 0;
    LocalText m_Title;
    LocalText m_SubTitle;
    int m_MonFloor = 0;
    int m_BufGrade = 0;
    int m_NeedTicketType = 0;
    int m_NeedTicketCnt = 0;
    int m_GetStoryCoinCnt = 0;
    int m_BufIndex_Sel = 0;
    int m_BufValue_Sel = 0;
    int m_BGIndex = 0;
    int m_MonIndex = 0;
    int m_MonCnt = 0;
    int m_BossIndex = 0;
    int m_BossCnt = 0;
    FixedArray<TalkScript, 2> StageIntroTalk;

    void Read(RowReader& row);
};

// A castle, with the lord that the server last named.
struct GateTable
{
    int m_Index = 0;
    LocalText m_Name;
    LocalText m_Explain;
    int m_Grade_SEL = 0;
    int m_BufIndex_SEL = 0; // the first of eight rows
    int m_BufValue_SEL = 0; // the first of eight rows
    std::string m_IconFileName;

    // In memory only.
    std::string m_OwnerUserID;
    std::string m_OwnerUserName;
    std::string m_OldUserName;
    int m_Tax = 0;

    void Read(RowReader& row);
};

// A clan territory, with the owner that the server last named.
struct AzitTable
{
    int m_Index = 0;
    int m_AzitGrade = 0;
    LocalText m_Name;
    LocalText m_Explain;
    double m_BossATK = 0;
    double m_BossHP = 0;
    int m_RegNeedRuby = 0;
    int m_EnterNeedRuby = 0;
    std::string m_IconFileName;

    // In memory only.
    int m_OwnerClanIndex = 0;
    std::string m_OwnerClanName;
    int m_RegClanCnt = 0;
    std::string m_OldOwnerClanName;

    void Read(RowReader& row);
};

// A seat of the class PvP ranking.
struct ClassRankingTable
{
    int m_Index = 0;
    LocalText m_Name;
    int64_t m_EnterMinBP = 0;
    int64_t m_EnterMaxBP = 0;
    int m_AttackGetRuby = 0;
    int m_DayRuby = 0;

    void Read(RowReader& row);
};

// A quest of the quest line.
struct QuestTable
{
    int m_Index = 0;
    int m_Use = 0;
    int m_Type = 0; // 0 talk, 1 battle
    int m_iStartStageIndex = 0;
    int m_iTimeLimit = 0;
    int m_BGIndex = 0;
    int m_SubMonIndex = 0;
    int m_SubMonCnt = 0;
    int m_BossMonIndex = 0;
    int m_BossMonCnt = 0;
    int m_MobSpawnType = 0;
    int m_iValue = 0;
    int m_iReward = 0;
    int m_iNpcIndex = 0;
    std::string m_DevText;
    std::string m_Name;
    std::string m_Explain;

    void Read(RowReader& row);
};

// A character of the quest map.
struct QuestCharTable
{
    int m_Index = 0;
    std::string m_PlaceName;
    std::string m_CharName;
    std::string m_BGFileName;
    std::string m_CharFileName;
    std::string m_FaceIconFileName;

    void Read(RowReader& row);
};
