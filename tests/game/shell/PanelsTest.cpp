/*
 * Loads tiny scenes from XML text, lets frames pass and checks where panels stand, how clear they
 * are and whether they are still active. The fixture's tests go through Load, which starts from an
 * emptied scene and hands back the node named Panel, and then move time on with Pass or single
 * steps. Scene, screen size and time scale are global, so a test has to leave them fit for the
 * next. The last two tests do without the fixture: one feeds a list cell by hand, the other
 * records draw commands.
 */
#include "engine/draw/Art.h"
#include "engine/draw/Image.h"
#include "engine/draw/Screen.h"
#include "game/shell/ItemCellData.h"
#include "game/shell/UI_IDManager.h"
#include "game/shell/Window.h"
#include "game/shell/panels/PanelShowManager.h"
#include "game/shell/panels/UI_MyPanelManager.h"
#include "platform/Files.h"
#include "platform/TempFolder.h"
#include "support/SceneTest.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace
{
// A scene of nothing but what the test gives.
class SmallScene : public testing::Test
{
protected:
    // The elements must hold a node named Panel, since the result of Find is dereferenced
    // unchecked. One step has run by the time it is returned, so tests see the state after a first
    // frame.
    Node& Load(const std::string& elements)
    {
        Scene::Clear();
        Screen::SetSize(1000, 500);
        Scene::Load({{"test.xml", "<Scene under=\"\">" + elements + "</Scene>"}});
        Scene::Step();
        return *Scene::Root().Find("Panel");
    }

    // The panel rests at (10, 20), which the expected positions below are measured from.
    Node& LoadAnimator(const std::string& settings)
    {
        return Load("<UI_MyPanelManager name='Panel' x='10' y='20' " + settings + "/>");
    }

    static void Pass(float seconds)
    {
        // Rounds to whole frames, as cutting off could lose one to float error. At 30 steps a
        // second, 0.25 s is 7.5 and runs 8 frames.
        for (long frame = std::lround(seconds * Time::StepsPerSecond); frame > 0; --frame)
            Scene::Step();
    }

    void TearDown() override
    {
        Scene::Clear();
        EXPECT_EQ(Log::ErrorCount(), m_errorsBefore);
    }

    // Taken when the fixture is built, which gtest does anew for each test, so an error logged
    // earlier in the run does not fail this one.
    const int m_errorsBefore = Log::ErrorCount();
};
}

TEST_F(SmallScene, EveryEntranceStartsAwayAndEndsAtRestOrHidden)
{
    // A row's place is its m_CurAction, so the order matters. Rows with stays false end with the
    // panel inactive. The third starts at x -1540, which is 1550 left of the resting 10.
    const struct
    {
        Vec2 position, scale;
        float seconds;
        bool stays = true;
    } entrances[] = {
        {{10, 20}, {1, 1}, 0.1f},          {{10, 20}, {1, 1}, 1.25f},        {{-1540, 20}, {1, 1}, 1},
        {{1560, 20}, {1, 1}, 1},           {{10, 795}, {1, 1}, 0.25f},       {{10, -755}, {1, 1}, 0.25f},
        {{10, 20}, {0.001f, 1}, 0.25f},    {{10, 20}, {1, 0.001f}, 0.25f},   {{10, 20}, {0.001f, 0.001f}, 0.25f},
        {{10, 20}, {1.5f, 1.5f}, 0.25f},   {{10, 20}, {1, 1}, 0.75f, false}, {{-2390, 20}, {1, 1}, 3.2f, false},
        {{2410, 20}, {1, 1}, 3.2f, false},
    };
    int kind = 0;
    for (const auto& entrance : entrances)
    {
        SCOPED_TRACE(kind);
        Node& panel = LoadAnimator(Format("m_CurAction='{0}' m_LeftRightTopBottomMoveSpeed='1'", kind++));
        EXPECT_LT(Distance(panel.position, entrance.position), 0.01f);
        EXPECT_EQ(panel.scale.XY(), entrance.scale);
        EXPECT_EQ(panel.alpha, 0);

        panel.Get<UI_MyPanelManager>()->BringIn();
        // Stops just short of the end, then goes well past it. For 0.25 s at 30 steps a second
        // that is 6 frames, still running, then 6 more, done.
        Pass(entrance.seconds - 0.04f);
        EXPECT_TRUE(Tween::Running(panel) && panel.ActiveSelf());
        Pass(0.2f);
        EXPECT_EQ(panel.ActiveSelf(), entrance.stays);
        if (!entrance.stays)
            continue;
        EXPECT_FALSE(Tween::Running(panel));
        EXPECT_LT(Distance(panel.position, {10, 20}), 0.01f);
        EXPECT_LT(Distance(panel.scale, {1, 1}), 0.001f);
        EXPECT_NEAR(panel.alpha, 1, 0.001f);
    }
}

