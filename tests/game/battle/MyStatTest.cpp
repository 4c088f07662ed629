/*
 * Checks how the character's figures are built up from the rows of the buff table. AddRow turns a
 * spare row into a buff of a chosen kind, Gain recomputes and reads what the sources added to one
 * row, and Ledger takes a snapshot of the rows, battle power and town income for comparison. A
 * test changes tables or saved selections first and recomputes afterwards, because a change shows
 * in the results only then. Settings made early in a test stay in force for the rest of it.
 */
#include "game/battle/BPAddWindow.h"
#include "game/growth/equipment/NewEquipManager.h"
#include "game/modes/castles/MainClassGateRankingWindow.h"
#include "game/shop/collections/CollectionCounts.h"
#include "support/ArenaTest.h"

#include <gmock/gmock.h>

namespace
{
class MyStatTest : public ArenaTest
{
protected:
    // A row that no source touches, made into one of the given kind.
    BuffTable& AddRow(int buffType, double value, int windowType = BuffWindow::None)
    {
        // Overwriting m_iWindowType is what claims the row: the next call no longer matches it and
        // moves on to another. Passing Enhancement as the kind would hand out the same row again.
        // m_fPerLevelUp keeps its table value, which adds nothing at level 0.
        for (BuffTable& buff : Tables().m_BUF)
            if (buff.m_iWindowType == BuffWindow::Enhancement)
            {
                buff.m_iWindowType = windowType;
                buff.m_BuffType = buffType;
                buff.m_fDefaultValue = value;
                buff.m_iCurLevel = 0;
                buff.m_Use = 1;
                return buff;
            }
        throw std::logic_error("No row is left");
    }

    // What the sources have added to a row after a recomputation, or 0 while it is not in use.
    static double Gain(int row)
    {
        // m_fDefaultValue_Ori holds the value before the sources add to it, so the difference is
        // their sum alone. Recomputing here lets a caller change a selection and read the effect
        // at once.
        Stat().CalcuateCharStat_NewTable();
        const BuffTable& buff = Tables().m_BUF[row];
        return buff.m_Use ? buff.m_fDefaultValue - buff.m_fDefaultValue_Ori : 0;
    }

