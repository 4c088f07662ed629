/*
 * Drives the game server through whole requests and checks what it answers and what it keeps. A
 * test player logs in, which fills its record with the reply's fields, then sends saves and other
 * requests under the key it was given. A second login reads back what the database really holds,
 * so many tests end with one. Tests of the Server fixture call the server object directly and set
 * its clock by hand, while later ones go through an HTTP listener, open damaged databases, or kill
 * a real server process. The fixtures built on OnBothDatabases run each of their tests on SQLite
 * and on PostgreSQL.
 */
#include "engine/core/Assets.h"
#include "engine/core/Strings.h"
#include "game/tables/GameTableManager.h"
#include "game/tables/SavedRows.h"
#include "platform/Files.h"
#include "platform/HttpPost.h"
#include "platform/LocalServer.h"
#include "platform/LoginRecord.h"
#include "server/Calendar.h"
#include "server/Database.h"
#include "server/FormPost.h"
#include "server/GameServer.h"
#include "server/Request.h"
#include "server/Snapshots.h"
#include "server/http/HttpListener.h"
#include "server/requests/Mails.h"
#include "server/support/ServerKit.h"
#include "server/support/TestDatabase.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <atomic>
#include <gmock/gmock.h>

using testing::HasSubstr;

namespace
{
class Server : public OnBothDatabases
{
protected:
    // The player's transport is a plain call into the fixture's server, with no network or cipher
    // between. The sender is copied into the closure, so each player keeps the address it was made
    // with, and the tests on guessing can play several strangers at once.
    TestPlayer Player(const std::string& signInId, const std::string& serverName = "Varnex_Global",
                      const std::string& sender = "")
    {
        return {[this, sender](const std::string& json) { return server.Answer(json, sender); }, signInId, serverName};
    }

    // Both values come from the login record, so the player must have logged in first. They are
    // what a request must bring to prove that it owns an account.
    static Fields IdAndCode(const TestPlayer& player)
    {
        return {{"id", player.record[LoginField::AccountNumber]}, {"code", player.record[LoginField::AccountCode]}};
    }

    // One minute before midnight on a Sunday, so adding 60 seconds turns the day and the week
    // together. It is declared before the server, whose clock reads it, and so is set before the
    // server is built.
    int64_t now = Calendar::ParseDate("2025-01-05T23:59");
    // The clock captures the fixture and reads the member at each call, so a test moves the
    // server's time just by changing it. The tests that use threads leave it alone, since it is a
    // plain integer without a lock.
    GameServer server{{database.location, [this] { return now; }}};
};
}

ON_BOTH_DATABASES(Server);

TEST_P(Server, ANewAccountStartsEmptyInItsServersLanguage)
{
    const auto global = Player("device").Login(), korean = Player("device", "Varnex").Login();
    EXPECT_EQ(global[6], "1");
    EXPECT_EQ(korean[6], "0");
    EXPECT_NE(global[3], korean[3]);
    EXPECT_NE(global[1], korean[1]);
    EXPECT_EQ(global[7], "");
    EXPECT_EQ(global[10], "0");
    EXPECT_EQ(global[39], "");
    EXPECT_EQ(global[55], "-1");
    // The id that a player signs in with must not show up anywhere in the login reply.
    EXPECT_THAT(Join(global, '`'), testing::Not(HasSubstr("device")));
}

TEST_P(Server, ASaveComesBackInTheLoginsOrder)
{
    TestPlayer player = Player("device");
    const auto before = player.Login();
    const std::string inventory = std::string(200, '9') + ",0,7";
    ASSERT_EQ(player.Save({{"Inven", inventory}, {"DayMissionState", "5,2"}}).result, "1");

    // The second login asks for another nickname. The first four fields, the nickname among them,
    // are compared below and must be as they were, so a name asked for at login counts only when
    // the account is made.
    const auto after = player.Login("Another");
    EXPECT_EQ(after[7], inventory);
    // The two pointers mark a half-open range, so this compares the sixteen fields 13 to 28. The
    // values are not in rising order, so a field put in its neighbour's place would be noticed.
    EXPECT_EQ(Join({&after[13], &after[29]}, ' '), "13 16 15 14 17 18 19 20 21 -22 23 -24 25 26 27 28");
    EXPECT_EQ(after[36], "U7,누군가");
    // The day missions come back as the server counted them from the new account's first save.
    EXPECT_EQ(after[52], "0,27,0,1,27,22,1,21");
    EXPECT_EQ(Join({&after[0], &after[4]}, ' '), Join({&before[0], &before[4]}, ' '));
    EXPECT_NE(after[LoginField::LoginKey], before[LoginField::LoginKey]);
}

