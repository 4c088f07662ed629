// Who holds each castle: the leader of the castle's damage board this week, and the one of last week.

#include "server/Request.h"
#include "server/requests/Rankings.h"

namespace
{
constexpr int CastleCount = 10;
// The tax only shows: a base, and a share for every player who struck the gate this week.
constexpr int BaseTax = 1000, TaxPerSiege = 100;

struct Lord
{
    std::string userId, nickName;
};

Lord LeaderOf(const Request& request, int board, int week)
{
    Statement leader = request.Query(
        "SELECT account, nickname FROM scores JOIN accounts ON number = account "
        "WHERE board = ? AND scores.server = ? AND week IN (?, ?) ORDER BY score DESC, account LIMIT 1"_sql,
        board, request.ServerName(), week, Rankings::EveryWeek);
    if (!leader.executeStep())
        return {};
    return {UserIdOf(leader.getColumn(0).getInt()), leader.getColumn(1).getString()};
}

Reply GetGateTableInfo(Request& request)
{
    Reply reply = request.Answer();
    for (int castle = 0; castle < CastleCount; ++castle)
    {
        const int board = Rankings::FirstCastle + castle;
        const Lord lord = LeaderOf(request, board, request.now.week),
                   former = LeaderOf(request, board, request.now.week - 1);
        const int sieges =
            *request.QueryInt("SELECT count(*) FROM scores WHERE board = ? AND server = ? AND week = ?"_sql, board,
                              request.ServerName(), request.now.week);
        reply.AddRecord(castle, lord.userId, lord.nickName, former.nickName, BaseTax + TaxPerSiege * sieges);
    }
    return reply;
}

const RequestArea area("", {{"getgatetableinfo", GetGateTableInfo}});
}
