#include "game/battle/MyStat.h"
#include "game/shell/Game.h"
#include "game/stage/StageManager.h"
#include "support/GameTest.h"

namespace
{
// The two ends of the stage curve, played with the real stat model and battle.
struct Economy : GameTest
{
    void Enter(int stage)
    {
        SelValue(Sel::HighestStage) = SelValue(Sel::CurrentStage) = stage;
        Main::m_StageManager->LodingNormalStage();
    }
};
}

TEST_F(Economy, AnAccountThatNeverSpendsBeatsTheFirstBossButNotTheSecond)
{
    Run("signin");
    Enter(9);
    Run("until sel 0 == 10 300");
    Enter(19);
    Run("until state GAMEOVER 300");
    EXPECT_EQ(SelValue(Sel::HighestStage), 19);
}

TEST_F(Economy, AnAccountAtItsTopBeatsTheLastBoss)
{
    Run("signin");
    Run("account maxed");
    Enter(Sst::LastStage - 1);
    Run("until sel 0 == 25000 180");

    // Numbers are shown with units up to this one.
    EXPECT_LT(Main::m_MyStat->m_CurATK * Main::m_MyStat->m_CriDam, 1e152);
    EXPECT_GT(InvCount(Inv::Gold), 0);
}