TEST_F(SmallScene, BeatsAndSwingsComeInGroupsWithARest)
{
    Node& panel = LoadAnimator("m_PlayOnStart='true' m_HeartBeat='true' m_Dalang='true'");
    auto& animator = *panel.Get<UI_MyPanelManager>();
    int beats = 0, swings = 0;
    bool high = false, turned = false;
    for (int frame = 0; frame < 40; ++frame)
    {
        Scene::Step();
        // Counts rising edges: exchange returns the last frame's state while storing this one's,
        // and the right side of && reads the new one. Off, on, on, off, on gives 2, however many
        // frames a beat stays high.
        beats += !std::exchange(high, panel.scale.x > 1.1f) && high;
        swings += !std::exchange(turned, panel.rotation < -9) && turned;
    }
    EXPECT_EQ(beats, 2);
    EXPECT_EQ(swings, 3);
    EXPECT_TRUE(Tween::Running(panel));
    animator.Disable();
    // A disabled animator must not start a beat even when asked directly.
    animator.HeartBeat("2");
    EXPECT_FALSE(Tween::Running(panel));
}

TEST_F(SmallScene, IdleMotionsStayWithinTheirRanges)
{
    Node& panel = LoadAnimator("m_PlayOnStart='true' m_Rotation='true' m_PingPong='true' m_PingPongMoveTime='1' "
                               "m_Blink='true' m_BlinkingMinAlpha='0.5'");
    Pass(0.2f);
    float highest = 0, faintest = 1;
    for (int frame = 0; frame < 75; ++frame)
    {
        Scene::Step();
        highest = std::max(highest, panel.position.y);
        faintest = std::min(faintest, panel.alpha);
    }
    EXPECT_NEAR(highest, 22, 0.1f);
    EXPECT_NEAR(faintest, 0.5f, 0.01f);
    // fmod keeps the sign, so a rotation of -460 also reads as -100 and full turns do not matter.
    EXPECT_NEAR(std::fmod(panel.rotation, 360.f), -100, 20);
}

TEST_F(SmallScene, LiftRaisesAndGrowsAndIsUndone)
{
    Node& panel = LoadAnimator("m_InBringAction='1' m_InBring_MoveLength='30'");
    panel.Get<UI_MyPanelManager>()->BringInAction();
    Pass(0.7f);
    EXPECT_FLOAT_EQ(panel.position.y, 50);
    EXPECT_FLOAT_EQ(panel.scale.x, 1.2f);
    panel.Get<UI_MyPanelManager>()->DismissInAction();
    Pass(0.4f);
    EXPECT_FLOAT_EQ(panel.position.y, 20);
    EXPECT_FLOAT_EQ(panel.scale.x, 1);
}

TEST_F(SmallScene, PanelEffectsComeToRestAndAShowCancelsAHide)
{
    // The first entry goes in as the tag itself, so it can carry attributes too. The vertical
    // starts lie 1316 either side of 0, not of the resting y of 20.
    const std::tuple<const char*, Vec3, float> kinds[] = {
        {"PanelShowManager", {0, -1316}, 1},       {"PanelShowManager_Up", {0, 1316}, 1},
        {"PanelShowManager_Side", {640, 20}, 1},   {"PanelShowManager_Side m_isLeftShow='true'", {-640, 20}, 1},
        {"PanelShowManager_Scale", {0, 20}, 1.5f},
    };
    for (const auto& [kind, start, scale] : kinds)
    {
        SCOPED_TRACE(kind);
        Node& panel =
            Load(Format("<Node name='Dim'/><{0} name='Panel' y='20' active='false' m_BlackBGPanel='Dim'/>", kind));
        auto& effect = *panel.Get<PanelEffect>();
        effect.Show();
        EXPECT_EQ(panel.position, start);
        EXPECT_EQ(panel.scale.x, scale);
        Pass(1.1f);
        effect.Hide();
        Pass(0.1f);
        // Interrupts the hide after 0.1 s. Were it not cancelled, its end would switch the panel
        // off during the wait that follows.
        effect.Show();
        Pass(1.1f);
        EXPECT_TRUE(panel.ActiveSelf());
        EXPECT_LT(Distance(panel.position, {0, 20}), 0.01f);
        EXPECT_EQ(effect.m_BlackBGPanel->alpha, 1);

        Time::SetScale(0);
        effect.Hide();
        Pass(0.5f);
        // With time stopped, a panel on which Get finds a PanelShowManager still finishes hiding,
        // while the others stay active until the scale is 1 again.
        EXPECT_EQ(panel.ActiveSelf(), !panel.Get<PanelShowManager>());
        Time::SetScale(1);
        Pass(0.4f);
        EXPECT_FALSE(panel.ActiveSelf());
    }
}

