#pragma once

#include <string>

struct NewYongSaTable;
struct TownTable;

// What the town's screens do to the town.
namespace Town
{
constexpr int TopLevel = 7;

// The first building that does not stand yet; null when all do.
const TownTable* NextBuilding();
// A building gains a wing at level 3 and a tower at level 6, each in a picture of its own.
std::string PictureAt(const TownTable& building, int level);
std::string NeedClassText(int classRank);
// Whoever had the slot loses it. A building that the character leaves notices at its next recomputation.
void Place(NewYongSaTable& character, TownTable& building, int slot);
void Dismiss(NewYongSaTable& character);
// Moves all of the uncollected gold into the player's.
void CollectGold();
}
