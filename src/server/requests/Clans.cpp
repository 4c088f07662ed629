// The clans: founding, the directory, join requests, the members, the notice, the join limit and the donations.
// Membership itself is the clan_members table, which the clan chat and the login read too.

#include "server/requests/Clans.h"

#include "engine/core/Strings.h"
#include "server/NickNames.h"
#include "server/Request.h"
#include "server/requests/ClanMembers.h"
#include "server/requests/World.h"

#include <random>
#include <vector>

namespace
{
// AddWantClanMember refuses a request once 20 wait for the clan; a join limit may be anything from
// 0 to 10000, both ends included.
constexpr int MostApplicants = 20, MaxJoinLimit = 10000;
// Names and notices are measured in decoded characters, searches and ids in bytes. A name of 12
// Korean letters is 36 bytes long and still fits.
constexpr size_t MaxNameLength = 12, MinNameLength = 2, MaxNoticeLength = 80, MaxSearchLength = 24, MaxIdSize = 24;
constexpr int ListedClans = 30;
// A computer clan's master takes a request this long after it was made.
constexpr int64_t ComputerAnswerSeconds = 20;
// One donation a member a day, each a point; every ten points is a level.
constexpr int DonationsPerDay = 1, PointsPerLevel = 10, MostLevel = 99;
// Each word has to stand here in lower case, since IsReserved lowers the name but not the word. A
// match anywhere in the name counts, so "gm" also refuses "Bigmap". The computer clans may carry
// "[CPU]" because the seeding inserts them without this check.
constexpr const char* Reserved[] = {"cpu", "admin", "운영자", "gm"};

enum FriendType
{
    ClanMember = 2,
    ClanWantJoinUser = 3,
};

// The computer clans of each server: their names, the rival places of their members, the master last, and their
// notices in the language of each server, the Korean one first.
struct ComputerClan
{
    const char* name;
    // The members take the places from firstPlace to firstPlace + members - 1. The ranges of two
    // clans must not overlap, or the seeding would move the shared accounts to the later clan.
    int firstPlace, members;
    const char* notice[2];
};
// The order here fixes the clan numbers: 1 to 5 on the first server, 6 to 10 on the second. The
// first territories are dealt by number % 5, so they fit only while there are five entries:
// Oakshield is 1 and 6 and gets territory 1, Emberfang gets 4 and Mistvale 6.
constexpr ComputerClan ComputerClans[] = {
    {"[CPU] Oakshield",
     10,
     6,
     {"누구나 환영해요. 길드 던전은 매일 갑니다.", "Everyone welcome. We fight the clan dungeon every day."}},
    {"[CPU] Emberfang", 22, 7, {"점령전은 10시! 꼭 오세요!", "Territory war at ten. Be there!"}},
    {"[CPU] Mistvale", 2, 5, {"새로운 모험가를 위한 느긋한 길드예요.", "A calm clan for new adventurers."}},
    {"[CPU] Ironroot", 34, 8, {"점령전에서 함께 싸울 분을 찾습니다.", "Strong hands wanted for the territory war."}},
    {"[CPU] Starling", 46, 6, {"매일 기부하면 다 같이 성장해요.", "Donate daily and we all grow."}},
};
constexpr int ComputerClanCount = int(std::size(ComputerClans));
// The position of a server here picks the notice of a computer clan and shifts the account numbers
// of its members, so the order must not change.
constexpr const char* Servers[] = {"Varnex", "Varnex_Global"};

// Month and day are padded to two digits, as in 2025-03-07, so that comparing the texts compares
// the days. Forget relies on this when it looks for the member who joined first.
std::string DayText(const Calendar& day)
{
    return Format("{0}-{1}-{2}", day.year, day.month < 10 ? Format("0{0}", day.month) : Format("{0}", day.month),
                  day.day < 10 ? Format("0{0}", day.day) : Format("{0}", day.day));
}

bool HoldsDelimiter(std::string_view text)
{
    return text.find_first_of("&`") != text.npos;
}

// A reserved word counts in any case and in any letters that look like its own, such as full-width ones.
bool IsReserved(const std::string& name)
{
    std::string lowered = name;
    // The cast keeps the bytes of UTF-8 letters from reaching tolower as negative numbers, which
    // is undefined. This loop is for plain letters; the skeleton below covers look-alikes.
    for (char& c : lowered)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    const std::string skeleton = NickNames::CaselessSkeleton(name);
    // The words are the same for the life of the server, and so are their skeletons.
    static const std::vector<std::string> reservedSkeletons = [] {
        std::vector<std::string> skeletons;
        for (const char* word : Reserved)
            skeletons.push_back(NickNames::CaselessSkeleton(word));
        return skeletons;
    }();
    // Either test is enough to refuse: the lowered name is searched for the words themselves, the
    // skeleton of the name for the skeletons of the words.
    return std::ranges::any_of(Reserved, [&](const char* word) { return lowered.find(word) != lowered.npos; }) ||
           std::ranges::any_of(reservedSkeletons,
                               [&](const std::string& word) { return skeleton.find(word) != skeleton.npos; });
}

// The id is looked up on the server of the request only, so a master cannot name a player of
// another server. An unknown id gives no value, while one over 24 bytes ends the request with an
// error.
std::optional<int> AccountOf(const Request& request, const std::string& userId)
{
    if (userId.size() > MaxIdSize)
        throw WireError("the id is too long");
    return request.QueryInt("SELECT number FROM accounts WHERE user_id = ? AND server = ?"_sql, userId,
                            request.ServerName());
}

// Callers make sure first that the account has no clan, as clan_members holds one row an account.
// They also hold the clan's lock and have counted its members, except for a clan that was just
// founded.
void Join(const Request& request, int account, int clan)
{
    request.Run("INSERT INTO clan_members (account, clan) VALUES (?, ?)"_sql, account, clan);
    // Only the day of joining is overwritten. The day and number of the donations stay, so leaving
    // a clan and joining another does not allow a second donation on the same day.
    request.Run("INSERT INTO clan_joins (account, joined) VALUES (?, ?) ON CONFLICT (account) DO UPDATE SET joined = "
                "excluded.joined"_sql,
                account, DayText(request.now));
    // The requests to all clans go, not just the one to this clan, or another master could still
    // find the new member in the queue.
    request.Run("DELETE FROM clan_applicants WHERE account = ?"_sql, account);
    // Old news of a removal would otherwise wait here and be told after the account later leaves
    // this clan by itself.
    request.Run("DELETE FROM clan_gone WHERE account = ?"_sql, account);
}

// The account leaves, and hears of it at its next look unless it left itself.
void Remove(const Request& request, int account, bool tell)
{
    // The clan is read before the row is deleted, because the news below has to name it. The
    // clan_joins row is left in place on purpose of the donation count, which must outlive the
    // membership.
    const int clan = ClanMembers::ClanOf(request, account);
    request.Run("DELETE FROM clan_members WHERE account = ?"_sql, account);
    if (tell)
        request.Run("INSERT INTO clan_gone (account, clan) VALUES (?, ?) ON CONFLICT (account) DO UPDATE SET clan = "
                    "excluded.clan"_sql,
                    account, clan);
}

// Names that look alike count as one, whatever their bytes and their case.
bool IsClanNameTaken(const Request& request, const std::string& name)
{
    // Both tests are needed. Older clans that look like another one may have no skeleton of their
    // own, and only the comparison of the lowered names finds those.
    return request.QueryInt("SELECT 1 FROM clans WHERE server = ? AND lower(name) = lower(?)"_sql, request.ServerName(),
                            name) ||
           request.QueryInt("SELECT 1 FROM clan_skeletons WHERE server = ? AND skeleton = ?"_sql, request.ServerName(),
                            NickNames::CaselessSkeleton(name));
}

// Clans named before names were compared by their skeletons keep their names, even those that look alike: the first of
// them keeps the skeleton.
void KeepEverySkeleton(Database& database)
{
    // Clans that already have a skeleton are passed over, so this can run at every seeding. Going
    // by number lets the oldest of several look-alikes keep the skeleton; the others conflict,
    // stay without one and are tried again next time, when the holder may be gone.
    Statement unkept(database, "SELECT number, server, name FROM clans WHERE number NOT IN "
                               "(SELECT clan FROM clan_skeletons) ORDER BY number"_sql);
    Statement keep(database, "INSERT INTO clan_skeletons VALUES (?, ?, ?) ON CONFLICT DO NOTHING"_sql);
    while (unkept.executeStep())
    {
        keep.bind(1, unkept.getColumn(0).getInt());
        keep.bind(2, unkept.getColumn(1).getString());
        keep.bind(3, NickNames::CaselessSkeleton(unkept.getColumn(2).getString()));
        keep.exec();
        keep.reset();
    }
}

void Disband(const Request& request, int clan)
{
    // This comes first because it reads the members that the next statement deletes. Whoever
    // should not be told of the end, such as a master who ends the clan, has to be removed before
    // Disband is called.
    request.Run("INSERT INTO clan_gone (account, clan) SELECT account, clan FROM clan_members WHERE clan = ? "
                "ON CONFLICT (account) DO UPDATE SET clan = excluded.clan"_sql,
                clan);
    request.Run("DELETE FROM clan_members WHERE clan = ?"_sql, clan);
    request.Run("DELETE FROM clan_applicants WHERE clan = ?"_sql, clan);
    request.Run("DELETE FROM azit_owners WHERE clan = ?"_sql, clan);
    request.Run("DELETE FROM clans WHERE number = ?"_sql, clan);
    // With the skeleton gone the name is free again. The number is not: clan_numbers only counts
    // up, so an old number never points to a new clan.
    request.Run("DELETE FROM clan_skeletons WHERE clan = ?"_sql, clan);
}

// A clan counts as a computer clan by the sign-in id of its master, not by its name. Without an
// account row for the master the join finds nothing and the answer is false.
bool IsComputerClan(const Request& request, int clan)
{
    return request
        .QueryInt("SELECT 1 FROM clans c JOIN accounts a ON a.number = c.master WHERE c.number = ? AND "
                  "a.sign_in_id LIKE 'rival&%'"_sql,
                  clan)
        .has_value();
}

// The masters of the computer clans take the requests that have waited long enough, the oldest first.
void AnswerForComputerMasters(const Request& request)
{
    // There is no timer behind the computer masters: their answers are worked out when the player
    // asks for the clan list or its own clan. A player with a clan has nothing to wait for.
    if (ClanMembers::ClanOf(request, request.account) != ClanMembers::NoClan)
        return;
    // A request counts from exactly 20 seconds on: at second 1000, those made at 980 or before are
    // taken.
    Statement rows = request.Query("SELECT clan FROM clan_applicants WHERE account = ? AND at <= ? ORDER BY at"_sql,
                                   request.account, request.now.seconds - ComputerAnswerSeconds);
    // The clans are gathered before any is joined, because Join deletes from the very table that
    // the query reads.
    std::vector<int> clans;
    while (rows.executeStep())
        clans.push_back(rows.getColumn(0).getInt());
    // Clans of players are skipped, as their masters answer themselves. The lock comes before the
    // count, so that the last seat is not given twice. A full clan leaves the request in its
    // queue, to be tried at the next look.
    for (int clan : clans)
        if (IsComputerClan(request, clan) && World::LockClan(request, clan) &&
            Clans::MemberCount(request, clan) < Clans::MostMembers)
        {
            // One clan is all an account can have, and Join has just deleted its other requests,
            // so the loop must end here.
            Join(request, request.account, clan);
            return;
        }
}

// The clan that the request may act on as its master: the account's own, whatever ClanIndex it names.
std::optional<int> Mastered(const Request& request)
{
    return Clans::MasteredClan(request);
}

std::string LastConnect(const Request& request, int clan)
{
    // The computer clans are always about.
    if (IsComputerClan(request, clan))
        return WireText(request.now.seconds);
    // The latest login among the members. The maximum over no rows is null, which coalesce turns
    // into 0.
    return WireText(request
                        .QueryInt("SELECT coalesce(max(a.login_at), 0) FROM clan_members m JOIN accounts a ON "
                                  "a.number = m.account WHERE m.clan = ?"_sql,
                                  clan)
                        .value_or(0));
}

// A clan that holds several territories shows the one with the lowest number; -1 means that it
// holds none.
int OwnedTerritory(const Request& request, int clan)
{
    return request.QueryInt("SELECT coalesce(min(territory), -1) FROM azit_owners WHERE clan = ?"_sql, clan)
        .value_or(-1);
}

// Index, name, create day, level, rank, members, last connection, master's nickname, territory, join limit.
Reply& AddListed(const Request& request, Reply& reply, Statement& rows)
{
    // The column numbers follow the order of LISTED_COLUMNS and must change with it. The fields of
    // the reply have their own order: the nickname is column 4 but the eighth field. Each row
    // costs several more queries, which the limit of 30 rows keeps in bounds.
    const int clan = rows.getColumn(0).getInt();
    return reply.Add({rows.getColumn(0).getString(), rows.getColumn(1).getString(), rows.getColumn(2).getString(),
                      rows.getColumn(3).getString(), WireText(Clans::RankOf(request, clan)),
                      WireText(Clans::MemberCount(request, clan)), LastConnect(request, clan),
                      rows.getColumn(4).getString(), WireText(OwnedTerritory(request, clan)),
                      rows.getColumn(5).getString()});
}

// A macro, so that the pieces join into one literal before the _sql suffix applies. The left join
// keeps a clan in the list when its master has no account row; its nickname is then empty.
#define LISTED_COLUMNS                                                                                                 \
    "c.number, c.name, c.created, c.level, coalesce(a.nickname, ''), c.join_limit FROM clans c "                       \
    "LEFT JOIN accounts a ON a.number = c.master "

Reply ListClans(Request& request, Statement& rows)
{
    Reply reply = request.Answer();
    bool any = false;
    while (rows.executeStep())
    {
        AddListed(request, reply, rows);
        any = true;
    }
    // An empty list has its own answer, -2, rather than a success without records.
    return any ? reply : request.Answer("-2");
}

Reply GetClanList(Request& request)
{
    // This runs before the list is read, so that a clan just joined shows its new member count.
    AnswerForComputerMasters(request);
    // The order is the one RankOf counts by: level, then points, then the lower number. Change
    // both together, or the ranks shown will not match the places in the list.
    Statement rows =
        request.Query("SELECT " LISTED_COLUMNS "WHERE c.server = ? ORDER BY c.level DESC, c.points DESC, c.number "
                      "LIMIT ?"_sql,
                      request.ServerName(), ListedClans);
    return ListClans(request, rows);
}

Reply SearchClanList(Request& request)
{
    const std::string& text = request.Text("ClanName");
    if (text.size() > MaxSearchLength)
        throw WireError("the search is too long");
    // The text is a pattern's literal part: its own wildcards match only themselves.
    const std::string pattern =
        "%" + ReplaceAll(ReplaceAll(ReplaceAll(text, "\\", "\\\\"), "%", "\\%"), "_", "\\_") + "%";
    // The backslash was doubled before the other two were escaped; otherwise the backslashes added
    // for them would be doubled as well. The text 5%_ becomes %5\%\_%. An empty text gives %%,
    // which matches every clan of the server.
    Statement rows =
        request.Query("SELECT " LISTED_COLUMNS "WHERE c.server = ? AND lower(c.name) LIKE lower(?) ESCAPE '\\' "
                      "ORDER BY c.level DESC, c.points DESC, c.number LIMIT ?"_sql,
                      request.ServerName(), pattern, ListedClans);
    return ListClans(request, rows);
}

Reply MyClanInfo(Request& request)
{
    // Done before the clan is looked up, so that a request accepted just now shows in this same
    // answer.
    AnswerForComputerMasters(request);
    const std::optional<int> clan = Clans::OwnClan(request);
    if (!clan)
    {
        // The clan that the client believes it is in. With -1 the answer is 2, and any waiting
        // news is kept. Otherwise waiting news gives 4, and so does any number ever handed out:
        // with last at 12, clan 7 gives 4, while 13 gives -2.
        const int named = request.Int("ClanIndex");
        if (named == ClanMembers::NoClan)
            return request.Answer("2");
        // A member who was removed, or whose clan is gone, hears it once and is then clanless.
        if (request.Run("DELETE FROM clan_gone WHERE account = ?"_sql, request.account) ||
            (named > 0 && named <= request.QueryInt("SELECT last FROM clan_numbers"_sql).value_or(0)))
            return request.Answer("4");
        return request.Answer("-2");
    }
    // The founder is stored empty for the computer clans, and the current nickname of the master
    // stands in for it.
    Statement row = request.Query(
        "SELECT c.number, c.name, c.security, c.created, c.level, c.master, coalesce(a.nickname, ''), c.notice, "
        "c.join_limit, CASE WHEN c.founder = '' THEN coalesce(a.nickname, '') ELSE c.founder END FROM clans c LEFT "
        "JOIN accounts a ON a.number = c.master WHERE c.number = ?"_sql,
        *clan);
    if (!row.executeStep())
        return request.Answer("2");
    // The clan's registration in the war that runs now.
    Statement war = request.Query(
        "SELECT r.war, r.territory, r.left_hp, r.max_hp, (SELECT count(*) FROM azit_attacks t WHERE t.war = r.war AND "
        "t.clan = r.clan) FROM azit_regs r WHERE r.clan = ? ORDER BY r.war DESC LIMIT 1"_sql,
        *clan);
    // These values are sent when the clan has no registration; -1 stands for no territory here
    // too. Otherwise the row with the highest war number is used.
    std::string warId = "0", territory = "-1", left = "0", most = "0", attackers = "0";
    if (war.executeStep())
    {
        warId = war.getColumn(0).getString();
        territory = war.getColumn(1).getString();
        left = WireText(war.getColumn(2).getInt64());
        most = WireText(war.getColumn(3).getInt64());
        attackers = war.getColumn(4).getString();
    }
    // The order of the fields is what the reader of the record goes by. The territory beside the
    // war number is the one the clan registered for, while OwnedTerritory, further on, is the one
    // it holds.
    return request.Answer().Add({row.getColumn(0).getString(), row.getColumn(1).getString(),
                                 row.getColumn(2).getString(), row.getColumn(3).getString(),
                                 row.getColumn(4).getString(), WireText(Clans::RankOf(request, *clan)),
                                 WireText(Clans::MemberCount(request, *clan)), UserIdOf(row.getColumn(5).getInt()),
                                 row.getColumn(6).getString(), warId, territory, left, most, attackers,
                                 WireText(OwnedTerritory(request, *clan)), row.getColumn(7).getString(),
                                 row.getColumn(8).getString(), row.getColumn(9).getString()});
}

Reply CreateClan(Request& request)
{
    const std::string& name = request.Text("ClanName");
    if (ClanMembers::ClanOf(request, request.account) != ClanMembers::NoClan)
        return request.Answer("2");
    // The length is counted in decoded characters, so Korean and Latin names have the same limits.
    // The bound of 64 bytes below leaves room for 12 characters of four bytes each.
    const size_t letters = DecodeUtf8(name).size();
    if (name.size() > 64 || !NickNames::IsValid(name) || letters < MinNameLength || letters > MaxNameLength ||
        IsReserved(name))
        return {"error", "0",
                "사용할 수 없는 길드 이름입니다.\nA clan name has 2 to 12 characters, no blank at either end, none of "
                "& ` , | [ and no reserved word."};
    if (IsClanNameTaken(request, name))
        return {"error", "0", "이미 사용중인 길드 이름입니다.\nThat clan name is taken."};
    // The table has a single row, whose key is 1. The first clan of an empty table gets number 1;
    // after the seeding has set last to 10, the next one gets 11. The count never goes back, which
    // MyClanInfo needs to tell a clan that is gone from one that never was.
    request.Run("INSERT INTO clan_numbers (\"only\", last) VALUES (1, 1) ON CONFLICT (\"only\") DO UPDATE SET last = "
                "clan_numbers.last + 1"_sql);
    const int clan = request.QueryInt("SELECT last FROM clan_numbers"_sql).value();
    Statement nickName = request.Query("SELECT nickname FROM accounts WHERE number = ?"_sql, request.account);
    // The nickname is copied at the founding, so a later change of name does not alter the
    // founder, while the nickname of the master is read afresh for each answer.
    const std::string founder = nickName.executeStep() ? nickName.getColumn(0).getString() : std::string();
    std::random_device random;
    // The security number has six digits, from 100000 to 999999. The clan starts at level 1 with
    // no points, an empty notice and a join limit of 0.
    request.Run("INSERT INTO clans (number, server, name, security, created, level, points, master, founder, notice, "
                "join_limit) VALUES (?, ?, ?, ?, ?, 1, 0, ?, ?, '', 0)"_sql,
                clan, request.ServerName(), name, int(random() % 900000 + 100000), DayText(request.now),
                request.account, founder);
    // Stored along with the clan, since IsClanNameTaken finds look-alikes only through this table.
    request.Run("INSERT INTO clan_skeletons VALUES (?, ?, ?)"_sql, clan, request.ServerName(),
                NickNames::CaselessSkeleton(name));
    Join(request, request.account, clan);
    return request.Answer().AddRecord(clan);
}

Reply AddWantClanMember(Request& request)
{
    const int clan = request.Int("WantClanIndex");
    if (ClanMembers::ClanOf(request, request.account) != ClanMembers::NoClan)
        return request.Answer("2");
    // The server is part of the condition, so a clan of another server is answered as if it did
    // not exist.
    Statement row =
        request.Query("SELECT name FROM clans WHERE number = ? AND server = ?"_sql, clan, request.ServerName());
    if (!row.executeStep())
        return request.Answer("2");
    const std::string name = row.getColumn(0).getString();
    // The clan's row is held while its queue and its members are counted, so that two processes cannot both pass.
    if (!World::LockClan(request, clan))
        return request.Answer("2");
    if (Clans::MemberCount(request, clan) >= Clans::MostMembers)
        return request.Answer("12");
    // A repeated request keeps its first place in the queue.
    if (request.QueryInt("SELECT 1 FROM clan_applicants WHERE clan = ? AND account = ?"_sql, clan, request.account))
        return request.Answer().AddRecord(name);
    // Count and insert are one statement: with 19 waiting the row goes in, with 20 nothing is
    // inserted, Run gives 0 and the answer is 13. The time stored is what AnswerForComputerMasters
    // waits on.
    if (!request.Run("INSERT INTO clan_applicants (clan, account, at) SELECT ?, ?, ? WHERE "
                     "(SELECT count(*) FROM clan_applicants WHERE clan = ?) < ?"_sql,
                     clan, request.account, request.now.seconds, clan, MostApplicants))
        return request.Answer("13");
    return request.Answer().AddRecord(name);
}

Reply LeaveClan(Request& request)
{
    const std::optional<int> clan = Clans::OwnClan(request);
    if (!clan)
        return request.Answer("2");
    if (Clans::MasteredClan(request))
    {
        // Nobody joins while the master decides whether the clan ends with it.
        World::LockClan(request, *clan);
        // A master cannot leave while others are still in the clan. Only the last one out ends it.
        if (Clans::MemberCount(request, *clan) > 1)
            return request.Answer("4");
        // The master goes before the clan does, so that Disband does not leave it news of an end
        // it chose itself.
        Remove(request, request.account, false);
        Disband(request, *clan);
        return request.Answer();
    }
    Remove(request, request.account, false);
    return request.Answer();
}

Reply Donate(Request& request)
{
    const std::optional<int> clan = Clans::OwnClan(request);
    if (!clan)
        return request.Answer("2");
    // The update below needs a row to work on. An existing one is left alone, so the day of
    // joining stays as it was.
    request.Run("INSERT INTO clan_joins (account, joined) VALUES (?, ?) ON CONFLICT (account) DO NOTHING"_sql,
                request.account, DayText(request.now));
    // The limit is tested and counted in one statement, so two donations at once cannot both pass.
    // The first of a day sets gifts to 1; the second finds today's date and 1 < 1 false, changes
    // no row and gets 5.
    if (!request.Run("UPDATE clan_joins SET gifts = CASE WHEN gift_day = ? THEN gifts + 1 ELSE 1 END, gift_day = ? "
                     "WHERE account = ? AND (gift_day != ? OR gifts < ?)"_sql,
                     request.now.date, request.now.date, request.account, request.now.date, DonationsPerDay))
        return request.Answer("5");
    // The right-hand sides see the points from before the update, hence points + 1 throughout. The
    // division drops the rest: going from 9 to 10 points gives 1 + 10 / 10, level 2. Level 99 is
    // reached at 980 points and kept from there on.
    request.Run("UPDATE clans SET points = points + 1, level = CASE WHEN (points + 1) / ? >= ? THEN ? ELSE 1 + "
                "(points + 1) / ? END WHERE number = ?"_sql,
                PointsPerLevel, MostLevel, MostLevel, PointsPerLevel, *clan);
    Statement row = request.Query("SELECT points, level FROM clans WHERE number = ?"_sql, *clan);
    row.executeStep();
    return request.Answer().AddRecord(
        *clan, row.getColumn(0).getInt64(), row.getColumn(1).getInt(),
        request.QueryInt("SELECT gifts FROM clan_joins WHERE account = ?"_sql, request.account).value_or(0));
}

Reply ChangeClanInfo(Request& request)
{
    const int limit = request.Int("RegLimitStageIndex");
    const std::optional<int> clan = Mastered(request);
    if (!clan)
        return request.Answer("2");
    // A number out of range ends the request with an error instead of an answer code. The master
    // is checked first, so others get 2 whatever they send.
    if (limit < 0 || limit > MaxJoinLimit)
        throw WireError("no such join limit");
    request.Run("UPDATE clans SET join_limit = ? WHERE number = ?"_sql, limit, *clan);
    return request.Answer();
}

Reply ChangeClanNotice(Request& request)
{
    const std::string& notice = request.Text("Message");
    const std::optional<int> clan = Mastered(request);
    if (!clan)
        return request.Answer("2");
    // A UTF-8 character has at most four bytes, so a text over 320 bytes is refused without being
    // decoded. An empty notice passes and clears the old one.
    if (notice.size() > MaxNoticeLength * 4 || DecodeUtf8(notice).size() > MaxNoticeLength || HoldsDelimiter(notice))
        return {"error", "0",
                "공지는 80자까지, & ` 없이 쓸 수 있습니다.\nA notice has up to 80 characters and no & or `."};
    request.Run("UPDATE clans SET notice = ? WHERE number = ?"_sql, notice, *clan);
    return request.Answer().AddRecord(notice);
}

Reply RemoveClanMember(Request& request)
{
    const std::string& id = request.Text("RemoveMemberID");
    const std::optional<int> clan = Mastered(request);
    const std::optional<int> member = AccountOf(request, id);
    // The master cannot remove itself this way, which would leave the clan without one; LeaveClan
    // handles that case. A member of another clan is refused like an unknown id.
    if (!clan || !member || *member == request.account || ClanMembers::ClanOf(request, *member) != *clan)
        return request.Answer("2");
    Remove(request, *member, true);
    return request.Answer().AddRecord(id);
}

Reply AddClanMember(Request& request)
{
    const std::string& id = request.Text("AddMemberID");
    const std::optional<int> clan = Mastered(request);
    const std::optional<int> applicant = AccountOf(request, id);
    // The lock is taken before the queue and the members are read, and held over the join, so that
    // two acceptances at once cannot both take the last seat.
    if (!clan || !applicant || !World::LockClan(request, *clan) ||
        !request.QueryInt("SELECT 1 FROM clan_applicants WHERE clan = ? AND account = ?"_sql, *clan, *applicant))
        return request.Answer("2");
    // One who joined another clan meanwhile is no longer asking.
    if (ClanMembers::ClanOf(request, *applicant) != ClanMembers::NoClan)
    {
        request.Run("DELETE FROM clan_applicants WHERE account = ?"_sql, *applicant);
        return request.Answer("2");
    }
    if (Clans::MemberCount(request, *clan) >= Clans::MostMembers)
        return request.Answer("12");
    Join(request, *applicant, *clan);
    return request.Answer().AddRecord(id);
}

Reply RemoveWantClanMember(Request& request)
{
    const std::string& id = request.Text("RemoveWantMemberID");
    const std::optional<int> clan = Mastered(request);
    const std::optional<int> applicant = AccountOf(request, id);
    // The delete is also the test: when it changes no row, there was no such request and the
    // answer is 2.
    if (!clan || !applicant ||
        !request.Run("DELETE FROM clan_applicants WHERE clan = ? AND account = ?"_sql, *clan, *applicant))
        return request.Answer("2");
    return request.Answer().AddRecord(id);
}

Reply RemoveWantClanMemberAll(Request& request)
{
    const std::optional<int> clan = Mastered(request);
    if (!clan)
        return request.Answer("2");
    // The number of requests deleted goes back in the record. An empty queue is a success with 0.
    return request.Answer().AddRecord(request.Run("DELETE FROM clan_applicants WHERE clan = ?"_sql, *clan));
}

// A reset leaves the clan as a leave would; a master's clan goes to the longest member, or goes when none is left.
void Forget(Request& request)
{
    // Requests and waiting news are dropped even for an account without a clan; only the rest
    // depends on having one.
    const std::optional<int> clan = Clans::OwnClan(request);
    request.Run("DELETE FROM clan_applicants WHERE account = ?"_sql, request.account);
    request.Run("DELETE FROM clan_gone WHERE account = ?"_sql, request.account);
    if (!clan)
        return;
    // This has to be asked before Remove: MasteredClan goes through the membership and would find
    // nothing afterwards.
    const bool master = Clans::MasteredClan(request).has_value();
    World::LockClan(request, *clan);
    Remove(request, request.account, false);
    if (!master)
        return;
    // The earliest day of joining wins, and among those of the same day the lowest account number.
    // The leaving master is already out of the table and cannot be picked.
    const std::optional<int> heir = request.QueryInt(
        "SELECT m.account FROM clan_members m LEFT JOIN clan_joins j ON j.account = m.account WHERE m.clan = ? "
        "ORDER BY j.joined, m.account LIMIT 1"_sql,
        *clan);
    if (heir)
        request.Run("UPDATE clans SET master = ? WHERE number = ?"_sql, *heir, *clan);
    else
        Disband(request, *clan);
}

void SeedComputerClans(Database& database)
{
    // Nothing is seeded when the turn is not claimed or when clan 1 exists, so a database that
    // already has its clans keeps them as they are.
    if (!World::ClaimTurn(database, "rival clans") ||
        database.execAndGet("SELECT count(*) FROM clans WHERE number = 1").getInt() > 0)
        return;
    Statement clan(database, "INSERT INTO clans (number, server, name, security, created, level, points, "
                             "master, founder, notice, join_limit) VALUES (?, ?, ?, ?, '2025-01-01', ?, ?, ?, "
                             "?, ?, 0)"_sql);
    Statement member(database, "INSERT INTO clan_members (account, clan) VALUES (?, ?) "
                               "ON CONFLICT (account) DO UPDATE SET clan = excluded.clan"_sql);
    Statement joined(database, "INSERT INTO clan_joins (account, joined) VALUES (?, '2025-01-01') "
                               "ON CONFLICT (account) DO NOTHING"_sql);
    int number = 0;
    for (int server = 0; server < int(std::size(Servers)); ++server)
        for (int k = 0; k < ComputerClanCount; ++k)
        {
            const ComputerClan& cpu = ComputerClans[k];
            ++number;
            // The rivals of a place are numbered two a place, the first server's first.
            const auto account = [&](int place) { return place * 2 + 1 + server; };
            // The master is the member in the last place. Oakshield has places 10 to 15: on the
            // first server these are accounts 21, 23 and so on up to 31, its master; on the
            // second, 22 to 32.
            const int master = account(cpu.firstPlace + cpu.members - 1);
            // Points grow with the places, and the level follows from them as in Donate. Oakshield
            // gets (10 + 6) * 3 = 48 points and level 1 + 4 = 5. Starling, the highest, gets 156
            // and level 16, so the top level needs no check here.
            const int points = (cpu.firstPlace + cpu.members) * 3;
            clan.bind(1, number);
            clan.bind(2, Servers[server]);
            clan.bind(3, cpu.name);
            // Worked out from the number rather than drawn, so each seeding gives the same value,
            // with six digits like that of a player's clan: clan 3 gets 123757.
            clan.bind(4, 100000 + number * 7919 % 900000);
            clan.bind(5, 1 + points / PointsPerLevel);
            clan.bind(6, points);
            clan.bind(7, master);
            // A computer clan's founder is its master, whose account may come later in the seeding.
            clan.bind(8, "");
            clan.bind(9, cpu.notice[server]);
            clan.exec();
            clan.reset();
            for (int place = cpu.firstPlace; place < cpu.firstPlace + cpu.members; ++place)
            {
                member.bind(1, account(place));
                member.bind(2, number);
                member.exec();
                member.reset();
                joined.bind(1, account(place));
                joined.exec();
                joined.reset();
            }
        }
    // The counter is moved to the last number used here, 10, or the first clan of a player would
    // be given a number that is already taken.
    database.exec(
        Format("INSERT INTO clan_numbers (\"only\", last) VALUES (1, {0}) ON CONFLICT (\"only\") DO UPDATE SET "
               "last = excluded.last",
               number));
    // They hold some territories at first, so that there is something to take.
    database.exec("INSERT INTO azit_owners (server, territory, clan, war, previous) SELECT server, CASE number % 5 "
                  "WHEN 1 THEN 1 WHEN 2 THEN 4 ELSE 6 END, number, 0, '' FROM clans WHERE number % 5 IN (1, 2, 3) "
                  "ON CONFLICT (server, territory) DO NOTHING");
}

void Seed(Database& database)
{
    SeedComputerClans(database);
    // This comes second so that the computer clans just seeded get their skeletons too. It also
    // runs when the seeding above had nothing to do.
    KeepEverySkeleton(database);
}

// The keys carry some of the rules: an account may ask several clans but each only once, has at
// most one piece of news waiting, and keeps its clan_joins row after leaving. A skeleton is unique
// within a server, so the same name may exist on both.
const RequestArea area(R"(
    CREATE TABLE IF NOT EXISTS clans (
        number INTEGER PRIMARY KEY, server TEXT NOT NULL, name TEXT NOT NULL, security INTEGER NOT NULL,
        created TEXT NOT NULL, level INTEGER NOT NULL, points INTEGER NOT NULL, master INTEGER NOT NULL,
        founder TEXT NOT NULL, notice TEXT NOT NULL, join_limit INTEGER NOT NULL, UNIQUE (server, name));
    CREATE INDEX IF NOT EXISTS clans_by_folded_name ON clans (server, lower(name));
    CREATE TABLE IF NOT EXISTS clan_numbers ("only" INTEGER PRIMARY KEY, last INTEGER NOT NULL);
    CREATE TABLE IF NOT EXISTS clan_joins (
        account INTEGER PRIMARY KEY, joined TEXT NOT NULL, gift_day INTEGER NOT NULL DEFAULT 0,
        gifts INTEGER NOT NULL DEFAULT 0);
    CREATE TABLE IF NOT EXISTS clan_applicants (
        clan INTEGER NOT NULL, account INTEGER NOT NULL, at BIGINT NOT NULL, PRIMARY KEY (clan, account));
    CREATE INDEX IF NOT EXISTS clan_applicants_by_account ON clan_applicants (account);
    CREATE TABLE IF NOT EXISTS clan_gone (account INTEGER PRIMARY KEY, clan INTEGER NOT NULL);
    CREATE TABLE IF NOT EXISTS clan_skeletons (
        clan INTEGER PRIMARY KEY, server TEXT NOT NULL, skeleton TEXT NOT NULL, UNIQUE (server, skeleton)))",
                       {{"myclaninfo", MyClanInfo},
                        {"getclanlist", GetClanList},
                        {"searchclanlist", SearchClanList},
                        {"createclan", CreateClan},
                        {"addwantclanmember", AddWantClanMember},
                        {"leaveclan", LeaveClan},
                        {"clangibu", Donate},
                        {"changeclanInfo", ChangeClanInfo},
                        {"changeclannotice", ChangeClanNotice},
                        {"removeclanmember", RemoveClanMember},
                        {"addclanmember", AddClanMember},
                        {"removewantclanmember", RemoveWantClanMember},
                        {"removewantclanmemberall", RemoveWantClanMemberAll}},
                       Forget, Seed);
}

