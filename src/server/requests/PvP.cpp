// The three PvP modes: whom a player fights, what a fight's end records, and the seven seats of class PvP.
// The fights run in the game; the server believes the result and the team that the player reports.

#include "engine/core/Strings.h"
#include "server/Request.h"
#include "server/Snapshots.h"
#include "server/requests/Rankings.h"
#include "server/requests/Rivals.h"
#include "server/requests/World.h"

#include <cmath>
#include <random>

namespace
{
constexpr long BattleInfoValues = 37;
// The attack, health and regeneration of PvP, whose sum is the PvP battle power.
constexpr size_t FirstPvPFigure = 3;
constexpr int SeatCount = 7;
// Win points of class PvP for each seat taken; the game pays one ruby a point.
constexpr int PointsPerWin = 100;
constexpr const char* RivalSignIns = "rival&%";

// A whole team, with its heroes' grades: the rows must be rows of the tables that the game ships.
bool IsBattleInfo(std::string_view text)
{
    return std::ranges::count(text, ',') + 1 == BattleInfoValues && Snapshots::IsBattleInfo(text);
}

double PvPPowerOf(std::string_view battleInfo)
{
    const std::vector<std::string_view> values = Split(battleInfo, ',');
    double power = 0;
    for (size_t index = FirstPvPFigure; index < FirstPvPFigure + 3; ++index)
        power += Parse<double>(values.at(index)).value_or(0);
    return power;
}

double BattlePower(const Request& request)
{
    const double power = request.Double("BP");
    if (!std::isfinite(power) || power < 0)
        throw WireError("the battle power is negative");
    return power;
}

const std::string& BattleInfo(const Request& request)
{
    const std::string& battleInfo = request.Text("PvPBattleInfo");
    if (!IsBattleInfo(battleInfo))
        throw WireError("the battle info is malformed");
    return battleInfo;
}

bool Won(const Request& request)
{
    const std::string& won = request.Text("isWin");
    if (won != "0" && won != "1")
        throw WireError("isWin is neither 0 nor 1");
    return won == "1";
}

int Seat(const Request& request)
{
    const int seat = request.Int("Class");
    if (seat < 0 || seat >= SeatCount)
        throw WireError("no such seat");
    return seat;
}

// The team that the player fought with is the one that others now meet.
void KeepTeam(const Request& request, double power, const std::string& battleInfo)
{
    request.Run(
        "INSERT INTO pvp_teams VALUES (?, ?, ?, ?) ON CONFLICT (account) DO UPDATE SET "
        "server = excluded.server, battle_power = excluded.battle_power, battle_info = excluded.battle_info"_sql,
        request.account, request.ServerName(), power, battleInfo);
}

struct Opponent
{
    int account = 0;
    std::string nickName, battleInfo;
    double power = 0;
};

std::optional<Opponent> TeamOf(const Request& request, int account)
{
    Statement team = request.Query("SELECT nickname, battle_info, battle_power FROM pvp_teams "
                                   "JOIN accounts ON number = account WHERE account = ?"_sql,
                                   account);
    if (!team.executeStep())
        return std::nullopt;
    return Opponent{account, team.getColumn(0).getString(), team.getColumn(1).getString(), team.getColumn(2)};
}

Reply Start(const Request& request, const std::optional<Opponent>& opponent)
{
    if (!opponent)
        throw WireError("there is nobody to fight");
    return request.Answer().AddRecord(0, UserIdOf(opponent->account), opponent->nickName, opponent->battleInfo);
}

// The team nearest in battle power: the closest below and the closest above, by their ratio to it.
Reply StartPvP(Request& request)
{
    const double power = BattlePower(request);
    std::optional<Opponent> nearest;
    double nearestGap = 0;
    for (const bool above : {false, true})
    {
        Statement row =
            above ? request.Query("SELECT account, battle_power FROM pvp_teams WHERE server = ? AND account != ? "
                                  "AND battle_power >= ? ORDER BY battle_power, account LIMIT 1"_sql,
                                  request.ServerName(), request.account, power)
                  : request.Query("SELECT account, battle_power FROM pvp_teams WHERE server = ? AND account != ? "
                                  "AND battle_power < ? ORDER BY battle_power DESC, account LIMIT 1"_sql,
                                  request.ServerName(), request.account, power);
        if (!row.executeStep())
            continue;
        const double theirs = row.getColumn(1);
        const double gap = std::abs(std::log1p(theirs) - std::log1p(power));
        if (!nearest || gap < nearestGap)
        {
            nearest = TeamOf(request, row.getColumn(0).getInt());
            nearestGap = gap;
        }
    }
    return Start(request, nearest);
}

Reply StartRandomPvP(Request& request)
{
    const int others = *request.QueryInt("SELECT count(*) FROM pvp_teams WHERE server = ? AND account != ?"_sql,
                                         request.ServerName(), request.account);
    if (others == 0)
        throw WireError("there is nobody to fight");
    thread_local std::mt19937 random{std::random_device()()};
    const int pick = std::uniform_int_distribution(0, others - 1)(random);
    const std::optional<int> account =
        request.QueryInt("SELECT account FROM pvp_teams WHERE server = ? AND account != ? ORDER BY account "
                         "LIMIT 1 OFFSET ?"_sql,
                         request.ServerName(), request.account, pick);
    return Start(request, TeamOf(request, *account));
}

int HolderOf(const Request& request, int seat)
{
    return *request.QueryInt("SELECT account FROM class_seats WHERE server = ? AND seat = ?"_sql, request.ServerName(),
                             seat);
}

Reply StartClassPvP(Request& request)
{
    return Start(request, TeamOf(request, HolderOf(request, Seat(request))));
}

Reply End(const Request& request, bool won)
{
    return request.Answer().AddRecord(0, won ? 1 : 0);
}

Reply EndPvP(Request& request)
{
    const bool won = Won(request);
    const double power = BattlePower(request);
    const std::string& battleInfo = BattleInfo(request);
    KeepTeam(request, power, battleInfo);
    Rankings::EnterScore(request, Rankings::PvP, power, battleInfo);
    return End(request, won);
}

Reply EndRandomPvP(Request& request)
{
    const bool won = Won(request);
    const std::string& battleInfo = BattleInfo(request);
    KeepTeam(request, PvPPowerOf(battleInfo), battleInfo);
    request.Run("INSERT INTO pvp_wins VALUES (?, ?, ?) ON CONFLICT (account, week) DO UPDATE SET "
                "wins = pvp_wins.wins + excluded.wins"_sql,
                request.account, request.now.week, won ? 1 : 0);
    const int wins = *request.QueryInt("SELECT wins FROM pvp_wins WHERE account = ? AND week = ?"_sql, request.account,
                                       request.now.week);
    Rankings::EnterScore(request, Rankings::RandomPvP, wins, battleInfo);
    return End(request, won);
}

// A won seat is the player's, unless someone else took it from the rival meanwhile; the seat the player held before
// goes back to its keeper.
Reply EndClassPvP(Request& request)
{
    const bool won = Won(request);
    const double power = BattlePower(request);
    const std::string& battleInfo = BattleInfo(request);
    const int seat = Seat(request);
    World::LockAccount(request);
    KeepTeam(request, power, battleInfo);
    const std::string& enemy = request.Text("EnemyID");
    const int holder = HolderOf(request, seat);
    if (!won || holder == request.account || UserIdOf(holder) != enemy)
        return End(request, won);

    // The seat changes hands only while the beaten one still holds it: when a player in another process took it
    // first, this win takes nothing, and a player who beat two holders at once ends up with one seat.
    if (!request.Run("UPDATE class_seats SET account = ? WHERE server = ? AND seat = ? AND account = ?"_sql,
                     request.account, request.ServerName(), seat, holder))
        return End(request, won);
    request.Run("UPDATE class_seats SET account = keeper WHERE server = ? AND account = ? AND seat != ?"_sql,
                request.ServerName(), request.account, seat);
    request.Run("INSERT INTO class_points VALUES (?, ?) ON CONFLICT (account) DO UPDATE SET "
                "points = class_points.points + excluded.points"_sql,
                request.account, PointsPerWin);
    return End(request, won);
}

Reply ClassPvPRanking(Request& request)
{
    const int points =
        request.QueryInt("SELECT points FROM class_points WHERE account = ?"_sql, request.account).value_or(0);
    Reply reply = request.Answer();
    reply.AddRecord(0, points);
    for (int seat = 0; seat < SeatCount; ++seat)
    {
        const std::optional<Opponent> holder = TeamOf(request, HolderOf(request, seat));
        if (!holder)
            throw WireError("a seat has no team");
        reply.AddRecord(UserIdOf(holder->account), holder->nickName, holder->power, holder->battleInfo);
    }
    return reply;
}

// The heroes that each rival brings, from row 1 up; the stronger ones bring rarer heroes at higher grades.
constexpr int HeroRows = 15, TopGrade = 9;

std::string RivalTeamOf(std::string_view battleInfo, int place)
{
    std::vector<std::string> values;
    for (const std::string_view value : Split(battleInfo, ','))
        values.emplace_back(value);
    const auto hero = [place](int offset) { return std::to_string(1 + (place + offset) % HeroRows); };
    const std::string grade = std::to_string(std::min(TopGrade, place / 6));
    const std::vector<std::string> heroes = {hero(0), hero(5), "0",   hero(2), hero(9), "0",   hero(4), hero(11),
                                             "0",     grade,   grade, "0",     grade,   grade, "0"};
    std::copy(heroes.begin(), heroes.end(), values.end() - heroes.size());
    return Join(values, ',');
}

// The rival that keeps a seat while no player holds it: the strongest whose PvP power stays below ten times the bottom
// of the seat's band, 10^(10 - seat) (the lowest seat's band starts at 0), so that a player inside a band has a fair
// chance against its keeper.
constexpr double KeeperBelow(int seat)
{
    double limit = 1;
    for (int power = 0; power < 11 - seat; ++power)
        limit *= 10;
    return seat == SeatCount - 1 ? limit / 10 : limit;
}

struct RivalTeam
{
    int account;
    std::string server;
    double power;
};

// Returns how many rows it changed.
template <class... Values>
int Run(Statement& statement, const Values&... values)
{
    int index = 0;
    (statement.bind(++index, values), ...);
    const int changed = statement.exec();
    statement.reset();
    return changed;
}

void Seed(Database& database)
{
    SeedRivals(database);
    if (!World::ClaimTurn(database, "rival teams"))
        return;
    Statement rivals(database, "SELECT number, server, sign_in_id, battle_info FROM saves JOIN accounts "
                               "ON number = account WHERE sign_in_id LIKE ? ORDER BY number"_sql);
    rivals.bind(1, RivalSignIns);
    Statement team(database, "INSERT INTO pvp_teams VALUES (?, ?, ?, ?) ON CONFLICT (account) DO NOTHING"_sql);
    Statement score(database, "INSERT INTO scores VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT DO NOTHING"_sql);
    std::vector<RivalTeam> teams;
    int scored = 0;
    while (rivals.executeStep())
    {
        const int account = rivals.getColumn(0).getInt();
        const std::string server = rivals.getColumn(1).getString();
        const std::string signIn = rivals.getColumn(2).getString();
        const int place = Parse<int>(std::string_view(signIn).substr(signIn.find('&') + 1)).value_or(0);
        const std::string battleInfo = RivalTeamOf(rivals.getColumn(3).getString(), place);
        const double power = PvPPowerOf(battleInfo);
        Run(team, account, server, power, battleInfo);
        scored += Run(score, account, int(Rankings::PvP), server, Rankings::EveryWeek, power, battleInfo);
        scored += Run(score, account, int(Rankings::RandomPvP), server, Rankings::EveryWeek, double(1 + place * 3 % 17),
                      battleInfo);
        teams.push_back({account, server, power});
    }
    // The ranks are counted in bands, which must hold these scores too.
    if (scored > 0)
        Rankings::Recount(database);

    Statement keeper(database, "INSERT INTO class_seats VALUES (?, ?, ?, ?) ON CONFLICT DO NOTHING"_sql);
    for (int seat = 0; seat < SeatCount; ++seat)
        for (const char* server : {"Varnex", "Varnex_Global"})
        {
            const RivalTeam* chosen = nullptr;
            for (const RivalTeam& rival : teams)
                if (rival.server == server &&
                    (!chosen || (rival.power < KeeperBelow(seat) && rival.power > chosen->power)))
                    chosen = &rival;
            if (chosen)
                Run(keeper, server, seat, chosen->account, chosen->account);
        }
}

const RequestArea area(
    R"(
    CREATE TABLE IF NOT EXISTS pvp_teams (
        account INTEGER PRIMARY KEY, server TEXT NOT NULL, battle_power DOUBLE PRECISION NOT NULL, battle_info TEXT NOT NULL);
    CREATE INDEX IF NOT EXISTS pvp_teams_by_power ON pvp_teams (server, battle_power);
    CREATE TABLE IF NOT EXISTS pvp_wins (
        account INTEGER NOT NULL, week INTEGER NOT NULL, wins INTEGER NOT NULL, PRIMARY KEY (account, week));
    CREATE TABLE IF NOT EXISTS class_seats (
        server TEXT NOT NULL, seat INTEGER NOT NULL, account INTEGER NOT NULL, keeper INTEGER NOT NULL,
        PRIMARY KEY (server, seat));
    CREATE TABLE IF NOT EXISTS class_points (account INTEGER PRIMARY KEY, points INTEGER NOT NULL))",
    {{"startpvp", StartPvP},
     {"startrandompvp", StartRandomPvP},
     {"startclasspvp", StartClassPvP},
     {"endpvp", EndPvP},
     {"endrandompvp", EndRandomPvP},
     {"endclasspvp", EndClassPvP},
     {"classpvpranking", ClassPvPRanking}},
    [](Request& request) {
        request.Run("UPDATE class_seats SET account = keeper WHERE account = ?"_sql, request.account);
        request.Run("DELETE FROM pvp_teams WHERE account = ?"_sql, request.account);
        request.Run("DELETE FROM pvp_wins WHERE account = ?"_sql, request.account);
        request.Run("DELETE FROM class_points WHERE account = ?"_sql, request.account);
    },
    Seed);
}
