/*
 * Works out from the tables what a dungeon stage shows, costs and pays. Nothing is stored between
 * calls, so the same row and stage give the same answer. The stage passes through StageRow before
 * it reaches the SST, and both ShownMonster and Drops depend on that step.
 */
#include "game/modes/dungeons/DungeonRules.h"

#include "game/shell/Game.h"

#include <algorithm>

namespace
{
constexpr int None = -1, StoryTickets = 35;
constexpr int64_t KillsPerRun = 1000;
// The first dungeons are filled with the monsters of the stage's area.
constexpr int DungeonsOfAreaMonsters = 4;

// Gold and Exp grow with the stage's mobs: a m_MobGold of 25 pays 25 * 1000 = 25000. Other items
// pay the flat m_SpecialReward.
int64_t DropAmount(int item, const StageTable& stage)
{
    if (item == Inv::Gold)
        return SaturatingMul(stage.m_MobGold, KillsPerRun);
    return item == Inv::Exp ? SaturatingMul(stage.m_MobExp, KillsPerRun) : stage.m_SpecialReward;
}
}

bool DungeonRules::HasTicket(const DungeonTable& dungeon)
{
    return dungeon.m_NeedTicketINV != None;
}

int DungeonRules::TicketsToEnter(const DungeonTable& dungeon)
{
    return dungeon.m_Index == Dgt::Story ? StoryTickets : 1;
}

// The clamp keeps the result a valid row: a negative stage gives row 0, and one past the table's
// end gives the last row.
int DungeonRules::StageRow(int stage)
{
    return std::clamp(SaturatingMul(stage, Sst::RowsPerDungeonStep), 0, Sst::LastStage);
}

bool DungeonRules::HasAreaMonsters(const DungeonTable& dungeon)
{
    return dungeon.m_Index < DungeonsOfAreaMonsters;
}

int DungeonRules::ShownMonster(const DungeonTable& dungeon, int stage)
{
    if (!HasAreaMonsters(dungeon))
        return dungeon.m_MonIndex;
    const StageNameTable& area = Tables().m_SNT[Tables().m_SST[StageRow(stage)].m_SNTIndex];
    // The vault is raided by the area's own raiders.
    return dungeon.m_Index == Dgt::FirstDungeon ? area.m_iDun1MonIndex : area.m_iMonIndex;
}

std::vector<DungeonRules::Drop> DungeonRules::Drops(const DungeonTable& dungeon, int stage)
{
    // The place is kept with the drop, so a dungeon whose first item is None yields one drop with
    // place 1.
    std::vector<Drop> drops;
    for (int place = 0; place < dungeon.m_DropInvenItem.size(); ++place)
        if (const int item = dungeon.m_DropInvenItem[place]; item != None)
            drops.push_back({place, item, DropAmount(item, Tables().m_SST[StageRow(stage)])});
    return drops;
}
