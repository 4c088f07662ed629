/*
 * Plays the game's shell from the outside and checks what the player would meet: play time,
 * saving, local files, settings, message boxes, floating lines, reward trails, dialogue and
 * screenshots. Scripted commands given to Run move the game along, and the checks then read the
 * managers' own fields, reached through Main or Scene::Find. A check placed straight after a call,
 * with no step or wait between, sees the state of that same frame. Local files go to the disk
 * behind the game, so the tests that look at them there call FileIO::Flush first. Several tests
 * stop game time with Time::SetScale(0) to show what runs on regardless.
 */
#include "engine/draw/Screen.h"
#include "game/net/UserData.h"
#include "game/shell/CaptureWindow.h"
#include "game/shell/FileIO.h"
#include "game/shell/Game.h"
#include "game/shell/LanguageSelectWindow.h"
#include "game/shell/LobbyManager.h"
#include "game/shell/MessageBoxManager.h"
#include "game/shell/MessageTextManager.h"
#include "game/shell/MoveTrailManager.h"
#include "game/shell/OptionWindow.h"
#include "game/shell/ScreenTouchEffectManager.h"
#include "game/shell/TalkWindowManager.h"
#include "game/stage/StageManager.h"
#include "platform/Files.h"
#include "platform/GameServices.h"
#include "platform/Links.h"
#include "support/GameTest.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::HasSubstr;
using Shell = GameTest;

TEST_F(Shell, PlaySecondsFeedTheTownAndStartAgainEachDay)
{
    Run("signin");
    Main& main = *Scene::Find<Main>();
    SelValue(Sel::PlayDay) = 1;
    SelValue(Sel::PlaySeconds) = 500;
    Tables().m_INV[Inv::TownGold].m_iValue = 0;
    Tables().m_INV[Inv::TownGoldPerSec].m_iValue = 7;
    main.m_fPlayTime = 2.5f;
    // Each step counts at most one whole second of the 2.5 waiting. The first drops the 500 left
    // from another day and counts 1, the second counts 2, and the half second then left is too
    // little for the third. Two seconds at 7 gold each make the 14 below.
    for (int counted : {1, 2, 2})
    {
        Scene::Step();
        EXPECT_EQ(SelValue(Sel::PlaySeconds), counted);
    }
    EXPECT_TRUE(StampedToday(Sel::PlayDay));
    EXPECT_EQ(InvCount(Inv::TownGold), 14);

    // With game time stopped the server clock still runs, while the countdown to the next save and
    // the play seconds stand still.
    Time::SetScale(0);
    const double clock = Main::m_ServerTime;
    const float untilSave = main.m_fAutoSaveTime;
    Run("wait 2");
    EXPECT_NEAR(Main::m_ServerTime, clock + 2, 0.1);
    EXPECT_EQ(main.m_fAutoSaveTime, untilSave);
    EXPECT_EQ(SelValue(Sel::PlaySeconds), 2);
}

TEST_F(Shell, SavesWhenDueAndOnPauseButNeverBeforeLogin)
{
    std::vector<std::string> lines;
    // The sink writes into a local vector, so the former sink has to be back before the test ends.
    // The checks in between are all EXPECT, which do not leave the test when they fail.
    const Log::Sink before = Log::SetSink([&](Log::Level, std::string_view line) {
        if (line == "savedata" || line.starts_with("focus"))
            lines.emplace_back(line);
    });
    Main& main = *Scene::Find<Main>();
    // A save is due at once from here on, so only the missing login can keep the pause and the
    // wait from logging one.
    main.m_fAutoSaveTime = 0;
    Scene::Pause(true);
    Scene::Pause(false);
    Run("wait 1");
    EXPECT_THAT(lines, ElementsAre());

    Run("signin\nwait 1");
    EXPECT_THAT(lines, testing::Contains("savedata"));
    EXPECT_GT(main.m_fAutoSaveTime, 250);
    // The due save has been made and the next is more than 250 away, so the one save expected
    // below can only come from the pause.
    lines.clear();
    Scene::Pause(true);
    Scene::Pause(false);
    Run("wait 1");
    EXPECT_THAT(lines, testing::UnorderedElementsAre("focusoff", "savedata", "focuson"));
    Log::SetSink(before);
}

