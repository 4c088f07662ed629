#pragma once

#include "game/tables/Cells.h"

// A daily or weekly mission.
struct NewMissionTable
{
    int m_Index = 0;
    int m_Use = 0;
    int m_CategoryType = 0; // 0 daily, 1 weekly
    int m_SuccessCnt = 0;
    int m_GetPointINVIndex = 0;
    int m_GetPoint = 0;
    int m_MissionType = 0;
    int m_Cnt_Sel = 0;
    LocalText m_MissionName;

    void Read(RowReader& row);
};

// A box that mission points open.
struct NewMissionRewardTable
{
    int m_Index = 0;
    int m_CategoryType = 0;
    int m_NeedINVIndex = 0;
    int m_NeedPoint = 0;
    FixedArray<int, 2> m_RewardInvenIndex;
    FixedArray<int, 2> m_RewardItemCnt;
    int m_GetState_Sel = 0;
    std::string m_BoxFileNameClose;
    std::string m_BoxFileNameOpen;

    void Read(RowReader& row);
};

// A link of the mission chain on the battle screen.
struct MissionTable
{
    int m_Index = 0;
    int m_SuccessCnt = 0;
    int m_Reward = 0;
    int m_MissionType = 0;
    LocalText m_MissionName;

    void Read(RowReader& row);
};

// A mission of the story dungeon.
struct StoryMissionTable
{
    int m_Index = 0;
    int m_Use = 0;
    int m_MissionType = 0;
    int m_NeedCnt = 0;
    int m_LimitGetCnt = 0;
    FixedArray<int, 2> m_RewardInvenIndex;
    FixedArray<int, 2> m_RewardItemCnt;
    int m_GetState_Sel = 0;
    LocalText m_MissionName;

    void Read(RowReader& row);
};

// A mission of the day-mission window.
struct DayMissionTable
{
    int m_Index = 0;
    int m_isUse = 0;
    LocalText m_MissionMessage;
    int m_NeedCnt = 0;
    int m_RewardRubyCnt = 0;
    std::string m_IconFileName;

    // In memory only.
    int m_iCurCnt = 0; // -1 once taken

    void Read(RowReader& row);
};

// An achievement with a normal and a premium reward.
struct AchieveTable
{
    int m_Index = 0;
    int m_NeedSuccessCnt = 0;
    int m_NormalReward = 0;
    int m_PremiumReward = 0;
    int m_MissionTypeIndex = 0;
    LocalText m_Description;

    // In memory only.
    int m_CurNormalSuccessCnt = 0;
    int m_CurPremiumSuccessCnt = 0;

    void Read(RowReader& row);
};
