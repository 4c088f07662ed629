/*
 * Checks world and clan chat, reports of chat authors, and the mail box through requests to a
 * GameServer in the test process. Players sign in, post and poll, and the tests compare whole
 * records or result codes. Where no request exists for a step, such as muting an author, the test
 * writes the row into the server's database itself. Time comes from the fixture's clock, on which
 * the times of lines, the daily limit on reports and the weekly turn depend.
 */
#include "engine/core/Strings.h"
#include "platform/LoginRecord.h"
#include "server/Calendar.h"
#include "server/GameServer.h"
#include "server/Request.h"
#include "server/requests/Mails.h"
#include "server/support/ServerKit.h"
#include "server/support/TestDatabase.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gmock/gmock.h>

using testing::ElementsAre;

namespace
{
// The chat and the mail box of a server whose clock the test moves.
class Community : public OnBothDatabases
{
protected:
    // Signs in without saving, so a test that needs a stage or a rank has to save one itself.
    TestPlayer SignedIn(const std::string& signInId, const std::string& nickName)
    {
        TestPlayer player{[this](const std::string& json) { return server.Answer(json); }, signInId};
        player.Login(nickName);
        return player;
    }

    // The account's number as the database tables hold it, unlike the user id with its leading
    // letter that requests carry.
    static int Number(const TestPlayer& player) { return std::stoi(player.record[LoginField::AccountNumber]); }

    void JoinClan(const TestPlayer& player, int clan)
    {
        // Writes the membership straight into its table, without an application or a master's
        // consent. No clan has to be founded first, so the tests can pick numbers such as 5 and 6.
        server.Database().exec(Format("INSERT INTO clan_members VALUES ({0}, {1})", Number(player), clan));
    }

    // The records of a reply, each as its fields joined by "|", without the computer rivals' lines.
    static std::vector<std::string> Lines(const Reply& reply, size_t author)
    {
        // The author's position is passed in because it differs: field 0 in world chat and field 7
        // in clan chat.
        std::vector<std::string> lines;
        for (const Record& record : Records(reply.payload))
        {
            // An author's id is a letter and a number, as in U999999, and numbers below 1001 are
            // the computer rivals'. An id without a readable number counts as 0 and is dropped as
            // well. The field may not be empty, since substr(1) would throw.
            if (Parse<int>(record.Text(author).substr(1)).value_or(0) < 1001)
                continue;
            std::vector<std::string> fields;
            for (size_t field = 0; field < record.Size(); ++field)
                fields.push_back(record.Text(field));
            lines.push_back(Join(fields, '|'));
        }
        return lines;
    }

    static Fields Post(const std::string& message, int channel = 0, int language = 1)
    {
        // Rank and nickname are what a client claims, and the tests expect the server's own name
        // in the line. The order matters too: a test replaces the face by its index, 4.
        return {{"Channel", channel},   {"Language", language}, {"Ranking", 1},
                {"UserNickName", "Me"}, {"FaceIndex", 3},       {"Message", message}};
    }

    static Fields Poll(int64_t after, int channel = 0, int language = 1)
    {
        return {{"LastMessageTime", after}, {"Channel", channel}, {"Language", language}};
    }

    // The middle of a week, so that the test of the weekly turn can move on into the next one.
    int64_t now = Calendar::ParseDate("2025-01-08T12:00");
    // Declared after the clock, which its lambda reads at each call.
    GameServer server{{database.location, [this] { return now; }}};
};
}

ON_BOTH_DATABASES(Community);

