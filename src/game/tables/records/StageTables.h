#pragma once

#include "game/tables/Cells.h"

// The strength and the yield of one stage. Row L / 8 also gives the experience that level L needs.
struct StageTable
{
    int m_Floor = 0;
    // Both fit 16 bits, which keeps each of the 25,001 rows at 56 bytes instead of 64.
    int16_t m_SNTIndex = 0;
    int16_t m_StageSubIndex = 0;
    double m_NMonATK = 0;
    double m_NMonHP = 0;
    int64_t m_MobGold = 0;
    int64_t m_SpecialReward = 0;
    int64_t m_MobExp = 0;
    int64_t m_NeedLevelUpExp = 0;

    void Read(RowReader& row);
};

// An area: a run of stages with one name, monster and background.
struct StageNameTable
{
    int m_Index = 0;
    LocalText m_StageName;
    int m_iMonIndex = 0;
    int m_iBgIndex = 0;
    int m_iDropINV = 0; // the drop group
    int m_iDun1MonIndex = 0;
    int m_iDun1MonCnt = 0;
    int m_iDun1BossIndex = 0;
    int m_iDun1BossCnt = 0;

    void Read(RowReader& row);
};

// A kind of monster.
struct MonsterTable
{
    int m_Index = 0;
    std::string m_MonsterName;
    int m_MonType = 0;     // 10 is a crystal, which neither moves nor attacks
    int m_ElementType = 0; // 0 light, else dark
    std::string m_FaceFileName;
    std::string m_ModelingFileName;
    float m_fScale = 0;
    float m_fMiddleBossScale = 0;

    void Read(RowReader& row);
};

// The layers of a battle background.
struct BattleMapTable
{
    int m_Index = 0;
    std::string m_SkyFileName;
    std::string m_MiddleFileName;
    std::string m_Ground1FileName;
    std::string m_Ground2FileName;
    std::string m_ThumbnailFileName;

    void Read(RowReader& row);
};
