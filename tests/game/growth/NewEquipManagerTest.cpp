#include "game/growth/equipment/NewEquipManager.h"

#include "support/ArenaTest.h"

namespace
{
using NewEquipManagerTest = ArenaTest;

TEST_F(NewEquipManagerTest, PiecesSurviveTheSaveAndABadListChangesNothing)
{
    NewEquipManager& pieces = *Main::m_NewEquipManager;
    const std::string saved = "4,0,2,1,0,9,1,2,3,4,5,6,7,8,9|5,0,2,999,7,0,0,0,0,0,0,0,0,0,0";
    pieces.LoadNewEquipInvenState(saved + "|");
    EXPECT_EQ(pieces.CreateNewEquipInvenState(), saved);
    auto& head = Tables().m_SSYST[1].m_NewEquipInvenData[0];
    ASSERT_EQ(head, pieces.FindNewEquip(4));

    for (const char* bad : {"1,2,3", "1,x,-1,0,0,0,0,0,0,0,0,0,0,0,0", "1,9999,-1,0,0,0,0,0,0,0,0,0,0,0,0"})
        EXPECT_ANY_THROW(pieces.LoadNewEquipInvenState(bad)) << bad;
    EXPECT_EQ(pieces.CreateNewEquipInvenState(), saved);

    EXPECT_FALSE(pieces.GetExistEmptyEquip(0));
    pieces.CreateNewEquip(0);
    EXPECT_TRUE(pieces.GetExistEmptyEquip(0));
    EXPECT_FALSE(pieces.GetExistBetterEquip(*head));
    pieces.CreateNewEquip(1);
    EXPECT_TRUE(pieces.GetExistBetterEquip(*head));
    EXPECT_EQ(pieces.m_NewEquipInven.back().m_id, 2);

    pieces.RemoveNewEquip(4);
    EXPECT_EQ(head, nullptr);
}
}