TEST_P(Community, WorldLinesKeepToTheirChannelAndLanguageWithTheAuthorsOwnNameAndRisingTimes)
{
    TestPlayer anne = SignedIn("a", "Anne"), bob = SignedIn("b", "Bob");
    // Gives Anne the stage behind the rank of 1 that her lines show.
    ASSERT_EQ(anne.Save({{"MaxStageIndex", 24990}}).result, "1");
    const int64_t start = now - 10;
    // These posts fall in the same second, yet each line must get a time of its own: now, now + 1
    // and so on. A poll asks for what came after a time, so two lines with equal times could lose
    // one of them.
    ASSERT_EQ(anne.Ask("addnormalchat", Post("hello all")).result, "1");
    ASSERT_EQ(anne.Ask("addnormalchat", Post("on seven", 7)).result, "1");
    ASSERT_EQ(bob.Ask("addnormalchat", Post("bonjour", 7, 2)).result, "1");
    const std::string anneId = anne.record[LoginField::UserId], t = std::to_string(now);
    const std::string t1 = std::to_string(now + 1);

    // Newest first; channel 0 hears every channel; the name, rank and face are the server's, the face the post's.
    EXPECT_THAT(Lines(bob.Ask("getnormalchat", Poll(start)), 0),
                ElementsAre(anneId + "|" + t1 + "|on seven|1|Anne|3|01-08 12:00",
                            anneId + "|" + t + "|hello all|1|Anne|3|01-08 12:00"));
    // A poll of one channel leaves out lines posted to channel 0, although a poll of channel 0
    // hears them all.
    EXPECT_THAT(Lines(bob.Ask("getnormalchat", Poll(start, 7)), 0), ElementsAre(testing::HasSubstr("|on seven|")));
    EXPECT_THAT(Lines(bob.Ask("getnormalchat", Poll(start, 8)), 0), testing::IsEmpty());
    EXPECT_THAT(Lines(anne.Ask("getnormalchat", Poll(start, 7, 2)), 0), ElementsAre(testing::HasSubstr("|bonjour|")));
    // Language 0 is a language like the others, not a wish for all of them.
    ASSERT_EQ(bob.Ask("addnormalchat", Post("한국어 한 줄", 7, 0)).result, "1");
    EXPECT_THAT(Lines(bob.Ask("getnormalchat", Poll(now + 1, 7, 0)), 0),
                ElementsAre(testing::HasSubstr("|한국어 한 줄|")));
    // Only what came after the time asked for.
    EXPECT_THAT(Lines(bob.Ask("getnormalchat", Poll(now + 1)), 0), testing::IsEmpty());
    // The line posted at now itself is left out and the one at now + 1 is returned, so the bound
    // is exclusive.
    EXPECT_THAT(Lines(bob.Ask("getnormalchat", Poll(now)), 0), ElementsAre(testing::HasSubstr(t1)));
}

TEST_P(Community, ALineThatCouldForgeARecordOrMarkupIsRefused)
{
    TestPlayer anne = SignedIn("a", "Anne");
    // An ampersand ends a record and a backquote separates its fields, so either could fake a line
    // by someone else. Square brackets start colour markup. The line of 101 characters is just
    // over the limit; 100 pass below.
    for (const std::string& bad : {std::string(), std::string("a&b"), std::string("a`b"), std::string("[ff0000]red"),
                                   std::string("line\nbreak"), std::string(101, 'x'), std::string("bell\x07")})
        EXPECT_EQ(anne.Ask("addnormalchat", Post(bad)).result, "0") << bad;
    Fields badFace = Post("fine");
    // Index 4 is the face in the order that Post builds its fields.
    badFace[4] = {"FaceIndex", 46};
    EXPECT_EQ(anne.Ask("addnormalchat", badFace).result, "0");
    EXPECT_EQ(anne.Ask("addnormalchat", Post("fine", 10000)).result, "0");
    EXPECT_EQ(anne.Ask("addnormalchat", Post(std::string(100, 'x'))).result, "1");
    // The language is checked on reading as well as on posting.
    EXPECT_EQ(anne.Ask("getnormalchat", Poll(0, 0, 6)).result, "0");
}

TEST_P(Community, TheRivalsSpeakNowAndThenSoALoneWorldIsNotSilent)
{
    TestPlayer anne = SignedIn("a", "Anne");
    // Counts the raw records, since Lines would drop the very ones this test is about.
    const auto rivalLines = [&](int64_t after) {
        return Records(anne.Ask("getnormalchat", Poll(after)).payload).size();
    };
    EXPECT_EQ(rivalLines(now - 86400), 3u);
    // The second poll at the same moment adds nothing: new lines come with time, not with each
    // request.
    EXPECT_EQ(rivalLines(now - 86400), 3u);
    // Two minutes bring one more line. The window of a day moves along with the clock and still
    // holds the first three.
    now += 120;
    EXPECT_EQ(rivalLines(now - 86400), 4u);
    const Reply reply = anne.Ask("getnormalchat", Poll(now - 86400));
    EXPECT_THAT(reply.payload, testing::HasSubstr("[CPU] "));
}