std::optional<int> Clans::OwnClan(const Request& request)
{
    const int clan = ClanMembers::ClanOf(request, request.account);
    // A membership row alone is not enough: its clan must still exist, so callers can count on the
    // number leading to a clan.
    if (clan == ClanMembers::NoClan || !request.QueryInt("SELECT 1 FROM clans WHERE number = ?"_sql, clan))
        return std::nullopt;
    return clan;
}

std::optional<int> Clans::MasteredClan(const Request& request)
{
    // Going through OwnClan means that being named as master does not suffice; the account must
    // also be a member of that clan.
    const std::optional<int> clan = OwnClan(request);
    if (!clan || !request.QueryInt("SELECT 1 FROM clans WHERE number = ? AND master = ?"_sql, *clan, request.account))
        return std::nullopt;
    return clan;
}

std::string Clans::NameOf(const Request& request, int clan)
{
    Statement row = request.Query("SELECT name FROM clans WHERE number = ?"_sql, clan);
    return row.executeStep() ? row.getColumn(0).getString() : std::string();
}

int Clans::MemberCount(const Request& request, int clan)
{
    // Counted afresh each time, as no total is stored. A caller that compares it with MostMembers
    // before a join must hold the clan's lock, or the count may be out of date by then.
    return request.QueryInt("SELECT count(*) FROM clan_members WHERE clan = ?"_sql, clan).value_or(0);
}

bool Clans::IsComputerClan(const Request& request, int clan)
{
    // The leading :: picks the function above. Without it the name would mean this function, which
    // would call itself without end.
    return ::IsComputerClan(request, clan);
}

// One more than the number of clans on the same server that stand ahead by level, then points,
// then lower number, so no two share a rank. With two clans of a higher level and one of equal
// level with more points, the rank is 4. An unknown clan gets 1, as nothing is counted.
int Clans::RankOf(const Request& request, int clan)
{
    return request
        .QueryInt("SELECT 1 + count(*) FROM clans o JOIN clans c ON c.number = ? WHERE o.server = c.server AND "
                  "(o.level > c.level OR (o.level = c.level AND o.points > c.points) OR "
                  "(o.level = c.level AND o.points = c.points AND o.number < c.number))"_sql,
                  clan)
        .value_or(1);
}
