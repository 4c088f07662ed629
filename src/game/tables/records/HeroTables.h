#pragma once

#include "game/tables/Cells.h"

class NewEquipInvenData;

// A stat hero.
struct YongSaTable
{
    int m_Index = 0;
    int m_Use = 0;
    int m_iGrade = 0;
    int m_iGetType = 0;
    std::string m_iGetMethodText;
    LocalText m_CharName;
    int m_iPrice = 0;
    int m_BuySelIndex = 0;
    int m_GradeSelIndex = 0;
    int m_FixBUFIndex = 0;
    FixedArray<int, 2> m_RandomYSRIndexSel;
    FixedArray<int, 2> m_RandomBUFValueSel;
    int m_iUnLockFloor = 0;
    std::string m_ModelFileName;
    std::string m_IconFileName;
    int m_iSkillType = 0;
    std::string m_SkillEffectName;
    int m_SkillDamage = 0;
    int m_NeedMP = 0;
    LocalText m_SkillExplain;

    void Read(RowReader& row);
};

// A random option of a stat hero or a floating sword, with its range at each of the two tiers.
struct TieredRandomBuff
{
    int m_Index = 0;
    int m_DropPer = 0;
    int m_BufIndex = 0;
    FixedArray<int, 2> m_iMinValue;
    FixedArray<int, 2> m_iMaxValue;

    void Read(RowReader& row);
};
using YongSaRandomBuff = TieredRandomBuff;
using FloatingSwordRandomBuff = TieredRandomBuff;

// A skill hero.
struct SkillYongSaTable
{
    int m_Index = 0;
    int m_Use = 0;
    int m_iGrade = 0;
    LocalText m_CharName;
    int m_BuyNeedINV = 0;
    int m_iDropPer = 0;
    int m_iPrice = 0;
    int m_iMergeSYSTIndex = 0; // -1 for none. In SYST, 100 + n names SSYST row n
    int m_iMergeSYSTNeedCnt = 0;
    int m_BuySelIndex = 0;
    int m_GradeSelIndex = 0;
    int m_FixBUFIndex = 0;
    int m_iSkillType = 0;
    std::string m_SkillEffectName;
    int m_SkillDamage = 0;
    int m_NeedMP = 0;
    LocalText m_SkillExplain;
    std::string m_ModelFileName;
    std::string m_IconFileName;

    void Read(RowReader& row);
};

// A super-skill hero, who also wears new equipment.
struct SuperSkillYongSaTable : SkillYongSaTable
{
    // In memory only.
    FixedArray<NewEquipInvenData*, 4> m_NewEquipInvenData;
};

// A new character, who works in the town.
struct NewYongSaTable
{
    int m_Index = 0;
    int m_Use = 0;
    int m_iGrade = 0;
    LocalText m_CharName;
    int m_Card_INV = 0;
    int m_Level_Sel = 0;
    int m_DevelopLevel_Sel = 0;
    int m_StarLevel_Sel = 0;
    int m_iSkillType = 0;
    std::string m_SkillEffectName;
    int m_SkillDamage = 0;
    int m_NeedMP = 0;
    LocalText m_SkillExplain;
    std::string m_ModelFileName;
    std::string m_IconFileName;
    std::string m_BigImageFileName;
    int m_iGoldBonus = 0;
    int m_inBuildingIndex_SEL = 0;
    int m_inBuildingSlotIndex_SEL = 0;
    int m_inDeckState_SEL = 0;
    int m_iScoutClassIndex = 0;
    int m_iScoutState_SEL = 0;

    // In memory only.
    int m_Level = 0;
    int m_InDeck = 0;
    int m_DevelopLevel = 0;
    int m_StarLevel = 0;
    int m_ScoutState = 0;
    float m_BP = 0;
    float m_ScoutSortPoint = 0;
    float m_INT = 0;
    float m_ATKx_Min = 0;
    float m_ATKx_Max = 0;
    float m_HPx = 0;
    double m_NextNeedExp = 0;
    int m_InBuildingIndex = 0;
    int m_InBuildingSlotIndex = 0;
    int64_t m_iCharBuildingGoldPerSec = 0;

    void Read(RowReader& row);
    bool InRoster() const { return m_Index != 0 && m_Use != 0; }
    // Defined with the rules of the new characters.
    void UpdateStat();
};

// A star level of a new character.
struct NewCharGradeUpTable
{
    int m_Index = 0;
    int m_iMinATK = 0;
    int m_iMaxATK = 0;
    int m_iMinHP = 0;
    int m_iMaxHP = 0;
    int m_ATKPer = 0;
    int m_HPPer = 0;
    int m_AddSkillLv = 0;
    int m_iNeedCardCnt = 0;

    void Read(RowReader& row);
};

// A development step of a new character.
struct NewCharDevelopTable
{
    int m_Index = 0;
    LocalText m_Name;
    int m_iNeedLv = 0;
    int m_iNeedDevelopPoint = 0;
    int m_iAddINT = 0;
    int m_iAddHPMin = 0;
    int m_iAddHPMax = 0;
    int m_iAddATKMin = 0;
    int m_iAddATKMax = 0;
    int m_iSuccessPercent = 0;

    void Read(RowReader& row);
};

// A building of the town.
struct TownTable
{
    int m_Index = 0;
    LocalText m_Name;
    int m_iLevel_SEL = 0;
    int m_iEmployCnt_SEL = 0;
    int m_iOpenClassIndex = 0;
    std::string m_BuildingImageFileName;

    // In memory only.
    int m_iBuildingLevel = 0;
    float m_iCharTotalINT = 0;
    int m_iEmployCnt = 0;
    double m_iNeedEmployCost = 0;
    int m_iCharGoldBonus = 0;
    int m_iBuildingLevelGoldBonus = 0;
    int64_t m_iBuildingGoldPerSec_BeforeLevel = 0;
    int64_t m_iBuildingGoldPerSec = 0;
    FixedArray<NewYongSaTable*, 5> m_InNYST;

    void Read(RowReader& row);
    // Defined with the rules of the town.
    void UpdateStat();
};

// A level of a building.
struct TownLeveUpTable
{
    int m_Index = 0;
    int m_iGoldX = 0;
    int m_iNeedEmployCnt = 0;
    int64_t m_iNeedGoldCnt = 0;
    int m_iNeedTicketCnt = 0;

    void Read(RowReader& row);
};

// A research of the lab.
struct LabTable
{
    int m_Index = 0;
    int m_iBUFIndex = 0;
    LocalText m_NameText;
    LocalText m_ExplainText;
    LocalText m_StatText;
    int m_iNeedINVIndex = 0;
    int m_iNeedINVCnt = 0;
    int m_iUnLockFloor = 0;
    std::string m_IconFileName;

    void Read(RowReader& row);
};

// A site that a party of five explores.
struct PartyTamsaTable
{
    int m_Index = 0;
    LocalText m_Name;
    FixedArray<int, 5> m_iMemberCharIndex;
    int m_iLevel_SEL = 0;
    int m_iOpenClassIndex = 0;

    void Read(RowReader& row);
};
