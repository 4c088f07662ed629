#pragma once

#include <string_view>

// The actions that missions count. A run of them is its first plus the gear type, summon item type or DGT row.
namespace MissionType
{
enum : int
{
    GoldEnhance = 0,
    LevelEnhance = 1,
    GearLevelUp = 2,
    GearMerge = 5,
    Summon = 8,
    Dungeon = 12,
    PvP = 18,
    Infinity = 19,
    Dps = 20,
    Follow = 21
};
}

namespace Missions
{
// Counts one action for the chain on the HUD, and then for the daily and weekly missions.
void Count(int type);
// Opens the window in which the action is done.
void GoTo(int type);
// The picture of the action, and the name of the HUD button that leads to it. Both are empty for an unknown type.
std::string_view IconOf(int type);
std::string_view ButtonOf(int type);
}
