/*
 * Drives the game's link to its server with replies chosen by the test, and checks what is sent,
 * which boxes appear and what becomes of the player's state. Requests that cross the network go to
 * a small HTTP server on its own thread, which holds each one until its reply is there, while the
 * test steps frames so that the game can take the reply in. Other tests hand reply texts straight
 * to Dispatch and then read the queue of message boxes. Login replies start from one record made
 * by a real GameServer, with single fields replaced or the whole text mutated.
 */
#include "engine/core/Strings.h"
#include "game/net/LoginWindow.h"
#include "game/net/PHPServerLayer.h"
#include "game/net/UserData.h"
#include "game/shell/FileIO.h"
#include "game/shell/Game.h"
#include "game/shell/LobbyManager.h"
#include "game/shell/MessageBoxManager.h"
#include "platform/GameServices.h"
#include "platform/LoginRecord.h"
#include "platform/ServerAddress.h"
#include "server/GameServer.h"
#include "server/support/ServerKit.h"
#include "support/GameTest.h"

#include <gmock/gmock.h>
#include <httplib.h>

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

namespace
{
// Notes what the game posts, and answers each request only when the test gives it a reply.
class ScriptedServer
{
public:
    ScriptedServer()
    {
        m_http.Post("/", [this](const httplib::Request&, httplib::Response& response,
                                const httplib::ContentReader& read) { Serve(response, read); });
        // The port is bound before the thread starts, so the free port that the system picked is
        // already known when the url is built.
        url = Format("http://127.0.0.1:{0}/", m_http.bind_to_any_port("127.0.0.1"));
        m_thread = std::thread([this] { m_http.listen_after_bind(); });
        // Without this wait a very short test could call stop() before the listening loop exists,
        // and join() would then wait for a loop that nobody ends.
        while (!m_http.is_running())
            std::this_thread::yield();
    }

    ~ScriptedServer()
    {
        // A handler that still waits for its reply would keep the server from shutting down, so
        // all eight slots are filled before stop(). Replies given earlier are overwritten, which
        // no longer matters here.
        for (size_t request = 0; request < m_replies.size(); ++request)
            Answer(request, "");
        m_http.stop();
        m_thread.join();
    }

    // Returns a copy taken under the lock, because a handler thread may append a request at any
    // moment.
    std::vector<std::string> Requests()
    {
        const std::lock_guard lock(m_mutex);
        return m_requests;
    }

    // Requests are numbered from 0 in the order they arrive. A reply may be given before its
    // request comes, in which case Serve finds the slot filled and does not wait. A number above 7
    // makes at() throw.
    void Answer(size_t request, std::string reply)
    {
        const std::lock_guard lock(m_mutex);
        m_replies.at(request) = std::move(reply);
        m_changed.notify_all();
    }

    std::string url;

private:
    // Runs on a thread of the HTTP library, so it touches the shared lists only under the mutex.
    // The lock is still held while the reply is encrypted, so Answer cannot exchange the text
    // midway.
    void Serve(httplib::Response& response, const httplib::ContentReader& read)
    {
        std::string form;
        // The body can arrive in several pieces. The callback has to return true for reading to go
        // on, and it does once the form holds anything.
        read([&](const char* data, size_t size) { return !form.append(data, size).empty(); });
        // Drops the five characters before the value and undoes the escapes of plus, slash and
        // equals sign, so that the cipher gets back the text that was encrypted.
        form = ReplaceAll(ReplaceAll(ReplaceAll(form.substr(5), "%2B", "+"), "%2F", "/"), "%3D", "=");
        std::unique_lock lock(m_mutex);
        // The slot is picked before the request is appended, under the same lock. The first
        // request finds an empty list and takes slot 0, and two that arrive together cannot share
        // a slot.
        const auto& reply = m_replies.at(m_requests.size());
        // A request that cannot be decrypted is noted as an empty text, so the numbering of later
        // ones still holds.
        m_requests.push_back(m_cipher.Decrypt(form).value_or(""));
        // Waiting releases the mutex, so the test can already see this request in Requests() and
        // answer it.
        m_changed.wait(lock, [&] { return reply.has_value(); });
        response.set_content(m_cipher.Encrypt(*reply), "text/plain");
    }

