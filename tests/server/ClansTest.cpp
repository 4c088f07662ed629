/*
 * Plays clan requests against a GameServer held in the test process, with signed-in players whose
 * replies are checked by result code and by field position. The server reads its time from the
 * fixture's clock, so a test moves time by changing one variable and the next request sees it.
 * Players, server and clock share one database for the length of a test, and each step builds on
 * the state left by the step before it, so the order of requests matters. The larger tests cover
 * the master's rights, the limits on members and applicants, computer clans, the daily territory
 * war and names that look alike.
 */
#include "platform/LoginRecord.h"
#include "server/Calendar.h"
#include "server/Database.h"
#include "server/GameServer.h"
#include "server/support/ServerKit.h"
#include "server/support/TestDatabase.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <cmath>
#include <deque>
#include <gtest/gtest.h>

namespace
{
constexpr int Day = 24 * 3600;

// Members are built in the order of declaration: the clock, then the settings whose lambda reads
// it, then the server made from those settings. Destruction runs the other way, so the server goes
// before anything it reads.
class ServerClans : public OnBothDatabases
{
protected:
    // Signs in under the name, which doubles as the nickname, and saves once. The lambda looks up
    // server on each request, so a player made before the server is replaced goes on working with
    // the new one.
    TestPlayer Player(const std::string& name)
    {
        TestPlayer player([this](const std::string& json) { return server->Answer(json); }, name);
        player.Login(name);
        player.Save();
        return player;
    }

    static std::string Id(const TestPlayer& player) { return player.record[LoginField::UserId]; }

    // The records point into the reply, which is kept for the test.
    static std::vector<Record> Rows(const Reply& reply)
    {
        // A deque leaves its existing elements in place when it grows at the end. In a vector, a
        // regrowth would move the strings and leave earlier records pointing at freed memory. It
        // is static, so records stay valid until the process ends.
        static std::deque<std::string> kept;
        return Records(kept.emplace_back(reply.payload));
    }

    // The default of -1 is what a player sends who knows of no clan; a number asks after that
    // clan. The tests meet result 1 with a record, 2 for no clan, -2 for a clan that never existed
    // and 4 for a clan the player has lost.
    static Reply Info(const TestPlayer& player, int clan = -1)
    {
        return player.Ask("myclaninfo", {{"ClanIndex", clan}});
    }

    // Returns the new clan's number, or -1 after a failed expectation, so a refused request never
    // reads a record that is not there.
    static int Found(const TestPlayer& master, const std::string& name)
    {
        // The nickname sent is deliberately not the player's: the clan's record must show the name
        // from the login instead.
        const Reply created = master.Ask("createclan", {{"UserNickName", "x"}, {"ClanName", name}});
        EXPECT_EQ(created.result, "1") << created.payload;
        return created.result == "1" ? Rows(created)[0].Int(0) : -1;
    }

    // The master's request, with the clan and the code that every member is told.
    static Reply AsMaster(const TestPlayer& player, const std::string& name, int clan, Fields fields = {})
    {
        // The two common fields go in front of the request's own. The code is sent as 0 and the
        // master's requests still pass, so it is the sender's account that gives the right to act.
        // Fields come in by value, so the caller's list stays as it was.
        fields.insert(fields.begin(), {{"ClanIndex", clan}, {"ClanSecurityCode", 0}});
        return player.Ask(name, fields);
    }

    // Kind 2 lists the members and kind 3 the applicants. ClanIndex goes out as 0, so the server
    // has to find the clan from the player who asks.
    static std::vector<std::string> Members(const TestPlayer& player, int kind = 2)
    {
        std::vector<std::string> ids;
        for (const Record& record :
             Rows(player.Ask("otheruserinfo", {{"OtherUserIDArray", ""}, {"ClanIndex", 0}, {"FriendType", kind}})))
            ids.push_back(record.Text(0));
        return ids;
    }

    // Applies first and accepts second, since the master can only take in a player who has
    // applied. A failed ASSERT leaves this helper only, not the test that called it, and needs the
    // void return type.
    void Join(const TestPlayer& master, int clan, const TestPlayer& member)
    {
        ASSERT_EQ(member.Ask("addwantclanmember", {{"WantClanIndex", clan}}).result, "1");
        ASSERT_EQ(AsMaster(master, "addclanmember", clan, {{"AddMemberID", Id(member)}}).result, "1");
    }