TEST_F(Shell, OnlyTheLastRoomStateOfAFrameIsEntered)
{
    Run("signin");
    // Both states are set before the step, so only the second may be acted on: the login window
    // closes and the game goes on to load.
    Main::m_LobbyManager->SetState(GAMEROOMSTATE::TITLE);
    Main::m_LobbyManager->SetState(GAMEROOMSTATE::STAGE);
    Scene::Step();
    Run("expect closed LoginWindow\nexpect state LOADING");

    // The loading screen swallows the back key.
    Run("open OptionWindow\nuntil open LoadingWindow 1\nkey escape\nexpect open OptionWindow");
}

TEST_F(Shell, LocalFilesHoldOneLineAndHideTheTransferCode)
{
    // A file never written gives no value, which differs from a file holding an empty line.
    EXPECT_EQ(FileIO::readStringFromFile("Never"), std::nullopt);
    FileIO::writeStringToFile("a long first\r\nsecond", "Note");
    EXPECT_EQ(FileIO::readStringFromFile("Note"), "a long first");

    const auto path = FileIO::pathForDocumentsFile("Code");
    FileIO::writeStringToFile("1234,secret", "Code");
    // The check below reads the file itself and not through FileIO, so the line must have reached
    // the disk.
    FileIO::Flush();
    EXPECT_THAT(*Files::Read(path), Not(HasSubstr("secret")));
    // With the owner's bits masked out nothing may be left: neither the group nor others have
    // access.
    EXPECT_EQ(std::filesystem::status(path).permissions() & ~std::filesystem::perms::owner_all,
              std::filesystem::perms::none);
    EXPECT_EQ(FileIO::readStringFromFile("Code"), "1234,secret");
    // A line put there in plain form, not by writeStringToFile, is still read as it stands.
    Files::Write(path, "77,plain\n");
    EXPECT_EQ(FileIO::readStringFromFile("Code"), "77,plain");
}

// The lines go to the disk behind the game: a file reads at once as last written, and holds that once it is written,
// however many lines came for it meanwhile.
TEST_F(Shell, LocalFilesReadAsLastWrittenWhileTheyGoToTheDisk)
{
    for (int i = 0; i < 100; ++i)
    {
        // Two files are written in turn with no flush, so each read has to give the newest line
        // even if an older one is still on its way to the disk.
        FileIO::writeStringToFile(Format("{0}", i), "Count");
        FileIO::writeStringToFile(Format("other {0}\nnext", i), "Other");
        ASSERT_EQ(FileIO::readStringFromFile("Count"), Format("{0}", i));
        ASSERT_EQ(FileIO::readStringFromFile("Other"), Format("other {0}", i));
    }
    // An empty line is a value too: it replaces the 99, reads back as "" and is a lone line end on
    // the disk.
    FileIO::writeStringToFile("", "Count");
    EXPECT_EQ(FileIO::readStringFromFile("Count"), "");
    FileIO::Flush();
    // Once all is flushed, no waiting write holds back quitting.
    EXPECT_FALSE(Scene::QuitDelayed());
    EXPECT_EQ(Files::Read(FileIO::pathForDocumentsFile("Count")), "\n");
    // The disk keeps the whole text of the last write, while readStringFromFile gives only its
    // first line.
    EXPECT_EQ(Files::Read(FileIO::pathForDocumentsFile("Other")), "other 99\nnext\n");
    EXPECT_EQ(FileIO::readStringFromFile("Other"), "other 99");
}

