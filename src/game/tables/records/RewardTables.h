#pragma once

#include "game/tables/Cells.h"

// A reward for minutes played today.
struct PlayTimeRewardTable
{
    int m_Index = 0;
    int m_iNeedPlayTime = 0;
    int m_iRewardGet_Sel = 0;
    FixedArray<int, 2> m_InvenIndex;
    FixedArray<int64_t, 2> m_ItemCnt;

    void Read(RowReader& row);
};

// The normal and the premium reward of a player level.
struct LevelUpRewardTable
{
    int m_Index = 0;
    int m_iNeedLevel = 0;
    FixedArray<int, 2> m_GetState_Sel;
    FixedArray<int, 2> m_InvenIndex;
    FixedArray<int64_t, 2> m_ItemCnt;

    void Read(RowReader& row);
};

// One day of an attendance card.
struct DayRewardTable
{
    int m_Index = 0;
    int m_iType = 0; // 0 names an INV row, 1 a COS row
    int m_iInvIndex = 0;
    int m_iGetCnt = 0;

    void Read(RowReader& row);
};
using Day7RewardTable = DayRewardTable;
using Day14RewardTable = DayRewardTable;
using Day30RewardTable = DayRewardTable;

// The daily rubies of a bracket of stages.
struct StageClearRewardTable
{
    int m_Index = 0;
    int m_iStartIndex = 0;
    int m_iEndIndex = 0;
    int m_iRewardRuby = 0;

    void Read(RowReader& row);
};

// The weekly rubies of a bracket of ranks.
struct StageRankingRewardTable
{
    int m_Index = 0;
    int m_iRankingMin = 0;
    int m_iRankingMax = 0;
    int m_iRewardRuby = 0;

    void Read(RowReader& row);
};

// The normal and the premium reward for owning one thing.
struct GetRewardTable
{
    int m_Index = 0;
    int m_Type = 0;
    int m_iTableIndex = 0;
    FixedArray<int, 2> m_InvenIndex;
    FixedArray<int64_t, 2> m_ItemCnt;

    // In memory only.
    FixedArray<int, 2> m_ServerGetState;
    int m_Use = 0;
    int m_Have = 0;
    FixedArray<int, 2> m_iGetExist;
    std::string m_Name;
    std::string m_IconFileName;
    std::string m_BGFileName;

    void Read(RowReader& row);
};

// The normal and the premium reward for passing a stage or a dungeon step.
struct StageRewardTable
{
    int m_Index = 0;
    int m_Type = 0; // 0 the stage line, else DGT row + 1
    int m_iMainTab = 0;
    int m_iSubTab = 0;
    int m_iNeedStageIndex = 0;
    std::string m_DevText;
    FixedArray<int, 2> m_InvenIndex;
    FixedArray<int64_t, 2> m_ItemCnt;

    // In memory only.
    FixedArray<int, 2> m_ServerGetState;
    int m_Use = 0;
    int m_Have = 0;
    FixedArray<int, 2> m_iGetExist;
    std::string m_Name;
    // m_Name in Korean and in English, once it was made in each.
    FixedArray<std::string, 2> m_NameIn;

    void Read(RowReader& row);
};

// The reward of a bracket of the kill count.
struct MonsterKillRewardTable
{
    int m_Index = 0;
    int m_iMinKillCnt = 0;
    int m_iMaxKillCnt = 0;
    int m_iGetINVIndex = 0;
    int m_iGetRewardCnt = 0;

    // In memory only.
    int m_ServerGetState = 0;

    void Read(RowReader& row);
};

// A gauge of collection progress, with its stat bonus and daily reward.
struct XGetRewardTable
{
    int m_Index = 0;
    int m_Use = 0;
    LocalText m_TitleName;
    LocalText m_Text1;
    int m_GetDay_SEL = 0;
    int m_ValueDistance = 0;
    int m_MaxListCnt = 0;
    int m_MaxValue = 0;
    int m_iDefaultRuby = 0;
    int m_iAddRuby = 0;
    int m_iBUFIndex = 0;
    int m_iBUFAddValue = 0;
    int m_INVIndex = 0;
    int m_iDefaultINVCnt = 0;
    int m_iAddINVCnt = 0;

    // In memory only.
    int m_CurCnt = 0;
    int m_MaxCnt = 0;
    int m_CurPos = 0;

    void Read(RowReader& row);
};

// A mail that the client lists by itself on matching days and hours.
struct CustomMailTable
{
    int m_Index = 0;
    int m_Type = 0; // 0 weekly, 1 monthly, 2 on one date, else daily
    int m_GetReward_Sel = 0;
    LocalText m_MailName;
    LocalText m_Explain;
    int m_iYear = 0;
    int m_iMonth = 0;
    int m_iDay = 0;
    int m_iStartHour = 0;
    int m_iEndHour = 0;
    FixedArray<int, 5> m_InvenIndex;
    FixedArray<int64_t, 5> m_ItemCnt;

    void Read(RowReader& row);
};