    // Two hours before the war's battle time at 10:00, so each test starts while registration is
    // open.
    int64_t now = Calendar::ParseDate("2025-01-06T08:00");
    // The lambda reads the clock at each call rather than storing a time. The settings are kept as
    // a member so that a test can start a second server on the same database.
    GameServer::Settings settings{database.location, [this] { return now; }};
    // Optional, so that a test can close the server and start another in its place.
    std::optional<GameServer> server{settings};
};
}

ON_BOTH_DATABASES(ServerClans);

TEST_P(ServerClans, TheMasterAloneAcceptsRefusesEditsAndExpelsAndTheExpelledHearsOfIt)
{
    const TestPlayer ann = Player("Ann"), bob = Player("Bob"), cat = Player("Cat");
    EXPECT_EQ(Info(ann).result, "2");
    EXPECT_EQ(Info(ann, 999).result, "-2") << "a clan that never was";
    const int clan = Found(ann, "Lanterns");
    EXPECT_EQ(ann.Ask("createclan", {{"UserNickName", "x"}, {"ClanName", "Second"}}).result, "2");
    // Each name breaks a rule of its own: a taken name in another case, the characters that
    // separate records and fields in a payload, the computer clans' mark, a single letter and 13
    // letters among them. The answer is an error with a text, not a result code.
    for (const std::string& refused :
         std::vector<std::string>{"lanterns", "A&B", "x`y", "[CPU] Me", "a", std::string(13, 'n'), "my admin"})
    {
        const Reply reply = bob.Ask("createclan", {{"UserNickName", "x"}, {"ClanName", refused}});
        EXPECT_EQ(reply.name, "error") << refused;
        EXPECT_FALSE(reply.payload.empty()) << refused;
    }

    const std::vector<Record> mine = Rows(Info(ann));
    ASSERT_EQ(mine.size(), 1u);
    EXPECT_EQ(mine[0].Int(0), clan);
    EXPECT_EQ(mine[0].Text(1), "Lanterns");
    EXPECT_EQ(mine[0].Int(6), 1);
    EXPECT_EQ(mine[0].Text(7), Id(ann));
    EXPECT_EQ(mine[0].Text(8), "Ann");
    // Field 14 is the territory that the clan owns, with -1 for none, because 0 is a real
    // territory.
    EXPECT_EQ(mine[0].Int(14), -1);
    EXPECT_EQ(mine[0].Text(17), "Ann");

    // Asking twice keeps one place; the master sees both, and nobody else does.
    for (const TestPlayer* applicant : {&bob, &bob, &cat})
    {
        const Reply asked = applicant->Ask("addwantclanmember", {{"WantClanIndex", clan}});
        ASSERT_EQ(asked.result, "1");
        EXPECT_EQ(Rows(asked)[0].Text(0), "Lanterns");
    }
    // Bob applied twice and still stands once, ahead of Cat.
    EXPECT_EQ(Members(ann, 3), (std::vector{Id(bob), Id(cat)}));
    EXPECT_TRUE(Members(bob, 3).empty());

    // Forged master requests from an applicant change nothing, whatever clan and code they name.
    const int code = mine[0].Int(2);
    // The clan's real code is sent here, so the refusal cannot come from a wrong number.
    EXPECT_EQ(
        cat.Ask("addclanmember", {{"ClanIndex", clan}, {"ClanSecurityCode", code}, {"AddMemberID", Id(cat)}}).result,
        "2");
    // Makes Bob an ordinary member, so the requests that follow test a member's rights and not an
    // outsider's.
    ASSERT_EQ(AsMaster(ann, "addclanmember", clan, {{"AddMemberID", Id(bob)}}).result, "1");
    EXPECT_EQ(Info(bob).result, "1") << "an accepted applicant still sends -1";
    // Only success is ruled out, since the refusals may differ in their codes. Registration for
    // the war is open at this hour, so the last request cannot fail merely for coming too late.
    for (const auto& [name, fields] :
         std::vector<std::pair<std::string, Fields>>{{"changeclannotice", {{"Message", "bob rules"}}},
                                                     {"changeclanInfo", {{"RegLimitStageIndex", 9000}}},
                                                     {"removeclanmember", {{"RemoveMemberID", Id(ann)}}},
                                                     {"removewantclanmember", {{"RemoveWantMemberID", Id(cat)}}},
                                                     {"removewantclanmemberall", {}},
                                                     {"regazitattack", {{"AttackAzitIndex", 0}}}})
        EXPECT_NE(AsMaster(bob, name, clan, fields).result, "1") << name;
    // Cat is still waiting, so neither of Bob's two removals of applicants took effect.
    EXPECT_EQ(Members(ann, 3), std::vector{Id(cat)});

    ASSERT_EQ(AsMaster(ann, "removewantclanmember", clan, {{"RemoveWantMemberID", Id(cat)}}).result, "1");
    EXPECT_TRUE(Members(ann, 3).empty());
    const Reply notice = AsMaster(ann, "changeclannotice", clan, {{"Message", "Dungeon at nine"}});
    ASSERT_EQ(notice.result, "1");
    EXPECT_EQ(Rows(notice)[0].Text(0), "Dungeon at nine");
    EXPECT_EQ(AsMaster(ann, "changeclannotice", clan, {{"Message", "a&1`b"}}).name, "error");
    // One character over the limit of 80 would do as well as a long text: 81 is refused with an
    // error, while a stage limit out of range answers result 0.
    EXPECT_EQ(AsMaster(ann, "changeclannotice", clan, {{"Message", std::string(81, 'n')}}).name, "error");
    ASSERT_EQ(AsMaster(ann, "changeclanInfo", clan, {{"RegLimitStageIndex", 250}}).result, "1");
    EXPECT_EQ(AsMaster(ann, "changeclanInfo", clan, {{"RegLimitStageIndex", 10001}}).result, "0");
    // Read after the refused edits and by a member who made none of them: the accepted notice and
    // limit are stored, and the refused values have not replaced them.
    const std::vector<Record> changed = Rows(Info(bob, clan));
    EXPECT_EQ(changed[0].Text(15), "Dungeon at nine");
    EXPECT_EQ(changed[0].Int(16), 250);
    EXPECT_EQ(Members(bob), (std::vector{Id(ann), Id(bob)}));

    EXPECT_EQ(ann.Ask("leaveclan", {{"ClanIndex", clan}}).result, "4") << "a master with members stays";
    ASSERT_EQ(AsMaster(ann, "removeclanmember", clan, {{"RemoveMemberID", Id(bob)}}).result, "1");
    // The expelled player names the old clan and hears 4. That answer uses up the news, so the
    // next request finds simply no clan.
    EXPECT_EQ(Info(bob, clan).result, "4");
    EXPECT_EQ(Info(bob, -1).result, "2") << "told once";
    EXPECT_EQ(bob.Ask("getclanchat", {{"ClanIndex", clan}, {"LastMessageTime", 0}}).result, "2");

    // The last member's leaving ends the clan, and its name is free again.
    ASSERT_EQ(ann.Ask("leaveclan", {{"ClanIndex", clan}}).result, "1");
    EXPECT_EQ(Info(ann, clan).result, "4");
    // The name can be used again but the number is not: the new clan's number is higher, so an old
    // number cannot come to mean another clan.
    EXPECT_GT(Found(cat, "Lanterns"), clan);
}

