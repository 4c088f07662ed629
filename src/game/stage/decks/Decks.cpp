/*
 * Finds the SEL rows of a deck kind through one constant table indexed by the enum, so a new kind
 * needs its entry at the matching place in both.
 */
#include "game/stage/decks/Decks.h"

#include "game/growth/weapons/WeaponDeck.h"
#include "game/shell/Game.h"

namespace
{
struct DeckRows
{
    int currentPreset;
    // Points to the DungeonTable field that holds a row number, so one table serves whichever
    // dungeon is passed in.
    int DungeonTable::*chosenPreset;
    // Kinds left at -1 have no slot rows here; weapons are looked up through WeaponDeck instead.
    int firstSlot = -1, stride = 0;
};

// In the order of DeckKind.
constexpr DeckRows Rows[] = {
    {Sel::WeaponPreset, &DungeonTable::m_iDeckIndex_Weapon},
    {Sel::RunePreset, &DungeonTable::m_iDeckIndex_Rune, Sel::RuneDeck, Sel::RuneDeckStride},
    {Sel::FloatSwordPreset, &DungeonTable::m_iDeckIndex_FloatSword, Sel::FloatSwordDeck, Sel::FloatSwordDeckStride},
    {Sel::SkillHeroPreset, &DungeonTable::m_iDeckIndex_SkillYongsa, Sel::SkillHeroDeck, Sel::SkillHeroDeckStride},
    {Sel::AccessoryPreset, &DungeonTable::m_iDeckIndex_Acc},
    {Sel::StatHeroPreset, &DungeonTable::m_iDeckIndex_StatYongsa, Sel::StatHeroDeck, Sel::StatHeroDeckStride},
    {Sel::SuperSkillHeroPreset, &DungeonTable::m_iDeckIndex_SuperSkillYongsa, Sel::SuperSkillHeroDeck,
     Sel::SuperSkillHeroDeckStride},
};
}

int Decks::CurrentPresetRow(DeckKind kind)
{
    return Rows[int(kind)].currentPreset;
}

int Decks::PresetRowOf(const DungeonTable& dungeon, DeckKind kind)
{
    return dungeon.*Rows[int(kind)].chosenPreset;
}

void Decks::UsePresetsOf(const DungeonTable& dungeon)
{
    // Copies the preset numbers, not the row numbers, so the dungeon's own rows stay unchanged.
    for (const DeckRows& rows : Rows)
        SelValue(rows.currentPreset) = SelValue(dungeon.*rows.chosenPreset);
}

int Decks::RowInSlot(DeckKind kind, int preset, int slot)
{
    if (kind == DeckKind::Weapon)
        return WeaponDeck::GetDeckWeaponIndex(preset, slot);
    const DeckRows& rows = Rows[int(kind)];
    // Presets lie one stride apart: with a stride of 5, slot 3 of preset 2 is at firstSlot + 13.
    return SelValue(rows.firstSlot + rows.stride * preset + slot);
}