TEST_F(Shell, ADamagedOptionFileGivesTheDefaults)
{
    // A fourth value is dropped and the first three are kept. Too few values, one that is no
    // number, or an empty line give the defaults for all three, so the valid 0 in "0,x,0" is not
    // kept either.
    for (const auto& [line, state] :
         {std::pair{"0,2,1,0", "0,2,1"}, {"0,0", "1,1,1"}, {"0,x,0", "1,1,1"}, {"", "1,1,1"}})
    {
        // A new window for each line keeps the state loaded from one from showing through in the
        // next.
        OptionWindow options;
        FileIO::writeStringToFile(line, "OptionState");
        options.LoadOptionStateFile();
        EXPECT_EQ(options.GetOptionStateString(), state);
        // The values are single digits with commas between, so state[2] is the second one. Only 1
        // means on: the 2 in "0,2,1" is kept as it is but counts as off.
        EXPECT_EQ(options.GetOptionOnOffState(OptionTypeIndex::SoundFx), state[2] == '1');
    }
}

TEST_F(Shell, SettingsOfferSignOutAndLinksWhenThereAreAny)
{
    Run("signin");
    GameServices::Get().Activate();
    // The sign-in, the login flag and the link are all in place before the window opens, so it can
    // offer both buttons from the start.
    GameServices::Get().SignIn([](bool) {});
    Main::m_UserData->m_GoogleLogin = 1;
    Main::m_OptionWindow->m_CommunityLink = "https://example.org/brook";
    Run("open OptionWindow");
    // The settings appear whole at once, where other windows grow in.
    EXPECT_EQ(Main::m_OptionWindow->m_WindowPanel->scale.x, 1);
    EXPECT_EQ(Main::m_OptionWindow->m_WindowPanel->alpha, 1);
    Run("expect not text \"Code :\"\nlint\ntap ClickCafeBtn\ntap ClickLogout\nuntil text Logout 1");
    EXPECT_THAT(Links::Recorded(), ElementsAre("https://example.org/brook"));
    EXPECT_FALSE(GameServices::Get().IsSignedIn());
}

TEST_F(Shell, TheLanguageWindowPlaysItsEntranceAgainWhenOpenedWhileOpen)
{
    Run("signin\nopen LanguageSelectWindow\nwait 1");
    LanguageSelectWindow& window = *Main::m_LanguageSelectWindow;
    Node& frame = *window.m_WindowPanel;
    EXPECT_FLOAT_EQ(frame.scale.x, 1);
    // No frame passes between this call and the checks, so they see the entrance at its very
    // start: larger than full size and wholly transparent.
    window.OpenWindow();
    EXPECT_FLOAT_EQ(frame.scale.x, 1.2f);
    EXPECT_FLOAT_EQ(frame.alpha, 0);
    Run("wait 1\nexpect open LanguageSelectWindow");
    EXPECT_FLOAT_EQ(frame.scale.x, 1);
}

namespace
{
// Stands in for the request that a box sends. The subject is taken by value, so the coroutine
// keeps its own copy; the vector is only pointed to and must outlive it.
Task Remember(std::vector<std::string>* subjects, std::string subject)
{
    subjects->push_back(subject);
    co_return;
}
}

