/*
 * Drives the friend requests against a server held inside the test, from following and unfollowing
 * to the daily recommendations and the invite codes. The players share that server, its database
 * and the clock in `now`, so a test reaches the next day by adding to `now`. A player signs in and
 * saves before asking anything, and the replies are split into records whose columns are compared.
 * The invite test also reads the mails straight from the database, since the reply carries only a
 * result code.
 */
#include "platform/LoginRecord.h"
#include "server/Calendar.h"
#include "server/Database.h"
#include "server/GameServer.h"
#include "server/support/ServerKit.h"
#include "server/support/TestDatabase.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <algorithm>
#include <gtest/gtest.h>
#include <set>

namespace
{
constexpr int Day = 24 * 3600;

class ServerFriends : public OnBothDatabases
{
protected:
    TestPlayer Player(const std::string& name)
    {
        // The lambda keeps `this` and looks the server up at each request, so a player must not
        // outlive the fixture.
        TestPlayer player([this](const std::string& json) { return server->Answer(json); }, name);
        player.Login(name);
        player.Save();
        return player;
    }

    static std::string Id(const TestPlayer& player) { return player.record[LoginField::UserId]; }
    static std::string Code(const TestPlayer& player) { return player.record[LoginField::AccountNumber]; }

    // Gives one field of each record as strings of its own, which stay valid after the reply is
    // gone.
    static std::vector<std::string> Column(const Reply& reply, size_t field)
    {
        std::vector<std::string> texts;
        for (const Record& record : Records(reply.payload))
            texts.push_back(record.Text(field));
        return texts;
    }

    // With no ids this lists everyone the player follows; with an id it narrows the list to that
    // user, if followed.
    static Reply Followed(const TestPlayer& player, const std::string& ids = "")
    {
        return player.Ask("otheruserinfo", {{"OtherUserIDArray", ids}, {"ClanIndex", -1}, {"FriendType", 0}});
    }

    static std::vector<std::string> Recommended(const TestPlayer& player)
    {
        return Column(player.Ask("getrecommandfriendlist"), 0);
    }

    // The clock lambda reads this member at each call, so a change made in the middle of a test
    // reaches the running server. The server is built from the settings and must stay declared
    // after them.
    int64_t now = Calendar::ParseDate("2025-01-06T12:00");
    GameServer::Settings settings{database.location, [this] { return now; }};
    std::optional<GameServer> server{settings};
};
}

ON_BOTH_DATABASES(ServerFriends);

TEST_P(ServerFriends, AFollowIsKeptOnceUpToSevenAndAnUnfollowNamesWhomItRemoved)
{
    const TestPlayer ann = Player("Ann"), bob = Player("Bob");
    const Reply follow = ann.Ask("addfriend", {{"FriendID", Id(bob)}});
    ASSERT_EQ(follow.result, "1");
    const std::vector<Record> added = Records(follow.payload, "ttitii");
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0].Text(1), "Bob");
    EXPECT_EQ(added[0].Int(2), 1);
    EXPECT_FALSE(added[0].Text(3).empty());

    // Already followed, oneself and unknown all expect "2"; an id longer than 24 characters, such
    // as the one of 40, expects "0".
    for (const std::string& refused : {Id(bob), Id(ann), std::string("U999999"), std::string(40, 'U')})
        EXPECT_EQ(ann.Ask("addfriend", {{"FriendID", refused}}).result, refused.size() > 24 ? "0" : "2") << refused;

    // The computer rivals fill the list up to the cap; the eighth is refused.
    const std::vector<std::string> rivals = Recommended(ann);
    // Bob already takes one of the seven places, so rivals 0 to 5 fit (1 + 6 = 7) and rival 6 gets
    // "2". The loop indexes seven rivals, hence the assertion before it.
    ASSERT_GE(rivals.size(), 7u);
    for (size_t i = 0; i < 7; ++i)
        EXPECT_EQ(ann.Ask("addfriend", {{"FriendID", rivals[i]}}).result, i < 6 ? "1" : "2") << i;

    const Reply list = Followed(ann);
    const std::vector<Record> records = Records(list.payload, "ttttitiidiii");
    ASSERT_EQ(records.size(), 7u);
    EXPECT_EQ(records[0].Text(0), Id(bob));
    EXPECT_EQ(records[0].Int(11), 0) << "the kind is echoed";
    EXPECT_EQ(Column(Followed(ann, rivals[0]), 0), std::vector{rivals[0]});
    EXPECT_TRUE(Records(Followed(ann, Id(ann)).payload).empty()) << "one id lists only a followed user";
    EXPECT_TRUE(Records(Followed(bob).payload).empty());
    // Result and payload are joined so that one comparison checks both: success, and nothing after
    // it.
    const Reply noClan = bob.Ask("otheruserinfo", {{"OtherUserIDArray", ""}, {"ClanIndex", -1}, {"FriendType", 2}});
    EXPECT_EQ(noClan.result + noClan.payload, "1") << "one without a clan has no members to list";

    const Reply removed = ann.Ask("removefriend", {{"FriendID", Id(bob)}});
    ASSERT_EQ(removed.result, "1");
    EXPECT_EQ(Column(removed, 1), std::vector{Id(bob)});
    EXPECT_EQ(Records(Followed(ann).payload).size(), 6u);
    // Unfollowing again, as a second device would, still names the user.
    EXPECT_EQ(Column(ann.Ask("removefriend", {{"FriendID", Id(bob)}}), 1), std::vector{Id(bob)});
    EXPECT_EQ(ann.Ask("addfriend", {{"FriendID", Id(bob)}}).result, "1");
}

