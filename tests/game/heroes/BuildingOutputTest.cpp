/*
 * Fixes the figures that the stat calculation gives for a building with two workers of different
 * level and bonus.
 */
#include "support/ArenaTest.h"

namespace
{
using BuildingOutputTest = ArenaTest;

TEST_F(BuildingOutputTest, WorkersLevelAndClassMultiply)
{
    GameTableManager& t = Tables();
    TownTable& building = t.m_TOWN[1];
    SelValue(building.m_iLevel_SEL) = 3;
    t.m_TLT[3].m_iGoldX = 5;
    t.m_CLS[0].m_fGoldBonus = 5;
    for (auto [row, level] : {std::pair{1, 10}, {2, 100}})
    {
        NewYongSaTable& worker = t.m_NYST[row];
        SelValue(worker.m_Level_Sel) = level;
        // Stored as the index plus one, which leaves 0 for a character without a building.
        SelValue(worker.m_inBuildingIndex_SEL) = building.m_Index + 1;
        SelValue(worker.m_inBuildingSlotIndex_SEL) = row;
        worker.m_iGoldBonus = 10 * row;
    }

    // Has to come after the cells and tables are filled, since the results are worked out here.
    Stat().CalcuateCharStat_NewTable();
    EXPECT_FLOAT_EQ(t.m_NYST[1].m_BP, 166.2458f);
    EXPECT_EQ(t.m_NYST[1].m_NextNeedExp, 17084);
    EXPECT_EQ(t.m_NYST[1].m_iCharBuildingGoldPerSec, 1120);
    EXPECT_EQ(t.m_NYST[2].m_iCharBuildingGoldPerSec, 2760);
    // Not the plain sum of the workers: 1120 + 2760 is 3880, and the total is 676 higher.
    EXPECT_EQ(InvCount(Inv::TownGoldPerSec), 4556);
}
}
