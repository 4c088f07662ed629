#pragma once

#include "game/stage/StageTypes.h"

#include <span>

// The parts of the HUD that a kind of stage shows.
namespace Hud
{
enum : unsigned
{
    Normal = 1 << 0,
    PvP = 1 << 1,
    Dungeon = 1 << 2,
    Party = 1 << 3,
    Quest = 1 << 4,
    Damage = 1 << 5,
    Step = 1 << 6,
    Waves = 1 << 7,
    TimeLimit = 1 << 8,
    DpsCounter = 1 << 9,
    GateCounter = 1 << 10,
    StepCounter = 1 << 11,
};
}

// What sets one type of stage apart. An ending of NONE means that nothing happens.
struct StageKind
{
    static constexpr int NoDungeon = -1;

    StageType type;
    STAGESTATE spawn;
    bool heroes = false;
    // The DGT row that names its background.
    int dungeonRow = NoDungeon;
    // Where its last monster's death leads, by way of KillAllMonster.
    STAGESTATE cleared = STAGESTATE::NONE;
    STAGESTATE death = STAGESTATE::NONE;
    STAGESTATE timeOut = STAGESTATE::NONE;
    // Takes the place of `timeOut` in a match in which the player's team has more health left.
    STAGESTATE timeOutAhead = STAGESTATE::NONE;
    unsigned hud = 0;
    // Fixed titles. Without one the title is made from the stage's row, or stays.
    const char* hudTitle = nullptr;
    const char* loadingTitle = nullptr;

    // Throws for a number that is no type.
    static const StageKind& Of(StageType type);
    static std::span<const StageKind> All();
};
