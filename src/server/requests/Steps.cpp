// The step dungeon's runs, which go on the step board of the rankings.

#include "server/Request.h"
#include "server/requests/Rankings.h"

namespace
{
Reply EndStep(Request& request)
{
    return Rankings::EnterRun(request, Rankings::Step, request.Int("Step"));
}

// The computer rivals climb too, each as far as its knack and its stage take it: from 12 to 280 steps. A world that was
// made before the step board had any gets them now.
void SeedRivalSteps(Database& database)
{
    Statement steps(
        database,
        "INSERT INTO scores (account, board, server, week, score, costume) "
        "SELECT account, ?, scores.server, week, 12 + account * 37 % 149 + CAST(score / 200 AS INTEGER), costume "
        "FROM scores JOIN accounts ON number = account "
        "WHERE board = ? AND week = ? AND nickname LIKE '[CPU] %' "
        "ON CONFLICT (account, board) DO NOTHING");
    steps.bind(1, int(Rankings::Step));
    steps.bind(2, int(Rankings::Stage));
    steps.bind(3, Rankings::EveryWeek);
    // The ranks are counted in bands, which must hold these scores too.
    if (steps.exec() > 0)
        Rankings::Recount(database);
}

const RequestArea area("", {{"endstep", EndStep}}, nullptr, SeedRivalSteps);
}