TEST_P(ServerClans, AClanHoldsFifteenMembersAndTwentyApplicants)
{
    const TestPlayer master = Player("Boss");
    const int clan = Found(master, "Crowd");
    std::vector<TestPlayer> others;
    // Of 36 players, 13 join, the next 20 apply, and the rest are there to be turned away.
    for (int i = 0; i < 36; ++i)
        others.push_back(Player(Format("P{0}", i)));
    // With the master this makes 14 members, one short of the limit, so that exactly one more can
    // be accepted later.
    for (int i = 0; i < 13; ++i)
        Join(master, clan, others[i]);
    // Players 13 to 32 fill the 20 places for applicants.
    for (int i = 13; i < 33; ++i)
        ASSERT_EQ(others[i].Ask("addwantclanmember", {{"WantClanIndex", clan}}).result, "1") << i;
    // Result 13 means that the list of applicants is full, although the clan still has room for a
    // member.
    EXPECT_EQ(others[33].Ask("addwantclanmember", {{"WantClanIndex", clan}}).result, "13");
    // Leaves 15 members and 19 applicants: the clan is now full and the list of applicants is not.
    ASSERT_EQ(AsMaster(master, "addclanmember", clan, {{"AddMemberID", Id(others[13])}}).result, "1");
    EXPECT_EQ(AsMaster(master, "addclanmember", clan, {{"AddMemberID", Id(others[14])}}).result, "12");
    // An applicant's place is free again, so 12 here can only come from the full membership.
    EXPECT_EQ(others[35].Ask("addwantclanmember", {{"WantClanIndex", clan}}).result, "12");
    EXPECT_EQ(Members(master).size(), 15u);
    const Reply all = AsMaster(master, "removewantclanmemberall", clan);
    ASSERT_EQ(all.result, "1");
    // The reply counts the applicants removed: 20 applied and one of them was accepted.
    EXPECT_EQ(Rows(all)[0].Int(0), 19);
    EXPECT_TRUE(Members(master, 3).empty());
}

