/*
 * Maps a preset and gear type to one SEL cell. Reading a row index through it can also write: a
 * stored 0 becomes that type's starter row, while GetCurDeckWeaponSEL hands out the cell unfilled.
 */
#include "game/growth/weapons/WeaponDeck.h"

#include "game/shell/Game.h"

namespace
{
// The WPT row that every account starts with, by gear type.
constexpr FixedArray<int, WeaponDeck::GearTypeCount> Starters{{0, 32, 64}};

SelectedTable& Cell(int preset, int gearType)
{
    return Tables().m_SEL[Sel::WeaponDeck + Sel::WeaponDeckStride * preset + gearType];
}
}

SelectedTable& WeaponDeck::GetCurDeckWeaponSEL(int gearType)
{
    return Cell(SelValue(Sel::WeaponPreset), gearType);
}

int WeaponDeck::GetCurDeckWeaponIndex(int gearType)
{
    return GetDeckWeaponIndex(SelValue(Sel::WeaponPreset), gearType);
}

int WeaponDeck::GetDeckWeaponIndex(int preset, int gearType)
{
    int& row = Cell(preset, gearType).m_iValue;
    // An empty necklace cell becomes 64; for weapons the starter is itself 0.
    if (row == 0)
        row = Starters[gearType];
    return row;
}
