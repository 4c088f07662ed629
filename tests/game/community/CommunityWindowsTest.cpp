/*
 * Drives the chat, mail and messenger screens of a running game and checks the state behind them,
 * along with the plain rules for due mails and script lines. A screen test opens its window with a
 * Run script, hands ready-made server replies to Answer and then reads the window through Main.
 * Lists, SEL rows and tables are shared with the game, so a test sets or clears what it depends on
 * before the step that it measures.
 */
#include "game/community/Chat.h"
#include "game/community/ChatLists.h"
#include "game/community/MailBox.h"
#include "game/community/Messenger.h"
#include "game/net/PHPServerLayer.h"
#include "game/net/UserData.h"
#include "game/stage/StageTest.h"
#include "server/requests/Chats.h"

#include <gmock/gmock.h>

namespace
{
// Hands a reply straight to the dispatcher, so no server has to send it. The request's name stands
// before the question mark, an ampersand ends a record and a backtick parts its fields.
void Answer(const std::string& reply)
{
    Main::m_PHPServerLayer->Dispatch(reply);
}

std::string WorldLine(int n, int face = 1, const std::string& rank = "5")
{
    return Format("U{0}`{1}`line {0}`{2}`Nick{0}`{3}`01-08 12:00&", n, 1000 + n, rank, face);
}

NormalChatting_Window& World()
{
    return *Main::m_MainChatWindow->m_NormalChatting_Window;
}

using CommunityWindows = StageTest;
}

TEST_F(CommunityWindows, TheWorldChatKeepsTheNewestHundredOldestFirstAndSkipsBrokenLines)
{
    Run("tap ClickMenuBtn\nwait 0.6\ntap ClickChatBtn\nwait 1");
    NormalChatting_Window& world = World();
    world.m_ChatList.clear();
    world.m_LastMessageTime = 0;
    // Newest first, as the server sends them, with a short record, a face that is no row and a time that is no number.
    std::string payload = "U0`1`short&U0`5000`bad face`1`X`999`t&U0`x`bad time`1`X`0`t&";
    for (int n = 120; n >= 1; --n)
        payload += WorldLine(n);
    Answer("getnormalchat?1&" + payload);
    ASSERT_EQ(world.m_ChatList.size(), 100u);
    EXPECT_EQ(world.m_ChatList.front().m_Message, "line 21");
    EXPECT_EQ(world.m_ChatList.back().m_Message, "line 120");
    // The line with the bad face carries time 5000, so 1120 also shows that a rejected record does
    // not move the newest time.
    EXPECT_EQ(world.m_LastMessageTime, 1120);

    // A line at the newest time is still taken.
    Answer("getnormalchat?1&" + WorldLine(120));
    EXPECT_EQ(world.m_ChatList.size(), 100u);
    EXPECT_EQ(world.m_LastMessageTime, 1120);
    Run("lint");
}

TEST_F(CommunityWindows, RanksAreColouredByTheirBand)
{
    const std::pair<int, const char*> cases[] = {
        {1, "00BFF3"},   {2, "33CFF5"}, {10, "33CFF5"}, {11, "66DFF7"},        {400, "E6FBFE"},
        {401, "F2FDFE"}, {0, "FFFFFF"}, {-3, "FFFFFF"}, {999999999, "F2FDFE"}, {1000000000, "FFFFFF"}};
    for (const auto& [rank, color] : cases)
        EXPECT_EQ(RankColor(rank), color) << rank;
}