TEST_P(ServerClans, ALonePlayerFindsComputerClansWhoseMastersAcceptAfterAWhile)
{
    const TestPlayer lone = Player("Lone");
    const std::vector<Record> listed = Rows(lone.Ask("getclanlist"));
    ASSERT_GE(listed.size(), 5u);
    EXPECT_EQ(listed[0].Int(4), 1) << "ranked";
    EXPECT_EQ(listed[0].Int(6), now) << "computer clans are always about";
    int owned = 0;
    // Field 8 is a held territory's index, or negative for a clan that holds none.
    for (const Record& clan : listed)
        owned += clan.Int(8) >= 0;
    EXPECT_GE(owned, 2) << "they hold territories to take";
    const std::vector<Record> found = Rows(lone.Ask("searchclanlist", {{"ClanName", "oak"}}));
    ASSERT_EQ(found.size(), 1u);
    // In SQL's LIKE a percent sign matches any text, so a search that passed it on unescaped would
    // return the whole list.
    EXPECT_EQ(lone.Ask("searchclanlist", {{"ClanName", "%"}}).result, "-2") << "a wildcard matches only itself";

    const int clan = found[0].Int(0);
    ASSERT_EQ(lone.Ask("addwantclanmember", {{"WantClanIndex", clan}}).result, "1");
    EXPECT_EQ(Info(lone).result, "2");
    // No player is there to accept, so the passing of time does it: half a minute later the same
    // request finds the player a member.
    now += 30;
    const std::vector<Record> joined = Rows(Info(lone));
    ASSERT_EQ(joined.size(), 1u);
    EXPECT_EQ(joined[0].Int(0), clan);
    const std::vector<Record> members =
        Rows(lone.Ask("otheruserinfo", {{"OtherUserIDArray", ""}, {"ClanIndex", clan}, {"FriendType", 2}}));
    ASSERT_GE(members.size(), 6u);
    for (const Record& member : members)
    {
        EXPECT_FALSE(member.Text(5).empty()) << "each fights with its battle info";
        EXPECT_EQ(member.Text(2), found[0].Text(1));
    }

    // A donation a day raises the clan's points.
    const Reply gift = lone.Ask("clangibu", {{"ClanIndex", clan}});
    // Points are compared between two replies, since the clan's starting points are not fixed by
    // this test.
    ASSERT_EQ(gift.result, "1");
    EXPECT_EQ(lone.Ask("clangibu", {{"ClanIndex", clan}}).result, "5");
    now += Day;
    const Reply next = lone.Ask("clangibu", {{"ClanIndex", clan}});
    ASSERT_EQ(next.result, "1");
    EXPECT_EQ(Rows(next)[0].Int(1), Rows(gift)[0].Int(1) + 1);
}

