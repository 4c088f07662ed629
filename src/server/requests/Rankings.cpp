#include "server/requests/Rankings.h"

#include "engine/core/Strings.h"
#include "server/Request.h"

#include <algorithm>

using namespace Rankings;

namespace
{
constexpr int ListedPlayers = 100, CastleCount = 10;
constexpr size_t CostumeRows = 9, MaxRowDigits = 6;
constexpr const char* PlainCostume = "0,0,0,0,0,0,0,0,0";

struct Entry
{
    double score;
    int account;
    std::string nickName, costume;
};

bool IsCostumeList(std::string_view list)
{
    const std::vector<std::string_view> rows = Split(list, ',');
    return rows.size() == CostumeRows && std::ranges::all_of(rows, [](std::string_view row) {
               return row.size() <= MaxRowDigits && Parse<int>(row).value_or(-1) >= 0;
           });
}

int CastleBoard(const Request& request)
{
    const int castle = request.Int("GateIndex");
    if (castle < 0 || castle >= CastleCount)
        throw WireError("no such castle");
    return FirstCastle + castle;
}

void Enter(const Request& request, int board, double score, const std::string& costume)
{
    request.Run("REPLACE INTO scores VALUES (?, ?, ?, ?, ?, ?)", request.account, board, request.ServerName(),
                request.now.week, score, costume);
}

std::optional<Entry> OwnEntry(const Request& request, int board)
{
    // A stage stays reached, so whoever asks for that ranking is in it even before the week's first save.
    SQLite::Statement own =
        request.Query("SELECT score, nickname, costume FROM scores JOIN accounts ON number = account "
                      "WHERE account = ? AND board = ? AND (week = ? OR board = ?)",
                      request.account, board, request.now.week, int(Stage));
    if (!own.executeStep())
        return std::nullopt;
    return Entry{own.getColumn(0), request.account, own.getColumn(1).getString(), own.getColumn(2).getString()};
}

// Equal scores share a rank.
int RankOf(const Request& request, int board, double score)
{
    return 1 + *request.QueryInt("SELECT count(*) FROM scores "
                                 "WHERE board = ? AND server = ? AND week IN (?, ?) AND score > ? AND account != ?",
                                 board, request.ServerName(), request.now.week, EveryWeek, score, request.account);
}

// The asker comes first among equals, so that the place in the list is the rank.
std::vector<Entry> Leaders(const Request& request, int board, const std::optional<Entry>& own)
{
    std::vector<Entry> leaders;
    if (own)
        leaders.push_back(*own);
    for (const int week : {request.now.week, EveryWeek})
    {
        SQLite::Statement row = request.Query(
            "SELECT score, account, nickname, costume FROM scores JOIN accounts ON number = account WHERE board = ? "
            "AND scores.server = ? AND week = ? AND account != ? ORDER BY score DESC, account LIMIT ?",
            board, request.ServerName(), week, request.account, ListedPlayers);
        while (row.executeStep())
            leaders.push_back(
                {row.getColumn(0), row.getColumn(1), row.getColumn(2).getString(), row.getColumn(3).getString()});
    }
    std::ranges::stable_sort(leaders, std::greater(), &Entry::score);
    leaders.resize(std::min(leaders.size(), size_t(ListedPlayers)));
    return leaders;
}

// Stages and floors must read as integers, however many digits they have.
std::string ScoreText(int board, double score)
{
    return board == Stage || board == Infinity ? WireText(ToInt(score)) : WireText(score);
}

Reply Ranking(const Request& request, int board)
{
    const std::optional<Entry> own = OwnEntry(request, board);
    Reply reply = request.Answer();
    reply.AddRecord(ScoreText(board, own ? own->score : 0), own ? RankOf(request, board, own->score) : 0);
    for (const Entry& entry : Leaders(request, board, own))
        reply.AddRecord(UserIdOf(entry.account), entry.nickName, ScoreText(board, entry.score), entry.costume);
    return reply;
}

Reply EndRun(const Request& request, int board, double score)
{
    const std::string& costume = request.Text("CostumeState");
    if (score < 0 || !IsCostumeList(costume))
        throw WireError("the score is negative or the costume list malformed");
    const std::optional<Entry> own = OwnEntry(request, board);
    const double best = std::max(own ? own->score : 0, score);
    Enter(request, board, best, costume);
    return request.Answer().AddRecord(UserIdOf(request.account), RankOf(request, board, best), ScoreText(board, best),
                                      ScoreText(board, score));
}

Reply GetStageRank(Request& request)
{
    const int stage = request.Int("MaxStageIndex");
    return request.Answer().AddRecord(stage, RankOf(request, Stage, stage));
}

template <Board Shown>
Reply RankingOf(Request& request)
{
    return Ranking(request, Shown);
}

const RequestArea area(
    R"(
    CREATE TABLE IF NOT EXISTS scores (
        account INTEGER NOT NULL, board INTEGER NOT NULL, server TEXT NOT NULL, week INTEGER NOT NULL,
        score REAL NOT NULL, costume TEXT NOT NULL, PRIMARY KEY (account, board)) WITHOUT ROWID;
    CREATE INDEX IF NOT EXISTS scores_in_order ON scores (board, server, week, score DESC, account))",
    {{"enddps", [](Request& request) { return EndRun(request, Dps, request.Double("DPS")); }},
     {"endinfinity", [](Request& request) { return EndRun(request, Infinity, request.Int("Floor")); }},
     {"endgate", [](Request& request) { return EndRun(request, CastleBoard(request), request.Double("DPS")); }},
     {"getstagerank", GetStageRank},
     {"stageranking", RankingOf<Stage>},
     {"dpsranking", RankingOf<Dps>},
     {"infinityranking", RankingOf<Infinity>},
     {"stepranking", RankingOf<Step>},
     {"pvpranking", RankingOf<PvP>},
     {"randompvpranking", RankingOf<RandomPvP>},
     {"gateranking", [](Request& request) { return Ranking(request, CastleBoard(request)); }}},
    [](Request& request) { request.Run("DELETE FROM scores WHERE account = ?", request.account); });
}

void Rankings::EnterStage(const Request& request, int stage, const std::string& costume)
{
    Enter(request, Stage, std::max(stage, 0), IsCostumeList(costume) ? costume : PlainCostume);
}