    const Cipher m_cipher = ServerAddress::Current().cipher;
    httplib::Server m_http;
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::string> m_requests;
    std::array<std::optional<std::string>, 8> m_replies;
};

class Link : public GameTest
{
protected:
    static PHPServerLayer& TheLink() { return *Main::m_PHPServerLayer; }
    static UserData& User() { return *Main::m_UserData; }

    // Steps frames that take no game time, until the network has done its part.
    static void Await(const std::function<bool()>& done)
    {
        // The condition is tested before the first frame, so one that already holds costs no step.
        // After 20000 tries, which take at least 20 seconds, the failed assertion leaves only this
        // helper, and the calling test goes on with its next line.
        for (int tries = 0; !done(); ++tries)
        {
            ASSERT_LT(tries, 20000);
            std::this_thread::sleep_for(1ms);
            Scene::Step(0);
        }
    }

    static void TalkTo(const ScriptedServer& server)
    {
        TheLink().url = server.url;
        ServerAddress::Current().patience = 0ms;
    }

    // Takes the boxes that were queued since the last frame.
    static std::vector<std::string> Boxes()
    {
        MessageBoxManager& manager = *Main::m_MessageBoxManager;
        // The queue is copied and then emptied, so each call reports only what came since the last
        // one. A box of type 0 with the text "error" is returned as "0:error".
        std::vector<YesNoWindowElement> boxes(manager.m_YesNoWindows.begin(), manager.m_YesNoWindows.end());
        manager.m_YesNoWindows.clear();
        std::vector<std::string> texts;
        for (const YesNoWindowElement& box : boxes)
            texts.push_back(Format("{0}:{1}", int(box.WindowType), box.exp));
        return texts;
    }

    // The login reply of a player with a little progress, with some fields replaced.
    static std::string LoginReply(const std::map<size_t, std::string>& changes = {})
    {
        // Built once and kept: a player signs in on a temporary database under a fixed clock, and
        // the record outlives both. The 777 gold differs from the starting zero, so Untouched can
        // tell when the record has been applied.
        static const std::vector<std::string> fresh = [] {
            const TempFolder folder;
            GameServer server({folder.Path() / "db", [] { return 1736132400; }, 1});
            auto record = TestPlayer([&](const std::string& json) { return server.Answer(json); }, "id").Login();
            record[LoginField::Inventory] = "777,5";
            record[LoginField::Selected] = "12,11,1,2";
            record[LoginField::BuffLevels] = "0,0";
            return record;
        }();
        // Changes go into a copy, so one test's fields never show up in the next reply.
        std::vector<std::string> record = fresh;
        for (const auto& [field, text] : changes)
            record[field] = text;
        // The ampersand closes a part of the reply and the back quote separates the fields, so a
        // replacement text that holds either one changes the shape of the whole reply.
        return "login?1&" + Join(record, '`') + "&";
    }

    // These are separate pieces of state that a login writes, so a record applied only halfway is
    // noticed even if the login flag was not reached.
    static bool Untouched()
    {
        return !LoggedIn() && User().m_ID.empty() && InvCount(Inv::Gold) == 0 && SelValue(Sel::HighestStage) == 0 &&
               Main::m_LobbyManager->GetState() == GAMEROOMSTATE::TITLE;
    }
};
}