TEST_P(Server, DaysAndWeeksTurnAtMidnightInItsZone)
{
    TestPlayer player = Player("device");
    const auto sunday = player.Login();
    // 23:59 in the server's zone is 14:59 UTC, so the zone is nine hours ahead. Reading the date
    // as UTC would give a number 32400 higher.
    EXPECT_EQ(sunday[37], "1736089140");
    // On Sunday evening the day and the week end at the same moment, 1736089200, which is 60
    // seconds after the login.
    EXPECT_EQ(Join({&sunday[42], &sunday[52]}, ' '), "2870 2870 1736089200 1736089200 0 2025 1 5 250105 23");
    now += 60;
    // One minute later the day number has gone from 2870 to 2871. The next week's end lies 604800
    // seconds after that midnight, at 1736694000, and the next day's end 86400 seconds after it,
    // at 1736175600.
    EXPECT_EQ(player.Save().payload, "1`2025`1`6`250106`0`2871`1736694000`1736175600&");
    EXPECT_EQ(Calendar::ParseDate("2025-01-06T09:59:52"), Calendar::ParseDate("2025-01-06T09:59") + 52);
    // Seconds may be left out, but when given they need two digits, a colon before them and a
    // value below 60. A day that its month does not have is refused as well.
    for (const char* wrong : {"2025-02-30T12:00", "2025-01-06T09:59:60", "2025-01-06T09:59:5", "2025-01-06T09:59-52"})
        EXPECT_ANY_THROW(Calendar::ParseDate(wrong)) << wrong;
}

TEST_P(Server, ASaveThatCouldNotComeBackIsRefusedWhole)
{
    TestPlayer player = Player("device");
    player.Login();
    player.Save();
    // Each of these would be lost or misread on the way back: empty lists and empty entries,
    // separators of the reply inside a text, numbers that are not finite, and a field without a
    // value. 2147483648 and 9223372036854775808 are each one more than a signed 32-bit and 64-bit
    // integer can hold.
    const Fields faults = {{"Inven", ""},           {"SEL", ""},
                           {"Inven", "1,x"},        {"SEL", "1,2147483648"},
                           {"GRTNormal", "1,,2"},   {"ChatBanList", "a&b"},
                           {"UserNickName", "a`b"}, {"GetGold", "inf"},
                           {"BP", "nan"},           {"GetRuby", "9223372036854775808"},
                           {"SEL", std::nullopt},   {"SelectedLanguageIndex", -1}};
    // Each save carries a good kill count of 999 beside its one fault. If the server stored fields
    // as it read them, the 999 would remain, but the last login must still find the 27 of the
    // sound save.
    for (const Field& fault : faults)
        EXPECT_EQ(player.Save({{"KillMonCnt", 999}, fault}).result, "0") << fault.key;
    EXPECT_EQ(player.Login()[LoginField::Kills], "27");
}

TEST_P(Server, OnlyTheLatestLoginKeyOpensAnAccount)
{
    // Two players share one sign-in id, so they log in to the same account, and the second login
    // replaces the key that the first one holds.
    TestPlayer stale = Player("device"), current = Player("device"), other = Player("other");
    stale.Login();
    current.Login();
    other.Login();
    const std::string victim = current.record[LoginField::UserId];
    for (const char* name :
         {"saveuserdata", "getstagerank", "resetdata", "changenickname", "sendmessage", "enddps", "dpsranking"})
    {
        EXPECT_EQ(stale.Ask(name, TestPlayer::FullSave()).name, "keyerror");
        EXPECT_EQ(Player("nobody").Ask(name).name, "keyerror");
    }
    // The key belongs to one account on one server. A valid key sent with another player's id,
    // with that id in place of the key, or with another server's name must fail just like a stale
    // one.
    EXPECT_EQ(other.Save({{"UserID", victim}}).name, "keyerror");
    EXPECT_EQ(other.Save({{"UserID", victim}, {"UserIDLoginKey", victim}}).name, "keyerror");
    EXPECT_EQ(other.Save({{"ServerName", "Varnex"}}).name, "keyerror");
    EXPECT_EQ(current.Ask("sendmessage", {{"Message", "'); DROP TABLE saves; -- & `"}}).payload, victim + "&");
    // The inventory is still empty, so none of the refused saves got through, and the message full
    // of SQL was taken as text and left the table of saves standing.
    EXPECT_EQ(current.Login()[LoginField::Inventory], "");
}

TEST_P(Server, WrongCodesAreLimitedForAWhile)
{
    TestPlayer owner = Player("device"), guesser = Player("other");
    const std::string id = owner.Login()[LoginField::AccountNumber];
    // A request from the other server gets the same answer as a wrong code. It takes none of the
    // five tries below, which are all still answered.
    EXPECT_EQ(Player("other", "Varnex").Ask("getsecuritycode", IdAndCode(owner)).result, "2");
    for (const char* guess : {"1", "", "x", "' OR 1=1", "5"})
        EXPECT_EQ(guesser.Ask("getsecuritycode", {{"id", id}, {"code", guess}}).result, "2");
    // By now even the right code is turned away, and with an error instead of the result for a
    // wrong code. Fifteen minutes later the same request succeeds.
    EXPECT_EQ(guesser.Ask("getsecuritycode", IdAndCode(owner)).name, "error");
    now += 15 * 60;
    EXPECT_EQ(guesser.Ask("getsecuritycode", IdAndCode(owner)).payload, id + "`device&");
}

