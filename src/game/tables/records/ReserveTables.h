#pragma once

#include "game/tables/Cells.h"

// The records of the tables that load with the others but that no feature reads yet.

// A plain item.
struct ItemTable
{
    int index = 0;
    int Category = 0;
    int m_iGrade = 0;
    std::string ItemName;
    std::string IconFileName;
    std::string ItemDescription;

    // In memory only.
    int m_CurCnt = 0;

    void Read(RowReader& row);
};

// An exchange of rubies for tickets.
struct ChangeTicketTable
{
    int m_Index = 0;
    int m_isShow = 0;
    int m_iType = 0;
    std::string m_Name;
    int m_UnLockFloor = 0;
    std::string m_IconFileName;
    int m_RewardCnt = 0;
    int m_NeedRuby = 0;
    int m_RewardIndex = 0;
    std::string m_DCString;

    void Read(RowReader& row);
};

// An exchange of rubies for gold.
struct ChangeGoldTable
{
    int m_Index = 0;
    int m_isShow = 0;
    int m_iType = 0;
    std::string m_Name;
    float m_fMultiple = 0;
    std::string m_IconFileName;
    int m_NeedRuby = 0;

    // In memory only.
    double m_Gold = 0;

    void Read(RowReader& row);
};

// A crafting material.
struct MITTable
{
    int m_Index = 0;
    int m_iGrade = 0;
    std::string m_ItemName;
    std::string m_IconFileName;

    // In memory only.
    int m_HaveCnt = 0;

    void Read(RowReader& row);
};

// A crafting recipe.
struct MIXTable
{
    int m_Index = 0;
    int m_iResultType = 0;
    int m_iResultArrayIndex = 0;
    std::vector<int> m_iNeedItemIndex;
    std::vector<int> m_iNeedItemCnt;
    std::string m_ItemName;
    std::string m_IconFileName;
    std::string m_Explain;

    void Read(RowReader& row);
};

// A card that can be levelled.
struct CardTable
{
    int m_Index = 0;
    int m_isUse = 0;
    std::string m_IconFileName;
    int m_isRecom = 0;
    LocalText m_Name;
    LocalText m_Explain;
    int m_iNeedFloor = 0;
    int m_iMinShowFloor = 0;
    int m_iStepFloor = 0;
    int m_iMaxLevel = 0;
    float m_fLeveUpValue = 0;

    // In memory only.
    int m_CurLevel = 0;

    void Read(RowReader& row);
};

// A reward for purchase points.
struct CashRewardTable
{
    int m_Index = 0;
    int m_iNeedVIPPoint = 0;
    FixedArray<int, 4> m_InvenIndex;
    FixedArray<int64_t, 4> m_ItemCnt;

    void Read(RowReader& row);
};

// A reward for rubies spent.
struct DiaUseRewardTable
{
    int m_Index = 0;
    int m_iUseDiaCnt = 0;
    FixedArray<int, 4> m_InvenIndex;
    FixedArray<int64_t, 4> m_ItemCnt;

    void Read(RowReader& row);
};

// A boss stage.
struct BossStageTable
{
    int m_Index = 0;
    int m_BossType = 0;
    int m_SpawnBossIndex = 0;
    int m_iBossLevel = 0;
    int m_iDropWeaponIndex = 0;
    std::vector<int> m_iDropItemIndex;
    int m_StageGrade = 0;
    int m_DropPoint = 0;
    int m_NeedBP = 0;
    std::string m_bgFileName;
    LocalText m_Name;

    void Read(RowReader& row);
};

// A special boss.
struct SpecialBossTable
{
    int m_Index = 0;
    int m_iBossType = 0;
    int m_SpawnBossIndex = 0;
    std::string m_BossName;
    std::string m_BossExplain;

    // In memory only.
    int m_ClearMaxLevel = 10;
    int m_CurClearLevel = 10;

    void Read(RowReader& row);
};