TEST_F(Shell, BoxesActByTheirKindOnlyOnYes)
{
    Run("signin");
    MessageBoxManager& box = *Main::m_MessageBoxManager;
    std::vector<std::string> unfollowed;
    box.SetRequest(GameMessageType::DeleteFriend, [&](std::string id) { return Remember(&unfollowed, id); });
    box.m_DeleteFriendUserID = "u7";
    Main::m_OptionWindow->m_StoreLink = "https://example.org/store";
    // Four boxes are asked for at once but shown one after another, each waiting for the answer to
    // the one before.
    box.Add_Message(GameMessageType::DeleteFriend, "[ff0000]Wren?");
    box.Add_Message(GameMessageType::DeleteFriend, "Really?");
    box.Add_Message(GameMessageType::ExitApp, "Closed");
    box.Add_Message(GameMessageType::UpdateApp, "Old");

    Run("until text [ff0000]Wren? 1\ntap MessageBox/No");
    EXPECT_THAT(unfollowed, ElementsAre());
    Run("until text Really? 1\ntap MessageBox/Yes");
    // The handler is given the ID set in m_DeleteFriendUserID, not the text of the box.
    EXPECT_THAT(unfollowed, ElementsAre("u7"));
    // A box of the ExitApp kind has no No button, and the back key puts it away without quitting.
    // Only Yes on the UpdateApp box opens the store link and asks to quit.
    Run("until text Closed 1\nexpect not shown MessageBox/No\nkey escape\nuntil text Old 1");
    EXPECT_FALSE(Scene::QuitRequested());
    box.ClickYes();
    EXPECT_THAT(Links::Recorded(), ElementsAre("https://example.org/store"));
    EXPECT_TRUE(Scene::QuitRequested());
}

TEST_F(Shell, FloatingLinesStackDropRepeatsAndAreReused)
{
    const auto& lines = Main::m_MessageTextManager->m_MessageTextList;
    Time::SetScale(0);
    // The second b is dropped, so three lines remain. The newest lies at 0 and each older one 38
    // higher, which puts a at 2 * 38 = 76.
    for (const char* text : {"a", "b", "b", "c"})
        ToastText(text);
    Run("wait 2.2");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]->GetNode().position, Vec3(0, 76));
    EXPECT_EQ(lines[2]->GetNode().position, Vec3(0, 0));
    EXPECT_TRUE(lines[0]->m_Enable && lines[0]->m_MainPanel->alpha < 1);

    Run("wait 0.5");
    // With game time stopped the repeated c is still turned away, though the first line is free by
    // now. After 1.1 seconds of running time it is accepted, and takes up that first line instead
    // of adding a fourth.
    ToastText("c");
    EXPECT_FALSE(lines[0]->m_Enable);
    Time::SetScale(1);
    Run("wait 1.1");
    ToastText("c");
    EXPECT_TRUE(lines[0]->m_Enable);
    EXPECT_EQ(lines.size(), 3u);
}

// Checked in the very frame of their arrival, before any tween has run: each line clears the ones below it.
TEST_F(Shell, FloatingLinesNeverLieOverOneAnotherWhateverTheirHeight)
{
    const auto& lines = Main::m_MessageTextManager->m_MessageTextList;
    const std::vector<std::vector<std::string>> cases = {
        {"Merged 6.", "Already at the top level."},
        {"Merged 6.", "Two\nlines", "Already at the top level."},
        {"One\ntwo\nthree", "Merged 7.", "Four\nfive"},
    };
    for (const auto& texts : cases)
    {
        for (const std::string& text : texts)
            ToastText(text);
        // Lays the lines out without a step, so their sizes are known while they are still where
        // they arrived.
        Screen::Layout();
        std::vector<const Node*> shown;
        for (const auto& line : lines)
            if (line->m_Enable)
                shown.push_back(&line->GetNode());
        ASSERT_EQ(shown.size(), texts.size());
        // Sorted from the lowest up, so that neighbours in the list are neighbours on the screen.
        std::ranges::sort(shown, {}, [](const Node* line) { return line->position.y; });
        EXPECT_EQ(shown.front()->position.y, 0);
        for (size_t i = 1; i < shown.size(); ++i)
        {
            const float apart = shown[i]->position.y - shown[i - 1]->position.y;
            EXPECT_GE(apart, 38);
            // Positions are the middles of the lines, so two of them are clear of each other when
            // they are further apart than half their heights together: heights of 30 and 60 need
            // more than 45, where the usual 38 would overlap.
            EXPECT_GT(apart, (shown[i]->size.y + shown[i - 1]->size.y) / 2) << texts[i];
        }
        // Lets these lines go, as the next case expects to find only its own shown.
        Run("wait 3");
    }
}