TEST_P(Community, OnlyMembersReadAndPostInTheirClansChatAndEachLineNamesItsAuthor)
{
    TestPlayer anne = SignedIn("a", "Anne"), bob = SignedIn("b", "Bob"), cleo = SignedIn("c", "Cleo");
    JoinClan(anne, 5);
    JoinClan(bob, 5);
    JoinClan(cleo, 6);
    // The nickname X is again a false claim; the lines must show Anne and Bob.
    const auto post = [](const std::string& message, int clan) {
        return Fields{
            {"Message", message}, {"ClanIndex", clan}, {"Ranking", 1}, {"UserNickName", "X"}, {"FaceIndex", 0}};
    };
    const auto poll = [](int clan) { return Fields{{"ClanIndex", clan}, {"LastMessageTime", 0}}; };
    ASSERT_EQ(anne.Ask("addclanchat", post("first", 5)).result, "1");
    ASSERT_EQ(bob.Ask("addclanchat", post("second", 5)).result, "1");
    EXPECT_EQ(cleo.Ask("addclanchat", post("intruder", 5)).result, "2");

    const std::string t = std::to_string(now), t1 = std::to_string(now + 1);
    // Clan chat comes oldest first, the reverse of world chat, but its times rise within one
    // second in the same way.
    EXPECT_THAT(Lines(bob.Ask("getclanchat", poll(5)), 7),
                ElementsAre("5|" + t + "|first|Anne|0|0|01-08 12:00|" + anne.record[LoginField::UserId],
                            "5|" + t1 + "|second|Bob|0|0|01-08 12:00|" + bob.record[LoginField::UserId]));
    EXPECT_EQ(cleo.Ask("getclanchat", poll(5)).result, "2");
    // Cleo's own clan has no lines, so nothing from clan 5 has leaked into it.
    EXPECT_EQ(cleo.Ask("getclanchat", poll(6)).payload, "");
    // A player without a clan gets an empty success rather than a refusal. Joining result and
    // payload checks both at once.
    const Reply noClan = SignedIn("d", "Dora").Ask("getclanchat", poll(-1));
    EXPECT_EQ(noClan.result + noClan.payload, "1");
    // A member's login carries the clan.
    EXPECT_EQ(anne.Login()[LoginField::ClanIndex], "5");
}

TEST_P(Community, AReportIsKeptWithItsAuthorOnceADayAndAMutedAuthorFallsSilent)
{
    TestPlayer anne = SignedIn("a", "Anne"), bob = SignedIn("b", "Bob");
    ASSERT_EQ(bob.Ask("addnormalchat", Post("rude")).result, "1");
    const std::string bobId = bob.record[LoginField::UserId];
    // A report against an account that does not exist is refused and leaves no row.
    EXPECT_EQ(anne.Ask("banchat", {{"BanUserID", "U999999"}}).result, "0");
    const Reply first = anne.Ask("banchat", {{"BanUserID", bobId}});
    EXPECT_EQ(first.result + first.payload, "1" + bobId + "&");
    // The limit is one report a day against the same author; a day later the report counts again,
    // which makes two rows in the end.
    EXPECT_EQ(anne.Ask("banchat", {{"BanUserID", bobId}}).result, "2");
    now += 86400;
    EXPECT_EQ(anne.Ask("banchat", {{"BanUserID", bobId}}).result, "1");
    EXPECT_EQ(server.Database()
                  .execAndGet(Format("SELECT count(*) FROM chat_reports WHERE author = {0}", Number(bob)))
                  .getInt(),
              2);

    server.Database().exec(Format("INSERT INTO chat_mutes VALUES ({0})", Number(bob)));
    EXPECT_EQ(bob.Ask("addnormalchat", Post("again")).result, "2");
    // The earlier line is gone too: muting hides what the author has already said, not just what
    // comes next. Lines drops the rivals, so an empty list means that nothing of Bob's is left.
    EXPECT_THAT(Lines(anne.Ask("getnormalchat", Poll(0)), 0), testing::IsEmpty());
}

// The game pays the week's stage rank by its own claim, so the week's turn mails nothing for it.
TEST_P(Community, TheWeeksTurnMailsNoStageRankingReward)
{
    TestPlayer anne = SignedIn("a", "Anne"), bob = SignedIn("b", "Bob");
    ASSERT_EQ(anne.Save({{"MaxStageIndex", 24990}}).result, "1");
    ASSERT_EQ(bob.Save({{"MaxStageIndex", 24980}}).result, "1");

    // Moves into the next week, and the clock then goes a full week further. A save follows each
    // step, so a reward due at either turn would be in the mail by the end.
    now = Calendar::ParseDate("2025-01-13T09:00");
    ASSERT_EQ(bob.Save({{"MaxStageIndex", 1}}).result, "1");
    now += 7 * 24 * 3600;
    ASSERT_EQ(anne.Save({{"MaxStageIndex", 24990}}).result, "1");
    // Comparing the whole written reply leaves no room for a mail: success with nothing after it.
    for (const TestPlayer* player : {&anne, &bob})
        EXPECT_EQ(player->Ask("getmaillist").Write(), "getmaillist?1&");
}

