/*
 * Tests the town and the places around it: buildings and their output, the pub's scouting and
 * piece offers, the character windows and the lab. Levels, places and offers are kept in numbered
 * cells. A test sets them, runs the stat calculation where derived figures matter, and then works
 * through the windows. Several tests press a button more often than it may act, and check that it
 * was paid for once.
 */
#include "engine/draw/Art.h"
#include "game/heroes/lab/LabNPC.h"
#include "game/heroes/newchars/NewCharInfoWindow.h"
#include "game/heroes/pub/MainNewCharPubWindow.h"
#include "game/heroes/pub/PieceShop.h"
#include "game/heroes/town/MainPartyTamsaWindow.h"
#include "game/heroes/town/TownRules.h"
#include "support/ArenaTest.h"

namespace
{
using TownTest = ArenaTest;

TEST_F(TownTest, EveryBuildingHasAPictureForEveryLevel)
{
    // Tries every level of every building, so a missing picture is named by building and level.
    for (const TownTable& building : Tables().m_TOWN)
        for (int level = 1; level <= Town::TopLevel; ++level)
            EXPECT_TRUE(Art::Exists(Town::PictureAt(building, level))) << building.m_Index << " at " << level;
}

TEST_F(TownTest, OutputSaturatesAndCollectingLosesNothing)
{
    TownTable& mill = Tables().m_TOWN[0];
    NewYongSaTable& worker = Tables().m_NYST[1];
    SelValue(mill.m_iLevel_SEL) = Town::TopLevel;
    // A level far beyond normal play drives the output past 64 bits; it has to stop at INT64_MAX
    // and the power has to stay finite.
    SelValue(worker.m_Level_Sel) = 1000000;
    Town::Place(worker, mill, 0);
    Stat().CalcuateCharStat_NewTable();
    EXPECT_EQ(mill.m_iBuildingGoldPerSec, INT64_MAX);
    EXPECT_TRUE(std::isfinite(worker.m_BP));

    Run("wait 4");
    // The sum is taken before collecting. It is more than twice INT64_MAX, so it shows that the
    // stores hold more than 64 bits and that collecting moves the amount without loss.
    const BigInt total = InvCount(Inv::Gold) + InvCount(Inv::TownGold);
    ASSERT_GT(total, BigInt(INT64_MAX) * 2);
    Town::CollectGold();
    EXPECT_EQ(InvCount(Inv::Gold), total);
    EXPECT_EQ(InvCount(Inv::TownGold), 0);
}

TEST_F(TownTest, ACharacterMovesBetweenBuildingsAndIsRecalledOnlyFromItsOwn)
{
    Run("set sel 1927 1\nset sel 591 1\nset sel 593 1\nset sel 625 1");
    Stat().CalcuateCharStat_NewTable();
    // The second building lists the character as working at the first and offers no recall there.
    // Choosing it moves it, which must free its old place.
    Run("open MainTownWindow\nwait 0.6\ntap Plot0/Building\nwait 0.6\ntap Worker0\nwait 0.6\ntap Char1\n"
        "tap BuildingPage/Close\ntap Plot1/Building\nwait 0.6\ntap Worker0\nwait 0.6\n"
        "expect text \"Works at: Watermill\"\nexpect not shown ClickExitBtn\ntap Char1\ntap BuildingPage/Close");
    EXPECT_EQ(Tables().m_TOWN[0].m_InNYST[0], nullptr);
    EXPECT_EQ(Tables().m_TOWN[1].m_InNYST[0], &Tables().m_NYST[1]);

    Run("tap Plot1/Building\nwait 0.6\ntap Worker0\nwait 0.6\ntap ClickExitBtn");
    EXPECT_EQ(Tables().m_TOWN[1].m_InNYST[0], nullptr);
}

TEST_F(TownTest, APlotOfTheExplorationScreenBuildsLikeTheTownsOnceItIsBound)
{
    // The icon has no building yet, so there is nothing to build until SetData binds one.
    Run("open MainPartyTamsaWindow\nwait 0.6\nexpect not shown Party/Build");
    Scene::Find<PartyIcon>()->SetData(Tables().m_TOWN[0]);
    Run("tap Party/Build\nwait 3.2\nexpect sel 591 == 1\nwait 0.6\ntap BuildingDone/Ok");
    // The second plot also needs the class rank that opens it.
    SelValue(Sel::ClassRank) = Tables().m_TOWN[1].m_iOpenClassIndex;
    Scene::Find<PartyMemberIcon>()->SetData(Tables().m_TOWN[1]);
    // The level is read after 3.2 seconds because building takes time.
    Run("tap PartyMember/Build\nwait 3.2");
    EXPECT_EQ(Tables().m_TOWN[1].m_iBuildingLevel, 1);
}

TEST_F(TownTest, ACharacterIsScoutedOnceHoweverOftenItsButtonFires)
{
    Run("open MainNewCharPubWindow\nwait 0.6\ntap Pub/Tab1");
    NewCharScoutListSlot& entry =
        *Scene::Find<MainNewCharScoutWindow>()->GetNode().GetInChildren<NewCharScoutListSlot>();
    const GradeTable& grade = Tables().m_GRD[entry.m_pNYST->m_iGrade];
    // Tickets for two, so a second scouting would be affordable and would show in the count.
    Tables().m_INV[grade.m_NeedScoutTicketType].m_iValue = 2 * grade.m_NeedScoutTicketCnt;
    entry.ClickUnLockObjScoutBtn();
    entry.ClickUnLockObjScoutBtn();
    EXPECT_EQ(entry.m_pNYST->m_Level, 1);
    EXPECT_EQ(InvCount(grade.m_NeedScoutTicketType), grade.m_NeedScoutTicketCnt);
    EXPECT_EQ(InvCount(entry.m_pNYST->m_Card_INV), 0);
}

TEST_F(TownTest, AnOffersCharacterJoinsTheFormationUnownedWhileThereIsRoom)
{
    // With room for one, the first offered character joins and the second is turned away.
    Tables().m_CLS[0].m_iMaxDeckCharCnt = 1;
    Run("open MainNewCharPubWindow");
    for (const int position : {0, 1})
    {
        SelValue(Sel::PieceOfferCharacter) = position;
        Run("open MainNewCharPubWindow\ncall NewCharPieceListSlot::ClickInDeckBtn");
        EXPECT_EQ(PieceShop::OfferAt(0).character->m_InDeck, position == 0);
    }
    // The power comes from a single character that is lent by the offer and not owned.
    EXPECT_NEAR(Main::m_UserData->m_CurNewCharBP, 150.2107, 1e-4);
}

TEST_F(TownTest, ACharactersFiguresAreRoundedAndItsListFollowsItsLevel)
{
    // Starts one level below the one checked, so the figures prove that the tap was worked in.
    // Level 10 gives a power of 166.2458, shown as 166.25.
    SelValue(Tables().m_NYST[1].m_Level_Sel) = 9;
    Stat().CalcuateCharStat_NewTable();
    Run("open MainNewCharWindow\nwait 0.6\ntap Char1\nwait 0.6\ntap ClickCharLevelUp");
    const NewCharInfoWindow& info = *Main::m_NewCharInfoWindow;
    EXPECT_EQ(info.m_BPPointLabel->Text(), "166.25");
    EXPECT_EQ(info.m_ATKxLabel->Text(), "1.96% ~ 2.65%");
    EXPECT_EQ(info.m_HPxLabel->Text(), "21.93%");
    Run("tap FolkInfo/Close\nexpect text Lv.10");
}

TEST_F(TownTest, DevelopmentEndsWithTheTablesLastStepAndStarsWithTheFifth)
{
    // Development starts at 94 and the table ends at 100. The next attempt has to say so and leave
    // the points as they were; with five stars, the grade-up must keep its 1000 items as well.
    Run("set sel 625 300\nset sel 626 94\nset sel 627 5\nset inv 320 1000000\nset inv 286 1000");
    Stat().CalcuateCharStat_NewTable();
    Run("open NewCharDevelopWindow\nwait 0.6\ntap ClickLevelUpBtn\nexpect sel 626 == 100\nwait 0.6\ntap "
        "FolkDeveloped/Ok\n"
        "let points inv 320\ntap ClickDevelopBtn\nwait 0.6\ntap ClickLevelUpBtn\n"
        "expect text \"Already at the top level.\"\nexpect sel 626 == 100\nexpect inv 320 == $points\n"
        "tap FolkDevelop/Close\ntap ClickGradeUpBtn\nwait 0.6\ntap NewCharGradeUpWindow::ClickLevelUp\n"
        "expect sel 627 == 5\nexpect inv 286 == 1000");
}

TEST_F(TownTest, AnOfferKeepsItsCharacterWhenTheListsSortAndIsSoldOnlyOnce)
{
    Run("set sel 632 50\nset sel 631 1");
    Stat().CalcuateCharStat_NewTable();
    // The pub's second tab and the character window are opened so that their lists get sorted; the
    // offer must still mean the same character afterwards.
    Run("open MainNewCharPubWindow\nset sel 2360 0\nset sel 2366 3\nset sel 2372 1\nwait 0.6\ntap Pub/Tab1\n"
        "open MainNewCharWindow");
    const PieceShop::Offer offer = PieceShop::OfferAt(0);
    EXPECT_EQ(offer.character, &Tables().m_NYST[1]);
    EXPECT_EQ(offer.priceItem, Inv::Ruby);
    EXPECT_EQ(offer.price, 30000);

    // 90000 rubies would pay for three sales at 30000. Two calls take the price once and give the
    // three pieces once.
    Run("wait 0.6\ntap Squad/Close\ntap Pub/Tab0\nset inv 1 90000\ncall NewCharPieceListSlot::ClickScoutBtn\n"
        "call NewCharPieceListSlot::ClickScoutBtn\nexpect inv 1 == 60000\nexpect inv 286 == 3");
}

TEST_F(TownTest, RefreshesAreFreeThenDearThenOverUntilTheNextDay)
{
    // The tenth refresh is still free and the eleventh costs 10000, so the third tap finds no
    // rubies. The time of the next automatic renewal does not move. From 29, one more refresh
    // costs 1000000, and the thirtieth is the last of the day.
    Run("open MainNewCharPubWindow\nwait 0.6\nset sel 2359 9\nset inv 1 10000\nlet due sel 2358\n"
        "tap ClickReflashBtn 3\nexpect sel 2359 == 11\nexpect inv 1 == 0\nexpect sel 2358 == $due\n"
        "set sel 2359 29\nset inv 1 3000000\ntap Pub/Tab0\ntap ClickReflashBtn 2\n"
        "expect sel 2359 == 30\nexpect inv 1 == 2000000\nexpect text \"Come back tomorrow.\"");

    // The offers are still the same 10000 after the refresh and have been renewed by 10801. That
    // renewal leaves the day's count at 30; only a different day in cell 2357 sets it back to 0.
    Run("set sel 2378 1\nclock +10000\ntap Pub/Tab0\nexpect sel 2378 == 1\n"
        "clock +801\ntap Pub/Tab0\nexpect sel 2378 == 0\nexpect sel 2359 == 30\n"
        "set sel 2357 20200101\ntap Pub/Tab0\nexpect sel 2359 == 0");
}

TEST_F(TownTest, SomeoneFromTheLabSpeaksOnceForEachApproach)
{
    LabNPC& person = *Scene::Find<LabNPC>();
    // Puts the player at an offset from the person, lets the time pass with five steps to spare,
    // and tells whether the speech is showing at the end.
    const auto speaksWithin = [&](int seconds, Vec3 offset) {
        Player().GetNode().position = person.GetNode().position + offset;
        Steps(seconds * Time::StepsPerSecond + 5);
        return person.m_LabNPCTalkWindow->m_isShow;
    };
    EXPECT_FALSE(speaksWithin(1, {})) << "the lab is not open yet";
    SelValue(Sel::HighestStage) = 200;
    EXPECT_TRUE(speaksWithin(1, {}));
    // Standing still for longer lets the speech end without a new one. The player has to go away
    // and come back for that.
    EXPECT_FALSE(speaksWithin(5, {}));
    EXPECT_FALSE(speaksWithin(1, {400, 0}));
    EXPECT_TRUE(speaksWithin(1, {}));
}
}
