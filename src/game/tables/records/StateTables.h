#pragma once

#include "engine/core/Numbers.h"
#include "game/tables/Cells.h"

// One number of the player's state; the file only names the row.
struct SelectedTable
{
    int m_Index = 0;
    std::string m_DevText;

    // In memory only.
    int m_iValue = 0;

    void Read(RowReader& row);
};

// One kind of item, with the count that the player owns.
struct InvenTable
{
    int m_Index = 0;
    LocalText m_Name;
    int m_iShowInventory = 0;
    int m_iType = 0;         // 3 is new equipment, 100 to 199 a box
    int m_iPackageIndex = 0; // the m_iType of the box that holds this item
    LocalText m_Explain;
    std::string m_IconFileName;
    int m_iSubIndex = 0; // the WPT or NEQP row
    int m_iGrade = 0;
    int m_iReEnterReward = 0;
    int m_iReEnterRewardHourPercent = 0;
    int m_iReEnterRewardStage = 0;
    int m_iSNTDropIndex = 0; // the drop group, 99 for every area
    int m_iSNTDropPer = 0;   // one chance in this many
    int m_iSNTGetCnt = 0;
    int m_iStartPack = 0;
    int m_iSellPrice = 0;

    // In memory only.
    BigInt m_iValue;
    int64_t m_iShowAddValue = 0;
    int64_t m_iReEnterRewardCnt = 0;
    int m_SellCnt = 0;
    int m_BoxOpenCnt = 0;

    void Read(RowReader& row);
};

// One stat effect, with its level and value.
struct BuffTable
{
    int m_Index = 0;
    int m_Use = 0;
    int m_ShowDeepList = 0;
    int m_iWindowType = 0; // a BuffWindow
    int m_BuffType = 0;    // a BuffType
    int m_UseDungeonIndex = 0;
    std::string m_iconFileName;
    LocalText m_ShowText;
    int m_isPercent = 0;
    double m_fDefaultValue = 0;
    int m_DefaultLevel = 0;
    float m_fPerLevelUp = 0;
    int m_MaxLevel = 0;
    int m_iNeedType = 0; // the INV row that pays for a level

    // In memory only.
    int m_iCurLevel = 0;
    double m_CurValue = 0;
    double m_fDefaultValue_Ori = 0;
    int m_InstantSave = 0;

    void Read(RowReader& row);
};

// A grade: its name, colour and frame, and what leaving it costs in each collection.
struct GradeTable
{
    int m_Index = 0;
    LocalText m_GradeText;
    std::string m_GradeColorCode;
    std::string m_IconBGFileName;
    int m_FSTGradeUpNeedStone = 0;
    int m_YongSaGradeUpNeedStone = 0;
    int m_SkillYongSaGradeUpNeedStone = 0;
    int m_SuperSkillYongSaGradeUpNeedStone = 0;
    int m_NecklaceGradeUpNeedStone = 0;
    int m_NecklaceOptionChangeNeedStone = 0;
    int m_BlessGradeUpPercent = 0; // one chance in this many
    FixedArray<int, 3> m_BlessGradeDefault;
    int m_StoryDungeonOptionPer = 0; // one chance in this many
    int m_CastleGradeUpNeedStone = 0;
    int m_CastleOptionChangeNeedStone = 0;
    int m_OnePieceScoutCoin = 0;
    int m_NeedScoutTicketType = 0;
    int m_NeedScoutTicketCnt = 0;

    void Read(RowReader& row);
};