TEST_P(ServerFriends, TheRecommendationsLeaveOutTheFollowedAndChangeFromDayToDay)
{
    const TestPlayer ann = Player("Ann"), bob = Player("Bob");
    const std::vector<std::string> today = Recommended(ann);
    ASSERT_EQ(today.size(), 10u);
    EXPECT_EQ(Recommended(ann), today);
    EXPECT_EQ(std::count(today.begin(), today.end(), Id(ann)), 0);
    ASSERT_EQ(ann.Ask("addfriend", {{"FriendID", today[0]}}).result, "1");

    // Day 0 still has the date of the first list, so only the exclusion is checked there; `now`
    // moves on after each round.
    for (int day = 0; day < 3; ++day, now += Day)
    {
        const std::vector<std::string> shown = Recommended(ann);
        EXPECT_EQ(std::count(shown.begin(), shown.end(), today[0]), 0) << day;
        if (day > 0)
        {
            // The followed rival is left out of the old list as well, or its absence alone would
            // make the sets differ. Sets also keep a mere change of order from passing as a new
            // choice.
            EXPECT_NE(std::set(shown.begin(), shown.end()), std::set(today.begin() + 1, today.end())) << day;
        }
        // The reply needs a name because the records point into its payload; a temporary would be
        // gone before the loop's first round.
        const Reply reply = ann.Ask("getrecommandfriendlist");
        for (const Record& record : Records(reply.payload, "ttitii"))
            EXPECT_FALSE(record.Text(3).empty()) << "everyone recommended can fight";
    }
}

TEST_P(ServerFriends, AnInviteCodePaysByMailOnceAndIsRefusedForOneselfAndStrangers)
{
    const TestPlayer ann = Player("Ann"), bob = Player("Bob");
    // The order matters, as the tries build on each other: Ann's code works once, then gives "3",
    // while Bob's own code gives "5" both before and after that success.
    const struct
    {
        std::string code, result;
    } tries[] = {{Code(bob), "5"}, {"12345678", "6"}, {"abc", "6"},    {std::string(100, '1'), "6"},
                 {Code(ann), "1"}, {Code(ann), "3"},  {Code(bob), "5"}};
    for (const auto& attempt : tries)
        EXPECT_EQ(bob.Ask("recomfriend", {{"RecomCode", attempt.code}}).result, attempt.result) << attempt.code;

    ::Database reader(database.location);
    // One row and then no second one shows that the seven tries sent a single mail.
    Statement mails(reader, "SELECT account, kind, value FROM mails");
    ASSERT_TRUE(mails.executeStep());
    EXPECT_EQ(mails.getColumn(0).getString(), Code(bob)) << "the one who entered the code is paid";
    EXPECT_EQ(mails.getColumn(1).getString(), "Event");
    EXPECT_GT(mails.getColumn(2).getInt(), 0);
    EXPECT_FALSE(mails.executeStep());
    EXPECT_EQ(ann.Ask("recomfriend", {{"RecomCode", Code(bob)}}).result, "1") << "each account enters one code";
}
