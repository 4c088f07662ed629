/*
 * Lists the cells of selected values that the game uses as a row or preset number, each with the
 * exclusive upper bound its value must stay under. Cells at fixed places come first, from the Sel
 * constants; after them come the cells that table columns name, found by walking the records. Many
 * bounds are table sizes read during the call, so the tables must be loaded beforehand and the
 * list fits only the set it was built from. Nothing removes duplicates: a cell named by two
 * records appears twice, each time with its own bound.
 */
#include "game/tables/SavedRows.h"

#include "game/tables/GameTableManager.h"

#include <climits>

std::vector<SavedRow> SavedRow::All(const GameTableManager& tables)
{
    std::vector<SavedRow> rows;
    // Gives a run of neighbouring cells one shared bound. A run of 0 cells adds nothing, which is
    // how addNamed drops a column that names no cell.
    const auto add = [&](int first, int cells, int count) {
        for (int row = first; row < first + cells; ++row)
            rows.push_back({row, count});
    };
    // A column that names no cell holds -1, or 0 in a table's unused first row.
    const auto addNamed = [&](int row, int count) { add(row, row > 0 ? 1 : 0, count); };

    // size() counts blank rows, so these bounds stop a value past the end of the table but let one
    // through that lands on a blank row.
    add(Sel::HighestStage, 1, tables.m_SST.size());
    add(Sel::CurrentStage, 1, tables.m_SST.size());
    // INT_MAX leaves only the lower limit in force: the value may not be negative.
    add(Sel::PlayerLevel, 1, INT_MAX);
    add(Sel::Job, 1, tables.m_JOB.size());
    add(Sel::Title, 1, tables.m_TITLE.size());
    add(Sel::ClassRank, 1, tables.m_CLS.size());
    add(Sel::WornCostume, 3, tables.m_COS.size());

    for (const int preset : {Sel::SkillHeroPreset, Sel::RunePreset, Sel::SuperSkillHeroPreset, Sel::WeaponPreset,
                             Sel::AccessoryPreset, Sel::StatHeroPreset, Sel::FloatSwordPreset})
        add(preset, 1, Sel::PresetCount);
    // Each deck is one unbroken block, a stride of cells for every preset, so a single call covers
    // all presets.
    add(Sel::StatHeroDeck, Sel::PresetCount * Sel::StatHeroDeckStride, tables.m_YST.size());
    add(Sel::WeaponDeck, Sel::PresetCount * Sel::WeaponDeckStride, tables.m_WPT.size());
    add(Sel::SkillHeroDeck, Sel::PresetCount * Sel::SkillHeroDeckStride, tables.m_SYST.size());
    add(Sel::SuperSkillHeroDeck, Sel::PresetCount * Sel::SuperSkillHeroDeckStride, tables.m_SSYST.size());
    add(Sel::FloatSwordDeck, Sel::PresetCount * Sel::FloatSwordDeckStride, tables.m_FST.size());
    add(Sel::RuneDeck, Sel::PresetCount * Sel::RuneDeckStride, tables.m_RNT.size());
    add(Sel::AccessoryOption, Sel::PresetCount * Sel::AccessoryStride, tables.m_JER.size());

    for (const DungeonTable& dungeon : tables.m_DGT)
    {
        for (const int preset :
             {dungeon.m_iDeckIndex_Weapon, dungeon.m_iDeckIndex_Rune, dungeon.m_iDeckIndex_FloatSword,
              dungeon.m_iDeckIndex_SkillYongsa, dungeon.m_iDeckIndex_Acc, dungeon.m_iDeckIndex_StatYongsa,
              dungeon.m_iDeckIndex_SuperSkillYongsa})
            addNamed(preset, Sel::PresetCount);
        addNamed(dungeon.m_CurStage_Sel, INT_MAX);
        addNamed(dungeon.m_MaxStage_Sel, INT_MAX);
    }

    // Works for the tables whose records call the column m_GradeSelIndex. NLT and BLS name it
    // differently and need their own loops.
    const auto addGrades = [&](const auto& table) {
        for (const auto& record : table)
            addNamed(record.m_GradeSelIndex, tables.m_GRD.size());
    };
    addGrades(tables.m_YST);
    addGrades(tables.m_SYST);
    addGrades(tables.m_SSYST);
    addGrades(tables.m_FST);
    for (const NecklaceTable& accessory : tables.m_NLT)
        addNamed(accessory.m_Grade_Sel, tables.m_GRD.size());
    for (const BlessTable& blessing : tables.m_BLS)
        addNamed(blessing.m_iGrade_Sel, tables.m_GRD.size());
    for (const YongSaTable& hero : tables.m_YST)
    {
        for (const int option : hero.m_RandomYSRIndexSel)
            addNamed(option, tables.m_YSR.size());
    }
    for (const FloatingSwordTable& sword : tables.m_FST)
    {
        for (const int option : sword.m_RandomFSRIndexSel)
            addNamed(option, tables.m_FSR.size());
    }

    int rosterSize = 0;
    // With 7 rows in NCGUT, a star level may be 0 to 5, so that the row after it is at most 6.
    for (const NewYongSaTable& character : tables.m_NYST)
    {
        rosterSize += character.InRoster();
        // The star window also reads the row after the character's own.
        addNamed(character.m_StarLevel_Sel, tables.m_NCGUT.size() - 1);
        addNamed(character.m_DevelopLevel_Sel, INT_MAX);
        // One more than the number of buildings: with 5 rows in TOWN, the values 0 to 5 are
        // allowed.
        addNamed(character.m_inBuildingIndex_SEL, tables.m_TOWN.size() + 1);
    }
    // Must follow the loop above, which completes rosterSize. The bound is the number of
    // characters in the roster, not the number of rows in NYST.
    add(Sel::PieceOfferCharacter, Sel::PieceOfferCount, rosterSize);
    for (const TownTable& building : tables.m_TOWN)
        addNamed(building.m_iLevel_SEL, tables.m_TLT.size());
    return rows;
}
