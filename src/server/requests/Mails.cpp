#include "server/requests/Mails.h"

#include "engine/core/Strings.h"
#include "server/Request.h"
#include "server/requests/Rankings.h"
#include "server/requests/World.h"

namespace
{
constexpr size_t MaxMailText = 400;
constexpr int MaxMailsListed = 200;
constexpr size_t MaxClaimedAtOnce = 1000;
// Accounts below this number are the computer rivals'.
constexpr int FirstPlayer = 1001;

void CheckText(const std::string& text)
{
    if (text.size() > MaxMailText)
        throw WireError("a mail text is too long");
    if (text.find_first_of("&`\n\r") != std::string::npos)
        throw WireError("a mail text holds a delimiter");
}

// The stage ranking's weekly rubies by rank, from the first place down.
struct Band
{
    int lastRank, rubies;
};
constexpr Band WeeklyBands[] = {{1, 300000}, {3, 200000}, {10, 150000}, {100, 100000}, {1000, 50000}};
constexpr int EveryOtherRank = 20000;

int WeeklyRubies(int rank)
{
    for (const Band& band : WeeklyBands)
        if (rank <= band.lastRank)
            return band.rubies;
    return EveryOtherRank;
}

void Forget(Request& request)
{
    request.Run("DELETE FROM mails WHERE account = ?"_sql, request.account);
}

Reply GetMailList(Request& request)
{
    RewardEndedWeeks(request, request.ServerName());
    Statement mail = request.Query("SELECT sender, sent_at, kind, temp, value, id, message FROM mails "
                                   "WHERE account = ? ORDER BY id LIMIT ?"_sql,
                                   request.account, MaxMailsListed);
    Reply reply = request.Answer();
    const std::string to = UserIdOf(request.account);
    while (mail.executeStep())
        reply.AddRecord(mail.getColumn(0).getString(), to, Calendar(mail.getColumn(1).getInt64()).Text(),
                        mail.getColumn(2).getString(), mail.getColumn(3).getString(), mail.getColumn(4).getString(),
                        mail.getColumn(5).getInt(), mail.getColumn(6).getString());
    return reply;
}

// Only the signed-in account's own mails go, and the reply names those that really went.
Reply GetMailboxReward(Request& request)
{
    const std::vector<std::string_view> ids = Split(request.Text("MailUniqueIndexArray"), ',');
    if (ids.size() > MaxClaimedAtOnce)
        throw WireError("too many mails at once");
    std::vector<std::string> claimed;
    for (const std::string_view text : ids)
    {
        const std::optional<int> id = Parse<int>(text);
        if (id && *id > 0 &&
            request.Run("DELETE FROM mails WHERE id = ? AND account = ?"_sql, *id, request.account) > 0)
            claimed.push_back(std::to_string(*id));
    }
    if (claimed.empty())
        return request.Answer("2");
    return request.Answer().AddRecord(claimed.size(), Join(claimed, ','));
}

const RequestArea area(R"(
    CREATE TABLE IF NOT EXISTS mails (
        id INTEGER PRIMARY KEY, account INTEGER NOT NULL, sender TEXT NOT NULL, sent_at BIGINT NOT NULL,
        kind TEXT NOT NULL, temp TEXT NOT NULL, value TEXT NOT NULL, message TEXT NOT NULL);
    CREATE INDEX IF NOT EXISTS mails_by_account ON mails (account, id);
    CREATE TABLE IF NOT EXISTS rewarded_weeks (server TEXT NOT NULL, week INTEGER NOT NULL, PRIMARY KEY (server, week)))",
                       {{"getmaillist", GetMailList}, {"getmailboxreward", GetMailboxReward}}, Forget);
}

void PostMail(const Request& request, int account, const Mail& mail)
{
    for (const std::string* text : {&mail.from, &mail.kind, &mail.temp, &mail.value, &mail.message})
        CheckText(*text);
    request.Run("INSERT INTO mails (id, account, sender, sent_at, kind, temp, value, message) VALUES ((SELECT "
                "coalesce(max(id), 0) + 1 FROM mails), ?, ?, ?, ?, ?, ?, ?)"_sql,
                account, mail.from, request.now.seconds, mail.kind, mail.temp, mail.value, mail.message);
}

int PostOperatorMail(const Request& request, const std::string& server, const std::string& userId, const Mail& mail)
{
    std::vector<int> accounts;
    Statement account = request.Query(
        "SELECT number FROM accounts WHERE server = ? AND number >= ? AND (? = '' OR user_id = ?) ORDER BY number"_sql,
        server, FirstPlayer, userId, userId);
    while (account.executeStep())
        accounts.push_back(account.getColumn(0).getInt());
    for (const int number : accounts)
        PostMail(request, number, mail);
    return int(accounts.size());
}

void RewardEndedWeeks(const Request& request, const std::string& server)
{
    // The first request of a week pays every week that has ended; after it, no score of an ended week can come, and
    // the others of the week read only this one row instead of the board that every save writes.
    const std::string turn = "stage rewards " + server;
    if (request.QueryInt("SELECT 1 FROM world_turns WHERE name = ? AND period = ?"_sql, turn, request.now.week))
        return;
    World::ClaimTurn(request, turn, request.now.week);
    World::ForgetTurnsBefore(request, turn, request.now.week);
    std::vector<int> weeks;
    Statement ended =
        request.Query("SELECT DISTINCT week FROM scores WHERE board = ? AND server = ? AND week != ? AND week < ? "
                      "AND week NOT IN (SELECT week FROM rewarded_weeks WHERE server = ?) ORDER BY week"_sql,
                      int(Rankings::Stage), server, Rankings::EveryWeek, request.now.week, server);
    while (ended.executeStep())
        weeks.push_back(ended.getColumn(0).getInt());
    for (const int week : weeks)
    {
        // Only the request whose claim counted pays the week; another process may be paying it at this moment.
        if (!request.Run("INSERT INTO rewarded_weeks (server, week) VALUES (?, ?) ON CONFLICT DO NOTHING"_sql, server,
                         week))
            continue;
        std::vector<int> players;
        Statement player =
            request.Query("SELECT account FROM scores WHERE board = ? AND server = ? AND week = ? AND account >= ? "
                          "ORDER BY account"_sql,
                          int(Rankings::Stage), server, week, FirstPlayer);
        while (player.executeStep())
            players.push_back(player.getColumn(0).getInt());
        for (const int account : players)
        {
            const int rank = Rankings::StageRankIn(request, account, week);
            PostMail(request, account,
                     {.from = std::to_string(rank),
                      .kind = "Floor",
                      .temp = std::to_string(week),
                      .value = std::to_string(WeeklyRubies(rank))});
        }
    }
}
