/*
 * Checks the growth screens of a signed-in account: enhancement lines, blessings, star dust,
 * costumes and slots. A test writes levels, prices or holdings straight into the game's tables,
 * acts through a Run script or a direct call, and then reads the same records back. Because those
 * tables are what the running game reads, such values are set before the tap that depends on them.
 */
#include "game/battle/MyStat.h"
#include "game/growth/character/CharSlots.h"
#include "game/growth/character/SimpleEnchantWindow.h"
#include "game/growth/character/StatLines.h"
#include "game/growth/costumes/CostumeGetWindow.h"
#include "game/growth/summons/SeededDraw.h"
#include "game/net/UserData.h"
#include "game/shell/Game.h"
#include "game/shell/widgets/BtnNeedItem.h"
#include "support/GameTest.h"

namespace
{
class Character : public GameTest
{
protected:
    void SetUp() override { Run("signin"); }

    // This and BuffOf return references into the tables, so a write through them changes the line
    // that the game itself uses.
    static SimpleEnchantTable& Line(int row) { return Tables().m_SET[row]; }
    static BuffTable& BuffOf(int row) { return Enhancement::BuffOf(Line(row)); }
};
}

TEST_F(Character, EnhancementPrices)
{
    // The price is made of the level times m_MinNeedGold and ten times the m_MobGold of one m_SST
    // row. That row is 100 at the start and 5000 at level 50 of 100. A line that is paid in rubies
    // has no such price.
    BuffOf(0).m_MaxLevel = 100;
    EXPECT_EQ(Enhancement::Price(Line(0)), 10 * Tables().m_SST[100].m_MobGold);
    BuffOf(0).m_iCurLevel = 50;
    EXPECT_EQ(Enhancement::Price(Line(0)), 50 * Line(0).m_MinNeedGold + 10 * Tables().m_SST[5000].m_MobGold);
    BuffOf(0).m_iNeedType = Inv::Ruby;
    EXPECT_EQ(Enhancement::Price(Line(0)), std::nullopt);

    using enum SimpleEnchantWindowType;
    // Each pair sits on either side of the first step: the price doubles once 1000 is paid on the
    // Level tab, or 10000000 on the Job tab.
    const std::tuple<SimpleEnchantWindowType, int, int64_t> resets[] = {
        {Level, 999, 10000}, {Level, 1000, 20000}, {Job, 9999999, 10000}, {Job, 10000000, 20000}};
    for (const auto& [tab, paid, price] : resets)
    {
        Enhancement::Paid(tab) = paid;
        EXPECT_EQ(Enhancement::ResetPrice(tab), price);
    }
}

TEST_F(Character, ALockOnTheTotalCountsOnlyTheLinesAboveIt)
{
    BuffOf(0).m_iCurLevel = 599;
    BuffOf(30).m_iCurLevel = 1000;
    Run("set inv 0 9000000000\ntap ClickMainCharBtn\nexpect shown Enchant27/Lock");
    Run("tap Enchant1/Raise\nexpect not shown Enchant27/Lock\nexpect shown Enchant28/Lock");
    EXPECT_EQ(Main::m_UserData->m_UseGold, 0);
}

TEST_F(Character, ALineAtItsTopRefusesButCountsForMissions)
{
    BuffOf(0).m_iCurLevel = BuffOf(0).m_MaxLevel;
    Run("set inv 0 9000000000000000000\ntap ClickMainCharBtn\nexpect shown Enchant31\ntap Enchant0/Raise");
    EXPECT_EQ(BuffOf(0).m_iCurLevel, BuffOf(0).m_MaxLevel);
    EXPECT_EQ(SelValue(Sel::StageMissionProgress), 1);
}

