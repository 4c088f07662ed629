/*
 * Drives the gear, relic, item pop-up and sale screens through scripted taps and direct calls,
 * then checks what they leave behind. A test writes copies, stones or levels straight into the
 * live tables, has a window opened or redrawn so that it works from them, presses a button, and
 * compares the tables or the label texts. Starting amounts are picked so that a step too many or
 * too few changes the result.
 */
#include "engine/draw/Screen.h"
#include "game/growth/artifacts/MainArtifactWindow.h"
#include "game/growth/items/GetItemInfoWindow.h"
#include "game/growth/items/InvenListSlot.h"
#include "game/growth/weapons/MyWeaponWindow.h"
#include "game/shop/missions/Missions.h"
#include "support/ArenaTest.h"

namespace
{
class GearTest : public GameTest
{
protected:
    void SetUp() override { Run("signin"); }

    // Returns a reference into the live table, so an assignment changes what the player owns and a
    // later read sees what the game has spent.
    static BigInt& Copies(int piece) { return Tables().m_WPT[piece].m_pINV->m_iValue; }
    static BigInt& Stones() { return Tables().m_INV[Inv::GearMergeStone].m_iValue; }
};

TEST_F(GearTest, MergeAllCascadesWithinItsLimits)
{
    struct Case
    {
        int row, copies, stones, merges, left, next;
    };
    // A merge turns five copies and five stones into one copy of the next row. With 25 copies and
    // 100 stones, five merges give the next row five copies, which merge once more: 6 merges, and
    // nothing left in either row. With 14 stones only two merges can be paid. Row 30 has copies
    // for 10002 merges and stones for 19999, yet stops at 10000, and row 31 does not merge at all.
    for (const Case& c :
         {Case{0, 23, 100, 4, 3, 4}, Case{0, 25, 100, 6, 0, 0}, Case{0, 25, 14, 2, 15, 2}, Case{0, 25, 4, 0, 25, 0},
          Case{30, 50010, 99999, 10000, 10, 10000}, Case{31, 25, 100, 0, 25, 0}})
    {
        SCOPED_TRACE(Format("{0} copies of row {1}, {2} stones", c.copies, c.row, c.stones));
        Copies(c.row) = c.copies;
        Copies(c.row + 1) = Tables().m_WPT[c.row + 1].m_CurLevel = 0;
        Stones() = c.stones;
        EXPECT_EQ(MergeCollection::Gear.MergeAll({c.row, c.row + 1}).merges, c.merges);
        EXPECT_EQ(Copies(c.row), c.left);
        EXPECT_EQ(Copies(c.row + 1), c.next);
        EXPECT_EQ(Stones(), c.stones - 5 * c.merges);
        // The next piece goes from level 0 to 1 with its first copy and stays there even where the
        // cascade has used its copies up again.
        EXPECT_EQ(Tables().m_WPT[c.row + 1].m_CurLevel, c.merges > 0);
    }
}

TEST_F(GearTest, LevelsStopAtTheCapAndChangeTheFight)
{
    Tables().m_WPT[0].m_CurLevel = 500;
    // With the battle standing still, only the levels move the figures.
    Run("set inv 5 20000\ncall StageWindow::ClickPauseBtn\ntap ClickMainGearBtn\ntap Gear/Close");
    // The baseline is read after the window has been opened and closed once, so anything that
    // recalculates on the way is already in it.
    const double power = Main::m_UserData->m_CurMyBP, attack = Tables().m_BUF[Buf::Attack].m_CurValue;
    Run("tap ClickMainGearBtn\ntap Pieces/LevelUp 2\nexpect text Lv.500");
    // One step from 500 costs 10 * 501 = 5010 and leaves 14990. A second tap that still charged
    // would show up here.
    EXPECT_EQ(InvCount(Inv::GearLevelStone), 20000 - 10 * 501);
    EXPECT_GT(Main::m_UserData->m_CurMyBP, power);
    EXPECT_GT(Tables().m_BUF[Buf::Attack].m_CurValue, attack);
}

TEST_F(GearTest, GradeUpLinesGreyUntilReachedAndHideWithoutARow)
{
    WeaponTable& piece = Tables().m_WPT[0];
    piece.m_CurEnchantCnt = 3;
    piece.m_iEnchantBuffType[2] = -1;
    Run("tap ClickMainGearBtn");
    const auto& lines = Scene::Find<WeaponEnchantEffectUI>()->m_WeaponBuffLine;
    // Three grade-ups have reached the first line but not the second, whose text therefore starts
    // with the grey colour tag. The third line has type -1 and is hidden, not greyed.
    EXPECT_FALSE(lines[0]->m_BuffLabel->Text().starts_with("[808080]"));
    EXPECT_TRUE(lines[1]->m_BuffLabel->Text().starts_with("[808080]"));
    EXPECT_FALSE(lines[2]->ActiveSelf());

    // At ten grade-ups there is nothing more to promote to. Tapping the tab makes the list read
    // the changed count.
    piece.m_CurEnchantCnt = 10;
    Run("tap GearTabs/Tab0\nexpect not shown Pieces/Promote");
}

TEST_F(GearTest, HiddenButtonsTakeNothingFromTheLastPieceOrOneWithoutGradeUps)
{
    WeaponTable& last = Tables().m_WPT[31];
    last.m_CurLevel = 1;
    last.m_iEnchantBuffType = {{-1, -1, -1}};
    SelValue(Sel::WeaponDeck) = last.m_Index;
    // A million of each rules out a shortage as the reason for a refusal. The handlers are then
    // called directly, since a tap could not reach a hidden button.
    Copies(31) = Stones() = 1'000'000;
    Run("open MainGearWindow\ncall WeaponRightUI::ClickMergeBtn\ncall WeaponRightUI::ClickGradeUpBtn");
    EXPECT_EQ(Copies(31), 1'000'000);
    EXPECT_EQ(Stones(), 1'000'000);
    EXPECT_EQ(last.m_CurEnchantCnt, 0);
}

TEST_F(GearTest, MissionsCountEveryLevelUpAndMergeAllButOnlyAPaidMerge)
{
    Run("set inv 5 0\nset inv 6 0\nopen MainGearWindow\nwait 0.6\ntap GearTabs/Tab1");
    // Gives the current stage mission a type, clears its progress, presses one button and returns
    // the progress that follows. The table holds types one above the MissionType constants, hence
    // the + 1 in the calls.
    const auto counted = [this](int type, const char* button) {
        Tables().m_MST[SelValue(Sel::StageMission)].m_MissionType = type;
        SelValue(Sel::StageMissionProgress) = 0;
        Run(Format("tap Pieces/{0}", button));
        return SelValue(Sel::StageMissionProgress);
    };
    EXPECT_EQ(counted(MissionType::GearLevelUp + 1, "LevelUp"), 1);
    EXPECT_EQ(counted(MissionType::GearMerge + 1, "MergeAll"), 1);
    EXPECT_EQ(counted(MissionType::GearMerge + 1, "Merge"), 0);
    // Exactly the price of one merge. Before this line the same press had nothing to pay with and
    // did not count, unlike the level-up and merge-all presses.
    Copies(32) = Stones() = 5;
    EXPECT_EQ(counted(MissionType::GearMerge + 1, "Merge"), 1);
}

TEST_F(GearTest, HoldingARelicStopsAtItsTopAndTheHallsSumsFollow)
{
    const RubyArtifactTable& relic = *std::ranges::find(Tables().m_RAT, 1, &RubyArtifactTable::m_Use);
    BuffTable& buff = Tables().m_BUF[relic.m_iBUFIndex];
    buff.m_iCurLevel = buff.m_MaxLevel - 3;
    // Material for ten steps, with three left to the top: holding the button must spend three
    // portions and keep seven.
    Tables().m_INV[relic.m_NeedINVIndex].m_iValue = 10 * relic.m_NeedINVCnt;
    Run("open MainArtifactWindow\nwait 0.6\nhold Relic/Restore#0 3");
    EXPECT_EQ(InvCount(relic.m_NeedINVIndex), 7 * relic.m_NeedINVCnt);

    ArtifactLevels& hall = *Main::m_ArtifactLevels;
    EXPECT_EQ(hall.m_iCurLevel[0], buff.m_MaxLevel);
    // Clears both sums of hall 0 and must leave those of hall 1 alone.
    hall.Forget(0);
    EXPECT_EQ(hall.m_iCurLevel[0] + hall.m_iMaxLevel[0], 0);
    EXPECT_GT(hall.m_iMaxLevel[1], 0);
}

TEST_F(GearTest, APieceIsNamedInThePlayersLanguageAndItsSkillIsDescribedAsWritten)
{
    const WeaponTable& piece = *std::ranges::find(Tables().m_WPT, 1, &WeaponTable::m_iHaveSkill);
    SelValue(Sel::WeaponDeck) = piece.m_Index;
    // The description is built from the Korean text once and expected in both languages, whereas
    // the name below is fetched again after each switch.
    const std::string written = Format(piece.m_SkillExplain[Language::Korean], piece.m_SkillDamage);
    for (const char* language : {"korean", "english"})
    {
        Run(Format("language {0}\nopen MainGearWindow\nexpect text \"{1}\"", language, written));
        Run(Format("expect text \"{0}\"", piece.m_pINV->m_Name.Get()));
        Run("expect not text Deals");
    }
}

TEST_F(GearTest, ThePopUpSumsWhileOpenAndListsMoreKindsThanFitItsView)
{
    constexpr int Kinds = 32;
    GetItemInfoWindow& popUp = *Main::m_GetItemInfoWindow;
    for (int piece = 0; piece < Kinds; ++piece)
        for (const int count : {2, 3})
            Main::m_UserData->AddInvenItem(Inv::FirstGear + piece, count, true);
    // The slots are looked up once and read again after the pop-up has been closed, so this test
    // relies on their being reused and not rebuilt.
    const auto slots = popUp.m_Grid->GetNode().GetAllInChildren<InvenListSlot>();
    ASSERT_EQ(slots.size(), Kinds);
    // Two and then three of the same kind make one slot showing 5, not two slots.
    EXPECT_EQ(slots[0]->m_CntLabel->Text(), "5");
    EXPECT_EQ(slots[0]->m_NameLabel->PlainText(), "Common Practice Sword");
    EXPECT_EQ(popUp.m_AddList.back()->m_iShowAddValue, 5);

    // 5 + 72 = 77, a number no other slot shows, so the tap by text has to reach the last kind.
    Main::m_UserData->AddInvenItem(Inv::FirstGear + Kinds - 1, 72, true);
    Run("wait 0.6\nlint\ntap text=77\ntap ItemInfo/Close\ntap Obtained/Close");
    Main::m_UserData->AddInvenItem(Inv::FirstGear, 1, true);
    // Closing ends the sum: the count starts again at 1 and the slots of the earlier kinds are
    // hidden.
    EXPECT_EQ(slots[0]->m_CntLabel->Text(), "1");
    EXPECT_FALSE(slots[1]->ActiveSelf());
}

TEST_F(GearTest, ThePopUpScrollsOnlyWhenItsRowsDoNotFit)
{
    GetItemInfoWindow& popUp = *Main::m_GetItemInfoWindow;
    const Node& view = popUp.m_UIScrollView->GetNode();
    const Node& grid = popUp.m_Grid->GetNode();
    // One row, two full rows, and more than its three and a half.
    for (const auto& [kinds, scrolls] : {std::pair(1, false), {14, false}, {30, true}})
    {
        // The kind counts rest on seven slots to a row: 14 fill two rows, and 30 need five.
        for (int piece = 0; piece < kinds; ++piece)
            Main::m_UserData->AddInvenItem(Inv::FirstGear + piece, 1, true);
        // Sizes are compared only after a layout pass, because the grid grows with the rows just
        // added.
        Screen::Layout();
        EXPECT_EQ(grid.size.y > view.size.y + 0.5f, scrolls) << kinds << " kinds";
        // The pop-up keeps adding up while it is open, so it is closed before the next round.
        Run("tap Obtained/Close");
    }
}

TEST_F(GearTest, ASaleIsPaidInFullBeyond32BitsAndOnlyForWhatIsStillOwned)
{
    InvenTable& letter = Tables().m_INV[Inv::FirstLetter];
    Run("open TicketChangeWindow\nset inv 1 0");
    // The chosen amount is a million above the stock, so payment must follow the 3,000,000 owned.
    // A price of 716 would already carry that product past the signed 32-bit limit, which is why
    // the expected value is widened before it is multiplied.
    letter.m_SellCnt = 4'000'000;
    letter.m_iValue = 3'000'000;
    Run("call TicketChangeWindow::SellBtn");
    EXPECT_EQ(InvCount(Inv::Ruby), int64_t(3'000'000) * letter.m_iSellPrice);
    EXPECT_EQ(letter.m_iValue, 0);
}
}
