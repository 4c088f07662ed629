// The world chat by channel and language, the clan chats, and the reports of authors for whoever runs the server.

#include "server/requests/Chats.h"
#include "engine/core/Strings.h"

#include "server/Request.h"
#include "server/requests/ClanMembers.h"
#include "server/requests/Rankings.h"
#include "server/requests/World.h"

namespace
{
// The world chat's lines have no clan.
constexpr int World = -2;
constexpr size_t MaxMessageCharacters = 100;
constexpr int LinesPerReply = 100, LastChannel = 9999, LastLanguage = 5;
constexpr int ChatFaces = Chats::Faces;
// Lines older than this are of no use to a poll, which asks for a day at most.
constexpr int64_t KeptSeconds = 2 * 24 * 3600;

// A line's text is drawn by other players inside records: no delimiters, no markup, no control characters.
std::string CheckedMessage(const std::string& text)
{
    const std::u32string characters = DecodeUtf8(text);
    if (characters.empty() || characters.size() > MaxMessageCharacters || EncodeUtf8(characters) != text)
        throw WireError("a chat line is empty, too long or no text");
    for (const char32_t character : characters)
    {
        if (character < 0x20 || character == 0x7f ||
            std::u32string_view(U"&`[]").find(character) != std::u32string_view::npos)
            throw WireError("a chat line holds a delimiter or markup");
    }
    return text;
}

int CheckedRange(const Request& request, const char* key, int last)
{
    const int value = request.Int(key);
    if (value < 0 || value > last)
        throw WireError(Format("{0} is out of range", key));
    return value;
}

bool IsMuted(const Request& request, int account)
{
    return request.QueryInt("SELECT 1 FROM chat_mutes WHERE account = ?"_sql, account).has_value();
}

constexpr int MaxPostAttempts = 100;

// Each line is later than every line before it, since the players poll by time.
int64_t NextLineTime(const Request& request)
{
    const int64_t last = request.QueryInt("SELECT max(created_at) FROM chat_lines"_sql).value_or(0);
    return std::max<int64_t>(request.now.seconds, last + 1);
}

struct Line
{
    int clan = World, channel = 0, language = 0, account = 0, face = 0;
    std::string message;
};

// The author's name and rank come from the account, whatever the request says.
void Post(const Request& request, const Line& line)
{
    const int ranking = Rankings::StageRankIn(request, line.account, request.now.week);
    // No two lines share a time: when another process wrote a line at this one first, the line takes the next.
    for (int attempt = 0;; ++attempt)
    {
        if (request.Run("INSERT INTO chat_lines (id, server, clan, channel, language, account, created_at, message, "
                        "nickname, face, ranking) SELECT (SELECT coalesce(max(id), 0) + 1 FROM chat_lines), server, ?, "
                        "?, ?, number, ?, ?, nickname, ?, ? FROM accounts WHERE number = ? ON CONFLICT DO NOTHING"_sql,
                        line.clan, line.channel, line.language, NextLineTime(request), line.message, line.face, ranking,
                        line.account))
            break;
        if (attempt == MaxPostAttempts)
            throw std::runtime_error("no time is free for a chat line");
    }
    request.Run("DELETE FROM chat_lines WHERE created_at < ?"_sql, request.now.seconds - KeptSeconds);
}

std::string TimeText(int64_t seconds)
{
    // The day and the time, without the year.
    return Calendar(seconds).Text().substr(5);
}

// A lone player's world is not silent: now and then one of the computer rivals says something.
constexpr const char* RivalLines[][2] = {
    {"오늘 보스 드디어 잡았다!", "Finally beat today's boss!"},
    {"던전 열쇠 남는 분 있나요?", "Anyone have spare dungeon keys?"},
    {"마을 건물 먼저 올리는 게 좋아요.", "Upgrade the town buildings first, trust me."},
    {"방금 전설 장비 나왔어요!", "Just got a legendary piece of gear!"},
    {"스테이지 100 넘었습니다.", "Made it past stage 100."},
    {"오프라인 보상 꼭 챙기세요.", "Don't forget your offline reward."},
    {"무한던전 몇 층까지 가셨어요?", "How far did you get in the infinity dungeon?"},
    {"별가루 효과 좋네요.", "Star dust is really worth it."},
    {"다들 좋은 하루 보내세요!", "Have a good day, everyone!"},
    {"소환 10회 돌렸는데 꽝이네요.", "Ten summons and nothing good..."},
};
constexpr int64_t RivalQuietSeconds = 90;
constexpr int RivalsAtFirst = 3;

void LetRivalsTalk(const Request& request, int language)
{
    const std::string& server = request.ServerName();
    const int64_t last =
        request
            .QueryInt("SELECT max(created_at) FROM chat_lines JOIN accounts ON number = account "
                      "WHERE chat_lines.server = ? AND clan = ? AND language = ? AND sign_in_id LIKE 'rival&%'"_sql,
                      server, World, language)
            .value_or(0);
    if (request.now.seconds - last < RivalQuietSeconds)
        return;
    // Whichever process claims the turn lets them speak; the others stay quiet.
    const int64_t turn = request.now.seconds / RivalQuietSeconds;
    const std::string voices = Format("rivals talk {0} {1}", server, language);
    if (!World::ClaimTurn(request, voices, turn))
        return;
    World::ForgetTurnsBefore(request, voices, turn);
    const int rivals =
        *request.QueryInt("SELECT count(*) FROM accounts WHERE server = ? AND sign_in_id LIKE 'rival&%'"_sql, server);
    if (rivals == 0)
        return;
    // A quiet day opens with a few voices at once, so that the screen is never of one author.
    const int count = request.now.seconds - last > KeptSeconds / 2 ? RivalsAtFirst : 1;
    for (int said = 0; said < count; ++said)
    {
        const int64_t pick = turn * 7 + said * 13;
        const auto rival = request.QueryInt("SELECT number FROM accounts WHERE server = ? AND sign_in_id LIKE "
                                            "'rival&%' ORDER BY number LIMIT 1 OFFSET ?"_sql,
                                            server, int(pick % rivals));
        const char* text = RivalLines[(turn + said * 3) % std::size(RivalLines)][language == 0 ? 0 : 1];
        Post(request, {.language = language, .account = *rival, .face = int(pick % ChatFaces), .message = text});
    }
}

Reply GetNormalChat(Request& request)
{
    const int64_t after = Parse<int64_t>(request.Text("LastMessageTime")).value_or(-1);
    if (after < 0)
        throw WireError("LastMessageTime is no time");
    const int channel = CheckedRange(request, "Channel", LastChannel);
    const int language = CheckedRange(request, "Language", LastLanguage);
    LetRivalsTalk(request, language);
    // Channel 0 hears every channel.
    Statement line =
        request.Query("SELECT account, created_at, message, ranking, nickname, face FROM chat_lines "
                      "WHERE server = ? AND clan = ? AND language = ? AND (? = 0 OR channel = ?) AND created_at > ? "
                      "AND account NOT IN (SELECT account FROM chat_mutes) ORDER BY created_at DESC LIMIT ?"_sql,
                      request.ServerName(), World, language, channel, channel, after, LinesPerReply);
    Reply reply = request.Answer();
    while (line.executeStep())
    {
        const int64_t at = line.getColumn(1).getInt64();
        reply.AddRecord(UserIdOf(line.getColumn(0).getInt()), at, line.getColumn(2).getString(),
                        line.getColumn(3).getInt(), line.getColumn(4).getString(), line.getColumn(5).getInt(),
                        TimeText(at));
    }
    return reply;
}

Reply AddNormalChat(Request& request)
{
    const Line line{.channel = CheckedRange(request, "Channel", LastChannel),
                    .language = CheckedRange(request, "Language", LastLanguage),
                    .account = request.account,
                    .face = CheckedRange(request, "FaceIndex", ChatFaces - 1),
                    .message = CheckedMessage(request.Text("Message"))};
    if (IsMuted(request, request.account))
        return request.Answer("2");
    Post(request, line);
    return request.Answer();
}

// The clan that the request names, when the account belongs to it.
std::optional<int> OwnClan(const Request& request)
{
    const int asked = request.Int("ClanIndex"), own = ClanMembers::ClanOf(request, request.account);
    if (asked == ClanMembers::NoClan || asked != own)
        return std::nullopt;
    return own;
}

Reply GetClanChat(Request& request)
{
    const int64_t after = Parse<int64_t>(request.Text("LastMessageTime")).value_or(-1);
    if (after < 0)
        throw WireError("LastMessageTime is no time");
    const std::optional<int> clan = OwnClan(request);
    if (!clan)
        return request.Answer(request.Int("ClanIndex") == ClanMembers::NoClan ? "1" : "2");
    // The newest lines, oldest first.
    Statement line = request.Query(
        "SELECT * FROM (SELECT clan, created_at, message, nickname, face, ranking, account FROM chat_lines "
        "WHERE clan = ? AND created_at > ? AND account NOT IN (SELECT account FROM chat_mutes) "
        "ORDER BY created_at DESC LIMIT ?) AS newest ORDER BY created_at"_sql,
        *clan, after, LinesPerReply);
    Reply reply = request.Answer();
    while (line.executeStep())
    {
        const int64_t at = line.getColumn(1).getInt64();
        reply.AddRecord(line.getColumn(0).getInt(), at, line.getColumn(2).getString(), line.getColumn(3).getString(),
                        line.getColumn(4).getInt(), line.getColumn(5).getInt(), TimeText(at),
                        UserIdOf(line.getColumn(6).getInt()));
    }
    return reply;
}

Reply AddClanChat(Request& request)
{
    const Line line{.account = request.account,
                    .face = CheckedRange(request, "FaceIndex", ChatFaces - 1),
                    .message = CheckedMessage(request.Text("Message"))};
    const std::optional<int> clan = OwnClan(request);
    if (!clan || IsMuted(request, request.account))
        return request.Answer("2");
    Line inClan = line;
    inClan.clan = *clan;
    Post(request, inClan);
    return request.Answer();
}

// One report a day for each reporter, kept for whoever runs the server.
Reply BanChat(Request& request)
{
    const std::string& reported = request.Text("BanUserID");
    const auto author = request.QueryInt("SELECT number FROM accounts WHERE user_id = ? AND server = ?"_sql, reported,
                                         request.ServerName());
    if (!author)
        throw WireError("no such author");
    // The unique index decides, whichever process took the day's report first.
    if (!request.Run(
            "INSERT INTO chat_reports (id, reporter, author, reported_at, day) VALUES ((SELECT "
            "coalesce(max(id), 0) + 1 FROM chat_reports), ?, ?, ?, ?) ON CONFLICT (reporter, day) DO NOTHING"_sql,
            request.account, *author, request.now.seconds, request.now.date))
        return request.Answer("2");
    return request.Answer().AddRecord(reported);
}

const RequestArea area(R"(
    CREATE TABLE IF NOT EXISTS chat_lines (
        id INTEGER PRIMARY KEY, server TEXT NOT NULL, clan INTEGER NOT NULL, channel INTEGER NOT NULL,
        language INTEGER NOT NULL, account INTEGER NOT NULL, created_at BIGINT NOT NULL, message TEXT NOT NULL,
        nickname TEXT NOT NULL, face INTEGER NOT NULL, ranking INTEGER NOT NULL);
    CREATE INDEX IF NOT EXISTS chat_lines_by_time ON chat_lines (server, clan, created_at);
    CREATE UNIQUE INDEX IF NOT EXISTS chat_lines_one_at_a_time ON chat_lines (created_at);
    CREATE TABLE IF NOT EXISTS chat_reports (
        id INTEGER PRIMARY KEY, reporter INTEGER NOT NULL, author INTEGER NOT NULL, reported_at BIGINT NOT NULL,
        day INTEGER NOT NULL);
    CREATE UNIQUE INDEX IF NOT EXISTS chat_reports_once_a_day ON chat_reports (reporter, day);
    CREATE TABLE IF NOT EXISTS chat_mutes (account INTEGER PRIMARY KEY))",
                       {{"getnormalchat", GetNormalChat},
                        {"addnormalchat", AddNormalChat},
                        {"getclanchat", GetClanChat},
                        {"addclanchat", AddClanChat},
                        {"banchat", BanChat}});
}