TEST_P(Server, StrangersWhoGuessAreSlowedButNeverLockTheOwnerOut)
{
    TestPlayer owner = Player("device");
    owner.Login();
    const Fields wrong = {{"id", owner.record[LoginField::AccountNumber]}, {"code", "1"}};
    const auto ask = [&](const std::string& sender, const Fields& fields) {
        return Player("x", "Varnex_Global", sender).Ask("getsecuritycode", fields);
    };
    // Four strangers spend their tries, and each is then turned away even with the right code.
    for (const char* stranger : {"10.0.0.1", "10.0.0.2", "10.0.0.3", "10.0.0.4"})
    {
        // Four strangers with five misses each make the twenty that put the account under guard.
        // With fewer, the fifth stranger below would still have all of its own tries.
        for (int guess = 0; guess < 5; ++guess)
            EXPECT_EQ(ask(stranger, wrong).result, "2") << stranger;
        EXPECT_EQ(ask(stranger, IdAndCode(owner)).name, "error") << stranger;
    }
    // Twenty misses guard the account: a new stranger has one try left on it, the owner's own address every try.
    EXPECT_EQ(ask("10.0.0.5", wrong).result, "2");
    EXPECT_EQ(ask("10.0.0.5", wrong).name, "error");
    // A newcomer who brings the right code at its one try is let in, so the guard slows guessing
    // without closing the account.
    EXPECT_EQ(ask("10.0.0.9", IdAndCode(owner)).result, "1");
    now += 15 * 60;
    // Fifteen minutes end a stranger's own pause but not the guard on the account, under which
    // this address has already used its try. Only after a further day is it heard again.
    EXPECT_EQ(ask("10.0.0.1", IdAndCode(owner)).name, "error");
    now += 24 * 60 * 60;
    EXPECT_EQ(ask("10.0.0.1", IdAndCode(owner)).result, "1");
}

TEST_P(Server, AResetNeedsTheCodeAndVoidsTheKey)
{
    TestPlayer player = Player("device");
    const auto fresh = player.Login();
    player.Save();
    // A wrong code is reported with a result of its own and leaves the account alone, which the
    // next line shows by resetting it with the right one.
    EXPECT_EQ(player.Ask("resetdata", {{"id", fresh[0]}, {"code", 1}}).result, "3");
    EXPECT_EQ(player.Ask("resetdata", IdAndCode(player)).result, "1");
    EXPECT_EQ(player.Save().name, "keyerror");
    player.Login();
    // Each login hands out a new key, so that one field is bound to differ. Once it is made equal,
    // the rest of the record must match that of the new account, and nothing of the save is left.
    player.record[LoginField::LoginKey] = fresh[LoginField::LoginKey];
    EXPECT_EQ(player.record, fresh);
}

TEST_P(Server, NickNamesArePlainAndUnique)
{
    TestPlayer player = Player("device");
    // Characters that a name may not hold are dropped, and the rest is cut to twelve: "Anne of
    // Gree".
    EXPECT_EQ(Player("a").Login("[A&n`n,|e\t of Green Gables")[2], "Anne of Gree");
    // The name is taken, so the account number 1002 is put behind it. Its four digits leave eight
    // of the twelve characters, "Anne of ", and the space at the end goes too.
    EXPECT_EQ(player.Login("Anne of Gree")[2], "Anne of1002");
    for (const char* name : {"", " a", "a&", "a`", "a,", "a|", "[ff0000]", "a\n", "a\u202Eb", "1234567890123"})
        EXPECT_EQ(player.Ask("changenickname", {{"NickName", name}}).name, "error") << name;
    EXPECT_EQ(player.Ask("changenickname", {{"NickName", "ANNE of gree"}}).result, "2");
    // Twelve Korean letters take 36 bytes in UTF-8, so this passes only if the limit counts
    // characters and not bytes. The thirteen digits in the list above are one character too many.
    EXPECT_EQ(player.Ask("changenickname", {{"NickName", "가나다라마바사아자차카타"}}).result, "1");
    EXPECT_EQ(player.Login()[2], "가나다라마바사아자차카타");
}

TEST_P(Server, NamesThatLookAlikeAreOneName)
{
    Player("victim").Login("Victim");
    TestPlayer player = Player("device");
    player.Login("Other");
    // These differ from the taken name in case, full-width forms, accents or Cyrillic letters that
    // look Latin. The server must compare what a name looks like, as comparing its bytes would let
    // each of them through.
    for (const char* lookalike : {"VICTİM", "Ｖｉｃｔｉｍ", "Viсtim", "victim", "Vіctіm", "Vićtim"})
        EXPECT_EQ(player.Ask("changenickname", {{"NickName", lookalike}}).result, "2") << lookalike;
    for (const char* other : {"Victor", "Vic tim", "빅팀"})
        EXPECT_EQ(player.Ask("changenickname", {{"NickName", other}}).result, "1") << other;
    // A new account that asks for a lookalike gets it with a number, as it would the name itself.
    EXPECT_EQ(Player("third").Login("ＶＩＣＴＩＭ")[LoginField::NickName], "ＶＩＣＴＩＭ1003");
}

