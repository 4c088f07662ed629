// Who follows whom, the recommendations of the day, and the invite codes that pay by mail.

#include "server/Request.h"
#include "server/requests/Clans.h"
#include "server/requests/Mails.h"
#include "server/requests/World.h"

namespace
{
constexpr int MostFollowed = 7;
constexpr int RecommendedPerDay = 10;
// The invite code is the account's number, which a login hands out as the code to show.
constexpr size_t MaxIdSize = 24, MaxCodeSize = 16;
constexpr const char* InviteRubies = "500";

enum FriendType
{
    Friend = 0,
    ClanMember = 2,
    ClanWantJoinUser = 3,
};

// The number of the account with this id on the asker's server, which is never the asker's own.
std::optional<int> OtherAccount(const Request& request, const std::string& userId)
{
    if (userId.size() > MaxIdSize)
        throw WireError("the id is too long");
    const auto number = request.QueryInt("SELECT number FROM accounts WHERE user_id = ? AND server = ?"_sql, userId,
                                         request.ServerName());
    return number == request.account ? std::nullopt : number;
}

// Id, nickname, followers, battle info, last connection and highest stage of each row.
#define PROFILE_COLUMNS                                                                                                \
    "a.user_id, a.nickname, (SELECT count(*) FROM follows f WHERE f.followed = a.number), "                            \
    "coalesce(s.battle_info, ''), coalesce(a.login_at, ?), coalesce(s.max_stage, 0) "                                  \
    "FROM accounts a LEFT JOIN saves s ON s.account = a.number "

struct Profile
{
    std::string id, nickName, followers, battleInfo, lastConnect, highestStage;

    explicit Profile(Statement& row)
        : id(row.getColumn(0).getString()), nickName(row.getColumn(1).getString()),
          followers(row.getColumn(2).getString()), battleInfo(row.getColumn(3).getString()),
          // The computer rivals never sign in, and are always about.
          lastConnect(row.getColumn(4).getString()), highestStage(row.getColumn(5).getString())
    {
    }