TEST_F(Link, TheEnvelopeFollowsTheRequestsOwnMembers)
{
    Run("wait 0.2");
    ScriptedServer server;
    TalkTo(server);
    Main::m_LoginWindow->ClickGuestLoginEx("abcdef");
    server.Answer(0, LoginReply({{LoginField::LoginKey, "42"}}));
    Await([] { return LoggedIn(); });
    User().GetStageRank();
    // The second request gets no reply from the test; the destructor of ScriptedServer releases
    // it.
    Await([&] { return server.Requests().size() >= 2; });

    EXPECT_THAT(server.Requests()[0], StartsWith(R"({"select":"login","GoogleLogin":"0","companyName":)"));
    // Before the login there is no user ID and the key is -1. The guest name is NoName with the
    // first four letters of the given ID, so abcdef becomes NoNameabcd. The request after the
    // login carries the ID and the key 42 from the reply instead.
    EXPECT_THAT(
        server.Requests()[0],
        testing::EndsWith(R"("GoogleID":"abcdef","GoogleUserNickName":"NoNameabcd","UserNickName":"NoNameabcd",)"
                          R"("UserIDLoginKey":null,"LoginKey":"-1","ServerName":"Varnex_Global"})"));
    EXPECT_EQ(server.Requests()[1], R"({"select":"getstagerank","UserID":"U1001","MaxStageIndex":"12",)"
                                    R"("UserIDLoginKey":"U1001","LoginKey":"42","ServerName":"Varnex_Global"})");
}

TEST_F(Link, ALateReplyIsDroppedAndLeavesTheNextRequestAlone)
{
    Run("wait 0.2");
    ScriptedServer server;
    TalkTo(server);
    Main::m_LoginWindow->ClickGuestLoginEx("first");
    Await([&] { return server.Requests().size() == 1; });
    // The loading panel still stands after 9.9 seconds and the message is there after 10.2, which
    // puts the limit between the two.
    Run("wait 9.9");
    EXPECT_TRUE(TheLink().m_LoadingPanel->ActiveSelf());
    Run("wait 0.3");
    Run("expect text \"The server is not responding.\"");
    EXPECT_FALSE(TheLink().isSending());

    Main::m_LoginWindow->ClickGuestLoginEx("second");
    server.Answer(0, LoginReply());
    int frames = 0;
    // Frames are counted only once the second request has arrived, because the right side of the
    // condition is skipped until then. The late first reply thus gets more than 50 frames in which
    // it could wrongly be taken for the answer to the second.
    Await([&] { return server.Requests().size() == 2 && ++frames > 50; });
    EXPECT_TRUE(Untouched());
    EXPECT_TRUE(TheLink().isSending());
    // The late record held 777 gold and this one holds 2, so the final count tells which of them
    // was applied.
    server.Answer(1, LoginReply({{LoginField::Inventory, "2"}}));
    Await([] { return LoggedIn(); });
    EXPECT_EQ(InvCount(Inv::Gold), 2);
}

TEST_F(Link, QuittingWaitsForASaveBehindABusyLinkWhileTimeStandsStill)
{
    Run("signin");
    ScriptedServer server;
    TalkTo(server);
    Time::SetScale(0);
    User().GetStageRank();
    Scene::Pause(true);
    // The count changes after the pause has asked for a save but before the link is free. The
    // request must still hold 4321, so the save has to be put together when it is sent, not when
    // it is queued.
    User().m_KillMonCnt = 4321;
    server.Answer(0, "getstagerank?1&0`9&0`7&");
    Await([&] { return server.Requests().size() == 2; });
    EXPECT_EQ(User().m_iMyStageRanking, 7);
    EXPECT_THAT(server.Requests()[1], HasSubstr(R"("KillMonCnt":"4321")"));
    // The answer to the ranking freed the link for the save, but quitting stays delayed until the
    // save itself is answered.
    EXPECT_TRUE(Scene::QuitDelayed());

    server.Answer(1, "saveuserdata?1&2`2026`3`4`260304`5`6`7`8&");
    Await([] { return !Scene::QuitDelayed(); });
    EXPECT_EQ(User().m_iServerYMD, 260304);
    EXPECT_EQ(User().m_iDayEndTime, 8);
}

