#pragma once

#include "game/tables/Cells.h"

struct WeaponTable;

// What gear is called, costs and gives.
namespace GearRules
{
// Shown as one less.
constexpr int MaxLevel = 501;
constexpr int MaxGradeUps = 10;
constexpr int NoEffect = -1;
// The grade-ups that switch on each of a piece's three effects.
constexpr FixedArray<int, 3> EffectThresholds{{3, 5, 10}};

// The price of one grade-up.
struct GradeUpPrice
{
    int stones, copies;
};

// In the player's language: the piece's own name cell is English, and its card item has the Korean.
const std::string& Name(const WeaponTable& piece);
int64_t LevelUpPrice(const WeaponTable& piece);
GradeUpPrice PriceOfGradeUp(const WeaponTable& piece);
bool HasGradeUps(const WeaponTable& piece);
bool CanGradeUp(const WeaponTable& piece);
float OwnedEffect(const WeaponTable& piece);
}
