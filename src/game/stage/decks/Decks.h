#pragma once

struct DungeonTable;

// The seven things of which the player keeps three presets each.
enum class DeckKind
{
    Weapon,
    Rune,
    FloatSword,
    SkillHero,
    Accessory,
    StatHero,
    SuperSkillHero
};

// Each kind has one SEL row for the preset in use, and each dungeon a row of its own for the preset chosen there.
namespace Decks
{
int CurrentPresetRow(DeckKind kind);
int PresetRowOf(const DungeonTable& dungeon, DeckKind kind);
// Puts the dungeon's seven choices into use.
void UsePresetsOf(const DungeonTable& dungeon);
// The table row in one slot of a preset; 0 is an empty slot, except among weapons. Accessories have no such slots.
int RowInSlot(DeckKind kind, int preset, int slot);
}
