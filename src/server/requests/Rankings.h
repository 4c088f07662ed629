#pragma once

#include <string>

struct Reply;
struct Request;
class Database;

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

// Sets the account's score on a board for this week. Scores are written only through here, which keeps the counts by
// which a rank costs a few lookups however many players there are.
void Enter(const Request& request, int board, double score, const std::string& costume);

// The rank of a score among this week's and the rivals' on the board: 1 + the scores above it, the asker's own aside.
int RankOf(const Request& request, int board, double score);

// Counts every score again. For a seed that writes scores of its own, once it has.
void Recount(Database& database);

// The account's rank on the stage board of a week, among that week's players and the rivals; 0 when it has no score
// in that week. A rival's score counts in every week.
int StageRankIn(const Request& request, int account, int week);

// Keeps the week's best run of the board and answers the rank, that best and this run. A negative score or a
// malformed costume list is refused.
Reply EnterRun(const Request& request, int board, double score);

// Puts the player's score of this week on a board, with the look that the board's rows carry.
void EnterScore(const Request& request, Board board, double score, const std::string& look);
}
