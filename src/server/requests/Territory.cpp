// The territory war: one war a server day, with a registration period before 10:00 and the battle after it, in
// UTC+9. A registered clan's members wear down their own copy of the territory's boss; the clan that brings it to 0
// owns the territory until another clan takes it in a later war.

#include "engine/core/Format.h"
#include "server/Request.h"
#include "server/requests/ClanMembers.h"
#include "server/requests/Clans.h"

#include <cmath>

namespace
{
constexpr int64_t Day = 24 * 3600, BattleStartHour = 10;
// A battle begun just before midnight may still report its damage this long after its war has ended.
constexpr int64_t LateReport = 15 * 60;
constexpr int Registration = 0, Battle = 1;
// The bosses' health of the rows of table AZT, in its order.
constexpr int64_t BossHealth[] = {100000000,     1000000000,     10000000000,    100000000000,
                                  1000000000000, 10000000000000, 100000000000000};
constexpr int Territories = int(std::size(BossHealth));

// The wars count the days from the first one.
const int64_t FirstWarDay = Calendar::ParseDate("2025-01-01T00:00");

struct War
{
    explicit War(int64_t now) : id(now < FirstWarDay ? 1 : int((now - FirstWarDay) / Day) + 1) {}

    int id;

    int64_t DayStart() const { return FirstWarDay + int64_t(id - 1) * Day; }
    int64_t Start() const { return DayStart() + BattleStartHour * 3600; }
    int64_t End() const { return DayStart() + Day - 1; }
    int PeriodAt(int64_t now) const { return now < Start() ? Registration : Battle; }
};

std::string TwoDigits(int value)
{
    return value < 10 ? Format("0{0}", value) : Format("{0}", value);
}

// As the game reads dates: 2025-01-06 10:00:00, in UTC+9.
std::string DateText(int64_t seconds)
{
    const Calendar at(seconds);
    return Format("{0}-{1}-{2} {3}:{4}:{5}", at.year, TwoDigits(at.month), TwoDigits(at.day), TwoDigits(at.hour),
                  TwoDigits(at.minute), TwoDigits(int(((seconds % 60) + 60) % 60)));
}

int TerritoryOf(const Request& request, std::string_view key)
{
    const int territory = request.Int(key);
    if (territory < 0 || territory >= Territories)
        throw WireError("no such territory");
    return territory;
}

struct Owner
{
    int clan = -1;
    int war = 0;
    std::string name, previous;
};

// Holds a clan's registration in a war, its boss's health, until the transaction ends.
void LockRegistration(const Request& request, int war, int clan)
{
    request.Run("UPDATE azit_regs SET left_hp = left_hp WHERE war = ? AND clan = ?"_sql, war, clan);
}

Owner OwnerOf(const Request& request, int territory)
{
    Statement row =
        request.Query("SELECT o.clan, o.war, coalesce(c.name, ''), o.previous FROM azit_owners o LEFT JOIN clans c ON "
                      "c.number = o.clan WHERE o.server = ? AND o.territory = ?"_sql,
                      request.ServerName(), territory);
    if (!row.executeStep())
        return {};
    return {row.getColumn(0).getInt(), row.getColumn(1).getInt(), row.getColumn(2).getString(),
            row.getColumn(3).getString()};
}

// A computer clan's master registers it for every war, at the first territory that it does not hold, so that the
// players who join one have a war to fight.
void RegisterComputerClan(const Request& request, const War& war)
{
    const std::optional<int> clan = Clans::OwnClan(request);
    if (!clan || !Clans::IsComputerClan(request, *clan))
        return;
    int territory = 0;
    while (territory + 1 < Territories && OwnerOf(request, territory).clan == *clan)
        ++territory;
    request.Run("INSERT INTO azit_regs (war, clan, server, territory, left_hp, max_hp) VALUES (?, ?, ?, ?, ?, ?) "
                "ON CONFLICT (war, clan) DO NOTHING",
                war.id, *clan, request.ServerName(), territory, BossHealth[territory], BossHealth[territory]);
}

Reply GetAzitTableInfo(Request& request)
{
    const War war(request.now.seconds);
    RegisterComputerClan(request, war);
    int clanWar = 0, clanTerritory = -1;
    if (const std::optional<int> clan = Clans::OwnClan(request))
    {
        Statement reg =
            request.Query("SELECT war, territory FROM azit_regs WHERE clan = ? ORDER BY war DESC LIMIT 1"_sql, *clan);
        if (reg.executeStep())
        {
            clanWar = reg.getColumn(0).getInt();
            clanTerritory = reg.getColumn(1).getInt();
        }
    }
    Reply reply = request.Answer();
    reply.AddRecord(war.PeriodAt(request.now.seconds), war.id, DateText(war.Start()), DateText(war.End()), clanWar,
                    clanTerritory);
    for (int territory = 0; territory < Territories; ++territory)
    {
        const Owner owner = OwnerOf(request, territory);
        reply.AddRecord(territory, owner.clan, owner.name);
    }
    return reply;
}

Reply GetAzitInfo(Request& request)
{
    const int territory = TerritoryOf(request, "AzitIndex");
    const War war(request.now.seconds);
    RegisterComputerClan(request, war);
    const Owner owner = OwnerOf(request, territory);
    const int registered =
        request
            .QueryInt("SELECT count(*) FROM azit_regs WHERE war = ? AND territory = ? AND server = ?"_sql, war.id,
                      territory, request.ServerName())
            .value_or(0);
    Reply reply = request.Answer();
    reply.AddRecord(territory, war.PeriodAt(request.now.seconds), DateText(war.Start()), DateText(war.End()),
                    owner.clan, owner.name, registered, owner.previous);
    Statement rows =
        request.Query("SELECT r.clan, c.name, coalesce(a.nickname, ''), c.level, r.left_hp, r.max_hp, "
                      "(SELECT count(*) FROM azit_attacks t WHERE t.war = r.war AND t.clan = r.clan) FROM azit_regs r "
                      "JOIN clans c ON c.number = r.clan LEFT JOIN accounts a ON a.number = c.master "
                      "WHERE r.war = ? AND r.territory = ? AND r.server = ? ORDER BY r.left_hp, r.clan"_sql,
                      war.id, territory, request.ServerName());
    while (rows.executeStep())
    {
        const int clan = rows.getColumn(0).getInt();
        reply.Add({rows.getColumn(0).getString(), rows.getColumn(1).getString(), rows.getColumn(2).getString(),
                   rows.getColumn(3).getString(), WireText(Clans::RankOf(request, clan)),
                   WireText(Clans::MemberCount(request, clan)), WireText(rows.getColumn(4).getInt64()),
                   WireText(rows.getColumn(5).getInt64()), rows.getColumn(6).getString()});
    }
    return reply;
}

Reply RegAzitAttack(Request& request)
{
    const int territory = TerritoryOf(request, "AttackAzitIndex");
    const std::optional<int> clan = Clans::MasteredClan(request);
    // Only a master registers; the game asks no one else to.
    if (!clan)
        return request.Answer("9");
    const War war(request.now.seconds);
    if (war.PeriodAt(request.now.seconds) != Registration)
        return request.Answer("2");
    if (!request.Run("INSERT INTO azit_regs (war, clan, server, territory, left_hp, max_hp) VALUES (?, ?, ?, ?, ?, ?) "
                     "ON CONFLICT (war, clan) DO NOTHING"_sql,
                     war.id, *clan, request.ServerName(), territory, BossHealth[territory], BossHealth[territory]))
        return request.Answer("3");
    return request.Answer();
}

Reply StartAzit(Request& request)
{
    const int territory = TerritoryOf(request, "AttackAzitIndex");
    const War war(request.now.seconds);
    RegisterComputerClan(request, war);
    const std::optional<int> clan = Clans::OwnClan(request);
    if (war.PeriodAt(request.now.seconds) != Battle)
        return request.Answer("2");
    if (!clan || !request.QueryInt("SELECT 1 FROM azit_regs WHERE war = ? AND clan = ? AND territory = ?"_sql, war.id,
                                   *clan, territory))
        return request.Answer("4");
    if (OwnerOf(request, territory).war == war.id)
        return request.Answer("3");
    if (request.QueryInt("SELECT 1 FROM azit_attacks WHERE war = ? AND account = ?"_sql, war.id, request.account))
        return request.Answer("5");
    // Members who start at once, in whichever process, count the attacks one after the other.
    LockRegistration(request, war.id, *clan);
    if (!request.Run("INSERT INTO azit_attacks (war, account, clan, damage, ended) SELECT ?, ?, ?, 0, 0 WHERE "
                     "(SELECT count(*) FROM azit_attacks WHERE war = ? AND clan = ?) < ?"_sql,
                     war.id, request.account, *clan, war.id, *clan, Clans::MemberCount(request, *clan)))
        return request.Answer("7");
    return request.Answer();
}

Reply EndAzit(Request& request)
{
    const double reported = request.Double("CurAttackPoint");
    if (!std::isfinite(reported) || reported < 0)
        throw WireError("no such damage");
    const War war(request.now.seconds);
    Statement attack = request.Query(
        "SELECT war, clan, ended FROM azit_attacks WHERE account = ? ORDER BY war DESC LIMIT 1"_sql, request.account);
    if (!attack.executeStep())
        return request.Answer("4");
    const int attackWar = attack.getColumn(0).getInt(), clan = attack.getColumn(1).getInt();
    if (attack.getColumn(2).getInt() != 0)
        return request.Answer(attackWar == war.id ? "3" : "4");
    if (attackWar != war.id && request.now.seconds > FirstWarDay + int64_t(attackWar) * Day - 1 + LateReport)
        return request.Answer("2");
    // The boss's health is read under its row's lock, so that the blows of two members, in whichever processes, are
    // taken off one after the other and the felling one is known.
    LockRegistration(request, attackWar, clan);
    Statement reg = request.Query("SELECT territory, left_hp, max_hp FROM azit_regs WHERE war = ? AND clan = ?"_sql,
                                  attackWar, clan);
    if (!reg.executeStep())
        return request.Answer("5");
    // The attack ends once, however many of its reports arrive at once.
    if (!request.Run("UPDATE azit_attacks SET damage = ?, ended = 1 WHERE war = ? AND account = ? AND ended = 0"_sql,
                     reported, attackWar, request.account))
        return request.Answer(attackWar == war.id ? "3" : "4");
    const int territory = reg.getColumn(0).getInt();
    const int64_t left = reg.getColumn(1).getInt64(), most = reg.getColumn(2).getInt64();
    const int64_t hit = reported >= double(left) ? left : int64_t(reported);
    request.Run("UPDATE azit_regs SET left_hp = CASE WHEN left_hp > ? THEN left_hp - ? ELSE 0 END WHERE war = ? AND "
                "clan = ?"_sql,
                hit, hit, attackWar, clan);
    // The blow that fells the boss takes the territory, unless another clan took it first in this war: the owner's
    // row decides, so that of two clans that fell their bosses at once, the first to write keeps it.
    if (left > 0 && hit >= left && OwnerOf(request, territory).war != attackWar)
    {
        const Owner before = OwnerOf(request, territory);
        request.Run("INSERT INTO azit_owners (server, territory, clan, war, previous) VALUES (?, ?, ?, ?, ?) "
                    "ON CONFLICT (server, territory) DO UPDATE SET clan = excluded.clan, war = excluded.war, "
                    "previous = excluded.previous WHERE azit_owners.war != excluded.war"_sql,
                    request.ServerName(), territory, clan, attackWar, before.name);
    }
    const int64_t now = left - hit;
    return request.Answer().AddRecord(clan, now, most, reported, 1);
}

const RequestArea area(R"(
    CREATE TABLE IF NOT EXISTS azit_regs (
        war INTEGER NOT NULL, clan INTEGER NOT NULL, server TEXT NOT NULL, territory INTEGER NOT NULL,
        left_hp BIGINT NOT NULL, max_hp BIGINT NOT NULL, PRIMARY KEY (war, clan));
    CREATE TABLE IF NOT EXISTS azit_attacks (
        war INTEGER NOT NULL, account INTEGER NOT NULL, clan INTEGER NOT NULL, damage DOUBLE PRECISION NOT NULL,
        ended INTEGER NOT NULL, PRIMARY KEY (war, account));
    CREATE TABLE IF NOT EXISTS azit_owners (
        server TEXT NOT NULL, territory INTEGER NOT NULL, clan INTEGER NOT NULL, war INTEGER NOT NULL,
        previous TEXT NOT NULL, PRIMARY KEY (server, territory)))",
                       {{"getazittableinfo", GetAzitTableInfo},
                        {"getazitinfo", GetAzitInfo},
                        {"regazitattack", RegAzitAttack},
                        {"startazit", StartAzit},
                        {"endazit", EndAzit}});
}
