// Ready-made accounts, so that tests see the game as it is after days and after months.

#include "drive/Driver.h"
#include "game/battle/MyStat.h"
#include "game/growth/equipment/NewEquipManager.h"
#include "game/heroes/collection/CollectionItem.h"
#include "game/shell/Game.h"
#include "game/stage/StageManager.h"

namespace
{
// Sets a cell of the table's first rows: as many as `share` says.
void SetCells(const auto& table, auto column, int value, float share)
{
    // With 20 rows and a share of 0.45 it visits rows 0 to 8. A row whose column holds 0 or less
    // has no cell to set and is passed over.
    for (int row = 0; row < ToInt(float(table.size()) * share); ++row)
        if (const int cell = table[row].*column; cell > 0)
            SelValue(cell) = value;
}

// Gives every item the same amount, except new equipment, experience and the town's gold rate,
// which keep their values. Tap charges get 99.
void FillPurse(const BigInt& gold, int each)
{
    for (InvenTable& item : Tables().m_INV)
        if (item.m_iType != Inv::TypeNewEquip && item.m_Index != Inv::Exp && item.m_Index != Inv::TownGoldPerSec)
            item.m_iValue = item.m_Index == Inv::TapCharge ? 99 : each;
    // Gold and rubies were filled by the loop as well, so their own amounts must come after it.
    // The ruby product is worked out as a BigInt because 987654321 times 1000 does not fit an int.
    Tables().m_INV[Inv::Gold].m_iValue = gold;
    Tables().m_INV[Inv::Ruby].m_iValue = BigInt(each) * 1000;
}

// Owns `share` of every collection, at up to `levels` levels, with no companion in a deck and no lucky option.
void Grow(float share, int levels)
{
    GameTableManager& tables = Tables();
    // For a partial share, a buff with a maximum of 400 gets 100 and one with 10000 gets `levels`,
    // if that is 1500. A full share ignores `levels`.
    for (BuffTable& buff : tables.m_BUF)
        buff.m_iCurLevel = share < 1 ? std::min(buff.m_MaxLevel / 4, levels) : buff.m_MaxLevel;
    constexpr int PiecesOfAType = 32;
    // A share of 0.45 gives a bound of 14.4, so the pieces with remainders 0 to 14 of each 32 are
    // owned.
    for (WeaponTable& gear : tables.m_WPT)
        if (float(gear.m_Index % PiecesOfAType) < PiecesOfAType * share)
        {
            // The share is squared, so weapon levels lag behind the number owned: about 101 at
            // 0.45 and 501 at 1.
            gear.m_CurLevel = ToInt(501 * share * share);
            gear.m_CurEnchantCnt = ToInt(10 * share);
            // Each owned piece overwrites the deck cell of its type, so the last one in the table
            // stays worn.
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
    // The share scales only the grade here; every row gets it.
    SetCells(tables.m_BLS, &BlessTable::m_iGrade_Sel, ToInt(7 * share), 1);
    SetCells(tables.m_TITLE, &TitleTable::m_GetSEL, 1, share);
    SetCells(tables.m_GSET, &GearSetTable::m_iActive_SEL, 1, share);
    SelValue(Sel::Job) = ToInt(float(tables.m_JOB.size() - 1) * share);
    SelValue(Sel::ClassRank) = ToInt(float(tables.m_CLS.size() - 1) * share);
    // Neighbouring cells get falling rune numbers, so that no rune sits in the deck twice.
    for (int cell = 0; cell < Sel::RuneDeckStride; cell++)
        SelValue(Sel::RuneDeck + cell) = ToInt(float(tables.m_RNT.size() - 1) * share) - cell;
}

// Every companion at its top grade with the best attack option, and the last of each kind in the decks.
void TopCompanions()
{
    using enum CollectionKind;
    constexpr int AttackOption = 1;
    for (const CollectionKind kind : {StatHero, SkillHero, SuperSkillHero, FloatSword})
    {
        const std::vector<CollectionItem> items = CollectionItem::All(kind);
        for (const CollectionItem& item : items)
        {
            item.Grade() = CollectionItem::TopGrade;
            // An item without options fails the test at once and has no cell written.
            for (int tier = 0; item.HasOptions() && tier < CollectionItem::TierCount; ++tier)
            {
                // The option and its value sit in separate cells and must be set together, both
                // for the same tier.
                SelValue(item.optionCells[tier]) = AttackOption;
                SelValue(item.valueCells[tier]) = (*item.optionPool)[AttackOption].m_iMaxValue[tier];
            }
        }
        // Goes backwards, so that the later rows are offered to the deck first.
        for (auto item = items.rbegin(); item != items.rend(); ++item)
            item->Rules().Insert(0, item->row);
    }
}

// Every accessory at its top grade, with the best value on each line: attack, health and recovery in turn.
void TopAccessories()
{
    constexpr int Options[] = {2, 10, 18}, Lines = 8;
    for (const NecklaceTable& accessory : Tables().m_NLT)
    {
        // The type must be 0, 1 or 2, as it picks option 2, 10 or 18 straight from the array.
        const int option = Options[accessory.m_EquipType];
        SelValue(accessory.m_Grade_Sel) = Lines - 1;
        for (int line = 0; line < Lines; ++line)
        {
            // The lines of one accessory lie in consecutive cells. Type 0 stores option 2 in all
            // eight, each with that option's own maximum for the line.
            SelValue(accessory.m_Index_Sel + line) = option;
            SelValue(accessory.m_Value_Sel + line) = Tables().m_JER[option].m_iMaxValue[line];
        }
    }
}

// Each super hero wears the best piece for each part of the body.
void TopEquipment()
{
    // Later rows replace earlier ones, so the last kind listed for each part is taken as the best.
    std::map<int, int> best;
    for (const NewEquipTable& kind : Tables().m_NEQP)
        best[kind.m_iEquipType] = kind.m_Index;
    NewEquipManager& pieces = *Main::m_NewEquipManager;
    for (const CollectionItem& hero : CollectionItem::All(CollectionKind::SuperSkillHero))
        for (const auto& [part, kind] : best)
        {
            // The new piece is expected at the back of the inventory, where the next two lines
            // give it its wearer.
            pieces.CreateNewEquip(kind);
            pieces.m_NewEquipInven.back().m_YSTType = YSTTYPE::SSYST;
            pieces.m_NewEquipInven.back().m_YSTIndex = hero.row;
        }
    // Runs once, after every piece has its wearer.
    pieces.UpdateSetEquipChar();
}

// What the collection gauges count, beside levels and things owned.
void TopRecords()
{
    // The highest step follows from the last stage, so it moves along when the stage limit
    // changes.
    constexpr int LastDungeonStep = Sst::LastStage / Sst::RowsPerDungeonStep, Summons = 50000, Runs = 1000;
    GameTableManager& tables = Tables();
    for (int row = Dgt::FirstDungeon; row < Dgt::ResourceDungeonCount; ++row)
        SelValue(tables.m_DGT[row].m_MaxStage_Sel) = LastDungeonStep;
    SetCells(tables.m_SMLT, &SummonListTable::m_SummonCnt_Sel, Summons, 1);
    SetCells(tables.m_RNT, &RuneTable::m_iLv_Sel, 1, 1);
    SelValue(Sel::DpsPlays) = Runs;
    SelValue(Sel::LastInfinityStep) = Sst::LastStage / Sst::RowsPerInfinityStep;
}

// Writes straight into the tables and save cells, then has the game catch up. The broad fill by
// Grow comes first, as the steps for a maxed account go beyond it.
const DriveCommand account("account", 1, 1, [](Driver& driver, Args args) {
    if (args[0] != "middling" && args[0] != "maxed")
        throw std::runtime_error("the accounts are middling and maxed");
    const bool maxed = args[0] == "maxed";
    Grow(maxed ? 1 : 0.45f, 1500);
    if (maxed)
        for (const auto top : {TopCompanions, TopAccessories, TopEquipment, TopRecords})
            top();
    // The larger sum has 30 digits, too many for a 64-bit number, so it is given as text.
    FillPurse(maxed ? BigInt("987654321098765432109876543210") : BigInt(987654321012), maxed ? 987654321 : 4321);
    SelValue(Sel::HighestStage) = maxed ? Sst::LastStage : 640;
    // Starts a little below the record: a middling account plays stage 634 with 640 as its
    // highest.
    SelValue(Sel::CurrentStage) = SelValue(Sel::HighestStage) - 6;
    SelValue(Sel::PlayerLevel) = maxed ? 98765 : 1234;
    // The stats must be worked out from the new cells before the stage is loaded with them.
    Main::m_MyStat->CalcuateCharStat_NewTable();
    Main::m_StageManager->LodingNormalStage();
    // Waiting for LOADING first keeps the old stage, which may still be PLAYING, from passing for
    // the new one.
    driver.Run("until state LOADING\nuntil state PLAYING");
});
}
