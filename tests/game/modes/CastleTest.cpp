/*
 * Tests the castles: their option lines, the siege and the map. A castle's grade decides how many
 * of its eight lines are open, and a reroll draws new options from a shared counter. Lines, grade
 * and counter are kept in cells, while locks belong to the panel. Handlers are often called
 * directly, to reach refusals that a hidden button would keep from a player.
 */
#include "engine/draw/Screen.h"
#include "game/modes/castles/MainClassGateRankingWindow.h"
#include "game/modes/dungeons/ResultWindows.h"
#include "game/net/UserData.h"
#include "game/shell/widgets/BtnNeedItem.h"
#include "game/stage/StageTest.h"
#include "game/stage/hud/StageCounters.h"

namespace
{
class Castles : public StageTest
{
protected:
    static ClassGateRankingWindow& Castle() { return *Main::m_MainClassGateRankingWindow->m_ClassGateRankingWindow; }
    static GateSlotList& Panel() { return *Castle().m_GateSlotList; }
    static GateOptionList& Line(int grade) { return *Panel().m_GateOptionList.at(size_t(grade)); }
    static GateTable& Gate(int row) { return Tables().m_GATE[row]; }

    // The hub must be open before a castle can be shown in it, and the waits let both windows
    // settle.
    void Open(int castle)
    {
        Run("open MainClassGateRankingWindow\nwait 0.6");
        Castle().OpenWindow(castle);
        Run("wait 0.6");
    }

    // The kinds and values of the castle's eight lines.
    static std::vector<std::pair<int, int>> Lines(const GateTable& castle)
    {
        std::vector<std::pair<int, int>> lines;
        // Kinds and values lie in two runs of consecutive cells, each starting at the castle's own
        // cell.
        for (int line = 0; line < CastleOptions::Lines; ++line)
            lines.emplace_back(SelValue(castle.m_BufIndex_SEL + line), SelValue(castle.m_BufValue_SEL + line));
        return lines;
    }
};

// The box in pixels of what a node and the shown nodes below it draw, its texts by their ink.
Rect DrawnBox(const Node& root)
{
    // Starts inside out, so that the first box found sets all four sides. If nothing is drawn, the
    // size stays negative.
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    for (const Screen::Placed& placed : Screen::Shown(true))
    {
        if (placed.over || !placed.node->IsBelow(root))
            continue;
        // A label counts by its ink and not by its node, whose box may be larger than the text.
        // Empty labels are skipped, as they would stretch the result for nothing.
        Label* label = placed.node->Get<Label>();
        const Rect box = label ? placed.transform.Bounds(label->InkBox()) : placed.Bounds();
        if (box.Empty() || (label && label->Text().empty()))
            continue;
        left = std::min(left, box.x), top = std::min(top, box.y);
        right = std::max(right, box.x + box.w), bottom = std::max(bottom, box.y + box.h);
    }
    return {left, top, right - left, bottom - top};
}
}

TEST_F(Castles, GradesOpenLinesAndTheRerollCostsTheOpenUnlockedOnes)
{
    Run("set inv 56 1000000\nset inv 57 1000000");
    Open(1);
    const GateTable& castle = Gate(1);
    // A new castle: line 0 is open but empty, and its reroll costs grade 0's price.
    EXPECT_EQ(Lines(castle)[0].first, 0);
    EXPECT_TRUE(Line(0).m_BuffLabel->Text().empty());
    EXPECT_TRUE(Line(1).m_LockObj->ActiveSelf());
    EXPECT_EQ(Panel().m_OptionChangeNeedItem->m_NeedCnt, Tables().m_GRD[0].m_CastleOptionChangeNeedStone);
    Panel().ClickOptionChangeBtn();
    EXPECT_EQ(Lines(castle)[0].first, CastleOptions::Kind);

    for (int grade = 1; grade <= CastleOptions::TopGrade; ++grade)
    {
        // Each grade opens the line with the same number, and its value must lie within that
        // grade's range.
        Panel().ClickGradeUpBtn();
        ASSERT_EQ(SelValue(castle.m_Grade_SEL), grade);
        // The new line has its option at once.
        ASSERT_EQ(Lines(castle)[size_t(grade)].first, CastleOptions::Kind);
        const JewelEquipRandomBuff& option = Tables().m_JER[CastleOptions::Kind];
        ASSERT_GE(Lines(castle)[size_t(grade)].second, option.m_iMinValue[size_t(grade)]);
        ASSERT_LE(Lines(castle)[size_t(grade)].second, option.m_iMaxValue[size_t(grade)]);
    }
    EXPECT_FALSE(Panel().m_GradeUpBtnObj->ActiveSelf());
    // At the top grade the call must change neither the grade nor the counter, so no option is
    // drawn in vain.
    const int counter = SelValue(Sel::CastleOptionDraws);
    Panel().ClickGradeUpBtn();
    EXPECT_EQ(SelValue(castle.m_Grade_SEL), CastleOptions::TopGrade);
    EXPECT_EQ(SelValue(Sel::CastleOptionDraws), counter);

    // Locked lines keep their option and are not paid for; all of them cannot be locked.
    for (int grade = 1; grade <= CastleOptions::TopGrade; ++grade)
    {
        // The toggle is set first and its handler called after it, since the handler works from
        // the state of the toggle.
        Line(grade).m_OptionLockToggle->SetValue(true, false);
        Line(grade).ClickLockBtn();
    }
    EXPECT_EQ(Panel().m_OptionChangeNeedItem->m_NeedCnt, Tables().m_GRD[0].m_CastleOptionChangeNeedStone);
    Line(0).m_OptionLockToggle->SetValue(true, false);
    Line(0).ClickLockBtn();
    // Locking the last open line is undone, so a reroll always has something to change.
    EXPECT_FALSE(Line(0).Locked());
    Run("expect text \"You cannot lock every line.\"");
    const auto before = Lines(castle);
    Panel().ClickOptionChangeBtn();
    const auto after = Lines(castle);
    EXPECT_EQ(std::vector(before.begin() + 1, before.end()), std::vector(after.begin() + 1, after.end()));
    // The counter moves by one for this reroll, in which a single line was open.
    EXPECT_EQ(SelValue(Sel::CastleOptionDraws), counter + 1);
}

