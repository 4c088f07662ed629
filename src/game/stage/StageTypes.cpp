/*
 * Turns stage states into their names and back through one array, in which a state's number is its
 * position. The names must therefore follow the order of the enumerators. The assertion compares
 * only the counts: it catches a missing name, but two swapped ones still compile and give wrong
 * labels both ways.
 */
#include "game/stage/StageTypes.h"

#include <iterator>

namespace
{
// clang-format off
constexpr std::string_view StateNames[] = {
    "NONE", "LOADING", "SPAWN_MYCHAR", "SPAWN_SUB1_NMONSTER", "SPAWN_NMONSTER", "SPAWN_NBOSS", "SPWAN_SPECIALBOSS",
    "SPWAN_RANKINGBOSS", "SPWAN_RANKINGBOSS2", "INTRO", "PLAYING", "KillAllMonster", "GAMEOVER", "LOADINGLOBBY",
    "SPAWN_PVPCHAR", "WinPvP", "LosePvP", "PvPEndWait", "RubyDungeonTimeOver", "SPAWN_INFINITYMON",
    "SPAWN_RUBYDUNMON", "SPAWN_DEFENCETOWERMON", "InfinityDungeonEnd", "StepDungeonEnd", "DefenceTowerEnd",
    "SPAWN_TOTALPVPCHAR", "WinTotalPvP", "LoseTotalPvP", "TotalPvPEndWait", "InfinityDungeonEndWait",
    "DefenceTowerEndWait", "SpecialBossEnd", "SpecialBossEndWait", "DPSEnd", "DPSEndWait", "GATEEnd", "GATEEndWait",
    "StepEndWait", "SPWAN_DPS", "SPWAN_GATE", "RubyDungeonEnd", "SPAWN_CHESTDUNGEON", "SPAWN_DUNGEON1_Mon",
    "SPAWN_DUNGEON2_Mon", "SPAWN_DUNGEON3_Mon", "SPAWN_DUNGEON4_Mon", "SPAWN_DUNGEON5_Mon", "SPAWN_DUNGEON6_Mon",
    "SPAWN_FollowDungeon_Mon", "SPAWN_ClanDungeon_Mon", "SPAWN_AzitDungeon_Mon", "SPAWN_QuestDungeon_Mon",
    "CLEAR_DUNGEON1", "CLEAR_DUNGEON2", "CLEAR_DUNGEON3", "CLEAR_DUNGEON4", "CLEAR_DUNGEON5", "CLEAR_DUNGEON6",
    "CLEAR_DUNGEON7", "CLEAR_DUNGEON8", "TIMEOVER_DUNGEON1", "TIMEOVER_DUNGEON2", "TIMEOVER_DUNGEON3",
    "TIMEOVER_DUNGEON4", "TIMEOVER_DUNGEON5", "TIMEOVER_DUNGEON6", "TIMEOVER_DUNGEON7", "TIMEOVER_DUNGEON8",
    "TIMEOVER_AZITBATTLE", "TIMEOVER_QUESTDUNGEON", "TIMEOVER_STORYDUNGEON", "CLEAR_NORMALDUNGEON",
    "CLEAR_QUESTDUNGEON", "WinRandomPvP", "LoseRandomPvP", "RandomPvPEndWait", "WinClassPvP", "LoseClassPvP",
    "ClassPvPEndWait", "SPAWN_StoryDungeon_Mon", "CLEAR_STORYDUNGEON",
};
// clang-format on
static_assert(std::size(StateNames) == StageStateCount);
}

std::string_view StateName(STAGESTATE state)
{
    // There is no range check, so the state must be one of the enumerators. The view points at a
    // string literal and stays valid for the whole run.
    return StateNames[int(state)];
}

// Compares names exactly, including case, and returns the first match. An unknown or empty name
// gives no value, so the caller must test the result before using it.
std::optional<STAGESTATE> StateNamed(std::string_view name)
{
    for (int state = 0; state < StageStateCount; ++state)
        if (StateNames[state] == name)
            return STAGESTATE(state);
    return std::nullopt;
}
