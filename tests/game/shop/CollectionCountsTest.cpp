/*
 * Changes one source of progress after another and checks that the matching collection gauges, and
 * no others, move by the right amount once the recount interval has passed.
 */
#include "game/shop/collections/CollectionCounts.h"

#include "support/ArenaTest.h"

namespace
{
using CollectionCountsTest = ArenaTest;

TEST_F(CollectionCountsTest, EachGaugeCountsItsOwnThingAtMostEveryTwoSeconds)
{
    GameTableManager& t = Tables();
    // Lets the interval pass first, so that the baseline comes from a real recount.
    Steps(61);
    Main::m_CollectionCounts->UpdateAllXGRTCnt();
    std::vector<int> before;
    for (const XGetRewardTable& gauge : t.m_XGRT)
        before.push_back(gauge.m_CurCnt);

    // The stored 500 still counts as one owned thing: no gauge gains 500.
    SelValue(t.m_COS[31].m_BuySelIndex) = 500;
    SelValue(t.m_SYST[1].m_BuySelIndex) = 1;
    t.m_BUF[t.m_FST[2].m_FixBUFIndex].m_iCurLevel += 6;
    t.m_WPT[33].m_CurLevel = 4;
    t.m_WPT[65].m_CurEnchantCnt = 3;
    SelValue(t.m_DGT[2].m_MaxStage_Sel) = 8;
    SelValue(t.m_SMLT[1].m_SummonCnt_Sel) = 30;
    SelValue(t.m_RNT[0].m_iLv_Sel) = 1;
    SelValue(Sel::DpsPlays) = 2;
    // Collects just the rows that differ from the baseline, so a gauge that moved by mistake shows
    // up too.
    const auto gains = [&] {
        Main::m_CollectionCounts->UpdateAllXGRTCnt();
        std::map<int, int> gained;
        for (int row = 0; row < t.m_XGRT.size(); ++row)
            if (t.m_XGRT[row].m_CurCnt != before[row])
                gained[row] = t.m_XGRT[row].m_CurCnt - before[row];
        return gained;
    };
    // This recount comes too soon after the baseline and must change nothing.
    EXPECT_TRUE(gains().empty());
    Steps(61);
    EXPECT_EQ(gains(),
              (std::map<int, int>{{7, 1}, {12, 1}, {15, 6}, {18, 1}, {22, 3}, {24, 4}, {29, 8}, {36, 30}, {44, 2}}));
}
}
