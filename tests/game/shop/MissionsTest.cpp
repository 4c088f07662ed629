#include "game/shop/missions/Missions.h"

#include "game/net/UserData.h"
#include "game/shell/Game.h"
#include "game/shop/missions/NewMissionWindow.h"
#include "game/shop/missions/StageMissionPanel.h"
#include "game/stage/StageManager.h"
#include "game/stage/StageWindow.h"
#include "support/GameTest.h"

namespace
{
class MissionsTest : public GameTest
{
protected:
    void SetUp() override { Run("signin"); }

    static StageMissionPanel& Chain() { return *Main::m_StageWindow->m_StageMissionPanel; }
    static int& Progress() { return SelValue(Sel::StageMissionProgress); }

    static NewMissionTable& Mission(int category, int type)
    {
        return *std::ranges::find_if(Tables().m_NMST, [=](const NewMissionTable& mission) {
            return mission.m_CategoryType == category && mission.m_MissionType == type;
        });
    }
};

TEST_F(MissionsTest, ACountStopsAtTheTargetAndSkipsTakenAndUnusedMissions)
{
    NewMissionTable &daily = Mission(0, MissionType::LevelEnhance), &weekly = Mission(1, MissionType::LevelEnhance);
    for (int press = 0; press < daily.m_SuccessCnt + 2; ++press)
        Main::m_NewMissionWindow->AddMissionCnt(MissionType::LevelEnhance, 50);
    EXPECT_EQ(SelValue(daily.m_Cnt_Sel), daily.m_SuccessCnt);
    EXPECT_EQ(SelValue(weekly.m_Cnt_Sel), daily.m_SuccessCnt + 2);
    EXPECT_EQ(SelValue(Mission(0, MissionType::GoldEnhance).m_Cnt_Sel), 0);

    SelValue(daily.m_Cnt_Sel) = -1;
    weekly.m_Use = 2;
    const std::string before = UserData::CreateSelectedState();
    Missions::Count(MissionType::LevelEnhance);
    EXPECT_EQ(UserData::CreateSelectedState(), before);
}

TEST_F(MissionsTest, TheChainCountsUncappedOutsideNormalStagesAndIsCappedOnTheReturn)
{
    const MissionTable& first = Tables().m_MST[0];
    Main::m_StageManager->m_StageType = StageType::Dungeon1;
    for (int press = 0; press < first.m_SuccessCnt + 2; ++press)
        Chain().AddMissionCnt(first.m_MissionType);
    EXPECT_FALSE(Chain().ActiveSelf());
    EXPECT_EQ(Progress(), first.m_SuccessCnt + 2);

    Main::m_StageManager->m_StageType = StageType::Normal;
    Chain().UpdateMissionPanel();
    EXPECT_TRUE(Chain().ActiveSelf());
    EXPECT_EQ(Progress(), first.m_SuccessCnt);
}

TEST_F(MissionsTest, AClaimWithinASecondOfTheLastPressIsIgnored)
{
    Run("wait 2\ntap StageMission");
    Progress() = Tables().m_MST[0].m_SuccessCnt;
    Run("tap StageMission\nexpect sel 9 == 0\nwait 1\ntap StageMission\nexpect sel 9 == 1");
}

TEST_F(MissionsTest, APositionOutsideTheChainCountsAndPaysNothing)
{
    for (const int position : {Tables().m_MST.size(), -1})
    {
        Run("wait 2");
        SelValue(Sel::StageMission) = position;
        Progress() = 1000;
        Chain().m_Active = true;
        const std::string before = UserData::CreateSelectedState();
        Chain().AddMissionCnt(MissionType::GoldEnhance);
        Chain().ClickGetMissionReward();
        EXPECT_EQ(UserData::CreateSelectedState(), before);
    }
}
}