TEST_P(ServerClans, ATerritoryWarRunsByTheClockAndItsBossIsSharedByTheClan)
{
    const TestPlayer ann = Player("Ann"), bob = Player("Bob"), rival = Player("Rival");
    const int clan = Found(ann, "Lanterns"), other = Found(rival, "Others");
    Join(ann, clan, bob);
    // The first record describes the war and the rest are the territories in order, so territory n
    // stands at index n + 1.
    const auto map = [](const TestPlayer& player) { return Rows(player.Ask("getazittableinfo", {{"ClanIndex", 0}})); };
    std::vector<Record> table = map(ann);
    ASSERT_EQ(table.size(), 8u) << "all seven territories";
    // Field 0 is the phase: 0 for registration and 1 for battle.
    EXPECT_EQ(table[0].Int(0), 0) << "registration before 10:00";
    // The war's number is read from the reply and later compared as war + 1, so the test does not
    // depend on where the count begins.
    const int war = table[0].Int(1);
    EXPECT_GE(war, 1);
    EXPECT_EQ(table[0].Text(2), "2025-01-06 10:00:00");
    EXPECT_EQ(table[0].Text(3), "2025-01-06 23:59:59");
    // Field 5 is the territory that the asker's clan has registered for, or -1 for none.
    EXPECT_EQ(table[0].Int(5), -1);

    // Starts an attack on territory 0 for the Lanterns, whichever player is passed.
    const auto start = [&](const TestPlayer& player) {
        return player.Ask("startazit", {{"AttackAzitIndex", 0}, {"ClanIndex", clan}}).result;
    };
    // The damage is passed as text so that a test can send values such as nan or 1e300 just as
    // they are written.
    const auto end = [&](const TestPlayer& player, const std::string& damage) {
        return player.Ask("endazit", {{"ClanIndex", clan}, {"CurAttackPoint", damage}});
    };
    EXPECT_EQ(start(ann), "2") << "not yet battle time";
    ASSERT_EQ(AsMaster(ann, "regazitattack", clan, {{"AttackAzitIndex", 0}}).result, "1");
    // A clan registers for one territory in a war, so a second choice is refused even while
    // registration is open.
    EXPECT_EQ(AsMaster(ann, "regazitattack", clan, {{"AttackAzitIndex", 1}}).result, "3");
    // Two clans may register for the same territory; each then fights a boss of its own.
    ASSERT_EQ(AsMaster(rival, "regazitattack", other, {{"AttackAzitIndex", 0}}).result, "1");
    // Territories run from 0 to 6. This clan is already registered and still gets 0 rather than 3,
    // so the range is checked first.
    EXPECT_EQ(AsMaster(ann, "regazitattack", clan, {{"AttackAzitIndex", 7}}).result, "0");
    // Fields 9 and 10 are the war and the territory registered for, 11 the boss's remaining health
    // and 12 its full health. Bob reads them, so the registration belongs to the clan and not to
    // the master alone.
    std::vector<Record> mine = Rows(Info(bob, clan));
    EXPECT_EQ(mine[0].Int(9), war);
    EXPECT_EQ(mine[0].Int(10), 0);
    EXPECT_EQ(mine[0].Text(11), "100000000");
    EXPECT_EQ(mine[0].Text(12), "100000000");

    // The exact second of the change: registration is already closed and battle already open at
    // 10:00:00.
    now = Calendar::ParseDate("2025-01-06T10:00");
    EXPECT_EQ(AsMaster(ann, "regazitattack", clan, {{"AttackAzitIndex", 0}}).result, "2");
    EXPECT_EQ(map(ann)[0].Int(0), 1);
    // The clan registered for territory 0, so an attack on territory 1 is refused.
    EXPECT_EQ(bob.Ask("startazit", {{"AttackAzitIndex", 1}, {"ClanIndex", clan}}).result, "4");
    ASSERT_EQ(start(ann), "1");
    ASSERT_EQ(start(bob), "1");
    EXPECT_EQ(start(ann), "5") << "once a day";
    // A refused report does not use up the attack: the valid one that follows still counts.
    for (const char* refused : {"-1", "nan", "inf"})
        EXPECT_EQ(end(ann, refused).result, "0") << refused;
    // 100000000 less 60000000.5 leaves 39999999.5, which the reply gives as the whole number
    // 40000000.
    const Reply first = end(ann, "60000000.5");
    ASSERT_EQ(first.result, "1");
    EXPECT_EQ(Rows(first)[0].Text(1), "40000000");
    EXPECT_EQ(Rows(first)[0].Text(2), "100000000");
    EXPECT_EQ(end(ann, "1").result, "3") << "reported once";

    // The other clan's boss is its own.
    const std::vector<Record> info = Rows(ann.Ask("getazitinfo", {{"AzitIndex", 0}}));
    // One record for the territory itself and one for each of the two registered clans. Field 6 of
    // the first counts those clans; in the others it is the health left of that clan's boss.
    ASSERT_EQ(info.size(), 3u);
    EXPECT_EQ(info[0].Int(6), 2);
    EXPECT_EQ(info[1].Int(0), clan);
    EXPECT_EQ(info[1].Text(6), "40000000");
    EXPECT_EQ(info[2].Text(6), "100000000");

    // A huge but finite number is accepted where inf was not. It takes off more than the 40000000
    // that Ann left, so the boss falls and the territory changes hands at once.
    const Reply second = end(bob, "1e300");
    ASSERT_EQ(second.result, "1");
    EXPECT_EQ(Rows(second)[0].Text(1), "0") << "floored at 0";
    table = map(bob);
    EXPECT_EQ(table[1].Int(1), clan);
    EXPECT_EQ(table[1].Text(2), "Lanterns");
    EXPECT_EQ(Rows(Info(ann, clan))[0].Int(14), 0) << "the owned territory opens the shop's tab";
    // The rival's boss is still at full health, yet its attack is refused, because the territory
    // has been taken for this war.
    EXPECT_EQ(rival.Ask("startazit", {{"AttackAzitIndex", 0}, {"ClanIndex", other}}).result, "3");
    const std::vector<Record> members =
        Rows(ann.Ask("otheruserinfo", {{"OtherUserIDArray", Id(bob)}, {"ClanIndex", clan}, {"FriendType", 2}}));
    ASSERT_EQ(members.size(), 1u);
    // The damage is kept as reported, not cut down to the health that was left.
    EXPECT_EQ(members[0].Double(8), 1e300);
    EXPECT_EQ(members[0].Int(9), war);

    // The next day's war starts afresh, and the territory stays owned.
    now += Day;
    // The clock stands at 10:00 on the next day, so the new war is already in its battle phase.
    table = map(ann);
    EXPECT_EQ(table[0].Int(1), war + 1);
    EXPECT_EQ(table[0].Int(0), 1);
    EXPECT_EQ(table[1].Int(1), clan);
    // Ownership carries over from war to war but registration does not: the owner has to register
    // again like any other clan.
    EXPECT_EQ(start(ann), "4") << "not registered for this war";
    const std::vector<Record> fresh = Rows(ann.Ask("getazitinfo", {{"AzitIndex", 0}}));
    // With no clan registered, only the territory's own record is left.
    EXPECT_EQ(fresh[0].Int(6), 0);
    EXPECT_EQ(fresh.size(), 1u);
}

