// Ready-made accounts, so that tests see the game as it is after days and after months.

#include "drive/Driver.h"
#include "game/battle/MyStat.h"
#include "game/shell/Game.h"
#include "game/stage/StageManager.h"

namespace
{
// Sets a cell of the table's first rows: as many as `share` says.
void SetCells(const auto& table, auto column, int value, float share)
{
    for (int row = 0; row < ToInt(float(table.size()) * share); ++row)
        if (const int cell = table[row].*column; cell > 0)
            SelValue(cell) = value;
}

void FillPurse(const BigInt& gold, int each)
{
    for (InvenTable& item : Tables().m_INV)
        if (item.m_iType != Inv::TypeNewEquip && item.m_Index != Inv::Exp && item.m_Index != Inv::TownGoldPerSec)
            item.m_iValue = item.m_Index == Inv::TapCharge ? 99 : each;
    Tables().m_INV[Inv::Gold].m_iValue = gold;
    Tables().m_INV[Inv::Ruby].m_iValue = BigInt(each) * 1000;
}

// Owns `share` of every collection, at up to `levels` levels, with no companion in a deck and no lucky option.
void Grow(float share, int levels)
{
    GameTableManager& tables = Tables();
    for (BuffTable& buff : tables.m_BUF)
        buff.m_iCurLevel = share < 1 ? std::min(buff.m_MaxLevel / 4, levels) : buff.m_MaxLevel;
    constexpr int PiecesOfAType = 32;
    for (WeaponTable& gear : tables.m_WPT)
        if (float(gear.m_Index % PiecesOfAType) < PiecesOfAType * share)
        {
            gear.m_CurLevel = ToInt(501 * share * share);
            gear.m_CurEnchantCnt = ToInt(10 * share);
            SelValue(Sel::WeaponDeck + gear.m_GearType) = gear.m_Index;
        }
    SetCells(tables.m_YST, &YongSaTable::m_BuySelIndex, 1, share);
    SetCells(tables.m_SYST, &SkillYongSaTable::m_BuySelIndex, 1, share);
    SetCells(tables.m_SSYST, &SkillYongSaTable::m_BuySelIndex, 1, share);
    SetCells(tables.m_FST, &FloatingSwordTable::m_BuySelIndex, 1, share);
    SetCells(tables.m_NYST, &NewYongSaTable::m_Level_Sel, ToInt(30 * share), share);
    SetCells(tables.m_TOWN, &TownTable::m_iLevel_SEL, ToInt(7 * share), share);
    SetCells(tables.m_COS, &CostumeTable::m_BuySelIndex, 100000, share);
    SetCells(tables.m_ART, &ArtifactTable::m_iLevel_Sel, ToInt(10 * share), share);
    SetCells(tables.m_BLS, &BlessTable::m_iGrade_Sel, ToInt(7 * share), 1);
    SetCells(tables.m_TITLE, &TitleTable::m_GetSEL, 1, share);
    SetCells(tables.m_GSET, &GearSetTable::m_iActive_SEL, 1, share);
    SelValue(Sel::Job) = ToInt(float(tables.m_JOB.size() - 1) * share);
    SelValue(Sel::ClassRank) = ToInt(float(tables.m_CLS.size() - 1) * share);
    for (int cell = 0; cell < Sel::RuneDeckStride; cell++)
        SelValue(Sel::RuneDeck + cell) = ToInt(float(tables.m_RNT.size() - 1) * share) - cell;
}

const DriveCommand account("account", 1, 1, [](Driver& driver, Args args) {
    if (args[0] != "middling" && args[0] != "maxed")
        throw std::runtime_error("the accounts are middling and maxed");
    const bool maxed = args[0] == "maxed";
    Grow(maxed ? 1 : 0.45f, 1500);
    FillPurse(maxed ? BigInt("987654321098765432109876543210") : BigInt(987654321012), maxed ? 987654321 : 4321);
    SelValue(Sel::HighestStage) = maxed ? Sst::LastStage : 640;
    SelValue(Sel::CurrentStage) = SelValue(Sel::HighestStage) - 6;
    SelValue(Sel::PlayerLevel) = maxed ? 98765 : 1234;
    Main::m_MyStat->CalcuateCharStat_NewTable();
    Main::m_StageManager->LodingNormalStage();
    driver.Run("until state LOADING\nuntil state PLAYING");
});
}