// A database from before: two names that differ only in case, the later one without a skeleton of its own. Both stay,
// and once the older one is renamed, the later one's letters are still taken in any case.
TEST_P(Server, OldNamesThatDifferInCaseStayAndNoNewOneJoinsThem)
{
    TestPlayer ann = Player("ann"), bob = Player("bob");
    ann.Login("Alice");
    bob.Login("Bobby");
    // Written straight into the table, since the server itself would refuse this name next to
    // "Alice". The skeletons are then deleted, so the server opened next has to build them from
    // the names it finds.
    server.Database().exec("UPDATE accounts SET nickname = 'alice' WHERE nickname = 'Bobby'");
    server.Database().exec("DELETE FROM nickname_skeletons");
    GameServer reopened({database.location, [this] { return now; }});
    // Takes the player by value and returns a copy with its sign-in id and record, whose requests
    // go to the reopened server. The copy refers to that server, which must outlive it.
    const auto through = [&reopened](TestPlayer player) {
        player.transport = [&reopened](const std::string& json) { return reopened.Answer(json); };
        return player;
    };
    ann = through(ann);
    bob = through(bob);
    EXPECT_EQ(ann.Login()[LoginField::NickName], "Alice");
    EXPECT_EQ(bob.Login()[LoginField::NickName], "alice");
    ASSERT_EQ(ann.Ask("changenickname", {{"NickName", "Zed"}}).result, "1");

    TestPlayer carl = through(Player("carl"));
    EXPECT_EQ(carl.Login("ALICE")[LoginField::NickName], "ALICE1003");
    for (const char* name : {"Alice", "aLiCe", "alice"})
        EXPECT_EQ(carl.Ask("changenickname", {{"NickName", name}}).result, "2") << name;
    EXPECT_EQ(bob.Ask("changenickname", {{"NickName", "ALICE"}}).result, "1") << "its own name, in another case";
}

TEST_P(Server, AValueThatTheGameCannotWriteIsRefused)
{
    TestPlayer player = Player("device");
    player.Login();
    const Fields save = TestPlayer::FullSave();
    const std::string battleInfo = *std::ranges::find(save, "BattleInfo", &Field::key)->value;
    // Returns the valid list with one entry exchanged, so a refusal can come only from that entry.
    // An index past the end throws, and the case fails instead of testing nothing.
    const auto replaced = [&](size_t at, const std::string& value) {
        std::vector<std::string> values;
        for (const std::string_view piece : Split(battleInfo, ','))
            values.emplace_back(piece);
        values.at(at) = value;
        return Join(values, ',');
    };
    // Well-formed values that are out of range for the game: a stage of 25001 where 25000 is the
    // last, eight entries where nine are needed, or one entry too many. Each must refuse the save
    // that carries it.
    const Fields refused = {{"MaxStageIndex", 2147483647},
                            {"MaxStageIndex", 25001},
                            {"MaxStageIndex", -100},
                            {"RankingCostumeState", "1,999999,0,0,0,0,0,0,0"},
                            {"RankingCostumeState", "1,0,0,0,0,0,0,0"},
                            {"RankingCostumeState", "99,0,0,0,0,0,0,0,0"},
                            {"BattleInfo", replaced(0, "-1")},
                            {"BattleInfo", replaced(9, "1e999")},
                            {"BattleInfo", replaced(10, "999999")},
                            {"BattleInfo", replaced(36, "-1")},
                            {"BattleInfo", battleInfo + ",0"},
                            {"BattleInfo", ""},
                            {"GetGold", -5},
                            {"UseRuby", 3},
                            {"MoveDistance", -1},
                            {"BP", -0.5},
                            {"Inven", "1,-2"},
                            {"SEL", "-1"},
                            {"SEL", "5,5,99"},
                            {"BuffLevelStat", "3,-1"},
                            {"UserNickName", "a&b"}};
    for (const Field& value : refused)
        EXPECT_EQ(player.Save({{"KillMonCnt", 999}, value}).result, "0") << value.key << " " << *value.value;
    // A shorter list of 31 entries is still taken. So a list may have certain lengths, not just
    // the full one.
    const std::string older = Join(std::vector<std::string>(31, "1"), ',');
    for (const Field& value : Fields{{"MaxStageIndex", 25000}, {"BattleInfo", older}})
        EXPECT_EQ(player.Save({value}).result, "1") << value.key;
    // 27 is the count in the two good saves just above. A 999 here would mean that a refused save
    // had left a part behind.
    EXPECT_EQ(player.Login()[LoginField::Kills], "27");
}