TEST_P(ServerClans, AComputerClanTakesItsPlayersToEveryWar)
{
    const TestPlayer lone = Player("Lone");
    const int clan = Rows(lone.Ask("searchclanlist", {{"ClanName", "oak"}}))[0].Int(0);
    ASSERT_EQ(lone.Ask("addwantclanmember", {{"WantClanIndex", clan}}).result, "1");
    now += 30;
    ASSERT_EQ(Rows(Info(lone)).size(), 1u);
    const auto map = [&] { return Rows(lone.Ask("getazittableinfo", {{"ClanIndex", clan}})); };
    std::vector<Record> table = map();
    const int war = table[0].Int(1);
    // Field 4 is the war that the clan is registered for. Nobody in this test sent a registration.
    EXPECT_EQ(table[0].Int(4), war) << "registered by its master";
    const int territory = table[0].Int(5);
    ASSERT_GE(territory, 0);
    // The table's entry for a territory holds its owner's number in field 1.
    EXPECT_NE(table[1 + territory].Int(1), clan) << "at a territory that it does not hold";
    EXPECT_EQ(Rows(lone.Ask("getazitinfo", {{"AzitIndex", territory}}))[0].Int(6), 1);

    now = Calendar::ParseDate("2025-01-06T10:00");
    ASSERT_EQ(lone.Ask("startazit", {{"AttackAzitIndex", territory}, {"ClanIndex", clan}}).result, "1");
    const Reply ended = lone.Ask("endazit", {{"ClanIndex", clan}, {"CurAttackPoint", "1e300"}});
    ASSERT_EQ(ended.result, "1");
    EXPECT_EQ(map()[1 + territory].Int(1), clan) << "the felled boss gives the territory to the clan";

    // The next war finds it registered again, once.
    now += Day;
    table = map();
    // The clan now holds the territory it won, so its new target is read from the table afresh.
    // The count of 1 at that target also shows that reading the table repeatedly does not register
    // the clan twice.
    EXPECT_EQ(table[0].Int(4), war + 1);
    EXPECT_EQ(Rows(lone.Ask("getazitinfo", {{"AzitIndex", table[0].Int(5)}}))[0].Int(6), 1);
}