TEST_F(Character, AResetBringsBackThePriceOfALineThatWasAtItsTop)
{
    BuffOf(7).m_MaxLevel = 1;
    // One unit of inv 2 pays for the single level, and 10000 of inv 1 is just the price of a reset
    // while less than 1000 is paid. The second raise further down lives on the unit that the reset
    // gives back.
    Run("set inv 2 1\nset inv 1 10000\ntap ClickMainCharBtn\ntap Character/Tab1\ntap Enchant7/Raise");
    SimpleEnchantListSlot& slot =
        **std::ranges::find(Scene::Find<SimpleEnchantWindow>()->m_SlotList, &Line(7), &SimpleEnchantListSlot::m_pSet);
    EXPECT_EQ(slot.m_BtnNeedItem->m_Label->Text(), "Max");
    Run("tap Enhance/Reset\nwait 0.6\ntap EnchantReset/Confirm\ntap Obtained/Close");
    EXPECT_EQ(slot.m_BtnNeedItem->m_Label->Text(), "1");

    // The line's own reset, which has no button, gives nothing back.
    Run("tap Enchant7/Raise");
    slot.ClickReset();
    EXPECT_EQ(BuffOf(7).m_iCurLevel, 0);
    EXPECT_EQ(Enhancement::Paid(SimpleEnchantWindowType::Level), 1);
}

TEST_F(Character, ABlessingAtItsTopMovesOnlyTheCounter)
{
    // Repeats the game's own draw: the same counter gives the same blessing, so a test knows
    // beforehand which one the next tap will hit. It has to be asked before the tap, which moves
    // the counter.
    const auto drawn = [](int counter) { return Tables().m_BLS[SeededDraw(counter).Range(0, 3)]; };
    BuffTable& full = Tables().m_BUF[drawn(0).m_iBUFindex[0]];
    full.m_iCurLevel = full.m_MaxLevel;
    Run("set inv 33 2000\ntap ClickBlessBtn\ntap Blessings/Upgrade\nexpect sel 1451 == 1\nexpect inv 33 == 2000");

    // A roll that always passes raises the grade, up to the last.
    full.m_iCurLevel = 0;
    for (GradeTable& grade : Tables().m_GRD)
        grade.m_BlessGradeUpPercent = 1;
    // Grade 6 goes up to 7, and 7 stays at 7 although the roll passes. Each tap costs the whole
    // 2000.
    for (const int grade : {6, 7})
    {
        const BlessTable blessing = drawn(SelValue(Sel::BlessDraws));
        SelValue(blessing.m_iGrade_Sel) = grade;
        Run("set inv 33 2000\ntap Blessings/Upgrade\nexpect inv 33 == 0");
        EXPECT_EQ(SelValue(blessing.m_iGrade_Sel), 7);
        EXPECT_GT(Tables().m_BUF[blessing.m_iBUFindex[2]].m_iCurLevel, 0);
    }
}

TEST_F(Character, StarDustComesBackOnButNeverCountsInBattlePower)
{
    Main::m_MyStat->ShowBPAddWindow();
    const double power = Main::m_UserData->m_CurMyBP;
    // The power is worked out again as many times as two seconds have steps, and must come out
    // exactly the same each time.
    for (int i = 0; i < 2 * Time::StepsPerSecond; ++i)
    {
        Main::m_MyStat->ShowBPAddWindow();
        ASSERT_EQ(Main::m_UserData->m_CurMyBP, power);
    }
    Tables().m_BUF[Buf::GodBlessing].m_Use = 0;
    Run("wait 1.1");
    EXPECT_EQ(Tables().m_BUF[Buf::GodBlessing].m_Use, 1);
}

TEST_F(Character, StarDustsHiddenAdvertCountsOnlyWhileOneIsLeft)
{
    int& left = SelValue(Tables().m_STD[0].m_iAdsLeftCnt_Sel);
    Run("open StarDustWindow");
    left = 1;
    Run("call StarDustListSlot::ClickShowAdsBtn\nuntil closed AdvertScreen\nwait 1");
    EXPECT_EQ(left, 0);
    EXPECT_EQ(SelValue(Sel::StarDustAdvertsWatched), 1);
    Run("call StarDustListSlot::ClickShowAdsBtn\nexpect closed AdvertScreen");
}

