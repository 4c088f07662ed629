#pragma once

#include "game/tables/Cells.h"

// A job of the main character.
struct JobTable
{
    int m_Index = 0;
    LocalText m_JobName;
    std::string m_JobModelingFileName;
    int m_JobBuffStat = 0;
    int m_JobBuffStatMP = 0;
    int m_NeedStoneCnt = 0;
    std::string m_IconFileName;

    void Read(RowReader& row);
};

// A class rank: what it asks for and what it grants.
struct ClassTable
{
    int m_Index = 0;
    LocalText m_NameText;
    int m_iNeedHonor = 0;
    int m_iNeedGold = 0; // town gold a second
    int m_iRewardRuby = 0;
    int m_iRewardETC = 0;
    int m_fGoldBonus = 0;
    int m_iMaxDeckCharCnt = 0;
    int m_iMaxEmploy = 0;
    int m_OffLineBonusMin = 0;
    int m_YSTMaxLevel = 0;
    int m_iDailyRuby = 0;

    void Read(RowReader& row);
};

// A title that is bought for its stat bonus.
struct TitleTable
{
    int m_Index = 0;
    LocalText m_Name;
    int m_NeedType = 0;
    int m_NeedValue = 0;
    int m_BuffType = 0; // a BUF row, not a kind of buff
    int m_BuffValue = 0;
    int m_GetSEL = 0;

    void Read(RowReader& row);
};

// A blessing, whose buffs follow its grade.
struct BlessTable
{
    int m_Index = 0;
    LocalText m_Name;
    FixedArray<int, 3> m_iBUFindex; // -1 for none
    int m_iGrade_Sel = 0;

    void Read(RowReader& row);
};

// A dress or a weapon skin.
struct CostumeTable
{
    int m_Index = 0;
    int m_Use = 0;
    int m_Type = 0;
    int m_iGrade = 0;
    int m_iGetType = 0;
    std::string m_iGetMethodText;
    LocalText m_CostumeName;
    int m_iBuyType = 0;
    int m_iPrice = 0;
    int m_iMaxSec = 0;
    int m_BuySelIndex = 0; // holds 0, or 1 + the seconds worn
    FixedArray<int, 2> m_FixBUFIndex;
    int m_iUnLockFloor = 0;
    int m_iEffectIndex = 0;
    std::string m_SpecialBUFText;
    int m_SpecialBUFIndex = 0;
    float m_SpecialBUFValue = 0;
    std::string m_ModelFileName;
    std::string m_IconFileName;
    float m_RotZ = 0;

    void Read(RowReader& row);
};

// A line of stat enhancement.
struct SimpleEnchantTable
{
    int m_Index = 0;
    int m_isUse = 0;
    int m_iType = 0;        // the tab
    int m_iBufType = 0;     // a BUF row
    int m_NeedSetIndex = 0; // the unlock rule
    int m_NeedSetLevel = 0;
    std::string m_IconFileName;
    int m_UpdateStatLine = 0;
    int m_UpdateStatLine2 = 0;
    int64_t m_MinNeedGold = 0;

    void Read(RowReader& row);
};

// An active skill.
struct SkillTable
{
    int m_Index = 0;
    int m_isUse = 0;
    int m_iOpenFloor = 0;
    int m_isBossSkill = 0;
    int m_isBossOnly = 0;
    int m_isRedBoxSkill = 0;
    int m_iDollar = 0;
    int m_istar = 0;
    FixedArray<int, 5> m_iNeedRuby3;
    int m_NeedMyLevel = 0;
    float m_DefaultNeedMP = 0;
    float m_fDefaultCoolTime = 0;
    float m_SkillATKMultiple = 0;
    LocalText m_Name;
    std::vector<int> m_StatValue;
    LocalText m_Description3;
    std::string m_IconFileName;

    // In memory only.
    std::string m_HitEffectName;
    float m_LifeTime = 0;
    int m_RealLevel = 0;
    int m_CurLevel = 0;
    int m_CurSpawnLevel = 0;
    int m_UseRuneArrayIndex = -1;
    float m_fLeftCoolTime = 0;

    void Read(RowReader& row);
    float GetCoolTime() const { return m_fDefaultCoolTime; }
    float GetNeedMP() const { return m_DefaultNeedMP; }
};

// The icon and the name of an automatic skill, found by its effect.
struct SkillIconTable
{
    int m_Index = 0;
    std::string m_DevText;
    std::string m_SkillEffectFileName;
    std::string m_SkillIconFileName;
    LocalText m_SkillName;

    void Read(RowReader& row);
};