TEST_P(ServerClans, ClanNamesThatLookAlikeAreOneNameAndOldOnesKeepTheirOwners)
{
    const TestPlayer ann = Player("Ann"), bob = Player("Bob"), cat = Player("Cat");
    const int clan = Found(ann, "Clan");
    const auto create = [](const TestPlayer& player, const std::string& name) {
        return player.Ask("createclan", {{"UserNickName", "x"}, {"ClanName", name}});
    };
    // Case, full-width letters, a capital I or a digit one for the l, a Cyrillic С, an accent; and the computer clans'
    // mark in letters that look like its own.
    for (const char* lookalike :
         {"CLAN", "Ｃｌａｎ", "CIan", "cIAN", "C1an", "Сlan", "Clán", "［ＣＰＵ］Oak", "ＧＭ Clan"})
    {
        const Reply refused = create(bob, lookalike);
        EXPECT_EQ(refused.name, "error") << lookalike;
        EXPECT_FALSE(refused.payload.empty()) << lookalike;
    }
    // The last letter differs to the eye, so this name must pass: the comparison by look may not
    // swallow every near name.
    const int clam = Found(bob, "Clam");

    // Every clan that the server seeded is kept by its look too.
    ::Database& connection = server->Database();
    EXPECT_EQ(connection.execAndGet("SELECT count(*) FROM clans WHERE number NOT IN (SELECT clan FROM clan_skeletons)")
                  .getInt(),
              0);

    // A database from before: clans that look alike or differ only in case, none kept by its look. All keep their
    // names, the oldest keeps the look, and a further lookalike is refused.
    connection.exec("DELETE FROM clan_skeletons");
    // Copies the clan's row under two new numbers, so that the three rows differ only in number
    // and name. The original has the lowest number and should win the look.
    for (const auto& [number, name] : {std::pair(900, "CIan"), {901, "CLAN"}})
        connection.exec(Format("INSERT INTO clans SELECT {1}, server, '{2}', security, created, level, points, master, "
                               "founder, notice, join_limit FROM clans WHERE number = {0}",
                               clan, number, name));
    // The new server finds the looks missing and fills them in as it starts. The connection above
    // came from the old server, so later queries ask the new one for its own.
    server.reset();
    server.emplace(settings);
    EXPECT_EQ(Rows(Info(ann))[0].Text(1), "Clan");
    // All three names reduce to the look 'clan', and only one clan can hold it.
    EXPECT_EQ(server->Database().execAndGet("SELECT clan FROM clan_skeletons WHERE skeleton = 'clan'").getInt(), clan);
    EXPECT_EQ(create(cat, "CLAN").name, "error");

    // A clan that ends leaves its look free.
    ASSERT_EQ(bob.Ask("leaveclan", {{"ClanIndex", clam}}).result, "1");
    EXPECT_EQ(create(cat, "CIam").result, "1");
    // Once the look is free, the old names still hold their letters in any case.
    ASSERT_EQ(ann.Ask("leaveclan", {{"ClanIndex", clan}}).result, "1");
    // The look went with Ann's clan, but clans 900 and 901 remain: "clan" is CLAN in another case,
    // and "cIAN" is CIan in another case.
    for (const char* name : {"clan", "cIAN"})
        EXPECT_EQ(create(bob, name).name, "error") << name;
}

TEST_P(ServerClans, AComputerClanWritesItsNoticeInItsServersLanguage)
{
    for (const auto& [world, notice] : {std::pair("Varnex", "누구나 환영해요. 길드 던전은 매일 갑니다."),
                                        {"Varnex_Global", "Everyone welcome. We fight the clan dungeon every day."}})
    {
        // Built by hand because the fixture's helper has no way to choose a server. Its name also
        // serves as sign-in id and nickname, which keeps the two players apart.
        TestPlayer player([this](const std::string& json) { return server->Answer(json); }, world, world);
        player.Login(world);
        player.Save();
        // The search runs once on each server, so both must have a computer clan of this name.
        const int clan = Rows(player.Ask("searchclanlist", {{"ClanName", "oak"}}))[0].Int(0);
        ASSERT_EQ(player.Ask("addwantclanmember", {{"WantClanIndex", clan}}).result, "1");
        now += 30;
        const std::vector<Record> info = Rows(Info(player));
        ASSERT_EQ(info.size(), 1u) << world;
        EXPECT_EQ(info[0].Text(15), notice) << world;
    }
}