TEST_F(Link, EachReplyShowsTheBoxItShould)
{
    Run("wait 0.2");
    const std::string update = "3:업데이트가 필요합니다.. An update is required.";
    // Each pair is a reply and the boxes it must queue. None of these replies may log the player
    // in, so one fixture can serve them all in a row.
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"error?0&two&parts", {"0:two&parts"}},
        {"keyerror?0&", {"2:중복로그인"}},
        {"saveuserdata?0&", {"0:"}},
        {"saveuserdata?2&", {}},
        {"Login?1&", {}},
        {"login?0&", {}},
        {"login?1&", {}},
        {"getsecuritycode?0&", {"0:error"}},
        {"resetdata?3&", {"0:코드가 다릅니다."}},
        {"changenickname?2&", {"0:존재하는 닉네임 입니다."}},
        {LoginReply({{LoginField::LowestVersion, "99.5"}}), {update}},
        {LoginReply({{LoginField::ServerState, "0"}, {LoginField::NoticeEnglish, "closed"}}), {"2:closed"}}};
    for (const auto& [reply, boxes] : cases)
    {
        TheLink().Dispatch(reply);
        EXPECT_EQ(Boxes(), boxes) << reply;
        EXPECT_FALSE(LoggedIn()) << reply;
    }
    // Comes last because this reply does log in. Its notice is shown in the language that the
    // record itself names, and does not stop the login as a closed server does.
    TheLink().Dispatch(LoginReply({{LoginField::Language, "0"}, {LoginField::NoticeKorean, "공지"}}));
    EXPECT_THAT(Boxes(), ElementsAre("2:공지"));
    EXPECT_TRUE(LoggedIn());
}

TEST_F(Link, ABadLoginRecordAppliesNothingAndNoSaveFollows)
{
    Run("wait 0.2");
    // Every fault sits alone in a record that is otherwise good. The values include a number one
    // above the largest int, entries just outside their range such as 25001, and a separator
    // inside a field.
    const std::pair<size_t, const char*> faults[] = {
        {LoginField::AzitEntries, "x"},     {LoginField::MoveDistance, "nan"}, {LoginField::Language, "6"},
        {LoginField::Selected, "25001"},    {LoginField::Selected, "0,0,-1"},  {LoginField::Selected, "0,0,0,3"},
        {LoginField::MKRT, "1,2147483648"}, {LoginField::Unused, "&"}};
    for (const auto& [field, text] : faults)
    {
        TheLink().Dispatch(LoginReply({{field, text}}));
        EXPECT_THAT(Boxes(), ElementsAre(HasSubstr("cannot be read"))) << field << text;
        ASSERT_TRUE(Untouched()) << field << text;
    }
    // With no login behind it, a save would write the starting state over the account, so nothing
    // may go out.
    User().SaveUserData();
    EXPECT_FALSE(TheLink().isSending());
}

TEST_F(Link, MutatedRepliesAreAppliedWholeOrNotAtAll)
{
    Run("wait 0.2");
    // The fixed seed makes a failing round come back on every run.
    Rng random(1);
    int applied = 0;
    for (int round = 0; round < 1500; ++round)
    {
        // The value -7 serves as a mark that an applied record overwrites. Either the mark is gone
        // and the login shows, or the mark stands and nothing has changed.
        User().m_AzitBattleEnterCnt = -7;
        TheLink().Dispatch(Mutated(LoginReply(), random));
        ASSERT_EQ(Untouched(), User().m_AzitBattleEnterCnt == -7);
        applied += !Untouched();

        User().m_iServerWeekDay = User().m_iDayEndTime = -7;
        TheLink().Dispatch(Mutated("saveuserdata?1&2`2026`3`4`260304`5`6`7`8&", random));
        // Both fields come from the same reply, so one mark without the other would mean that a
        // reply was applied in part.
        ASSERT_EQ(User().m_iServerWeekDay == -7, User().m_iDayEndTime == -7);
        TheLink().Dispatch(Mutated("getstagerank?1&0`9&0`7&", random));

        Boxes();
        // Puts back what Untouched looks at, or one applied record would count for all later
        // rounds. A list of one value resets just the first row of each table.
        User().m_isLoginEnd = false;
        User().m_ID.clear();
        UserData::LoadInvenCurCntState("0");
        UserData::LoadSelectedState("0");
        Main::m_LobbyManager->m_RoomState = GAMEROOMSTATE::TITLE;
    }
    // The bounds guard the test itself: if nearly all mutations were refused, or nearly all
    // accepted, the rounds would prove little.
    EXPECT_GT(applied, 10);
    EXPECT_LT(applied, 1000);
}