TEST_F(Character, ACostumeGrantedAgainKeepsItsTimeAndAHeroStandsUpright)
{
    CostumeGetWindow& window = *Main::m_CostumeGetWindow;
    const CostumeTable& sword = Tables().m_COS[31];
    // 400 stands for the time of a costume already held; the second grant must not overwrite it.
    SelValue(sword.m_BuySelIndex) = 400;
    window.Grant(sword);
    EXPECT_EQ(SelValue(sword.m_BuySelIndex), 400);
    window.OpenWindow(Tables().m_YST[1]);
    EXPECT_EQ(window.m_CharRoot->rotation, 0);
    Run("wait 0.6\nlint");
}

TEST_F(Character, EveryScreenFitsOnAnAccountAtItsTop)
{
    // A negative m_MaxLevel is raised to 0, so that no buff gets a level below zero.
    for (BuffTable& buff : Tables().m_BUF)
        buff.m_iCurLevel = std::max(buff.m_MaxLevel, 0);
    for (const BlessTable& blessing : Tables().m_BLS)
        SelValue(blessing.m_iGrade_Sel) = 7;
    Run("set sel 0 25000\nset sel 2 7\nset sel 6 300000\nset sel 24 2000000000\nset sel 1927 28");
    for (const int item : {Inv::Gold, Inv::Ruby, Inv::JobStone, Inv::BlessStone, Inv::Honor})
        Run(Format("set inv {0} 999999999999999999999999", item));
    for (const char* language : {"korean", "english"})
    {
        Run(Format("language {0}\nopen MainCharWindow\nwait 3", language));
        for (int tab = 0; tab < 6; ++tab)
            Run(Format("tap Character/Tab{0}\nlint", tab));
        for (const char* window :
             {"BuffDeepInfoWindow", "MyClassWindow", "BlessWindow", "StarDustWindow", "SummonWindow"})
            Run(Format("open {0}\nwait 0.6\nlint\ncall {0}::CloseWindow", window));
    }
}

TEST_F(Character, TheSlotsThatNoWindowShows)
{
    Node& ui = *Scene::Root().Find("UI");
    CharSkillSlot& skill = *ui.Instantiate("CharSkillLine").Get<CharSkillSlot>();
    SkillTable row;
    row.m_StatValue = {100, 150};
    row.m_Description3[Language::English] = "Deals {0}%";
    // For grade 2 the name is white from 20 to 39, so 19 and 40 fall just outside. The grade also
    // picks the second of the two stat values, which gives 150%.
    for (const int value : {19, 20, 39, 40})
    {
        skill.SetData(row, 2, value);
        EXPECT_EQ(skill.m_NameLabel->color == Color::Hex(0xffffff), value == 20 || value == 39);
    }
    EXPECT_EQ(skill.m_ExplainLabel->Text(), "Deals 150%");
    skill.SetData(-1, 1, 1);
    EXPECT_FALSE(skill.ActiveSelf());

    CHTTable character{.m_Index = 3, .m_DefaultGrade = 2};
    CharSkinListSlot& skin = *ui.Instantiate("CharSkin").Get<CharSkinListSlot>();
    skin.SetData(character);
    EXPECT_TRUE(skin.m_LockObj->ActiveSelf());
    // The lock is only shown: a click on the locked skin still selects character 3.
    skin.ClickBtn();
    EXPECT_EQ(Main::m_UserData->m_SelectedCharIndex, 3);

    // A stat line can also be given its record, and then keeps the decimals of MP recovery.
    BuffTable& recovery = Tables().m_BUF[Buf::MPRegen];
    recovery.m_CurValue = 1.256;
    MainCharStatLine& line = *Scene::Find<MainCharStatLine>();
    line.SetData(recovery);
    EXPECT_EQ(line.m_StatLabel->Text(), recovery.m_ShowText.Get() + " 1.26");
    ui.Instantiate("CharDeckStat").Get<CharStatSlot>()->ClickVote();
}
