/*
 * Checks the event wheel from its stopping rule up to the reward on the board. The rule is tested
 * as plain arithmetic; the fixture then drives the real window through script commands and reads
 * its state between them. A spin leads from ticket to wheel angle to chosen sector to board
 * position, and the test follows that chain.
 */
#include "game/net/UserData.h"
#include "game/shell/Game.h"
#include "game/shop/roulette/SpinWheelWindow.h"
#include "support/GameTest.h"

namespace
{
class Roulette : public GameTest
{
protected:
    void SetUp() override { Run("signin\nopen SpinWheelWindow\nwait 3"); }

    // Looked up afresh at each call and dereferenced unchecked, so it needs the window that SetUp
    // opens.
    static SpinWheelWindow& Window() { return *Scene::Find<SpinWheelWindow>(); }
    static FortuneWheel& Wheel() { return *Window().m_FortuneWheel; }
    static UserData& User() { return *Main::m_UserData; }
};
}

TEST(FortuneWheelRule, TheStopPicksTheSectorUnderThePointer)
{
    // The index is (start + turn) mod 360 divided by the sector width, rounded down: 700 leaves
    // 340, and 340 / 45 gives 7; -90 + 720 leaves 270, which is sector 6.
    const struct
    {
        float start, turn;
        int items, index;
    } cases[] = {{0, 400, 8, 0}, {0, 700, 8, 7}, {0, 360, 8, 0}, {-90, 720, 8, 6}, {350, 370, 8, 0}, {30, 1080, 4, 0}};
    for (const auto& [start, turn, items, index] : cases)
        EXPECT_EQ(FortuneWheel::ChosenIndex(start, turn, items), index) << start << " + " << turn;
}

TEST_F(Roulette, ASpinCostsATicketAndMovesTheFrameByTheStepsOfItsSector)
{
    User().m_SpinWheelTicket = 0;
    Run("tap Roulette/Spin\nexpect text \"No roulette tickets left. You get 3 a day during the event.\"");
    EXPECT_FALSE(Wheel().Spinning());

    User().m_SpinWheelTicket = 2;
    User().m_SpinWheelPosition = 20;
    // Read before the tap, because the turn is the difference from where the wheel stood.
    const float start = Wheel().rotationRoot->rotation;
    Run("tap Roulette/Spin\nexpect not shown Roulette/Spin");
    EXPECT_EQ(User().m_SpinWheelTicket, 1);
    ASSERT_TRUE(Wheel().Spinning());
    Run("until not shown Roulette/Wheel/Lanterns/Idle 30");
    const float turned = Wheel().rotationRoot->rotation - start;
    EXPECT_GE(turned, Wheel().minAngle);
    EXPECT_LE(turned, Wheel().maxAngle);
    const int chosen = FortuneWheel::ChosenIndex(start, turned, int(Wheel().items.size()));
    EXPECT_EQ(Wheel().m_ChosenIndex, chosen);
    // Sector i moves the frame i + 1 places, past the board's end to its start.
    Run(Format("wait {0}\nexpect shown Roulette/Spin", float(chosen + 2) * 10 / 60 + 0.5f));
    // The board has 24 places: sector 3 gives 24, which wraps to 0.
    const int position = (20 + chosen + 1) % 24;
    EXPECT_EQ(User().m_SpinWheelPosition, position);
    EXPECT_EQ(Window().m_FocusFrameObj->Parent(), &Window().m_SpinWheelRewardSlot[size_t(position)]->GetNode());
    Run("lint");
}

TEST_F(Roulette, AMoveStepsRoundTheBoardAndItsStopShowsThePlacesReward)
{
    User().m_SpinWheelPosition = 22;
    // From 22 the steps land on 23, 0 and 1. The first read comes after one step, the second after
    // all three.
    Window().MoveCnt(3);
    Run("wait 0.2");
    EXPECT_EQ(User().m_SpinWheelPosition, 23);
    Run("wait 0.5");
    EXPECT_EQ(User().m_SpinWheelPosition, 1);

    // A move of nothing only stops; place 15 holds a costume box, which opens the result panel.
    User().m_SpinWheelPosition = 15;
    Window().MoveCnt(0);
    Run("wait 0.5\nexpect shown Roulette/Result\nexpect text \"A costume box!\"\nlint\ntap Roulette/Result/OK");
    EXPECT_FALSE(Window().m_ResultPanel->ActiveSelf());
}
