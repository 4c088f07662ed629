/*
 * Tests summoning from the draw itself to the result window that reveals it. A draw depends on
 * type, level, counter and account code, not on time, so a test can work out beforehand what a
 * button will grant. The banner's counter moves on with each batch and decides its level. The
 * result window reveals a batch over time and refuses its own buttons until that has ended, which
 * is why many steps wait before they tap.
 */
#include "game/growth/summons/GotchaRewardWindow.h"
#include "game/growth/summons/SummonShow.h"
#include "game/growth/summons/SummonWindow.h"
#include "game/heroes/collection/SummonCharSlot.h"
#include "game/net/UserData.h"
#include "game/shell/Game.h"
#include "support/GameTest.h"

#include <cmath>

namespace
{
class Summon : public GameTest
{
protected:
    // Starts with no items in row 20 and plenty of rubies, so that a batch can be paid for.
    void SetUp() override { Run("signin\nset inv 20 0\nset inv 1 100000000\ntap ClickSummonBtn"); }

    static GotchaRewardWindow& Results() { return *Main::m_GotchaRewardWindow; }
    static SummonListSlot& Banner(int row) { return *Main::m_SummonWindow->m_SummonListSlot[size_t(row)]; }
    static int& Counter() { return SelValue(Tables().m_SMLT[SummonType::Weapon].m_SummonCnt_Sel); }
    // Counts the cards turned on so far, which shows how far a reveal has got.
    static size_t Dealt()
    {
        return size_t(std::ranges::count_if(Results().m_SlotList->GetNode().Children(), &Node::ActiveSelf));
    }
};

double ShownChance(int type, int row, int level)
{
    const GameTableManager& tables = Tables();
    // Rates are stored as one in so many: 4 gives 0.25, and 0 means that the row is not drawn at
    // all. Heroes and runes have one rate for all levels; artifacts and weapons have one per
    // level, with level 1 at index 0.
    const float rate = type == SummonType::Hero       ? float(tables.m_SYST[row].m_iDropPer)
                       : type == SummonType::Rune     ? float(tables.m_RNT[row].m_iDropPer)
                       : type == SummonType::Artifact ? tables.m_ART[row].m_fDropPer[level - 1]
                                                      : tables.m_WPT[row].m_fDropPer[level - 1];
    return rate == 0 ? 0 : 1 / rate;
}
}

TEST_F(Summon, TheSameCounterAndAccountGiveTheSameDraw)
{
    const auto first = Summons::DrawPart(SummonType::Rune, 1, 10);
    // Time passes between two equal calls to show that the clock has no part in the draw.
    Run("wait 1");
    EXPECT_EQ(Summons::DrawPart(SummonType::Rune, 1, 10), first);
    EXPECT_NE(Summons::DrawPart(SummonType::Rune, 1, 20), first);
    ++Main::m_UserData->m_Code;
    EXPECT_NE(Summons::DrawPart(SummonType::Rune, 1, 10), first);
}

TEST_F(Summon, TheRatesDrawnAreTheRatesShown)
{
    constexpr int Draws = 20000;
    // A fixed account code makes the same 20000 draws come out on each run, so the tolerance below
    // cannot fail by chance.
    Main::m_UserData->m_Code = 1234;
    for (int type = SummonType::Weapon; type <= SummonType::Artifact; ++type)
    {
        // Odd types are tested at the top level and even ones at level 1.
        const int level = type % 2 ? Summons::LevelCount : 1;
        std::map<int, int> drawn;
        for (int counter = 0; counter < Draws; counter += Summons::PartSize)
            for (const GotchaCreateTable result : Summons::DrawPart(type, level, counter))
                ++drawn[result.m_ItemIndex];
        for (int row = Summons::RowsOf(type).first; row < Summons::RowsOf(type).end; ++row)
        {
            const double expected = Draws * ShownChance(type, row, level);
            // Allows four times the square root of the expected count, plus 2: with 400 expected,
            // 318 to 482 pass. A row with no chance must not turn up once.
            EXPECT_NEAR(drawn[row], expected, expected > 0 ? 4 * std::sqrt(expected) + 2 : 0) << type << " " << row;
        }
    }
}

TEST_F(Summon, ThirtyAreThreePartsAtTheOldLevelAndAllAreGrantedAtOnce)
{
    Counter() = 90;
    Banner(0).UpdateWindow();
    std::vector<GotchaCreateTable> expected;
    // Each part is drawn with the counter as it stands after that part, so from 90 the three use
    // 100, 110 and 120. All three use level 1, although the batch lifts the banner to level 2.
    for (const int counter : {100, 110, 120})
        std::ranges::copy(Summons::DrawPart(SummonType::Weapon, 1, counter), std::back_inserter(expected));
    for (WeaponTable& gear : Tables().m_WPT)
    {
        gear.m_pINV->m_iValue = 0;
        // Piece 0 starts at level 7 to show that new copies leave an owned piece's level alone;
        // others go from 0 to 1 with their first copy.
        gear.m_CurLevel = gear.m_Index == 0 ? 7 : 0;
    }

    Banner(0).ClickSummon30();
    EXPECT_EQ(Results().m_CreateList, expected);
    EXPECT_EQ(Tables().m_SMLT[0].m_CurDropLevel, 2);
    for (const WeaponTable& gear : Tables().m_WPT)
    {
        const auto copies = std::ranges::count(expected, gear.m_Index, &GotchaCreateTable::m_ItemIndex);
        EXPECT_EQ(gear.m_pINV->m_iValue, copies);
        EXPECT_EQ(gear.m_CurLevel, gear.m_Index == 0 ? 7 : copies > 0);
    }
}

