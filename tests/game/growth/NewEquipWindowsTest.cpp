/*
 * Follows two helmets through the equipment windows: put on, exchanged, moved to another hero and
 * taken off. After each step the hero's slot is compared with the piece the manager finds by id,
 * so window and manager must agree on who wears what. The steps build on each other and cannot be
 * reordered.
 */
#include "game/growth/equipment/NewEquipWindows.h"

#include "support/ArenaTest.h"

namespace
{
using NewEquipWindowsTest = GameTest;

TEST_F(NewEquipWindowsTest, APieceIsWornExchangedMovedAndTakenOff)
{
    Run("signin");
    NewEquipManager& pieces = *Main::m_NewEquipManager;
    NewEquipChangeWindow& window = *Main::m_NewEquipChangeWindow;
    // Reads the slot anew at each call, since the pointer in it changes with each step.
    const auto head = [](int hero) { return Tables().m_SSYST[hero].m_NewEquipInvenData[0]; };
    // Helmets worth 5 and 20, and a pair of boots.
    for (const int kind : {0, 2, 23})
        pieces.CreateNewEquip(kind);

    window.OpenWindow(YSTTYPE::SSYST, 1, 0, nullptr);
    // The boots belong to another slot and are left out of the list.
    EXPECT_EQ(window.m_List->Count(), 2);
    Run("wait 0.6\nexpect not shown EquipChange/Set\ntap Pieces/Piece#1\nlint\ntap EquipChange/Set");
    ASSERT_EQ(head(1), pieces.FindNewEquip(2));

    Main::m_CurNewEquipInfoWindow->OpenWindow(*head(1));
    // Exchanging the worn piece for itself shows a difference of 0 and must not take it off.
    Run("wait 0.6\nlint\ntap EquipInfo/Change\ntap Pieces/Piece#1\nexpect text (-0)\ntap EquipChange/Exchange");
    ASSERT_EQ(head(1), pieces.FindNewEquip(2));
    window.OpenWindow(YSTTYPE::SSYST, 1, 0, head(1));
    // From the helmet worth 20 to the one worth 5 is a change of -15.
    Run("wait 0.6\ntap Pieces/Piece#0\nexpect text (-15)\ntap EquipChange/Exchange");
    ASSERT_EQ(head(1), pieces.FindNewEquip(1));
    EXPECT_FALSE(pieces.FindNewEquip(2)->Worn());

    window.OpenWindow(YSTTYPE::SSYST, 2, 0, nullptr);
    // The first hero still wears this piece; giving it to the second must empty the first one's
    // slot.
    Run("wait 0.6\ntap Pieces/Piece#0\ntap EquipChange/Set");
    EXPECT_EQ(head(1), nullptr);
    ASSERT_EQ(head(2), pieces.FindNewEquip(1));

    Main::m_CurNewEquipInfoWindow->OpenWindow(*head(2));
    Run("wait 0.6\ntap EquipInfo/TakeOff");
    EXPECT_EQ(head(2), nullptr);
}
}
