#include "support/Relist.h"
#include "engine/widgets/Layout.h"
#include "support/FullFight.h"
#include "support/GameTest.h"

// A frame lays out and lists only what changed since the last one. Over whole frames of the game, the list of each
// must be the same as one made from nothing, picture for picture, so that a change that the keys miss fails at the
// frame where it shows.
// A tree that a frame keeps without walking it is summed up afresh as well, so that a change that raised no mark fails
// even where it does not show.
class RelistTest : public GameTest
{
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        Layout::Check(true);
    }
    void TearDown() override
    {
        const std::vector<std::string> stale = Layout::Check(false);
        EXPECT_TRUE(stale.empty()) << stale.size() << " trees kept unwalked read otherwise, the first "
                                   << stale.front();
        GameTest::TearDown();
    }

    void CompareEachFrame()
    {
        driver.timeStep = [&](const std::function<void()>& step) {
            step();
            RecordBothWays(kept, whole);
            ++frames;
            if (kept == whole)
                return;
            ADD_FAILURE() << "frame " << frames << " lists " << kept.size() << " pictures instead of " << whole.size()
                          << ", the first differing at " << FirstDifference(kept, whole);
        };
    }

    // The shares of the components that listed again and of the nodes kept in place, since the tallies given.
    struct Shares
    {
        double relisted, kept;
    };
    static Shares Since(const Screen::Relisted& listed, const Layout::Tally& laid)
    {
        const Screen::Relisted& now = Screen::Tally();
        const Layout::Tally& nowLaid = Layout::Counts();
        return {double(now.again - listed.again) / double(now.again - listed.again + now.drawn - listed.drawn),
                double(nowLaid.kept - laid.kept) / double(nowLaid.kept - laid.kept + nowLaid.placed - laid.placed)};
    }

    std::vector<DrawCommand> kept, whole;
    int frames = 0;
};

// Figures turn, effects come and go, numbers fly and counters change, while the lobby's panels stand still.
TEST_F(RelistTest, AFightListsWhatAFullListingWould)
{
    Run(FullFight);
    Run("wait 1");
    const Screen::Relisted listed = Screen::Tally();
    const Layout::Tally laid = Layout::Counts();
    CompareEachFrame();
    Run("wait 4");
    driver.timeStep = nullptr;
    EXPECT_EQ(frames, 120);
    // The lobby is listed again and kept in place, while the field moves: about a fifth and a half.
    const Shares shares = Since(listed, laid);
    EXPECT_GT(shares.relisted, 0.15);
    EXPECT_GT(shares.kept, 0.4);
    // The lobby's panels are stepped over whole, most of them at every frame.
    EXPECT_GT(Layout::Counts().unwalked - laid.unwalked, 120u * 5);
}

// A list that scrolls and recycles its cells, a text being typed with its caret, a line that comes in, a language
// that changes every caption, and windows that open and close over the fight.
TEST_F(RelistTest, AWindowWithAListAndATextInputListsWhatAFullListingWould)
{
    Run("signin");
    CompareEachFrame();
    Run(R"(
        tap ClickMenuBtn
        wait 0.6
        tap ClickChatBtn
        until text "[CPU]" 10
        drag WorldLines 0 240
        wait 0.5
        drag WorldLines 0 -400
        wait 1
        type WorldInput "Hello there"
        wait 1
        tap SendWorld
        until text "Hello there" 10
        wait 0.5
        language korean
        wait 0.5
        language english
        wait 0.5
    )");
    driver.timeStep = nullptr;
    EXPECT_GT(frames, 100);
}

// Windows open and close over a fight, a hero's panel changes what it shows, and the screen changes its size.
TEST_F(RelistTest, WindowsOpeningOverAFightListWhatAFullListingWould)
{
    Run(FullFight);
    Run("wait 1");
    CompareEachFrame();
    Run(R"(
        open MainYongsaWindow
        wait 0.6
        tap ClickTab(1)
        wait 0.3
        key escape
        wait 0.5
        open OptionWindow
        wait 0.4
        tap ClickShowHP
        wait 0.3
    )");
    Screen::SetSize(1366, 768);
    Run("wait 0.3\nkey escape\nwait 0.5");
    Screen::SetSize(1280, 720);
    Run("wait 0.3");
    driver.timeStep = nullptr;
    EXPECT_GT(frames, 100);
}