// A hunting ground.
struct AreaTable
{
    int m_Index = 0;
    int m_iUnLockFloor = 0;
    int m_iPetDropPer = 0;
    int m_iSkinDropBuff = 0;
    LocalText m_Name;

    // In memory only.
    double m_EndTime = 0;

    void Read(RowReader& row);
};

// The experience bracket of a level.
struct LevelTable
{
    int m_iLevel = 0;
    double m_iNeedExp = 0;
    double m_iMinExp = 0;
    double m_iMaxExp = 0;

    void Read(RowReader& row);
};

// The prices of a summon level.
struct SummonLevelTable
{
    int m_iLevel = 0;
    int m_10SummonPrice = 0;
    int m_30SummonPrice = 0;
    int m_100SummonPrice = 0;
    int64_t m_iNextLevelNeedExp = 0;
    int64_t m_iMinExp = 0;

    void Read(RowReader& row);
};

// A playable character.
struct CHTTable
{
    int m_Index = 0;
    int m_Use = 0;
    int m_DefaultGrade = 0;
    int m_ArmyType = 0;
    int m_ATKLv = 0;
    int m_ASLv = 0;
    int m_MovLv = 0;
    int m_AtkRangeLv = 0;
    int m_PvPHPLv = 0;
    int m_CriLv = 0;
    int m_SkillIndex = 0;
    int m_ElementType = 0;
    std::string m_IconFileName;
    std::string m_IllustFileName;
    std::string m_ModelingFileName;
    std::string m_Name;
    std::string m_Explain;

    // In memory only.
    int m_RuneATKLv = 0;
    int m_RuneASLv = 0;
    int m_RuneMovLv = 0;
    int m_RuneAtkRangeLv = 0;
    int m_RunePvPHPLv = 0;
    int m_RuneCriLv = 0;
    int m_SkillLevel = 0;
    int m_SpecialWeaponATKLv = 0;
    int m_CurLevel = 0;
    int m_HaveCardCnt = 0;
    FixedArray<int, 50> m_RuneList = FixedArray<int, 50>::Filled(-1);
    FixedArray<int, 5> m_SpecialWeaponList = FixedArray<int, 5>::Filled(-1);
    FixedArray<int, 60> m_ORiStatAddLv;
    FixedArray<int, 6> m_StatAddLv;

    void Read(RowReader& row);
};

// A pet.
struct PetTable
{
    int m_Index = 0;
    int m_istar = 0;
    int m_inumgrade = 0;
    std::string m_strstrgrade;
    int m_NeedMyLevel = 0;
    FixedArray<int, 3> m_iNeedRuby3;
    std::string m_Name;
    FixedArray<std::string, 3> m_Description3;
    std::string m_IconFileName;
    std::string m_ModelingFileName;

    // In memory only.
    int m_CurLevel = 0;
    int m_HaveCardCnt = 0;

    void Read(RowReader& row);
};

// A stat that can be trained.
struct StatTable
{
    int m_index = 0;
    std::string m_StatName;
    float m_LevelUpValue = 0;
    std::string m_IconFileName;

    void Read(RowReader& row);
};

// A page of stat training.
struct StatListTable
{
    int m_index = 0;
    std::string m_StatListName;
    double m_LevelUpPrice = 0;
    float m_MaxATKStat = 0;
    float m_MaxHPStat = 0;
    float m_MaxHPReStat = 0;
    float m_MaxMPStat = 0;
    float m_MaxMPReStat = 0;
    float m_MaxGoldStat = 0;
    float m_MaxExpStat = 0;
    float m_MaxSkillCoolStat = 0;
    float m_MaxMoveSpeed = 0;
    float m_MaxCriPer = 0;
    float m_MaxCriDam = 0;
    std::vector<int> m_StatIndexList;
    int m_MasterCnt = 0;
    int m_MasterBonusStatIndex = 0;
    int m_masterBonusValue = 0;
    std::string m_BgFileName;

