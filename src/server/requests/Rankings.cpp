#include "server/requests/Rankings.h"

#include "engine/core/Strings.h"
#include "server/KeptStatements.h"
#include "server/Request.h"
#include "server/Snapshots.h"
#include "server/requests/World.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <map>
#include <tuple>

using namespace Rankings;

namespace
{
constexpr int ListedPlayers = 100, CastleCount = 10;
constexpr const char* PlainCostume = "0,0,0,0,0,0,0,0,0";

struct Entry
{
    double score;
    int account;
    std::string nickName, costume;
};

int CastleBoard(const Request& request)
{
    const int castle = request.Int("GateIndex");
    if (castle < 0 || castle >= CastleCount)
        throw WireError("no such castle");
    return FirstCastle + castle;
}

// A score's place in the order of scores as a whole number, so that its high bits can name the band it lies in.
int64_t Ordered(double score)
{
    const auto bits = std::bit_cast<int64_t>(score + 0.0);
    return bits >= 0 ? bits : bits ^ INT64_MAX;
}

double FromOrdered(int64_t key)
{
    return std::bit_cast<double>(key >= 0 ? key : key ^ INT64_MAX);
}

// Each board, server and week keeps how many scores lie in each band of two widths: the wide bands hold the sign, the
// exponent and four bits of the fraction, the narrow ones 16 bits more. A whole score below 2^20 has a narrow band of
// its own.
constexpr int WideShift = 48, NarrowShift = 32;
enum Level
{
    Wide = 0,
    Narrow = 1
};

void Count(const Request& request, int board, const std::string& server, int week, double score, int change)
{
    for (const auto& [level, shift] : {std::pair{Wide, WideShift}, std::pair{Narrow, NarrowShift}})
    {
        Kept(request,
             "INSERT INTO score_bands VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT (board, server, week, level, band) "
             "DO UPDATE SET players = score_bands.players + excluded.players"_sql,
             board, server, week, int(level), Ordered(score) >> shift, change)
            .Run();
        // Only the band just counted down can have emptied.
        if (change < 0)
            Kept(request,
                 "DELETE FROM score_bands WHERE board = ? AND server = ? AND week = ? AND level = ? AND band = ? AND "
                 "players = 0"_sql,
                 board, server, week, int(level), Ordered(score) >> shift)
                .Run();
    }
}

void Uncount(const Request& request, int board)
{
    Statement old = request.Query("SELECT server, week, score FROM scores WHERE account = ? AND board = ?"_sql,
                                  request.account, board);
    if (old.executeStep())
        Count(request, board, old.getColumn(0).getString(), old.getColumn(1), old.getColumn(2), -1);
}

void Forget(Request& request)
{
    Statement boards = request.Query("SELECT board FROM scores WHERE account = ?"_sql, request.account);
    std::vector<int> all;
    while (boards.executeStep())
        all.push_back(boards.getColumn(0));
    for (const int board : all)
        Uncount(request, board);
    request.Run("DELETE FROM scores WHERE account = ?"_sql, request.account);
}

// Counts what lies in the bands again, at the first start with bands and after the rivals were seeded.
void CountBands(Database& database)
{
    if (database.execAndGet("SELECT count(*) FROM score_bands").getInt() == 0 &&
        database.execAndGet("SELECT count(*) FROM scores").getInt() > 0)
        Rankings::Recount(database);
}

std::optional<Entry> OwnEntry(const Request& request, int board)
{
    // A stage stays reached, so whoever asks for that ranking is in it even before the week's first save.
    Statement own = request.Query("SELECT score, nickname, costume FROM scores JOIN accounts ON number = account "
                                  "WHERE account = ? AND board = ? AND (week = ? OR board = ?)"_sql,
                                  request.account, board, request.now.week, int(Stage));
    if (!own.executeStep())
        return std::nullopt;
    return Entry{own.getColumn(0), request.account, own.getColumn(1).getString(), own.getColumn(2).getString()};
}

// The asker comes first among equals, so that the place in the list is the rank.
std::vector<Entry> Leaders(const Request& request, int board, const std::optional<Entry>& own)
{
    std::vector<Entry> leaders;
    if (own)
        leaders.push_back(*own);
    for (const int week : {request.now.week, EveryWeek})
    {
        Statement row = request.Query(
            "SELECT score, account, nickname, costume FROM scores JOIN accounts ON number = account WHERE board = ? "
            "AND scores.server = ? AND week = ? AND account != ? ORDER BY score DESC, account LIMIT ?"_sql,
            board, request.ServerName(), week, request.account, ListedPlayers);
        while (row.executeStep())
            leaders.push_back(
                {row.getColumn(0), row.getColumn(1), row.getColumn(2).getString(), row.getColumn(3).getString()});
    }
    std::ranges::stable_sort(leaders, std::greater(), &Entry::score);
    leaders.resize(std::min(leaders.size(), size_t(ListedPlayers)));
    return leaders;
}

// Stages, floors and steps must read as integers, however many digits they have.
std::string ScoreText(int board, double score)
{
    return board == Stage || board == Infinity || board == Step ? WireText(ToInt(score)) : WireText(score);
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
    if (score < 0 || !Snapshots::IsCostumeList(costume))
        throw WireError("the score is negative or the costume list malformed");
    World::LockAccount(request);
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
        score DOUBLE PRECISION NOT NULL, costume TEXT NOT NULL, PRIMARY KEY (account, board));
    CREATE INDEX IF NOT EXISTS scores_in_order ON scores (board, server, week, score DESC, account);
    CREATE TABLE IF NOT EXISTS score_bands (
        board INTEGER NOT NULL, server TEXT NOT NULL, week INTEGER NOT NULL, level INTEGER NOT NULL,
        band INTEGER NOT NULL, players INTEGER NOT NULL, PRIMARY KEY (board, server, week, level, band)))",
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
    Forget, CountBands);
}

