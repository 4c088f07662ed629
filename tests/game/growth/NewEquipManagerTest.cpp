/*
 * Checks how worn equipment is written to and read from its save text, and how the manager keeps
 * heroes' slots in step with its pieces. Pieces are separated by a bar and have fifteen
 * comma-separated fields: id, kind, wearer type, wearer row and slot come first. Loading replaces
 * the pieces held before.
 */
#include "game/growth/equipment/NewEquipManager.h"

#include "support/ArenaTest.h"

namespace
{
using NewEquipManagerTest = ArenaTest;

TEST_F(NewEquipManagerTest, PiecesSurviveTheSaveAndMalformedOnesAreSkipped)
{
    NewEquipManager& pieces = *Main::m_NewEquipManager;
    const std::string saved = "4,0,2,1,0,9,1,2,3,4,5,6,7,8,9|5,0,0,1,0,0,0,0,0,0,0,0,0,0,0";
    pieces.LoadNewEquipInvenState(saved + "|");
    EXPECT_EQ(pieces.CreateNewEquipInvenState(), saved);

    // Too few fields, a field that is no number and an unknown kind each drop that piece alone;
    // the two after it still load.
    for (const char* bad : {"1,2,3", "1,x,-1,0,0,0,0,0,0,0,0,0,0,0,0", "1,9999,-1,0,0,0,0,0,0,0,0,0,0,0,0"})
    {
        pieces.LoadNewEquipInvenState(bad + ("|" + saved));
        EXPECT_EQ(pieces.CreateNewEquipInvenState(), saved) << bad;
    }
    // A reference to the slot itself, so the removal at the end is seen through it.
    auto& head = Tables().m_SSYST[1].m_NewEquipInvenData[0];
    ASSERT_EQ(head, pieces.FindNewEquip(4));

    EXPECT_FALSE(pieces.GetExistEmptyEquip(0));
    pieces.CreateNewEquip(0);
    EXPECT_TRUE(pieces.GetExistEmptyEquip(0));
    // A second piece of the same kind is no better than the worn one; kind 1 is.
    EXPECT_FALSE(pieces.GetExistBetterEquip(*head));
    pieces.CreateNewEquip(1);
    EXPECT_TRUE(pieces.GetExistBetterEquip(*head));
    // New ids do not continue from the highest loaded one, 5: the two new pieces got 1 and 2.
    EXPECT_EQ(pieces.m_NewEquipInven.back().m_id, 2);

    pieces.RemoveNewEquip(4);
    EXPECT_EQ(head, nullptr);
}

TEST_F(NewEquipManagerTest, APieceWithABadWearerOrSlotIsKeptButTakenOff)
{
    // In turn: a row past the table, a negative row, an unknown wearer type, and slot 4 where
    // slots run from 0 to 3.
    for (const char* wearerAndSlot : {"2,999,0", "0,-1,0", "7,1,0", "2,1,4"})
    {
        Main::m_NewEquipManager->LoadNewEquipInvenState(Format("5,0,{0},0,0,0,0,0,0,0,0,0,0", wearerAndSlot));
        EXPECT_EQ(Main::m_NewEquipManager->CreateNewEquipInvenState(), "5,0,-1,0,0,0,0,0,0,0,0,0,0,0,0");
    }
}
}