TEST_P(Community, AClaimTakesOnlyTheAccountsOwnMailsAndNamesThoseItTook)
{
    TestPlayer anne = SignedIn("a", "Anne"), bob = SignedIn("b", "Bob");
    int toAnne = 0, toAll = 0;
    server.Operate([&](Request& request) {
        toAnne = PostOperatorMail(request, "Varnex_Global", anne.record[LoginField::UserId],
                                  {.from = "Tessbrook", .kind = "Event", .value = "500", .message = "Gift"});
        toAll =
            PostOperatorMail(request, "Varnex_Global", "", {.from = "Tessbrook", .kind = "Service", .message = "Hi"});
    });
    EXPECT_EQ(toAnne, 1);
    EXPECT_EQ(toAll, 2);
    // An ampersand in the message would end the mail's record early, so the post throws, and the
    // exception passes through Operate to the caller. The two mails counted below show that
    // nothing of it was kept.
    EXPECT_ANY_THROW(server.Operate([&](Request& request) {
        PostOperatorMail(request, "Varnex_Global", "", {.kind = "Service", .message = "a&b"});
    }));

    // The records point into the reply.
    const Reply list = anne.Ask("getmaillist");
    const std::vector<Record> mails = Records(list.payload);
    ASSERT_EQ(mails.size(), 2u);
    EXPECT_EQ(Join({mails[0].Text(3), mails[0].Text(5), mails[0].Text(7)}, ' '), "Event 500 Gift");
    const std::string bobsMail = Records(bob.Ask("getmaillist").payload).at(0).Text(6);

    // Mixes Anne's two mails with one of Bob's, a word and a negative number. Those that are not
    // hers are skipped without failing the claim, and the answer gives the count and then the
    // numbers: 2, then 1,2.
    const Reply claimed =
        anne.Ask("getmailboxreward", {{"MailUniqueIndexArray", Join({"1", "2", bobsMail, "x", "-4"}, ',')}});
    EXPECT_EQ(claimed.result + claimed.payload, "12`1,2&");
    // A claim that takes nothing answers 2, so a mail cannot pay twice.
    EXPECT_EQ(anne.Ask("getmailboxreward", {{"MailUniqueIndexArray", "1,2"}}).result, "2");
    // Bob's mail is still in his box after Anne named it.
    EXPECT_EQ(Records(bob.Ask("getmaillist").payload).size(), 1u);
}

TEST_P(Community, TheOperatorsMailCommandReachesOnePlayerOrEveryone)
{
    TestPlayer anne = SignedIn("a", "Anne"), bob = SignedIn("b", "Bob");
    // Runs the server's program as a separate process on the same database while this server stays
    // open, and returns its exit code. The mails must then show up here without a restart.
    const auto mail = [&](std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {"--db", database.location, "mail"});
        ChildProcess program("tessbrook-server", arguments);
        return program.Finish();
    };
    EXPECT_EQ(mail({"--to", anne.record[LoginField::UserId], "--message", "Welcome"}), 0);
    EXPECT_EQ(mail({"--all", "--kind", "Event", "--value", "700", "--message", "Feast"}), 0);
    // Three ways to fail with a non-zero exit: an unknown player, a message with a separator in
    // it, and no recipient named at all.
    EXPECT_NE(mail({"--to", "U5", "--message", "Nobody"}), 0);
    EXPECT_NE(mail({"--all", "--message", "a&b"}), 0);
    EXPECT_NE(mail({"--message", "To whom?"}), 0);

    // The records point into the reply.
    const Reply list = anne.Ask("getmaillist");
    const std::vector<Record> mails = Records(list.payload);
    ASSERT_EQ(mails.size(), 2u);
    // The first mail was sent without a kind and arrives as Service, the command's default.
    EXPECT_EQ(Join({mails[0].Text(3), mails[0].Text(7), mails[1].Text(3), mails[1].Text(5)}, ' '),
              "Service Welcome Event 700");
    // Bob has only the mail sent to everyone, so the one addressed to Anne did not reach him.
    EXPECT_EQ(Records(bob.Ask("getmaillist").payload).size(), 1u);
}
