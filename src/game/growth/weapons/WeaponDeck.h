#pragma once

struct SelectedTable;

// The gear of the chosen preset, by gear type: 0 weapon, 1 equipment, 2 necklace.
namespace WeaponDeck
{
constexpr int GearTypeCount = 3;

SelectedTable& GetCurDeckWeaponSEL(int gearType);
// The WPT row. Reading an empty cell fills it with the starter piece of its type.
int GetCurDeckWeaponIndex(int gearType);
// The same for any preset.
int GetDeckWeaponIndex(int preset, int gearType);
}