TEST_P(Server, TheStageRankCountsThisWeeksPlayersOfTheSameServer)
{
    // These stages lie beyond every computer rival.
    for (TestPlayer rival : {Player("a"), Player("b"), Player("c", "Varnex")})
    {
        rival.Login();
        rival.Save({{"MaxStageIndex", 24950}});
    }
    TestPlayer player = Player("device");
    player.Login();
    // Two rivals of the same server stand at 24950, so a player at 24949 is third. The rival on
    // the other server is not counted, or the rank would be 4.
    EXPECT_EQ(player.Ask("getstagerank", {{"MaxStageIndex", 24949}}).payload, "24949`3&");
    // An equal stage does not push the player down, as only rivals strictly above count. Hence
    // first place at 24950.
    EXPECT_EQ(player.Ask("getstagerank", {{"MaxStageIndex", 24950}}).payload, "24950`1&");
    // This minute crosses midnight into Monday, and the rivals' saves belong to the week before.
    now += 60;
    EXPECT_EQ(player.Ask("getstagerank", {{"MaxStageIndex", 24949}}).payload, "24949`1&");
}

TEST_P(Server, AFullDiskFailsTheSaveAndKeepsTheLastOne)
{
    TestPlayer player = Player("device");
    player.Login();
    player.Save({{"Inven", "1"}});
    // A disk that is full, or on PostgreSQL a rule that refuses the write in its stead.
    server.Database().exec(GetParam() == Backing::SQLite
                               ? "PRAGMA max_page_count = 1"
                               : "ALTER TABLE saves ADD CONSTRAINT no_room CHECK (length(state) < 50000)");
    // SQLite never sets the page limit below the file's present size, so the database can be read
    // but not grow. A hundred thousand characters need new pages, and on PostgreSQL they break the
    // limit of 50000.
    EXPECT_EQ(player.Save({{"Inven", std::string(100000, '7')}}).result, "0");
    EXPECT_EQ(player.Login()[LoginField::Inventory], "1");
}

TEST_P(Server, ARefusedSaveDoesNotTakeOthersOfTheSameMomentWithIt)
{
    std::vector<std::jthread> threads;
    for (int index = 0; index < 8; ++index)
    {
        threads.emplace_back([this, index] {
            // Players with an even index send sound saves and the others a list that is no number.
            // All are sent at once, so the server may handle good and bad ones together, yet each
            // must get its own answer.
            const bool sound = index % 2 == 0;
            TestPlayer player = Player(std::to_string(index));
            player.Login();
            for (int save = 1; save <= 4; ++save)
                EXPECT_EQ(player.Save({{"KillMonCnt", save}, {"SEL", sound ? "1" : "x"}}).result, sound ? "1" : "0");
            EXPECT_EQ(player.Login()[LoginField::Kills], sound ? "4" : "0");
        });
    }
}

// Two servers on one database race for the same rows of the rank counts and for the next id of a table. On PostgreSQL
// the database decides, and the loser's transaction runs again; on SQLite the second waits for the first. Either way
// every save is answered and kept.
TEST_P(Server, TwoServersOnOneDatabaseLoseNoSaveAndKeepTheCountsWhole)
{
    GameServer other({database.location, [this] { return now; }});
    constexpr int Players = 6, Saves = 12;
    std::vector<std::jthread> threads;
    for (int index = 0; index < Players; ++index)
    {
        threads.emplace_back([&, index] {
            TestPlayer player = Player(std::to_string(index));
            player.Login();
            for (int save = 1; save <= Saves; ++save)
            {
                // Odd saves go to the one server and even ones to the other, so both keep changing
                // the same player's rows. Neither may rely on what it remembers of an account from
                // its own last save.
                GameServer& target = save % 2 ? server : other;
                player.transport = [&target](const std::string& json) { return target.Answer(json); };
                EXPECT_EQ(player.Save({{"KillMonCnt", save}, {"MaxStageIndex", 100 + save * 10 + index}}).result, "1");
                // Each message takes the next id of one table.
                EXPECT_EQ(player.Ask("sendmessage", {{"Message", "hello"}}).result, "1");
            }
            EXPECT_EQ(player.Login()[LoginField::Kills], std::to_string(Saves));
        });
    }
    // Clearing the vector joins the threads, so the counts are read only after every save is done.
    threads.clear();
    Statement counts(server.Database(), "SELECT level, sum(players) FROM score_bands WHERE board = 0 AND week > 0 "
                                        "GROUP BY level ORDER BY level");
    int levels = 0;
    while (counts.executeStep())
    {
        ++levels;
        // At each level the bands together must hold each player exactly once, so the sum is 6. A
        // lost update would make it smaller, and a player left in an old band after moving up
        // would make it larger.
        EXPECT_EQ(counts.getColumn(1).getInt(), Players) << "level " << counts.getColumn(0).getInt();
    }
    // Without this the test would pass on an empty table, since the loop above would check
    // nothing.
    EXPECT_GT(levels, 0);
    // Six players with twelve messages each make 72. Two servers giving out the same id would
    // leave fewer distinct ones.
    EXPECT_EQ(server.Database().execAndGet("SELECT count(DISTINCT id) FROM messages").getInt(), Players * Saves);
}

