#pragma once

#include "game/tables/Cells.h"

struct InvenTable;

// A weapon, a piece of equipment or a necklace, with the level that the player has raised it to.
struct WeaponTable
{
    int m_Index = 0;
    int m_GearType = 0;
    int m_iInvIndex = 0;
    int m_iGrade = 0;
    std::string m_SubName;
    FixedArray<float, 10> m_fDropPer; // one chance in this many at each summon level, 0 for never
    FixedArray<int, 2> m_iBUFIndex;   // while owned, while equipped
    FixedArray<float, 2> m_fBUFDefaultValue;
    float m_fStat1LevelUpValue = 0;
    int m_iStat1NeedLevelUpStoneCnt = 0;
    FixedArray<int, 3> m_iEnchantBuffType; // BUF rows, or -1
    std::string m_IconFileName;
    int m_iHaveSkill = 0;
    int m_iSkillType = 0;
    int m_SkillDamage = 0;
    int m_NeedMP = 0;
    LocalText m_SkillExplain;
    std::string m_SkillEffectName;

    // In memory only.
    int m_CurLevel = 0; // 0 while not owned
    int m_CurEnchantCnt = 0;
    InvenTable* m_pINV = nullptr; // linked by the load

    void Read(RowReader& row);
};

// Three pieces of gear that give a bonus once all are owned.
struct GearSetTable
{
    int m_Index = 0;
    LocalText m_Name;
    int m_iBUF_Type = 0; // a BUF row
    int m_iBUF_Value = 0;
    int m_iRewardRuby = 0;
    int m_iActive_SEL = 0;
    FixedArray<int, 3> m_SetWPT;

    void Read(RowReader& row);
};

// A rune.
struct RuneTable
{
    int m_Index = 0;
    int m_Type = 0;
    int m_GradeIndex = 0;
    int m_BUFIndex = 0;
    float m_DefaulfBufValue = 0;
    int m_iDropPer = 0;
    int m_iLv_Sel = 0;
    int m_iInvIndex = 0;
    int m_iMergeRNTIndex = 0;
    LocalText m_strGradeText;
    int m_iLevelUpPer = 0;
    LocalText m_Name;
    std::string m_IconFileName;

    void Read(RowReader& row);
};

// An ancient artifact.
struct ArtifactTable
{
    int m_Index = 0;
    int m_iInvIndex = 0;
    int m_iGrade = 0;
    int m_iLevel_Sel = 0;
    LocalText m_Name;
    FixedArray<float, 10> m_fDropPer;
    float m_fBUFDefaultValue = 0;
    float m_fStat1LevelUpValue = 0;
    float m_fHaveMP = 0;
    int m_HPBufIndex = 0;
    float m_fPvPHPPer = 0;
    std::string m_IconFileName;

    // In memory only.
    InvenTable* m_pINV = nullptr; // linked by the load

    void Read(RowReader& row);
};

// A floating sword.
struct FloatingSwordTable
{
    int m_Index = 0;
    int m_Use = 0;
    std::string m_iGetMethodText;
    LocalText m_CharName;
    int m_iPrice = 0;
    int m_BuySelIndex = 0;
    int m_GradeSelIndex = 0;
    int m_FixBUFIndex = 0;
    FixedArray<int, 2> m_RandomFSRIndexSel;
    FixedArray<int, 2> m_RandomBUFValueSel;
    int m_iUnLockFloor = 0;
    std::string m_ModelFileName;
    std::string m_IconFileName;

    void Read(RowReader& row);
};

// A random option of an accessory, a story chapter or a castle, with its range at each grade.
struct JewelEquipRandomBuff
{
    int m_Index = 0;
    int m_EquipType = 0;
    int m_DropPer = 0;
    int m_BufIndex = 0;
    FixedArray<int, 8> m_iMinValue;
    FixedArray<int, 8> m_iMaxValue;

    void Read(RowReader& row);
};

// An accessory of one preset.
struct NecklaceTable
{
    int m_Index = 0;
    int m_DeckIndex = 0;
    int m_EquipType = 0;
    LocalText m_Name;
    int m_Grade_Sel = 0;
    int m_Index_Sel = 0; // the first of eight rows
    int m_Value_Sel = 0; // the first of eight rows
    std::string m_IconFileName;

    void Read(RowReader& row);
};

// A kind of new equipment.
struct NewEquipTable
{
    int m_Index = 0;
    int m_iUse = 0;
    int m_iEquipType = 0;
    int m_iDefaultGrade = 0;
    int m_iMaxLevel = 0;
    int m_iBUFIndex = 0;
    int m_iBUFValue = 0;
    LocalText m_Name;
    std::string m_IconFileName;
    LocalText m_Explain;

    void Read(RowReader& row);
};