    // In memory only.
    FixedArray<int, 20> m_CurLevel;

    void Read(RowReader& row);
};

// A passive skill.
struct PassiveSkillTable
{
    int m_Index = 0;
    int m_isUse = 0;
    int m_istar = 0;
    int m_inumgrade = 0;
    std::string m_strstrgrade;
    FixedArray<int, 5> m_iNeedRuby3;
    int m_NeedMyLevel = 0;
    std::string m_Name;
    FixedArray<std::string, 5> m_Description3;
    std::string m_IconFileName;

    // In memory only.
    int m_CurLevel = 0;
    int m_UseRuneArrayIndex = -1;
    float m_fLeftCoolTime = 0;

    void Read(RowReader& row);
};

// The texts of a passive effect.
struct PassiveTable
{
    int m_Index = 0;
    LocalText m_Name;
    LocalText m_Desciption;
    std::string m_IconFileName;

    void Read(RowReader& row);
};

// A special weapon.
struct SpecialWeaponTable
{
    int m_Index = 0;
    int m_GradeIndex = 0;
    int m_ArmyType = 0;
    std::string m_strGrade;
    int m_AddLv = 0;
    std::string m_Name;
    std::string m_ImageFileName;
    std::string m_IconFileName;
    int m_iDropPercent = 0;

    // In memory only.
    int m_HaveCnt = 0;

    void Read(RowReader& row);
};

// A relic.
struct RelicTable
{
    int m_Index = 0;
    std::string m_Name;
    std::string m_Explain;
    std::string m_IconFileName;
    int m_DropPercent = 0;
    int m_MaxCnt = 0;

    // In memory only.
    int m_HaveCnt = 0;

    void Read(RowReader& row);
};

// A level of new equipment.
struct NewEquipLevelTable
{
    int m_Index = 0;
    int m_iLevel = 0;
    int m_iMinExp = 0;
    int m_iMaxExp = 0;
    int m_iLvValue = 0;

    void Read(RowReader& row);
};

// A piece of equipment with two stats.
struct WP0
{
    int m_index = 0;
    int m_isUse = 0;
    LocalText name;
    std::string ItemFileName;
    FixedArray<int, 2> m_StatType;
    FixedArray<float, 2> m_StatValue;

    // In memory only.
    int m_DefaultLevel = 0;
    int m_iGrade = 0;
    int m_SkinIndex = 0;
    FixedArray<int, 5> m_OptionIndex;
    int m_NewDefaultLevel = 0;
    int m_NewiGrade = 0;
    FixedArray<int, 5> m_NewOptionIndex;

    void Read(RowReader& row);
};

// An option of such a piece.
struct WP1
{
    int m_index = 0;
    int m_isUse = 0;
    int m_iType = 0;
    int m_iSetEquipType = 0;
    int m_iMinLevel = 0;
    float m_fPercent = 0;
    float m_fValue = 0;
    LocalText itemname;

    // In memory only.
    int m_iActive = 0;

    void Read(RowReader& row);
};

// A skin of such a piece.
struct SkinTable
{
    int m_index = 0;
    int m_isUse = 0;
    int m_iType = 0;
    int m_iSetEquipType = 0;
    float m_fValue = 0;
    std::string m_SkinIconName;
    int m_MustGetCnt = 0;
    LocalText itemname;

    // In memory only.
    int m_HaveSkin = 0;

    void Read(RowReader& row);
};

// A tip.
struct TipTable
{
    int m_index = 0;
    LocalText m_TipText;

    void Read(RowReader& row);
};

// A fixed text of the interface.
struct StaticText
{
    int m_Index = 0;
    LocalText m_Name;

    void Read(RowReader& row);
};

// A sound clip.
struct SoundDataTable
{
    int m_iIndex = 0;
    std::string m_SoundFileName;
    int m_isBGM = 0;
    float m_fDefaultVolume = 0;

    void Read(RowReader& row);
};