// The operator's work shares the connection with the batches, and takes its turn on it as they do: none of them runs
// inside its transaction, and each of theirs is whole.
TEST_P(Server, OperatorWorkNeverInterleavesWithTheSavesOfPlayers)
{
    constexpr int Players = 4, Saves = 15, Mailings = 6;
    std::atomic<bool> started[Players] = {};
    std::vector<std::jthread> threads;
    for (int index = 0; index < Players; ++index)
    {
        threads.emplace_back([&, index] {
            TestPlayer player = Player("saver" + std::to_string(index));
            player.Login();
            started[index] = true;
            for (int save = 1; save <= Saves; ++save)
            {
                EXPECT_EQ(player.Save({{"KillMonCnt", save}}).result, "1");
                EXPECT_EQ(player.Ask("sendmessage", {{"Message", "hello"}}).result, "1");
            }
        });
    }
    // Waits until each player has logged in, because the mail goes to the accounts that exist by
    // then and its count is expected to be all four.
    for (const auto& one : started)
    {
        while (!one)
            std::this_thread::yield();
    }
    for (int mailing = 0; mailing < Mailings; ++mailing)
    {
        EXPECT_NO_THROW(server.Operate([&](Request& request) {
            const auto messages = [&] { return *request.QueryInt("SELECT count(*) FROM messages"_sql); };
            const int before = messages();
            EXPECT_EQ(PostOperatorMail(request, "Varnex_Global", "",
                                       {.from = "Tessbrook", .kind = "Service", .message = "Maintenance"}),
                      Players);
            // Keeps the transaction open while the players go on sending. Without the pause a
            // batch would hardly ever get the chance to slip in between the two counts.
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            EXPECT_EQ(messages(), before) << "a batch ran inside the operator's transaction";
        }));
    }
    threads.clear();
    EXPECT_EQ(server.Database().execAndGet("SELECT count(*) FROM messages").getInt(), Players * Saves);
    EXPECT_EQ(server.Database().execAndGet("SELECT count(*) FROM mails WHERE message = 'Maintenance'").getInt(),
              Players * Mailings);
}

TEST_P(Server, MutatedRequestsNeverLockTheAccountOut)
{
    TestPlayer player = Player("device");
    player.Login();
    // Lists are cut at the first comma from position 5 on, and a value without one stays whole. In
    // a short request a random change is more likely to hit something that matters than the middle
    // of a long list.
    Fields small = TestPlayer::FullSave();
    // The snapshots stay whole, since a cut one is refused.
    for (Field& field : small)
        if (field.key != "BattleInfo" && field.key != "RankingCostumeState")
            field.value = field.value->substr(0, field.value->find(',', 5));
    ASSERT_EQ(player.Ask("saveuserdata", small).result, "1");
    // A fixed seed gives the same 400 mutations in each run, so a failure can be repeated.
    Rng random(1);
    for (int round = 0; round < 400; ++round)
    {
        // Fields 6 to 36 of the latest login. It stops before field 37, the time of the login,
        // which is no part of what a save changes.
        const auto state = [&] { return Join({&player.record[6], &player.record[37]}, '`'); };
        player.Login();
        const std::string before = state();
        const auto reply = server.Answer(Mutated(player.Envelope("saveuserdata", small), random));
        ASSERT_NO_THROW(player.Login());
        // A mutated save may be accepted, and then the state may change. With any other answer, or
        // none, the next login must find exactly what was there before.
        ASSERT_TRUE(reply.value_or("").starts_with("saveuserdata?1&") || state() == before);
    }
}

// Over HTTP and from the game in the same process alike, through the same reading of the body.
TEST_P(Server, GarbagePostsAreTurnedAway)
{
    // Port 0 lets the system choose a free one, so the address has to be asked of the listener.
    const HttpListener listener(server, TestCipher, "127.0.0.1", 0, 2);
    LocalServer local([&](std::string_view body) { return FormPost::Answer(server, TestCipher, body, "127.0.0.1"); });
    // Points the usual proxy variable at a port where no proxy is expected. The good saves at the
    // end get through only if the posts to the listener do not go by way of it.
    setenv("http_proxy", "http://127.0.0.1:1/", 1);
    for (const std::string& data :
         {std::string(), std::string("%%%"), Cipher::Fresh().Encrypt("{}"), TestCipher.Encrypt("{}"),
          TestCipher.Encrypt("[1"), std::string(HttpPost::MaxSize, 'A')})
    {
        HttpPost post(listener.Url(), "data", data);
        ASSERT_TRUE(post.Wait(std::chrono::seconds(30)));
        EXPECT_NE(post.Error(), "");
        const auto inProcess = local.Send("data", data);
        ASSERT_TRUE(inProcess->Wait(std::chrono::seconds(30)));
        EXPECT_NE(inProcess->Error(), "");
        EXPECT_EQ(inProcess->Text(), "");
    }
    // Does for the in-process server what the HTTP transport does for the listener: encrypts the
    // request, waits, and decrypts the answer. A timeout or an error becomes an empty optional, so
    // it cannot pass for a reply.
    const auto overLocal = [&](const std::string& json) -> std::optional<std::string> {
        const auto post = local.Send("data", TestCipher.Encrypt(json));
        if (!post->Wait(std::chrono::seconds(30)) || !post->Error().empty())
            return std::nullopt;
        return TestCipher.Decrypt(post->Text());
    };
    for (TestPlayer player : {TestPlayer(TestPlayer::Http(listener.Url()), "device"), TestPlayer(overLocal, "other")})
    {
        player.Login();
        EXPECT_EQ(player.Save().result, "1");
        EXPECT_EQ(player.Ask("nosuchrequest").name, "error");
    }
    unsetenv("http_proxy");
}