TEST_F(Summon, TheLastLevelShowsAFullGauge)
{
    // One short of the last level, so the next batch crosses the threshold.
    Counter() = Tables().m_WDT[Summons::LevelCount - 1].m_NeedDropMinCnt - 1;
    Banner(0).UpdateWindow();
    EXPECT_NE(Banner(0).m_ExpLabel->Text(), "Max");
    Banner(0).ClickSummon10();
    EXPECT_EQ(Banner(0).m_ExpLabel->Text(), "Max");
}

TEST_F(Summon, ARevealRefusesItsButtonsAndEndsWithANewBatch)
{
    Banner(0).ClickSummon30();
    // Three of thirty cards are out, so the reveal is still running and both calls below must do
    // nothing: the counter stays at 30 and the window stays open.
    EXPECT_EQ(Dealt(), 3u);
    Results().ClickSummon30();
    Results().CloseWindow();
    EXPECT_EQ(Counter(), 30);
    EXPECT_EQ(Results().m_iClickLastClickBtnIndex, 1);
    EXPECT_TRUE(Results().m_isVisible);

    // A batch granted by an advert replaces the running reveal, so ten cards are left, not forty.
    Banner(0).EndAdsShow();
    Run("wait 1");
    EXPECT_EQ(Dealt(), 10u);
    EXPECT_FALSE(Results().m_Showing);
}

TEST_F(Summon, TheFastRepeatBuysOneBatchAFrameAtFreshPrices)
{
    // What is set here pays for four more batches exactly, taking the counter from 10 to 50.
    Run("tap Banner0/Summon10\nwait 1\ntap SummonResults/Fast\ntap SummonResults/Auto\nset inv 20 20\nset inv 1 40000");
    Results().UpdateBtn();
    Results().ClickSummon10();
    // The click buys the first batch at once, then each frame buys one more. The last frame finds
    // nothing to pay with, so the counter stays at 50 and the repeat switches itself off.
    for (const int counter : {20, 30, 40, 50, 50})
    {
        EXPECT_EQ(Counter(), counter);
        driver.Step();
    }
    EXPECT_EQ(InvCount(20), 0);
    EXPECT_EQ(InvCount(Inv::Ruby), 0);
    EXPECT_FALSE(Results().m_AutoSummon->Value());
}

TEST_F(Summon, AFinePrizeTakesTheSpotlightAndGivesItBack)
{
    // With a rate of 0 for all other grades, the batch can hold nothing but grade 7.
    for (WeaponTable& gear : Tables().m_WPT)
        gear.m_fDropPer[0] = gear.m_iGrade == 7 ? 1 : 0;
    Run("tap Banner0/Summon10\nuntil shown Spotlight 5\nwait 0.5\nlint\nuntil not shown Spotlight 3");
    EXPECT_EQ(Results().m_Show->m_Cards->alpha, 1);
}

TEST_F(Summon, ARevealEndsWhileTheBattleIsPaused)
{
    // The battle is paused before the batch is bought. Closing works only after the reveal has
    // ended, so a reveal that waited for the battle would keep the window open.
    Run("tap Summon/Close\ntap ClickPauseBtn\ntap ClickSummonBtn\ntap Banner0/Summon30\nwait 1\ntap "
        "SummonResults/Close");
    EXPECT_FALSE(Results().m_isVisible);
}

TEST_F(Summon, ABannerWithoutAdvertsIgnoresThem)
{
    // The second call acts as if an advert had finished, which must not grant a free batch either.
    Banner(SummonType::Hero).ClickAdsSummon();
    Banner(SummonType::Hero).EndAdsShow();
    Run("expect closed AdvertScreen\nexpect closed GotchaRewardWindow");
}

TEST_F(Summon, TheHeroPanelHoldsFourCards)
{
    Run("tap Banner0/Summon10\nwait 6");
    GotchaCharRewardWindow& panel = *Results().m_GotchaCharRewardWindow;
    // Five heroes are added in total, one here and four in the loop, for four cards.
    panel.AddChar(Tables().m_SSYST[1]);
    for (int row = 1; row <= 4; ++row)
        panel.AddChar(Tables().m_SYST[row]);
    EXPECT_EQ(panel.GetNode().GetAllInChildren<SummonCharSlot>().size(), 4u);
    Run("lint\ntap HeroCards/Dismiss\nexpect closed GotchaCharRewardWindow");
}

TEST_F(Summon, RunesAndArtifactsHaveBannersInTheirHubs)
{
    for (const RubyArtifactTable& relic : Tables().m_RAT)
        Tables().m_BUF[relic.m_iBUFIndex].m_iCurLevel = Tables().m_BUF[relic.m_iBUFIndex].m_MaxLevel;
    // Cells 35 and 37 are the counters of the rune and artifact banners, so they read 10 and 30
    // after one batch each. The waits let a reveal finish before its window is closed.
    Run(R"(
        tap Summon/Close
        set sel 0 5000
        tap ClickMainGearBtn
        tap GearTabs/Tab4
        tap Runes/Tab1
        tap Banner4/Summon10
        expect sel 35 == 10
        wait 6
        lint
        tap SummonResults/Close
        lint
        tap Banner4/Rates
        wait 0.6
        lint
        tap RuneRates/Close
        call MainGearWindow::CloseWindow
        open MainArtifactWindow
        tap Artifacts/Tab2
        tap Banner5/Summon30
        expect sel 37 == 30
        wait 6
        lint
        tap SummonResults/Close
        tap Banner5/Rates
        wait 0.6
        expect text "Cracked Urn 40.0866%"
        lint)");
}