    std::vector<std::string> Short() const { return {id, nickName, followers, battleInfo, lastConnect, highestStage}; }
    // The record of the other-player query, with the clan and the last territory war where there are.
    std::vector<std::string> Long(int friendType, std::string clan = "", std::string joined = "",
                                  std::string warDamage = "0", std::string war = "0", std::string attacks = "0") const
    {
        return {id,          nickName,     clan,      joined, followers, battleInfo,
                lastConnect, highestStage, warDamage, war,    attacks,   WireText(friendType)};
    }
};

Profile ProfileOf(const Request& request, int account)
{
    Statement row = request.Query("SELECT " PROFILE_COLUMNS "WHERE a.number = ?"_sql, request.now.seconds, account);
    if (!row.executeStep())
        throw WireError("no such account");
    return Profile(row);
}

// The members of the asker's own clan, or its applicants for its master; never those of a clan it names.
Reply ClanUserInfo(const Request& request, int friendType, const std::string& wanted)
{
    const std::optional<int> clan = friendType == ClanMember ? Clans::OwnClan(request) : Clans::MasteredClan(request);
    Reply reply = request.Answer();
    if (!clan)
        return reply;
    Statement rows =
        friendType == ClanMember
            ? request.Query("SELECT m.account, coalesce(j.joined, ''), coalesce(t.damage, 0), coalesce(t.war, 0), "
                            "CASE WHEN t.war IS NULL THEN 0 ELSE 1 END FROM clan_members m "
                            "JOIN accounts a ON a.number = m.account "
                            "LEFT JOIN clan_joins j ON j.account = m.account "
                            "LEFT JOIN azit_attacks t ON t.account = m.account AND t.war = "
                            "(SELECT max(war) FROM azit_attacks w WHERE w.account = m.account) "
                            "WHERE m.clan = ? AND (? = '' OR a.user_id = ?) ORDER BY j.joined, m.account"_sql,
                            *clan, wanted, wanted)
            : request.Query("SELECT p.account, '', 0, 0, 0 FROM clan_applicants p JOIN accounts a ON "
                            "a.number = p.account WHERE p.clan = ? AND (? = '' OR a.user_id = ?) ORDER BY p.at"_sql,
                            *clan, wanted, wanted);
    const std::string name = friendType == ClanMember ? Clans::NameOf(request, *clan) : std::string();
    while (rows.executeStep())
        reply.Add(ProfileOf(request, rows.getColumn(0).getInt())
                      .Long(friendType, name, rows.getColumn(1).getString(), WireText(rows.getColumn(2).getDouble()),
                            rows.getColumn(3).getString(), rows.getColumn(4).getString()));
    return reply;
}

Reply OtherUserInfo(Request& request)
{
    const int friendType = request.Int("FriendType");
    if (friendType != Friend && friendType != ClanMember && friendType != ClanWantJoinUser)
        return request.Answer("2");
    const std::string& wanted = request.Text("OtherUserIDArray");
    if (wanted.size() > MaxIdSize)
        throw WireError("the id is too long");
    if (friendType != Friend)
        return ClanUserInfo(request, friendType, wanted);

    // Only the users that the asker follows, so that a single id cannot list a stranger.
    Statement rows = request.Query("SELECT " PROFILE_COLUMNS "JOIN follows f ON f.followed = a.number "
                                   "WHERE f.account = ? AND (? = '' OR a.user_id = ?) ORDER BY f.place"_sql,
                                   request.now.seconds, request.account, wanted, wanted);
    Reply reply = request.Answer();
    while (rows.executeStep())
        reply.Add(Profile(rows).Long(friendType));
    return reply;
}

Reply GetRecommendedFriends(Request& request)
{
    // Players before the computer rivals, who never sign in; within each, the same people all day and others the
    // next: the accounts in a ring that each day turns a long way.
    Statement rows = request.Query(
        "SELECT " PROFILE_COLUMNS "WHERE a.server = ? AND a.number != ? AND s.battle_info != '' AND NOT EXISTS "
        "(SELECT 1 FROM follows f WHERE f.account = ? AND f.followed = a.number) "
        "ORDER BY a.login_at IS NULL, (a.number * 7919 + ? * 4271) % 1009, a.number LIMIT ?"_sql,
        request.now.seconds, request.ServerName(), request.account, request.account, request.now.date,
        RecommendedPerDay);
    Reply reply = request.Answer();
    bool any = false;
    while (rows.executeStep())
    {
        reply.Add(Profile(rows).Short());
        any = true;
    }
    return any ? reply : request.Answer("-2");
}

Reply AddFriend(Request& request)
{
    const std::optional<int> followed = OtherAccount(request, request.Text("FriendID"));
    if (!followed)
        return request.Answer("2");
    // The count is read under the account's lock, so that two devices at once, through whichever processes, cannot
    // pass the cap together. The list keeps the order in which they were followed.
    World::LockAccount(request);
    if (!request.Run("INSERT INTO follows (account, followed, place) "
                     "SELECT ?, ?, (SELECT coalesce(max(place), 0) + 1 FROM follows WHERE account = ?) "
                     "WHERE (SELECT count(*) FROM follows WHERE account = ?) < ? "
                     "ON CONFLICT (account, followed) DO NOTHING"_sql,
                     request.account, *followed, request.account, request.account, MostFollowed))
        return request.Answer("2");
    return request.Answer().Add(ProfileOf(request, *followed).Short());
}

Reply RemoveFriend(Request& request)
{
    const std::string& id = request.Text("FriendID");
    const std::optional<int> followed = OtherAccount(request, id);
    if (!followed)
        return request.Answer("2");
    // Unfollowing one who is no longer followed, on another device, still takes the entry off this one's list.
    request.Run("DELETE FROM follows WHERE account = ? AND followed = ?"_sql, request.account, *followed);
    return request.Answer().AddRecord(UserIdOf(request.account), id);
}

Reply RecommendFriend(Request& request)
{
    const std::string& text = request.Text("RecomCode");
    if (text.size() > MaxCodeSize)
        return request.Answer("6");
    const std::optional<int> code = Parse<int>(text);
    if (code == request.account)
        return request.Answer("5");
    const std::optional<int> inviter =
        code ? request.QueryInt("SELECT number FROM accounts WHERE number = ? AND server = ?"_sql, *code,
                                request.ServerName())
             : std::nullopt;
    if (!inviter)
        return request.Answer("6");
    if (!request.Run("INSERT INTO invites (account, inviter, at) VALUES (?, ?, ?) ON CONFLICT (account) DO NOTHING"_sql,
                     request.account, *inviter, request.now.seconds))
        return request.Answer("3");
    PostMail(request, request.account,
             {.from = "", .kind = "Event", .value = InviteRubies, .message = "초대 보상 Invite reward"});
    return request.Answer().AddRecord(UserIdOf(*inviter), InviteRubies);
}

// A reset erases whom one follows; the invite stays taken, so that it pays once per account.
void Forget(Request& request)
{
    request.Run("DELETE FROM follows WHERE account = ?"_sql, request.account);
}

const RequestArea area(R"(
    CREATE TABLE IF NOT EXISTS follows (
        account INTEGER NOT NULL, followed INTEGER NOT NULL, place INTEGER NOT NULL, PRIMARY KEY (account, followed));
    CREATE INDEX IF NOT EXISTS follows_by_followed ON follows (followed);
    CREATE TABLE IF NOT EXISTS invites (account INTEGER PRIMARY KEY, inviter INTEGER NOT NULL, at BIGINT NOT NULL))",
                       {{"otheruserinfo", OtherUserInfo},
                        {"getrecommandfriendlist", GetRecommendedFriends},
                        {"addfriend", AddFriend},
                        {"removefriend", RemoveFriend},
                        {"recomfriend", RecommendFriend}},
                       Forget);
}