TEST_F(CommunityWindows, ABlockedAuthorsLinesStayHeldButHiddenAndTheListIsSavedAsText)
{
    ChatBanListWindow& bans = *Main::m_ChatBanListWindow;
    Run("open MainChatWindow\nwait 1");
    World().m_ChatList.clear();
    Answer("getnormalchat?1&" + WorldLine(2) + WorldLine(1));
    // The same line in a second answer is held again: U2 once and U1 twice. Blocking U1 leaves
    // three lines held and one in the grid.
    Answer("getnormalchat?1&" + WorldLine(1));
    bans.AddBanUser("U1", "Nick1");
    EXPECT_EQ(World().m_ChatList.size(), 3u);
    EXPECT_EQ(World().m_Grid->Count(), 1);
    // Blocking the same author again adds a second entry, and a removal takes out one entry, so U1
    // needs two.
    bans.AddBanUser("U1", "Nick1");
    EXPECT_EQ(bans.CreateChatBanUserState(), "U1,Nick1|U1,Nick1");
    bans.RemoveBanUser("U1");
    EXPECT_EQ(bans.CreateChatBanUserState(), "U1,Nick1");
    bans.RemoveBanUser("U1");
    World().UpdateWindow();
    EXPECT_EQ(World().m_Grid->Count(), 3);

    // Pieces that are not an id and a name are passed over; a loaded list is taken whole, past the limit.
    bans.LoadChatBanUserState("");
    bans.LoadChatBanUserState("u1,nick1|x|u2,nick2|,nobody|a,b,c");
    EXPECT_EQ(bans.CreateChatBanUserState(), "u1,nick1|u2,nick2");
    bans.m_ChatBanUserList.clear();
    for (int user = 0; user < 25; ++user)
        bans.LoadChatBanUserState(Format("u{0},n{0}", user));
    bans.AddBanUser("U9", "Nine");
    EXPECT_EQ(bans.m_ChatBanUserList.size(), 25u);
    // The loop has loaded u9, so this also shows that ids are compared with their case.
    EXPECT_FALSE(bans.isBanUser("U9"));
    EXPECT_EQ(Main::m_UserData->m_ChatBanList.write(), bans.CreateChatBanUserState());
}

TEST_F(CommunityWindows, AHerosFaceStaysLockedUntilTheHeroIsOwnedAndTheChoiceMovesTheMark)
{
    const ChatCharTable& free = Tables().m_CCT[0];
    // Ownership is found through the face's m_SubIndex, which picks a row of m_SYST, whose
    // m_BuySelIndex names the SEL row. The reference below changes that row in place.
    const ChatCharTable& hero = *std::ranges::find(Tables().m_CCT, 2, &ChatCharTable::m_Type);
    int& owned = SelValue(Tables().m_SYST[hero.m_SubIndex].m_BuySelIndex);
    owned = 0;
    Run("open ChatCharListWindow\nwait 0.5");
    const auto slots = Main::m_ChatCharListWindow->m_Grid->GetNode().GetAllInChildren<ChatCharListSlot>();
    // Slots are matched by the address of their table row, so free and hero must be references
    // into the table; a copy would match no slot.
    const auto slotOf = [&](const ChatCharTable& face) {
        return *std::ranges::find(slots, &face, &ChatCharListSlot::m_pCCT);
    };
    EXPECT_FALSE(slotOf(free)->m_isLock);
    EXPECT_TRUE(slotOf(hero)->m_isLock);
    EXPECT_LT(slotOf(hero)->m_FaceSprite->tint.r, 0.6f);
    slotOf(hero)->ClickBtn();
    EXPECT_EQ(SelValue(Sel::ChatFace), 0);

    // The lock is decided when the list is first built.
    owned = 1;
    Run("call ChatCharListWindow::CloseWindow\nopen ChatCharListWindow");
    EXPECT_TRUE(slotOf(hero)->m_isLock);
    slotOf(free)->ClickBtn();
    EXPECT_TRUE(slotOf(free)->m_CheckMarkObj->ActiveSelf());
    Run("lint");
}