// The server reads only some of the tables; what it bounds a save with must be what the whole set gives.
TEST(ServerTables, BoundASaveAsTheWholeSetDoes)
{
    GameTableManager whole;
    whole.Load(Assets::Folder() / "GameTable");
    const GameTableManager& server = Snapshots::ShippedTables();
    const auto pairs = [](const GameTableManager& tables) {
        std::vector<std::pair<int, int>> rows;
        for (const SavedRow& saved : SavedRow::All(tables))
            rows.emplace_back(saved.selRow, saved.count);
        return rows;
    };
    EXPECT_EQ(pairs(server), pairs(whole));
    // Stages are numbered from 0, so the last one is one less than the number of rows.
    EXPECT_EQ(Snapshots::LastStage(), whole.m_SST.size() - 1);
    ASSERT_EQ(server.m_DAY.size(), whole.m_DAY.size());
    for (int row = 0; row < whole.m_DAY.size(); ++row)
        EXPECT_EQ(server.m_DAY.Has(row) ? server.m_DAY[row].m_NeedCnt : -1,
                  whole.m_DAY.Has(row) ? whole.m_DAY[row].m_NeedCnt : -1);
    // The snapshots' rows.
    const auto sizes = [](const GameTableManager& tables) {
        return std::vector{tables.m_JOB.size(), tables.m_COS.size(),  tables.m_WPT.size(),   tables.m_FST.size(),
                           tables.m_YST.size(), tables.m_SYST.size(), tables.m_SSYST.size(), tables.m_GRD.size()};
    };
    EXPECT_EQ(sizes(server), sizes(whole));
    // Shows that the server's set really is the smaller one. If it loaded every table, the
    // comparisons above would prove nothing.
    EXPECT_TRUE(server.m_MON.empty());
}

TEST(ServerDatabase, OneThatCannotBeUsedIsLeftAsItIs)
{
    using Harm = std::function<void(const std::string&)>;
    const auto run = [](const char* sql) -> Harm {
        return [sql](const std::string& path) { SQLite::Database(path, SQLite::OPEN_READWRITE).exec(sql); };
    };
    // Writes 64 letters over as many bytes, so the file keeps its length. At 0 they destroy the
    // signature that SQLite looks for. At 4096, the second page under SQLite's default page size,
    // the header stays good and the damage must be found by reading further.
    const auto overwrite = [](size_t at) -> Harm {
        return [at](const std::string& path) { Files::Write(path, ReadFile(path).replace(at, 64, 64, 'x')); };
    };
    const std::pair<Harm, const char*> cases[] = {{run("PRAGMA user_version = 999"), "newer version"},
                                                  {run("PRAGMA application_id = 1"), "another program"},
                                                  {overwrite(0), "not a database"},
                                                  {overwrite(4096), "left as it is"}};
    for (const auto& [harm, message] : cases)
    {
        const TempFolder folder;
        const std::string path = folder.Path() / "db";
        // The server lives only within this call, so the file is closed again before it is harmed
        // or read.
        const auto open = [&] { GameServer server({path}); };
        open();
        harm(path);
        const std::string before = ReadFile(path);
        EXPECT_THAT(open, testing::ThrowsMessage<std::exception>(HasSubstr(message)));
        // The refused file must be the same byte for byte. Comparing inside the macro keeps a
        // failure from printing the whole binary file.
        EXPECT_TRUE(ReadFile(path) == before) << message;
    }
}

// The game's own server keeps little of its player's file in memory, and a world's server more; both when the file is
// made and when it is opened again.
TEST(ServerDatabase, KeepsAsMuchOfTheFileInMemoryAsItIsTold)
{
    const TempFolder folder;
    EXPECT_EQ(GameServer::Settings{}.cacheKiB, GameServer::LonePlayerCacheKiB);
    // The first round makes the file and the others open it again. Going back to the small size at
    // the end shows that the larger one was not kept in the file.
    for (const int cacheKiB :
         {GameServer::LonePlayerCacheKiB, GameServer::WorldCacheKiB, GameServer::LonePlayerCacheKiB})
    {
        GameServer server({.database = folder.Path() / "db", .cacheKiB = cacheKiB});
        // SQLite takes a negative cache size as KiB and a positive one as pages, hence the minus
        // sign.
        EXPECT_EQ(server.Database().execAndGet("PRAGMA cache_size").getInt(), -cacheKiB);
    }
}

