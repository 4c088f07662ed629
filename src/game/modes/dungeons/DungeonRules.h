#pragma once

#include <cstdint>
#include <vector>

struct DungeonTable;

// What a dungeon costs and yields. A dungeon's stages count from 0.
namespace DungeonRules
{
struct Drop
{
    // Which of the dungeon's two drops it is.
    int place;
    int item;
    int64_t amount;
};

bool HasAreaMonsters(const DungeonTable& dungeon);
bool HasTicket(const DungeonTable& dungeon);
int TicketsToEnter(const DungeonTable& dungeon);
// The SST row that gives a stage its monsters and drops.
int StageRow(int stage);
// The MON row that a stage of the dungeon fights, as its card and entry window show it.
int ShownMonster(const DungeonTable& dungeon, int stage);
// What one run or one sweep pays.
std::vector<Drop> Drops(const DungeonTable& dungeon, int stage);
}