TEST(MailCalendarRule, AScheduledMailIsDueOnItsDayWithinItsHoursUntilClaimed)
{
    // The default hours end exactly where the two calendars below stand, at 9 and at 18, so the
    // rows that use them show that both ends are included.
    const auto row = [](int type, int year, int month, int day, int from = 9, int to = 18) {
        CustomMailTable mail;
        mail.m_Type = type;
        mail.m_iYear = year;
        mail.m_iMonth = month;
        mail.m_iDay = day;
        mail.m_iStartHour = from;
        mail.m_iEndHour = to;
        return mail;
    };
    // 31 March 2025 was a Monday.
    const MailCalendar monday31{2025, 3, 31, 1, 9, 250331};
    // This is weekday 2 but day 1 of the month, so the type 0 row with day 1, which is not due
    // here, must go by the weekday.
    const MailCalendar tuesday1{2025, 4, 1, 2, 18, 250401};
    struct Case
    {
        CustomMailTable mail;
        MailCalendar now;
        int claimedOn;
        bool due;
    };
    // Type 1 goes by the day of the month, type 2 by the date, where year -1 fits any year, and
    // type 3 is due daily. Hours 10 to 18 miss hour 9, and 9 to 17 miss hour 18. A claim on 250331
    // holds the mail back that day and no longer on 250401.
    const Case cases[] = {
        {row(0, -1, 0, 1), monday31, 0, true},          {row(0, -1, 0, 1), tuesday1, 0, false},
        {row(1, -1, 0, 31), monday31, 0, true},         {row(1, -1, 0, 31), tuesday1, 0, false},
        {row(2, -1, 3, 31), monday31, 0, true},         {row(2, 2024, 3, 31), monday31, 0, false},
        {row(2, 2025, 4, 1), tuesday1, 0, true},        {row(3, -1, 0, 0), tuesday1, 0, true},
        {row(3, -1, 0, 0, 10, 18), monday31, 0, false}, {row(3, -1, 0, 0, 9, 17), tuesday1, 0, false},
        {row(3, -1, 0, 0), monday31, 250331, false},    {row(3, -1, 0, 0), tuesday1, 250331, true},
    };
    for (size_t at = 0; at < std::size(cases); ++at)
        EXPECT_EQ(IsMailDue(cases[at].mail, cases[at].now, cases[at].claimedOn), cases[at].due) << at;
}

TEST_F(CommunityWindows, AClaimGrantsEachListedMailByItsKindAndClaimAllLeavesLocalMails)
{
    MailBoxWindow& box = *Main::m_MailBoxWindow;
    Run("open MailBoxWindow\nwait 1");
    const size_t local = box.m_MailList.size();
    ASSERT_GT(local, 0u);
    // Four of the six records are taken; the short one and the one with "bad" in place of its
    // number are dropped. The sixth field is the amount, the seventh the number that a claim
    // names.
    Answer("getmaillist?1&7`U1`2025-01-13 09:00`Floor`0`300`12`&short`record&x`U1`t`Event`0`9`bad&"
           "Rill`U1`t`RecomFriend`0`40`13`&Team`U1`t`Service`0`0`14`Welcome&Team`U1`t`Event`0`5`15`Feast&");
    ASSERT_EQ(box.m_MailList.size(), local + 4);
    Run("lint");
    Run("let rubies inv 1");
    // Mails 12 and 13 pay 300 + 40 = 340, and 99, which is not in the list, is passed over. The
    // balance is read beforehand because this answer pays at once.
    Answer("getmailboxreward?1&2`12,13,99&");
    Run("expect inv 1 == $rubies+340");
    EXPECT_EQ(box.m_MailList.size(), local + 2);
    EXPECT_EQ(box.GetMailUniqueIndexArrayString(), "14,15");
    Answer("getmailboxreward?1&2`14,15&");
    EXPECT_EQ(box.m_MailList.size(), local);
    Run("until open MessageBoxManager 1\nexpect text \"Welcome\"\ntap MessageBoxManager::ClickYes");

    // With only local mails there is nothing to ask the server.
    box.ClickAllGet();
    EXPECT_FALSE(Main::m_PHPServerLayer->isSending());
    EXPECT_EQ(box.m_MailList.size(), local);
}

