#pragma once

#include <string>

struct Request;

// Each account has one score on each board, which counts only in the week in which it was made.
namespace Rankings
{
// The database holds these numbers. Castle n has the board FirstCastle + n.
enum Board
{
    Stage = 0,
    Dps = 1,
    Infinity = 2,
    Step = 3,
    PvP = 4,
    RandomPvP = 5,
    FirstCastle = 100
};

// The week of the computer rivals' scores, which count in every week.
constexpr int EveryWeek = 0;

// Puts a save on the stage board. It never refuses, since that would cost the player the save.
void EnterStage(const Request& request, int stage, const std::string& costume);
}