    static std::vector<double> Ledger()
    {
        Stat().CalcuateCharStat_NewTable();
        // Two single figures come first, then a value and a use flag for each row. The flag makes
        // a row that comes into use with a value of 0 count as a change.
        std::vector<double> ledger{Main::m_UserData->m_CurNewCharBP, ToDouble(InvCount(Inv::TownGoldPerSec))};
        for (const BuffTable& buff : Tables().m_BUF)
            ledger.insert(ledger.end(), {buff.m_CurValue, double(buff.m_Use)});
        return ledger;
    }
};

TEST_F(MyStatTest, PercentRowsCompoundButAddUpInPvP)
{
    // Takes the table's own attack rows out of play, so that the rows added below make up the
    // whole result.
    for (BuffTable& buff : Tables().m_BUF)
        if (buff.m_BuffType == BuffType::Attack || buff.m_BuffType == BuffType::AttackPercent)
            buff.m_BuffType = BuffType::None;
    BuffTable& base = AddRow(BuffType::Attack, 995);
    base.m_fPerLevelUp = 0.5f;
    // The base is 995 + 0.5 * 10 = 1000.
    base.m_iCurLevel = 10;
    AddRow(BuffType::AttackPercent, 10);
    AddRow(BuffType::AttackPercent, 10);
    // Not in use, so its 500 percent must appear in neither result.
    AddRow(BuffType::AttackPercent, 500).m_Use = 0;
    Tables().m_BUF[Buf::ExtraPvPHP].m_Use = 0;
    // Unlike the attack row above, this one counts although m_Use is 0: the PvP health below is
    // raised by its 50 percent.
    Tables().m_BUF[Buf::ExtraPvPHP].m_fDefaultValue = 50;

    Stat().CalcuateCharStat_NewTable();
    // Each percent row multiplies the result so far, 1000 * 1.1 * 1.1 = 1210. For PvP the
    // percentages are summed first, 1000 * (1 + 0.1 + 0.1) = 1200.
    EXPECT_DOUBLE_EQ(Stat().m_CurATK, 1210);
    EXPECT_DOUBLE_EQ(Stat().m_CurATK_PvP, 1200);
    EXPECT_DOUBLE_EQ(Stat().m_MaxHP_PvP, Tables().m_BUF[Buf::PvPMaxHP].m_CurValue * 1.5);

    // In this stage the ordinary figures take over the PvP ones, so the attack falls from 1210 to
    // 1200.
    Stage().m_StageType = StageType::GATEDungeon;
    Stat().CalcuateCharStat_NewTable();
    EXPECT_DOUBLE_EQ(Stat().m_CurATK, 1200);
    EXPECT_EQ(Stat().m_MaxHP, Stat().m_MaxHP_PvP);
}

TEST_F(MyStatTest, BattlePowerLeavesOutGodModeAndShowsOnlyChanges)
{
    BPAddWindow& popUp = *Main::m_BPAddWindow;
    const double power = Main::m_UserData->m_CurMyBP, attack = Stat().m_CurATK;
    AddRow(BuffType::AttackPercent, 100, BuffWindow::GodMode);
    // The call recomputes by itself. Power is measured without the god mode row and stays the
    // same, so no window appears, yet the attack is left doubled afterwards.
    Stat().ShowBPAddWindow();
    EXPECT_FALSE(popUp.m_isVisible);
    EXPECT_EQ(Main::m_UserData->m_CurMyBP, power);
    EXPECT_DOUBLE_EQ(Stat().m_CurATK, attack * 2);

    BuffTable& health = AddRow(BuffType::HP, 300);
    Stat().ShowBPAddWindow();
    // Matches just the sign and the first digit, so the rest of the number is left open.
    EXPECT_THAT(popUp.m_BPAddLabel->PlainText(), testing::HasSubstr("(▲3"));
    health.m_Use = 0;
    Stat().ShowBPAddWindow();
    EXPECT_THAT(popUp.m_BPAddLabel->PlainText(), testing::HasSubstr("(▼-3"));
    // The window stays for about two seconds: visible after 59 steps, hidden after 62.
    Steps(59);
    EXPECT_TRUE(popUp.m_isVisible);
    Steps(3);
    EXPECT_FALSE(popUp.m_isVisible);
}

TEST_F(MyStatTest, AMeasurementThatThrowsGivesTheBuffsBack)
{
    const double attack = Stat().m_CurATK;
    AddRow(BuffType::AttackPercent, 100, BuffWindow::GodMode);
    // The exception does not leave this call. The row set aside for the measurement must be
    // counted again afterwards, or the attack would stay at its plain value, and the fault
    // surfaces at the next step.
    Stat().MeasureWithoutTimedBuffs([] { throw std::runtime_error("no figures"); });
    EXPECT_DOUBLE_EQ(Stat().m_CurATK, attack * 2);
    EXPECT_ANY_THROW(driver.Step()) << "the fault is logged";
}

TEST_F(MyStatTest, AnOptionThatWasNeverRolledAddsNothing)
{
    const YongSaTable& hero = Tables().m_YST[1];
    // Entry 0 stands for an option that was never rolled. Pointing it at a real buff row makes the
    // test strict: if the 7 stored below were counted through entry 0, it would show up in this
    // very row.
    const int row = Tables().m_YSR[0].m_BufIndex = Tables().m_YSR[1].m_BufIndex;
    SelValue(Sel::StatHeroDeck) = 1;
    SelValue(hero.m_GradeSelIndex) = 3;
    SelValue(hero.m_RandomYSRIndexSel[0]) = 0;
    SelValue(hero.m_RandomBUFValueSel[0]) = 7;
    EXPECT_EQ(Gain(row), 0);
}

TEST_F(MyStatTest, EmptyManaComesBackButTheFallenStayDown)
{
    // Mana can rise again from 0, while health that has reached 0 ignores any healing. Both ends
    // of health are clamped, so 1e30 stops at the maximum and -1e30 at 0.
    Stat().AddMP(-Stat().m_CurMP);
    Stat().AddMP(3);
    EXPECT_EQ(Stat().m_CurMP, 3);

    Stat().AddHP(1e30);
    EXPECT_EQ(Stat().m_CurHP, Stat().m_MaxHP);
    Stat().AddHP(-1e30);
    Stat().AddHP(5);
    EXPECT_EQ(Stat().m_CurHP, 0);
}

TEST_F(MyStatTest, DeckOptionsOpenWithTheGradeAndFollowThePreset)
{
    const YongSaTable& hero = Tables().m_YST[1];
    const int row = Tables().m_YSR[1].m_BufIndex;
    // Slot 3 belongs to the second preset. Under the first one the hero counts for nothing, even
    // at grade 7.
    SelValue(Sel::StatHeroDeck + 3) = 1;
    for (int tier : {0, 1})
    {
        // Both tiers use the same option, so their values of 7 and 100 add up in one row and the
        // sum tells which tiers are open.
        SelValue(hero.m_RandomYSRIndexSel[tier]) = 1;
        SelValue(hero.m_RandomBUFValueSel[tier]) = tier ? 100 : 7;
    }
    SelValue(hero.m_GradeSelIndex) = 7;
    EXPECT_EQ(Gain(row), 0);

    SelValue(Sel::StatHeroPreset) = 1;
    // The first tier opens at grade 3 and the second at grade 7. Grades 2 and 6 check the last
    // step before each opening.
    for (auto [grade, gain] : {std::pair{2, 0}, {3, 7}, {6, 7}, {7, 107}})
    {
        SelValue(hero.m_GradeSelIndex) = grade;
        EXPECT_EQ(Gain(row), gain) << "grade " << grade;
    }
}

TEST_F(MyStatTest, AnAccessoryPresetCountsNothingOfTheNext)
{
    // A preset has 24 cells, so 23 is the last cell of the first preset and 24 the first of the
    // second. Each holds its own number as its value, so counting both would show as 47.
    for (int cell : {23, 24})
    {
        SelValue(Sel::AccessoryOption + cell) = 1;
        SelValue(Sel::AccessoryValue + cell) = cell;
    }
    EXPECT_EQ(Gain(Tables().m_JER[1].m_BufIndex), 23);
    SelValue(Sel::AccessoryPreset) = 1;
    EXPECT_EQ(Gain(Tables().m_JER[1].m_BufIndex), 24);
}

TEST_F(MyStatTest, EnchantmentsCollectionsAndGatesCountFromTheirThresholds)
{
    WeaponTable& weapon = Tables().m_WPT[1];
    // Four enchantments are enough for the first enchantment buff but not for the second.
    weapon.m_CurEnchantCnt = 4;
    Stat().CalcuateCharStat_NewTable();
    EXPECT_EQ(Tables().m_BUF[weapon.m_iEnchantBuffType[0]].m_Use, 1);
    EXPECT_EQ(Tables().m_BUF[weapon.m_iEnchantBuffType[1]].m_Use, 0);

    XGetRewardTable& gauge = Tables().m_XGRT[1];
    const int width = gauge.m_ValueDistance;
    // Each full width of the gauge gives one step. With a width of 10, a count of 19 gives 1 step
    // and 20 gives 2. A huge count is held at m_MaxListCnt - 1.
    for (auto [count, step] : {std::pair{2 * width - 1, 1}, {2 * width, 2}, {1 << 30, gauge.m_MaxListCnt - 1}})
    {
        gauge.m_CurCnt = count;
        EXPECT_EQ(Gain(gauge.m_iBUFIndex), gauge.m_iBUFAddValue * step);
    }

    Main::m_MainClassGateRankingWindow->m_ClassGateRankingWindow->m_SiegeGateIndex = 1;
    const GateTable& gate = Tables().m_GATE[1];
    SelValue(gate.m_BufIndex_SEL + 7) = 1;
    SelValue(gate.m_BufValue_SEL + 7) = 9;
    // The gate's option is stored and its value is 9, but it counts only while the stage is the
    // gate dungeon.
    EXPECT_EQ(Gain(Tables().m_JER[1].m_BufIndex), 0);
    Stage().m_StageType = StageType::GATEDungeon;
    EXPECT_EQ(Gain(Tables().m_JER[1].m_BufIndex), 9);
}

TEST_F(MyStatTest, ARollStaysInItsTierAndRefusesATableWithoutWeights)
{
    const YongSaTable& hero = Tables().m_YST[1];
    // Two entries have weight, but entry 0 must not be rolled despite its 50, so each roll has to
    // give entry 2.
    for (TieredRandomBuff& option : Tables().m_YSR)
        option.m_DropPer = option.m_Index == 0 || option.m_Index == 2 ? 50 : 0;
    Tables().m_YSR[2].m_iMinValue[1] = 5;
    Tables().m_YSR[2].m_iMaxValue[1] = 6;
    std::set<std::pair<int, int>> rolled;
    for (int i = 0; i < 50; ++i)
    {
        Stat().ResetYongSaRandomBuff(1, hero);
        rolled.emplace(SelValue(hero.m_RandomYSRIndexSel[1]), SelValue(hero.m_RandomBUFValueSel[1]));
    }
    // The set keeps each result once. Fifty rolls must give both 5 and 6, since both bounds are
    // included, and nothing else.
    EXPECT_THAT(rolled, testing::ElementsAre(std::pair(2, 5), std::pair(2, 6)));

    // Entry 0 still has its weight of 50, which must not count: with no option left to draw, the
    // roll has to throw rather than store one.
    Tables().m_YSR[2].m_DropPer = 0;
    EXPECT_ANY_THROW(Stat().ResetYongSaRandomBuff(1, hero));
}

// Each source must change the ledger when it comes into use, and no recomputation after that may.
TEST_F(MyStatTest, EverySourceCountsAndRecomputingChangesNothing)
{
    GameTableManager& t = Tables();
    const auto own = [](auto& table) {
        for (auto& record : table)
            SelValue(record.m_BuySelIndex) = 1;
    };
    // Starts at 1 because option 0 means none.
    const auto everyOption = [&](auto use) {
        for (int option = 1; option < t.m_JER.size(); ++option)
            use(option);
    };
    const std::pair<const char*, std::function<void()>> sources[] = {
        {"stat heroes", [&] { own(t.m_YST); }},
        {"skill heroes", [&] { own(t.m_SYST); }},
        {"super-skill heroes", [&] { own(t.m_SSYST); }},
        {"floating swords", [&] { own(t.m_FST); }},
        {"costumes", [&] { own(t.m_COS); }},
        {"worn-out costumes", [&] { SelValue(t.m_COS[1].m_BuySelIndex) = t.m_COS[1].m_iMaxSec; }},
        {"hero options",
         [&] {
             // The options of a hero count only while it is in the active deck and its grade opens
             // them, so both are set along with the roll.
             SelValue(Sel::StatHeroDeck) = 1;
             SelValue(t.m_YST[1].m_GradeSelIndex) = 7;
             Stat().ResetYongSaRandomBuff(0, t.m_YST[1]);
         }},
        {"sword options",
         [&] {
             SelValue(Sel::FloatSwordDeck + 4) = 1;
             SelValue(t.m_FST[1].m_GradeSelIndex) = 7;
             Stat().ResetFloatSwordRandomBuff(1, t.m_FST[1]);
         }},
        {"job", [&] { SelValue(Sel::Job) = 2; }},
        {"runes", [&] { SelValue(Sel::RuneDeck + 5) = 1; }},
        {"accessories",
         [&] {
             // Cells wrap at 24 to stay inside the first preset, so option 24 goes to cell 0 and
             // option 25 replaces option 1.
             everyOption([](int option) {
                 SelValue(Sel::AccessoryOption + option % 24) = option;
                 SelValue(Sel::AccessoryValue + option % 24) = 3;
             });
         }},
        {"story options",
         [&] {
             everyOption([&](int option) {
                 SelValue(t.m_STDT[option % t.m_STDT.size()].m_BufIndex_Sel) = option;
                 SelValue(t.m_STDT[option % t.m_STDT.size()].m_BufValue_Sel) = 4;
             });
         }},
        {"gate options",
         [&] {
             // The stage type is never set back, so the sources after this one are also measured
             // inside the gate dungeon.
             Stage().m_StageType = StageType::GATEDungeon;
             SelValue(t.m_GATE[0].m_BufIndex_SEL) = SelValue(t.m_GATE[0].m_BufValue_SEL) = 2;
         }},
        {"new equipment",
         [&] {
             for (int kind = 0; kind < t.m_NEQP.size(); ++kind)
             {
                 Main::m_NewEquipManager->CreateNewEquip(kind);
                 Main::m_NewEquipManager->m_NewEquipInven.back().m_YSTType = YSTTYPE::SSYST;
             }
         }},
        {"weapon levels",
         [&] {
             for (WeaponTable& weapon : t.m_WPT)
                 weapon.m_CurLevel = weapon.m_CurEnchantCnt = 10;
         }},
        {"worn weapon", [&] { SelValue(Sel::WeaponDeck) = 5; }},
        {"artifacts",
         [&] {
             for (ArtifactTable& artifact : t.m_ART)
                 SelValue(artifact.m_iLevel_Sel) = 3;
         }},
        {"blessings", [&] { SelValue(t.m_BLS[0].m_iGrade_Sel) = 4; }},
        {"titles",
         [&] {
             for (TitleTable& title : t.m_TITLE)
                 SelValue(title.m_GetSEL) = 1;
         }},
        {"gear sets",
         [&] {
             for (GearSetTable& set : t.m_GSET)
                 SelValue(set.m_iActive_SEL) = 1;
         }},
        {"collections",
         [&] {
             Steps(61);
             Main::m_CollectionCounts->UpdateAllXGRTCnt();
         }},
        {"formation", [&] { SelValue(t.m_NYST[1].m_inDeckState_SEL) = 1; }},
        {"town", [&] { SelValue(t.m_TOWN[0].m_iLevel_SEL) = 2; }},
    };

    // The sources pile up: each is compared with the state the one before it left, not with a
    // fresh start. The order therefore matters, as when the worn-out costume follows the step that
    // made it owned.
    std::vector<double> ledger = Ledger();
    for (const auto& [name, use] : sources)
    {
        use();
        // Ledger() is evaluated before the exchange, so the new snapshot goes into ledger and the
        // old one comes back as before.
        const std::vector<double> before = std::exchange(ledger, Ledger());
        EXPECT_TRUE(before != ledger) << name << " changed nothing";
    }
    // A source that adds to its own earlier result instead of starting from the row's original
    // value would drift here. The comparison is exact, without a tolerance.
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(Ledger() == ledger);
}
}