TEST_F(Castles, TheSameCounterDrawsTheSameOptions)
{
    Run("set inv 57 1000000");
    Open(0);
    SelValue(Sel::CastleOptionDraws) = 500;
    SelValue(Gate(0).m_Grade_SEL) = 7;
    // The grade was written past the panel, which has to read it before it can reroll the lines
    // now open.
    Panel().UpdateWindow();
    Panel().ClickOptionChangeBtn();
    const auto first = Lines(Gate(0));
    Panel().ClickOptionChangeBtn();
    EXPECT_NE(Lines(Gate(0)), first);
    // Setting the counter back repeats the first draw exactly, though another came between them.
    SelValue(Sel::CastleOptionDraws) = 500;
    Panel().ClickOptionChangeBtn();
    EXPECT_EQ(Lines(Gate(0)), first);
}

TEST_F(Castles, ASiegeStaysWithItsCastleWhateverWindowOpensDuringIt)
{
    Run("set inv 58 2");
    Open(1);
    Run("tap Siege\nwait 0.6\ntap DungeonEntry/Enter\nuntil state PLAYING 3");
    // Looking at castle 3 during the siege changes the castle shown, not the one besieged.
    Open(3);
    EXPECT_EQ(Castle().m_CurGateIndex, 3);
    EXPECT_EQ(Castle().m_SiegeGateIndex, 1);
    Run("tap CastleHub/Close\nwait 0.6");
    // A figure far above anything the fight reaches, so it can be recognised in the result and in
    // castle 1's record, while castle 3's stays at 0.
    Hud().m_StageGATEWindow->m_CurDPS = 5e70;
    Stage().TimeRanOut();
    Run("until open GATEEndWindow 3");
    EXPECT_EQ(Main::m_UserData->m_iMyDPS_Cur, 5e70);
    Run("tap CastleResult/Back\nuntil state PLAYING 3");
    Open(1);
    EXPECT_EQ(Main::m_UserData->m_iMyGateDPS_Max[1], 5e70);
    Open(3);
    EXPECT_EQ(Main::m_UserData->m_iMyGateDPS_Max[3], 0);
}

TEST_F(Castles, TheMapShowsEachLordAndSkipsUnknownCastles)
{
    Run("open MainClassGateRankingWindow\nwait 1");
    EXPECT_EQ(Gate(4).m_OwnerUserName.substr(0, 6), "[CPU] ");
    ClassGateDungeonWindow& map = *Main::m_MainClassGateRankingWindow->m_ClassGateDungeonWindow;
    // Entries end with an ampersand and their fields are split by backquotes: castle, owner's id,
    // owner's name, one more name and the tax. Castle 77 does not exist and is passed over.
    map.RES_getgatetableinfo("1", "0`U9`<b>Ann</b>`Bob`4200&77`U1`Eve``5&");
    EXPECT_EQ(Gate(0).m_OwnerUserName, "<b>Ann</b>");
    EXPECT_EQ(Gate(0).m_Tax, 4200);
    // Tags in a player's name are shown as typed.
    EXPECT_EQ(map.m_ClassGateIcon[0]->m_OwnerNameLabel->Text(), "Lord: <b>Ann</b>");
    // The tax is not a number, so the reply is rejected before the new owner's name is stored.
    EXPECT_ANY_THROW(map.RES_getgatetableinfo("1", "1`U9`Cy`Bob`oops&"));
    EXPECT_NE(Gate(1).m_OwnerUserName, "Cy");
}

TEST_F(Castles, NoCastleOnTheMapCoversAnotherOrItsLord)
{
    Run("open MainClassGateRankingWindow\nwait 1");
    const ClassGateDungeonWindow& map = *Main::m_MainClassGateRankingWindow->m_ClassGateDungeonWindow;
    // Names differ in width between languages, so each one needs its own check.
    for (const char* language : {"english", "korean"})
    {
        Run(Format("language {0}\nwait 0.3", language));
        Screen::Layout();
        std::vector<std::pair<std::string, Rect>> places;
        for (const Ref<ClassGateIcon>& place : map.m_ClassGateIcon)
            if (place->GetNode().ActiveInHierarchy())
                places.emplace_back(place->m_NameLabel->PlainText(), DrawnBox(place->GetNode()));
        // Makes sure that every castle takes part, as one that was hidden could not overlap
        // anything.
        ASSERT_EQ(places.size(), Tables().m_GATE.size());
        // Each pair is compared once, by what is really drawn, including the lord's name under the
        // castle.
        for (size_t a = 0; a < places.size(); ++a)
            for (size_t b = a + 1; b < places.size(); ++b)
                EXPECT_TRUE(places[a].second.Intersection(places[b].second).Empty())
                    << language << ": " << places[a].first << " and " << places[b].first;
    }
}