TEST_F(CommunityWindows, ALocalMailIsClaimedOnceADayAndTheNumberedOneCounts)
{
    MailBoxWindow& box = *Main::m_MailBoxWindow;
    Run("open MailBoxWindow\nwait 1");
    const auto numbered = std::ranges::find_if(
        box.m_MailList, [](const MailBoxData& mail) { return mail.m_CMAIL && mail.m_CMAIL->m_Index == 7; });
    ASSERT_NE(numbered, box.m_MailList.end());
    const int claims = SelValue(Sel::CountedMailClaims);
    box.ClaimLocal(*numbered->m_CMAIL);
    EXPECT_EQ(SelValue(Sel::CountedMailClaims), claims + 1);
    // The claim stores the server's day in the mail's own SEL row. The notice updates that follow
    // must not bring the mail back.
    EXPECT_EQ(SelValue(Tables().m_CMAIL[7].m_GetReward_Sel), Main::m_UserData->m_iServerYMD);
    const size_t left = box.m_MailList.size();
    box.UpdateLobbyNotice();
    box.UpdateLobbyNotice();
    EXPECT_EQ(box.m_MailList.size(), left);
}

TEST(ScriptLines, KeywordsCountAtTheStartOfALineAndAnswersPickTheirAlternative)
{
    EXPECT_EQ(ScriptLine::Read("speech=my friend").kind, ScriptLine::Speech);
    EXPECT_EQ(ScriptLine::Read("speech=my friend").value, "my friend");
    EXPECT_EQ(ScriptLine::Read("charindex=-1").value, "-1");
    EXPECT_EQ(ScriptLine::Read("b_sel=2308").kind, ScriptLine::BSel);
    EXPECT_EQ(ScriptLine::Read("end").kind, ScriptLine::End);
    EXPECT_EQ(ScriptLine::Read("the end").kind, ScriptLine::Other);
    // Alternatives are parted by a closing brace and counted from 1, so 0 and 3 find nothing here.
    // A text without a brace comes back whole, even for 0.
    EXPECT_EQ(PickAlternative("Yes}No", 1), "Yes");
    EXPECT_EQ(PickAlternative("Yes}No", 2), "No");
    EXPECT_EQ(PickAlternative("Yes}No", 0), std::nullopt);
    EXPECT_EQ(PickAlternative("Yes}No", 3), std::nullopt);
    EXPECT_EQ(PickAlternative("Plain", 0), "Plain");
}

TEST_F(CommunityWindows, AScriptAboveTheHighestStageIsNeitherListedNorPreviewedNorPlayed)
{
    const BlaCharTable& rill = Tables().m_BCT[0];
    SelValue(Sel::HighestStage) = 5;
    SelValue(rill.m_BLAState_SEL) = 1;
    SelValue(rill.m_BLALine_SEL) = 0;
    SelValue(2308) = 1;
    // The first script is finished and the second waits for stage 20.
    ASSERT_NE(BlaBlaWindow::GetCurBLA(rill), nullptr);
    EXPECT_EQ(BlaBlaWindow::GetCurBLA(rill)->m_SubIndex, 0);
    EXPECT_EQ(BlaBlaWindow::GetCurBLA(Tables().m_BCT[1]), nullptr);
    Run("open BlaBlaWindow\nwait 0.5");
    Run("expect text \"Come and find me once you reach stage 20.\"");
    Run("tap ContactRow\nwait 0.5\nexpect not shown Typing\nexpect not text \"impressed\"");
    SelValue(Sel::HighestStage) = 20;
    Run("call BlaChatWindow::CloseWindow\ntap ContactRow\nwait 0.5\nexpect text \"impressed\"");

    BlaBlaWindow& messenger = *Main::m_BlaBlaWindow;
    messenger.m_bTextState.clear();
    messenger.LoadbTextState("3,1|x|4,0|5,a");
    EXPECT_EQ(Main::m_UserData->m_bTextState.write(), "3,1|4,0");
}