TEST_F(Shell, FloatingLinesLeaveTheMiddleWhileAnyWindowIsOpen)
{
    const Node& lines = *Main::m_MessageTextManager->m_ShowRoot;
    Run("signin");
    const float home = lines.position.y;
    // Closing the inventory leaves the settings open, so the lines must stay down; they return
    // only once the last window has closed.
    Run("open OptionWindow\nopen InventoryWindow\ncall InventoryWindow::CloseWindow\nwait 1");
    EXPECT_LT(lines.position.y, -320);
    Run("call OptionWindow::CloseWindow\nwait 1");
    EXPECT_EQ(lines.position.y, home);
}

// A reward claimed at an edge shows its whole label from the start and while it waits to fly.
TEST_F(Shell, TrailsStartWithinTheScreen)
{
    MoveTrailManager& trails = *Main::m_MoveTrailManager_Jewel;
    // One start close to each edge of a screen that reaches 640 to either side and 360 up and down
    // from its middle.
    for (const Vec3 start : {Vec3{636, 200}, Vec3{-640, 0}, Vec3{0, 358}, Vec3{300, -360}})
    {
        trails.Show(2, 1500, start);
        // Looked at twice, just after the start and again about 0.65 seconds in, while the trails
        // wait to fly.
        for (const char* wait : {"wait 0.05", "wait 0.6"})
        {
            Run(wait);
            for (const auto& trail : trails.m_MoveTrailList)
                if (trail->m_Enable)
                {
                    const Vec3 at = trail->GetNode().WorldPosition();
                    const Vec2 half = trail->m_Panel->size / 2;
                    // The whole label has to fit, not just its middle: one 100 wide asked for at
                    // 636 would reach 686, so it has to start at 590 or less. The half unit allows
                    // for rounding.
                    EXPECT_LE(std::abs(at.x) + half.x, 640.5f) << start.x << "," << start.y << " " << wait;
                    EXPECT_LE(std::abs(at.y) + half.y, 360.5f) << start.x << "," << start.y << " " << wait;
                }
        }
        Run("wait 4");
    }
}

TEST_F(Shell, RewardsAreSplitOverTrailsThatReachTheCounter)
{
    MoveTrailManager& trails = *Main::m_MoveTrailManager_Jewel;
    Time::SetScale(0);
    // Each trail carries the value divided by three, rounded down, and the last also takes the
    // rest: 10 gives 3, 3 and 3 + 1, and 2 gives 0, 0 and 2. A value of 0 sends a single trail.
    for (const auto& [value, expected] : {std::pair<int, std::vector<int>>{10, {3, 3, 4}}, {2, {0, 0, 2}}, {0, {0}}})
    {
        trails.Show(3, value, {0, -100});
        Run("wait 3");
        std::vector<int> amounts;
        for (const auto& trail : trails.m_MoveTrailList)
            if (trail->m_Enable)
                amounts.push_back(trail->m_Add);
        EXPECT_EQ(amounts, expected);
        // The rubies land in the lane of gains under their counter.
        EXPECT_LT(Distance(trails.m_MoveTrailList[0]->GetNode().WorldPosition(), {490, 281}), 12);
        // The trails must be gone before the next value, or the single trail for 0 would be
        // counted along with older ones. The later rounds reuse them, so the list stays at three.
        Run("wait 1.7");
    }
    EXPECT_EQ(trails.m_MoveTrailList.size(), 3u);
}

TEST_F(Shell, TouchesLeaveARingFromAPool)
{
    const auto& rings = Scene::Find<ScreenTouchEffectManager>()->m_EffectList;
    for (int touch = 0; touch < 2; ++touch)
    {
        // The middle of the screen is at 640, 360 in touch coordinates, so this touch belongs at
        // 740 - 640 = 100, 0 in the world.
        Input::PostTouch(true, {740, 360});
        Input::PostTouch(false, {740, 360});
        Run("wait 0.1");
        ASSERT_EQ(rings.size(), 1u);
        EXPECT_TRUE(rings[0]->ActiveSelf());
        EXPECT_LT(Distance(rings[0]->WorldPosition(), {100, 0}), 1);
        // By now the ring is free again, so the second touch finds it in the pool and the list
        // still holds one.
        Run("wait 0.5");
    }
}

