#include "game/net/UserData.h"
#include "game/shell/FileIO.h"
#include "game/shell/Game.h"
#include "game/shop/events/ChristMasEventWindow.h"
#include "support/GameTest.h"

#include <filesystem>

namespace
{
class EventNotice : public GameTest
{
protected:
    void SetUp() override { Run("signin"); }

    // As if the game had just started on this device: the notice not yet seen in this run, and the file as given.
    static EventWindow& NewRun(bool seenBefore)
    {
        const std::filesystem::path file = FileIO::pathForDocumentsFile("event001");
        // The file goes to the disk behind the game: a line still on its way would come back after the removal.
        FileIO::Flush();
        std::filesystem::remove(file);
        if (seenBefore)
            FileIO::writeStringToFile("1", "event001");
        EventWindow& notice = *Scene::Find<EventWindow>();
        notice.m_isShowed = notice.m_shownThisRun = false;
        return notice;
    }
};
}

TEST_F(EventNotice, TheFirstLobbyOfARunShowsItWhileTheEventRunsUntilItIsDismissed)
{
    Main::m_UserData->m_iServerYMD = 241230;
    EventWindow& notice = NewRun(false);
    notice.ShowAtLobby();
    ASSERT_TRUE(notice.m_isVisible);
    Run("expect text \"Gather the letters!\"\nlint\nlanguage korean\nwait 0.1\nexpect text \"글자를 모으세요!\"\nlint");
    // The back key closes it before anything else, but only its button says that it was seen.
    Run("key Escape\nexpect closed EventWindow");
    notice.ShowAtLobby();
    EXPECT_FALSE(notice.m_isVisible) << "once a run";
    EXPECT_FALSE(FileIO::readStringFromFile("event001"));

    NewRun(false).ShowAtLobby();
    Run("tap EventNotice/OK\nexpect closed EventWindow");
    EXPECT_EQ(FileIO::readStringFromFile("event001"), "1");
    NewRun(true).ShowAtLobby();
    EXPECT_FALSE(Scene::Find<EventWindow>()->m_isVisible);

    Main::m_UserData->m_iServerYMD = 250116;
    NewRun(false).ShowAtLobby();
    EXPECT_FALSE(Scene::Find<EventWindow>()->m_isVisible) << "the event is over";
}