void Rankings::EnterStage(const Request& request, int stage, const std::string& costume)
{
    Enter(request, Stage, std::max(stage, 0), Snapshots::IsCostumeList(costume) ? costume : PlainCostume);
}

void Rankings::Enter(const Request& request, int board, double score, const std::string& costume)
{
    // The old score leaves its bands once, however many of the account's requests write this board at once.
    World::LockAccount(request);
    // The score as it stands, read whole before anything is written.
    std::optional<std::tuple<std::string, int, double>> was;
    if (const Kept old(request, "SELECT server, week, score FROM scores WHERE account = ? AND board = ?"_sql,
                       request.account, board);
        old->executeStep())
        was.emplace(old->getColumn(0).getString(), old->getColumn(1).getInt(), old->getColumn(2).getDouble());
    // A score that stays in its narrow band of the same week leaves every count as it was, as most saves do.
    const bool moves = !was || std::get<0>(*was) != request.ServerName() || std::get<1>(*was) != request.now.week ||
                       Ordered(std::get<2>(*was)) >> NarrowShift != Ordered(score) >> NarrowShift;
    if (was && moves)
        Count(request, board, std::get<0>(*was), std::get<1>(*was), std::get<2>(*was), -1);
    Kept(request,
         "INSERT INTO scores VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT (account, board) DO UPDATE SET "
         "server = excluded.server, week = excluded.week, score = excluded.score, costume = excluded.costume"_sql,
         request.account, board, request.ServerName(), request.now.week, score, costume)
        .Run();
    if (moves)
        Count(request, board, request.ServerName(), request.now.week, score, 1);
}

namespace
{
// The scores above it: those of the wide bands above its own, then of the narrow bands above its own within that,
// then the few in its own narrow band. Equal scores share a rank, and the account's own score never counts.
int RankIn(const Request& request, int board, const std::string& server, int week, double score, int account)
{
    const int64_t narrow = Ordered(score) >> NarrowShift, wide = Ordered(score) >> WideShift;
    const auto sum = [&](int level, int64_t above, int64_t below) {
        return *request.QueryInt("SELECT coalesce(sum(players), 0) FROM score_bands WHERE board = ? AND server = ? "
                                 "AND week IN (?, ?) AND level = ? AND band > ? AND band < ?"_sql,
                                 board, server, week, EveryWeek, level, above, below);
    };
    int higher = sum(Wide, wide, INT64_MAX) + sum(Narrow, narrow, (wide + 1) << (WideShift - NarrowShift));
    higher += *request.QueryInt("SELECT count(*) FROM scores WHERE board = ? AND server = ? AND week IN (?, ?) "
                                "AND score > ? AND score < ?"_sql,
                                board, server, week, EveryWeek, score, FromOrdered((narrow + 1) << NarrowShift));
    higher -= request
                  .QueryInt("SELECT 1 FROM scores WHERE account = ? AND board = ? AND server = ? AND week IN (?, ?) "
                            "AND score > ?"_sql,
                            account, board, server, week, EveryWeek, score)
                  .value_or(0);
    return 1 + higher;
}
}

int Rankings::RankOf(const Request& request, int board, double score)
{
    return RankIn(request, board, request.ServerName(), request.now.week, score, request.account);
}

void Rankings::Recount(Database& database)
{
    std::map<std::tuple<int, std::string, int, int, int64_t>, int> bands;
    Statement scores(database, "SELECT board, server, week, score, count(*) FROM scores "
                               "GROUP BY board, server, week, score"_sql);
    while (scores.executeStep())
    {
        const int64_t key = Ordered(scores.getColumn(3).getDouble());
        for (const auto& [level, shift] : {std::pair{Wide, WideShift}, std::pair{Narrow, NarrowShift}})
            bands[{scores.getColumn(0).getInt(), scores.getColumn(1).getString(), scores.getColumn(2).getInt(),
                   int(level), key >> shift}] += scores.getColumn(4).getInt();
    }
    database.exec("DELETE FROM score_bands");
    Statement insert(database, "INSERT INTO score_bands VALUES (?, ?, ?, ?, ?, ?)"_sql);
    for (const auto& [band, players] : bands)
    {
        const auto& [board, server, week, level, value] = band;
        insert.bind(1, board);
        insert.bind(2, server);
        insert.bind(3, week);
        insert.bind(4, level);
        insert.bind(5, value);
        insert.bind(6, players);
        insert.exec();
        insert.reset();
    }
}

int Rankings::StageRankIn(const Request& request, int account, int week)
{
    Statement own = request.Query("SELECT score, server FROM scores WHERE account = ? AND board = ? AND "
                                  "week IN (?, ?)"_sql,
                                  account, int(Stage), week, EveryWeek);
    if (!own.executeStep())
        return 0;
    return RankIn(request, Stage, own.getColumn(1).getString(), week, own.getColumn(0).getDouble(), account);
}

Reply Rankings::EnterRun(const Request& request, int board, double score)
{
    return EndRun(request, board, score);
}

void Rankings::EnterScore(const Request& request, Board board, double score, const std::string& look)
{
    Enter(request, board, score, look);
}
