#pragma once

#include <string_view>

class GameTableManager;

// What the game can write into the values of a save that other players receive, with the bounds taken from the tables
// it ships. Those are read once, on the first call, which the server's start makes; a missing or damaged table throws.
namespace Snapshots
{
// Only the tables that the server reads are loaded; the others are empty.
const GameTableManager& ShippedTables();

// The highest stage that a save may report.
int LastStage();

// "BattleInfo": 37 values, or the 31 of an older game without the grades. Ten finite non-negative figures, then rows
// of the job, costume, weapon, floating-sword, hero and grade tables.
bool IsBattleInfo(std::string_view text);

// "RankingCostumeState" and "CostumeState": nine rows, of the job, of three costumes and of five floating swords.
bool IsCostumeList(std::string_view text);
}
