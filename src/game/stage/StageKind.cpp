/*
 * Holds one constant row per stage type, saying which state spawns its monsters, which states end
 * it on a clear, a death or a time-out, and what the HUD shows. NumberedDungeon and Match build
 * the rows that follow a pattern, and the rest are written out. The stage code looks a row up
 * through StageKind::Of and acts on its fields, so the endings of most types are changed here
 * rather than in the stage manager. A field that a row leaves out keeps the default of the struct.
 */
#include "game/stage/StageKind.h"

#include "engine/core/Format.h"
#include "game/tables/Rows.h"

#include <stdexcept>

namespace
{
using enum STAGESTATE;
using Type = StageType;

// The six resource dungeons, then the follow and the clan dungeon; their states and rows run in step.
constexpr StageKind NumberedDungeon(int index)
{
    // Relies on the enumerators being consecutive: index 2 gives the state two after the first.
    // Putting another state in the middle of a run would shift each later dungeon onto the wrong
    // one.
    const auto nth = [index](STAGESTATE first) { return STAGESTATE(int(first) + index); };
    // The resource dungeons, below the count, bring the heroes and use the dungeon HUD. Index 6
    // and 7 are past it, so they get the party HUD and no heroes.
    const bool alone = index < Dgt::ResourceDungeonCount;
    return {.type = Type(int(Type::Dungeon1) + index),
            .spawn = nth(SPAWN_DUNGEON1_Mon),
            .heroes = alone,
            .dungeonRow = Dgt::FirstDungeon + index,
            .cleared = nth(CLEAR_DUNGEON1),
            .death = nth(TIMEOVER_DUNGEON1),
            .timeOut = nth(TIMEOVER_DUNGEON1),
            .hud = (alone ? Hud::Dungeon : Hud::Party) | Hud::TimeLimit};
}

// A match row names no state for a clear or a death. Its two endings hang on the clock:
// timeOutAhead is the win and timeOut the loss, and StageManager::TimeRanOut picks between them.
constexpr StageKind Match(Type type, int dungeonRow, STAGESTATE win, STAGESTATE lose, const char* title)
{
    return {.type = type,
            .spawn = SPAWN_PVPCHAR,
            .dungeonRow = dungeonRow,
            .timeOut = lose,
            .timeOutAhead = win,
            .hud = Hud::PvP | Hud::TimeLimit,
            .hudTitle = title};
}

// clang-format off
constexpr StageKind Kinds[] = {
    {.type = Type::Normal, .spawn = SPAWN_SUB1_NMONSTER, .heroes = true, .cleared = CLEAR_NORMALDUNGEON,
     .death = GAMEOVER, .hud = Hud::Normal | Hud::Waves},
    {.type = Type::Normal_Boss, .spawn = SPAWN_NBOSS, .heroes = true, .cleared = CLEAR_NORMALDUNGEON,
     .death = GAMEOVER, .hud = Hud::Normal | Hud::Waves},
    {.type = Type::SpecialBoss, .spawn = SPWAN_SPECIALBOSS, .death = SpecialBossEnd},
    {.type = Type::RankingBoss, .spawn = SPWAN_RANKINGBOSS},
    {.type = Type::RankingBoss2, .spawn = SPWAN_RANKINGBOSS2},
    {.type = Type::RubyDungeon, .spawn = SPAWN_RUBYDUNMON, .death = RubyDungeonEnd},
    {.type = Type::DefenceTower, .spawn = SPAWN_DEFENCETOWERMON, .death = DefenceTowerEnd},
    {.type = Type::TotalPvP, .spawn = SPAWN_TOTALPVPCHAR},
    {.type = Type::ChestDungeon, .spawn = SPAWN_CHESTDUNGEON},
    {.type = Type::LAB, .spawn = PLAYING},
    NumberedDungeon(0), NumberedDungeon(1), NumberedDungeon(2), NumberedDungeon(3),
    NumberedDungeon(4), NumberedDungeon(5), NumberedDungeon(6), NumberedDungeon(7),
    {.type = Type::AzitBattle, .spawn = SPAWN_AzitDungeon_Mon, .dungeonRow = Dgt::Territory,
     .death = TIMEOVER_AZITBATTLE, .timeOut = TIMEOVER_AZITBATTLE, .hud = Hud::Party | Hud::TimeLimit,
     .hudTitle = "길드 점령전", .loadingTitle = "길드 점령전"},
    {.type = Type::QuestBattle, .spawn = SPAWN_QuestDungeon_Mon, .heroes = true, .death = TIMEOVER_QUESTDUNGEON,
     .hud = Hud::Normal | Hud::Quest},
    {.type = Type::DPSDungeon, .spawn = SPWAN_DPS, .heroes = true, .dungeonRow = Dgt::Dps, .death = DPSEnd,
     .timeOut = DPSEnd, .hud = Hud::Dungeon | Hud::Damage | Hud::TimeLimit | Hud::DpsCounter, .hudTitle = "DPS 던전",
     .loadingTitle = "DPS 던전"},
    {.type = Type::InfinityDungeon, .spawn = SPAWN_INFINITYMON, .heroes = true, .dungeonRow = Dgt::Infinity,
     .death = InfinityDungeonEnd, .timeOut = InfinityDungeonEnd, .hud = Hud::Dungeon | Hud::TimeLimit,
     .loadingTitle = "무한던전"},
    Match(Type::PvP, Dgt::PvP, WinPvP, LosePvP, "PvP 대전"),
    {.type = Type::StepDungeon, .spawn = PLAYING, .dungeonRow = Dgt::Step, .timeOut = StepDungeonEnd,
     .hud = Hud::Step | Hud::TimeLimit | Hud::StepCounter, .hudTitle = "징검다리", .loadingTitle = "징검다리"},
    Match(Type::RandomPvP, Dgt::RandomPvP, WinRandomPvP, LoseRandomPvP, "랜덤 PvP 대전"),
    Match(Type::ClassPvP, Dgt::ClassPvP, WinClassPvP, LoseClassPvP, "왕좌의 게임"),
    {.type = Type::StoryDungeon, .spawn = SPAWN_StoryDungeon_Mon, .heroes = true, .death = TIMEOVER_STORYDUNGEON,
     .timeOut = TIMEOVER_STORYDUNGEON, .hud = Hud::Normal | Hud::Quest | Hud::TimeLimit},
    {.type = Type::GATEDungeon, .spawn = SPWAN_GATE, .heroes = true, .dungeonRow = Dgt::Gate, .death = GATEEnd,
     .timeOut = GATEEnd, .hud = Hud::Dungeon | Hud::Damage | Hud::TimeLimit | Hud::GateCounter,
     .hudTitle = "캐슬 컨퀘스트", .loadingTitle = "캐슬 컨퀘스트"},
};
// clang-format on
}

// Finds the row by its type, not by its position, so the order of the table is free. If a type
// were listed twice, the first row would win.
const StageKind& StageKind::Of(StageType type)
{
    for (const StageKind& kind : Kinds)
        if (kind.type == type)
            return kind;
    // A new stage type needs a row before anything asks for its kind, or the lookup ends here.
    throw std::out_of_range(Format("There is no stage type {0}", int(type)));
}

std::span<const StageKind> StageKind::All()
{
    // The span views the constant table, which lives as long as the program, so callers may keep
    // it.
    return Kinds;
}