TEST_F(Link, ListsWithoutAnOwnerGoBackIntoTheSaveUnchanged)
{
    Run("wait 0.2");
    ScriptedServer server;
    TalkTo(server);
    TheLink().Dispatch(LoginReply({{LoginField::TextStates, "1,2|3,4"}, {LoginField::ChatBans, "U7,누구"}}));
    // An infinite damage is written as the largest finite double, so that the save still holds a
    // number.
    User().m_MaxDamage = HUGE_VAL;
    User().SaveUserData();
    Await([&] { return !server.Requests().empty(); });
    EXPECT_THAT(server.Requests()[0], HasSubstr(R"("bTextState":"1,2|3,4","ChatBanList":"U7,누구","BP":)"));
    EXPECT_THAT(server.Requests()[0], HasSubstr(R"("MaxDamage":"1.7976931348623157e+308")"));
}

TEST_F(Link, ASaveThatWouldEmptyTheInventoryOrTheSelectedValuesIsNotSent)
{
    // The loader refuses a blank row in these two tables, so one is made behind its back.
    struct Opened : TableBase
    {
        // Naming the member through the derived class gives access to a protected field, and the
        // resulting pointer works on any TableBase.
        static int& LastSlot(TableBase& table) { return (table.*&Opened::m_slots).back(); }
    };
    Run("wait 0.2");
    // Only the flag is set, so the save gets past the login check and reaches the check of the
    // tables.
    User().m_isLoginEnd = true;
    const std::pair<TableBase&, const char*> cases[] = {{Tables().m_INV, "0:inven 테이블 이상"},
                                                        {Tables().m_SEL, "0:Sel 테이블 이상"}};
    for (const auto& [table, box] : cases)
    {
        // The slot is put back right after the save, before any other code reads the table.
        const int place = std::exchange(Opened::LastSlot(table), -1);
        User().SaveUserData();
        Opened::LastSlot(table) = place;
        EXPECT_FALSE(TheLink().isSending());
        EXPECT_FALSE(User().Saved());
        EXPECT_THAT(Boxes(), ElementsAre(box));
    }
    User().m_isLoginEnd = false;
}

TEST_F(Link, FailedSignInsLeaveTheTitleUpForAnotherTry)
{
    TheLink().Server1_temp = "http://127.0.0.1:1/";
    Run("tap IntroWindow::ClickBtn 4");
    Run("tap ClickServer1");
    Run("tap ClickCriticalServer");
    Run("until text \"connect\" 2");
    Run("tap MessageBoxManager::ClickYes");

    GameServices::Get().refuses = true;
    Run("tap ClickGoogleLogin");
    Run("until text \"구글 로그인에 실패하였습니다\" 2");
    Run("tap MessageBoxManager::ClickYes");
    // Neither the server that could not be reached nor the refused account may leave anything
    // behind, or the next attempt would start from a half-made login.
    EXPECT_TRUE(Untouched());

    GameServices::Get().refuses = false;
    Run("tap ClickGoogleLogin");
    Run("until closed LoginWindow 3");
    EXPECT_EQ(User().m_GoogleLogin, 1);
    EXPECT_EQ(User().m_NickName, "Adventurer");
    EXPECT_EQ(FileIO::readStringFromFile("ServerState"), "1");
}