TEST_F(SmallScene, FadingPanelGoesAfterASecond)
{
    Node& panel = Load("<PanelActionManager name='Panel' bind='m_Panel'/>");
    panel.Get<PanelActionManager>()->Hide();
    Pass(0.5f);
    EXPECT_NEAR(panel.alpha, 0.5f, 0.15f);
    Pass(0.6f);
    EXPECT_FALSE(panel.ActiveSelf());
    // Showing again takes effect at once, with no step in between.
    panel.Get<PanelActionManager>()->Show();
    EXPECT_TRUE(panel.ActiveSelf() && panel.alpha == 1);
}

TEST_F(SmallScene, LookupTakesTheFirstNodeOfTheNameEvenWithoutTheComponent)
{
    // The first mount sits under an inactive node and has no Box; the second is a Box. The search
    // settles on the first by name, so asking for a Box gives null instead of moving on to the
    // second.
    Node& root =
        Load("<Node name='Panel'><Node active='false'><Node name='mount' x='1'/></Node><Box name='mount'/></Node>");
    EXPECT_EQ(UI_IDManager::GetChildComponent(root, "mount")->position.x, 1);
    EXPECT_EQ(UI_IDManager::GetChildComponent<Box>(root, "mount"), nullptr);
    UI_IDManager::ClearSubObj(root);
    // A child made after the clearing and before the next step must survive; only the earlier ones
    // go.
    Node& fresh = root.CreateChild();
    Scene::Step();
    EXPECT_EQ(root.Children(), std::vector{&fresh});
}

TEST_F(SmallScene, DiagnosticsShowTheFrameRateAndRemoveSamples)
{
    Node& root = Load("<SampleRemover name='Panel' component='FPSSHOW'><Label name='Rate' bind='m_Text'/>"
                      "<Node name='Sample' bind='m_SampleList'/></SampleRemover>");
    EXPECT_EQ(root.Find("Rate")->Get<Label>()->Text(), "30 FPS");
    EXPECT_EQ(root.Find("Sample"), nullptr);
}

TEST_F(SmallScene, TheDeviceLabelShowsTheIdOfTheDataFolder)
{
    const TempFolder data;
    // Set before loading, because the label is filled during the load.
    Files::SetDataFolder(data.Path());
    Node& root = Load("<DeviceID name='Panel'><Label name='Id' bind='m_IDLabel'/></DeviceID>");
    EXPECT_EQ(root.Find("Id")->Get<Label>()->Text(), Files::Read(data.Path() / "DeviceId"));
}

TEST(ListCells, KeepWhatTheyShowedForForeignData)
{
    struct Cell : RecordCell<const int>
    {
        void SetData(const int& record) override { shown = &record; }
        const int* shown = nullptr;
    } cell;
    int number = 0;
    float other = 0;
    const ItemCellData own(3, number), foreign(4, other), empty;
    const CellData plain;
    // The matching record comes first, so that the other four, of another type, empty, plain or
    // null, have something to leave in place. Addresses are compared, so the cell must be given
    // the very record and not a copy.
    for (const CellData* data : std::initializer_list<const CellData*>{&own, &foreign, &empty, &plain, nullptr})
    {
        cell.UpdateData(data);
        EXPECT_EQ(cell.shown, &number);
    }
}

using PageTest = SceneTest;

// A page that opens in a shown window, as a tab's does, stays clear while its large pictures are made behind the
// frames, instead of the frame that shows it making them.
TEST_F(PageTest, APageThatOpensWaitsForItsLargePicturesBehindTheFrames)
{
    // The name is ignored: whatever follows "solid:" yields the same square.
    Art::AddSource("solid", [](std::string_view) {
        return std::string(R"(<svg viewBox="0 0 10 10"><rect width="10" height="10" fill="#c08040"/></svg>)");
    });
    Load(R"(<Node name="Host" component="Window">
              <Node name="MainPanel" bind="m_MainPanel" active="false" size="1280,720"><Sprite sprite="solid:page" size="400"/></Node>
            </Node>)");
    Steps();
    std::vector<DrawCommand> commands;
    // Records a frame with the host shown and its page still closed, so that the page is what
    // newly appears in the next one.
    Screen::Record(commands);
    At("UI/Host").Get<Window>()->OpenWindow();
    Screen::Record(commands);
    EXPECT_TRUE(commands.empty());
    EXPECT_TRUE(Art::Named("solid:page").Rasterised(400, 400)->Pending());
    // Real time has to pass here, since the picture is made outside the frames and stepping the
    // scene would not wait for it.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    Screen::Record(commands);
    Screen::Record(commands);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_FALSE(commands[0].image->Pending());
    EXPECT_EQ(commands[0].image->Width(), 400);
}
