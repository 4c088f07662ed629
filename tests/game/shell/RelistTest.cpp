#include "engine/draw/Camera.h"
#include "engine/draw/Image.h"
#include "engine/draw/Screen.h"
#include "engine/widgets/Layout.h"
#include "support/FullFight.h"
#include "support/GameTest.h"

// A frame lays out and lists only what changed since the last one. Each frame here is recorded from nothing, and then
// the way a window records it, from where the last frame left every place and size: the two lists must be the same,
// picture for picture, so that a change that the keys miss fails at the frame where it shows. The whole one is recorded
// twice first, so that both see the ink of the pictures that are new in the frame, which is only known once they are
// rasterised.
class RelistTest : public GameTest
{
protected:
    void CompareEachFrame()
    {
        driver.timeStep = [&](const std::function<void()>& step) {
            step();
            std::vector<Laid> laid;
            for (const Camera* camera : Camera::Live())
                for (Node* node : camera->root->Subtree())
                    laid.push_back({node, node->size, node->placed, node->measured});
            Screen::Record(whole, false);
            Screen::Record(whole, false);
            for (const Laid& was : laid)
                std::tie(was.node->size, was.node->placed, was.node->measured) =
                    std::tie(was.size, was.placed, was.measured);
            Screen::Record(kept);
            ++frames;
            if (kept == whole)
                return;
            size_t first = 0;
            while (first < std::min(kept.size(), whole.size()) && kept[first] == whole[first])
                ++first;
            ADD_FAILURE() << "frame " << frames << " lists " << kept.size() << " pictures instead of " << whole.size()
                          << ", the first differing at " << first;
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

    struct Laid
    {
        Node* node;
        Vec2 size, placed;
        decltype(Node::measured) measured;
    };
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
