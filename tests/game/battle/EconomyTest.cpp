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

// Everything that can be bought or levelled, but no companion in a deck and no lucky option.
void RaiseEverythingToItsTop()
{
    GameTableManager& tables = Tables();
    for (BuffTable& buff : tables.m_BUF)
        buff.m_iCurLevel = buff.m_MaxLevel;
    for (WeaponTable& gear : tables.m_WPT)
    {
        gear.m_CurLevel = 250;
        gear.m_CurEnchantCnt = 10;
        SelValue(Sel::WeaponDeck + gear.m_GearType) = gear.m_Index;
    }
    const auto setAll = [](const auto& table, auto column, int value) {
        for (const auto& record : table)
            SelValue(record.*column) = value;
    };
    setAll(tables.m_YST, &YongSaTable::m_BuySelIndex, 1);
    setAll(tables.m_SYST, &SkillYongSaTable::m_BuySelIndex, 1);
    setAll(tables.m_SSYST, &SkillYongSaTable::m_BuySelIndex, 1);
    setAll(tables.m_FST, &FloatingSwordTable::m_BuySelIndex, 1);
    setAll(tables.m_COS, &CostumeTable::m_BuySelIndex, 100000);
    setAll(tables.m_ART, &ArtifactTable::m_iLevel_Sel, 10);
    setAll(tables.m_BLS, &BlessTable::m_iGrade_Sel, 7);
    setAll(tables.m_TITLE, &TitleTable::m_GetSEL, 1);
    setAll(tables.m_GSET, &GearSetTable::m_iActive_SEL, 1);
    SelValue(Sel::Job) = tables.m_JOB.size() - 1;
    for (int cell = 0; cell < Sel::RuneDeckStride; cell++)
        SelValue(Sel::RuneDeck + cell) = tables.m_RNT.size() - 1 - cell;
}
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
    RaiseEverythingToItsTop();
    Enter(Sst::LastStage - 1);
    Run("until sel 0 == 25000 180");

    // Numbers are shown with units up to this one.
    EXPECT_LT(Main::m_MyStat->m_CurATK * Main::m_MyStat->m_CriDam, 1e152);
    EXPECT_GT(InvCount(Inv::Gold), 0);
}