// A database that is the server's, but not as this server knows it, is refused on both kinds alike.
class ServerMark : public OnBothDatabases
{
};
ON_BOTH_DATABASES(ServerMark);

TEST_P(ServerMark, ANewerOrAnotherProgramsDatabaseIsRefusedAndKept)
{
    const bool sqlite = GetParam() == Backing::SQLite;
    // Each case changes the mark that tells whose database it is and of which version. An empty
    // message stands for a database that must be taken: version 0 is older than the server's own 1
    // and gets upgraded.
    const std::pair<const char*, const char*> cases[] = {
        {sqlite ? "PRAGMA user_version = 2" : "UPDATE schema_mark SET version = 2", "newer version"},
        {sqlite ? "PRAGMA application_id = 1" : "UPDATE schema_mark SET application_id = 1", "another program"},
        {sqlite ? "PRAGMA user_version = 0" : "UPDATE schema_mark SET version = 0", ""}};
    const auto open = [&] { GameServer server({database.location}); };
    for (const auto& [harm, message] : cases)
    {
        open();
        {
            ::Database connection(database.location);
            // Runs on a connection of its own in an inner scope, which closes it before the server
            // tries to open the database.
            connection.exec(harm);
            connection.exec("INSERT INTO messages (id, account, sent_at, text) VALUES (77, 1, 1, 'kept')");
        }
        if (*message)
        {
            EXPECT_THAT(open, testing::ThrowsMessage<std::exception>(HasSubstr(message)));
        }
        ::Database connection(database.location);
        if (!*message)
        {
            EXPECT_NO_THROW(open()) << "an older one is taken";
            EXPECT_EQ(
                connection.execAndGet(sqlite ? "PRAGMA user_version" : "SELECT version FROM schema_mark").getInt(), 1)
                << "and marked as upgraded";
        }
        EXPECT_EQ(connection.execAndGet("SELECT count(*) FROM messages WHERE id = 77").getInt(), 1) << harm;
        // Puts the mark back so that the next case starts from a database the server accepts. Row
        // 77 has to go as well, or inserting it again would break the primary key.
        connection.exec(sqlite
                            ? "PRAGMA user_version = 1; PRAGMA application_id = 1415934835; DELETE FROM messages"
                            : "UPDATE schema_mark SET version = 1, application_id = 1415934835; DELETE FROM messages");
    }
}

class ServerProgram : public OnBothDatabases
{
};
ON_BOTH_DATABASES(ServerProgram);

TEST_P(ServerProgram, KilledInTheMiddleOfSavesItLosesNoAnsweredOne)
{
    constexpr int Players = 4;
    // The last save of each player that was answered. It outlives the server processes, so each
    // new life is checked against what the earlier ones promised.
    std::atomic<int> answered[Players] = {};
    for (int life = 0; life < 4; ++life)
    {
        ServerProcess process(database.location);
        std::atomic<int> saves = 0, ended = 0;
        std::vector<TestPlayer> players;
        std::vector<std::jthread> threads;
        for (int index = 0; index < Players; ++index)
        {
            const auto record = players.emplace_back(TestPlayer::Http(process.url), std::to_string(index)).Login();
            // At least, not equal: the kill may come after a save was stored but before its answer
            // arrived. Such a save may be there or not, but an answered one must be.
            EXPECT_GE(std::stoi(record[LoginField::Kills]), answered[index]);
            // Each save writes the same number into both fields, so a difference would mean that
            // half a save was stored.
            EXPECT_EQ(record[LoginField::Kills], record[LoginField::GoldSum]);
        }
        // A second loop, since adding to the vector of players may move them, and a running thread
        // must not have its player moved. The threads are declared after the players and so are
        // joined before those are destroyed.
        for (int index = 0; index < Players; ++index)
        {
            threads.emplace_back([&, index] {
                // Starts one past the last answered save and goes on until one fails, which the
                // kill brings about. From 4, for example, it sends 5, and only on a good answer
                // does it note 5 and go on to 6.
                for (int next = answered[index] + 1;
                     players[index].Save({{"KillMonCnt", next}, {"InvenGoldSum", next}}).result == "1"; ++saves)
                    answered[index] = next++;
                ++ended;
            });
        }
        // Each life is killed after at least one more save than the one before, 8, 9, 10 and 11,
        // so the blow falls at different points. A thread that ends early stops the wait, which
        // might otherwise never finish.
        while (saves < 8 + life && ended == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // No player may have stopped yet, since before the kill there is no reason for a save to
        // fail.
        EXPECT_EQ(ended, 0);
        process.Kill();
    }
}