TEST_F(Shell, DialogueKeepsPlacesSkipsStrangersAndAlwaysEnds)
{
    Run("signin");
    TalkWindowManager& talk = *Main::m_TalkWindowManager;
    // A reference, so each later check reads the flag as it is at that moment.
    const bool& holding = Main::m_StageManager->m_isTalking;
    // Scripts without any speech, whether empty or with other commands only, end at once and must
    // not leave the stage held.
    for (const auto& script : {TalkScript{}, TalkScript{"charindex=0", "zoomin"}})
    {
        talk.OpenWindow(script);
        EXPECT_FALSE(holding || talk.m_MainPanel->ActiveSelf());
    }

    // Character 2 takes the first place and character 1 the second. 99999 and x are no known
    // characters and are skipped without using up a place, and the second charindex=2 goes back to
    // the first place, so the third stays empty.
    talk.OpenWindow({"charindex=2", "speech=One", "charindex=1 zoomin", "speech=Two", "charindex=99999", "charindex=x",
                     "charindex=2", "speech=Three", "zoomout"});
    EXPECT_TRUE(holding);
    EXPECT_FALSE(talk.m_StageUIRoot->ActiveSelf());
    // The back key does not move the dialogue on: the one tap after it leads to Two and not to
    // Three. The wait gives the camera time to reach the speaker that zoomin asked for.
    Run("expect text One\nkey escape\ntap TalkWindowManager::ClickBtn\nwait 0.6\nexpect text Two");
    EXPECT_EQ(talk.m_TalkCamera->position, Vec3(talk.m_TalkCharSlot[1]->GetNode().position.x, 160, -400));
    Run("tap TalkWindowManager::ClickBtn\nexpect text Three");
    EXPECT_EQ(talk.m_pCurTalkCharSlot, talk.m_TalkCharSlot[0]);
    EXPECT_EQ(talk.m_TalkCharSlot[2]->m_pTKT, nullptr);
    // Only zoomout is left after the last speech, so this tap runs it and ends the dialogue, which
    // lets the stage go and brings its interface back.
    Run("tap TalkWindowManager::ClickBtn\nexpect closed TalkWindowManager");
    EXPECT_FALSE(holding);
    EXPECT_TRUE(talk.m_StageUIRoot->ActiveSelf());
}

TEST_F(Shell, ScreenshotsAreWrittenWhereTheNoticeSays)
{
    CaptureWindow& window = *Scene::Find<DateCaptureWindow>();
    window.CaptureScreen();
    EXPECT_TRUE(window.nowCapturing);
    // The picture is taken as the frame is stepped, so saving and sharing come after it.
    Scene::Step();
    window.ClickSaveBtn();
    window.ClickShareBtn();
    const std::string notice = Main::m_MessageBoxManager->m_YesNoWindows.at(0).exp;
    // Keeps the notice up to and including the four characters of ".png". Without them find gives
    // npos, and adding 4 wraps round to 3, so the name is cut to three characters and fails the
    // pattern below.
    const std::string name = notice.substr(0, notice.find(".png") + 4);
    EXPECT_THAT(name, testing::MatchesRegex("Corvel's [0-9]{4}(-[0-9]{2}){5}\\.png"));
    // A file that is not there reads as empty and fails here, so the comparison below cannot pass
    // merely because both files are missing.
    EXPECT_THAT(Files::Read(Files::DataFolder() / name).value_or(""), testing::StartsWith("\x89PNG"));
    EXPECT_EQ(Files::Read(window.m_filePath), Files::Read(Files::DataFolder() / name));
}