TEST_F(CommunityWindows, EachChatPaysItsOwnRewardOnceAServerDay)
{
    Run("open MainChatWindow\nwait 1\nlet rubies inv 1");
    ClanChattingWindow& clan = *Main::m_MainChatWindow->m_ClanChatting_Window;
    // A reply of 1 pays 100000 into inv 1, but only the first on a server day. The world's reply
    // of 2 pays nothing and does not use up the day, since the next 1 still pays.
    clan.RES_addclanchat("1", "");
    clan.RES_addclanchat("1", "");
    World().RES_addnormalchat("2", "");
    Run("expect inv 1 == $rubies+100000");
    World().RES_addnormalchat("1", "");
    World().RES_addnormalchat("1", "");
    Run("expect inv 1 == $rubies+200000");
    // On the new day the clan chat pays a second time, which makes 300000 in all: 200000 in SEL
    // row 1386 for the clan and 100000 in 1388 for the world.
    ++Main::m_UserData->m_iServerYMD;
    clan.RES_addclanchat("1", "");
    Run("expect inv 1 == $rubies+300000\nexpect sel 1386 == 200000\nexpect sel 1388 == 100000");
}

TEST_F(CommunityWindows, TheTabsPollOnlyWhileTheChatScreenShowsThem)
{
    Run("tap ClickMenuBtn\nwait 0.6\ntap ClickChatBtn\nwait 1");
    NormalChatting_Window& world = World();
    ClanChattingWindow& clan = *Main::m_MainChatWindow->m_ClanChatting_Window;
    EXPECT_EQ(world.m_ChatUpdateTime, NormalChatting_Window::OpenInterval);
    // The tabs' countdowns stand still while the chat screen is closed.
    Run("call MainChatWindow::CloseWindow\nwait 0.6");
    const float worldLeft = world.m_ChatUpdateLeftTime;
    Run("wait 12");
    // Its own flag stays set: only its place under the chat screen keeps it still.
    EXPECT_TRUE(world.m_isVisible);
    EXPECT_EQ(world.m_ChatUpdateLeftTime, worldLeft);

    // Opened again on the clan tab, only the clan chat counts down, from a poll at once.
    Main::m_MainChatWindow->m_LastClickTab = 1;
    // Read before the screen opens, for comparison. More than 9 left half a second after opening
    // shows that the countdown has just been refilled.
    const float clanLeft = clan.m_ChatUpdateLeftTime;
    Run("open MainChatWindow\nwait 0.5");
    EXPECT_FALSE(world.m_isVisible);
    EXPECT_EQ(world.m_ChatUpdateTime, NormalChatting_Window::ClosedInterval);
    EXPECT_NE(clan.m_ChatUpdateLeftTime, clanLeft);
    EXPECT_GT(clan.m_ChatUpdateLeftTime, 9);
}

TEST_F(CommunityWindows, TheSliderSetsTheOpacityAndHidesTheBackgroundAtOrBelowSevenTenths)
{
    Run("open MainChatWindow\nwait 0.5");
    NormalChatting_Window& world = World();
    // Each case is the slider's value, the opacity and whether the background shows. At 0 the
    // opacity stops at 0.1, so the panel does not vanish.
    const std::tuple<float, float, bool> cases[] = {
        {0, 0.1f, false}, {0.7f, 0.7f, false}, {0.71f, 0.71f, true}, {1, 1, true}};
    for (const auto& [value, alpha, background] : cases)
    {
        world.m_AlphaSlider->SetValue(value);
        world.ChangeAlphaSlider();
        EXPECT_FLOAT_EQ(world.m_MainUIPanel->alpha, alpha) << value;
        EXPECT_EQ(world.m_BG->ActiveSelf(), background) << value;
    }
}

TEST_F(CommunityWindows, EveryFaceTheServerTakesIsARowOfTheFaceTable)
{
    const auto& faces = Tables().m_CCT;
    // Chats::Faces is the server's own count, so a face added on one side alone fails here. With
    // m_Index equal to the row, a face number can serve as an index.
    ASSERT_EQ(faces.size(), Chats::Faces);
    for (int row = 0; row < faces.size(); ++row)
        EXPECT_EQ(faces[row].m_Index, row);
    EXPECT_EQ(faces[0].m_Type, 0);
}
