#include "game/shop/daymissions/DayMissionWindow.h"

#include "game/shell/Game.h"
#include "support/GameTest.h"

namespace
{
class DayMissionState : public GameTest
{
protected:
    void SetUp() override { Run("signin"); }

    static DayMissionWindow& Window() { return *Main::m_DayMissionWindow; }

    static std::string Counts()
    {
        std::string counts;
        for (const DayMissionTable& mission : Tables().m_DAY)
            counts += std::to_string(mission.m_iCurCnt) + ' ';
        return counts;
    }
};
}

TEST_F(DayMissionState, ALoadTakesTheWholeNumbersItHasAndLeavesTheRest)
{
    Window().LoadDayMissionCntStateString("0,3,0,-1,9,0,0,0");
    EXPECT_EQ(DayMissionWindow::CreateMissionState(), "1,3,0,-1,9,0,0,0");
    const struct
    {
        const char* state;
        const char* counts;
    } cases[] = {
        // Nothing at all changes nothing, not even the first row's recount.
        {"", "1 3 0 -1 9 0 0 0 "},
        // Only the rows that have a piece take it, and the first row then counts the taken ones again; a piece that
        // is no whole number keeps its row.
        {"5,7", "1 7 0 -1 9 0 0 0 "},
        {"0,x,,-7,2.5,4", "1 7 0 -1 9 4 0 0 "},
        {"0,1,0,0,0,0,0,0,77,88", "0 1 0 0 0 0 0 0 "},
    };
    for (const auto& [state, counts] : cases)
    {
        Window().LoadDayMissionCntStateString(state);
        EXPECT_EQ(Counts(), counts) << state;
    }
}

TEST_F(DayMissionState, ClaimsPayOnceAndTheFirstRowCountsThemAtTheNextRecount)
{
    Window().LoadDayMissionCntStateString("0,600,0,1,0,0,0,0");
    Run("tap ClickMenuBtn\ntap DayMissionBtn\nexpect text \"500/500\"\nexpect shown DayMissionBtn/Badge");
    const BigInt before = InvCount(Inv::Ruby);
    Run("tap DayMission/Take\ntap DayMission/Take\nexpect not shown DayMission/Take");
    EXPECT_EQ(InvCount(Inv::Ruby) - before, 3000 + 2000);
    EXPECT_EQ(DayMissionWindow::CreateMissionState(), "2,-1,0,-1,0,0,0,0");
    Run("tap DayMissions/Close\nexpect not shown DayMissionBtn/Badge\nlint");
}
