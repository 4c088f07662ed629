/*
 * Loads the shipped tables and runs the table check on them twice over: once as they are, when it
 * must find nothing, and once after cells have been damaged in memory. The translation check gets
 * a small hand-written text table instead, together with a list of texts in the form it takes.
 * Faults are collected as texts in a vector, not thrown, so one run can report many of them.
 */
#include "game/tables/check/TableCheck.h"
#include "game/tables/TableFolder.h"

#include <gmock/gmock.h>

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace
{
struct TableCheck : testing::Test
{
    TableCheck() { tables.Load(ShippedTables); }

    GameTableManager tables;
    Checks::Faults faults;
};
}

TEST_F(TableCheck, TheShippedDataPasses)
{
    CheckTables(tables, faults);
    EXPECT_THAT(faults, IsEmpty());
}

TEST_F(TableCheck, FindsWhatWouldCrashHangOrCorruptAGame)
{
    std::vector<std::string> expected;
    // Takes the cell by reference, so the loaded table itself changes. Nothing is checked yet: the
    // damage piles up, and the single run below must report all of it.
    const auto spoil = [&](auto& cell, auto value, const char* fault) {
        cell = value;
        expected.push_back(fault);
    };
    spoil(tables.m_SNT[3].m_iBgIndex, 999, "SNT row 3: BMT has no row 999");
    // The inner assignment clears the boss count and yields 0 for the monster count, so both are 0
    // and the battle is empty.
    spoil(tables.m_QST[1].m_SubMonCnt, tables.m_QST[1].m_BossMonCnt = 0, "QST row 1: the battle has no monsters");
    spoil(tables.m_STT[0].Talk[1][0], "charindex=77", "STT row 0: \"charindex=77\" names no speaker");
    spoil(tables.m_NYST[2].m_iScoutState_SEL, Sel::HighestStage, "NYST row 2: SEL row 0 is noted as");
    spoil(tables.m_YST[2].m_BuySelIndex, tables.m_YST[1].m_BuySelIndex, "already belongs to YST row 1");
    spoil(tables.m_LAB[1].m_iBUFIndex, tables.m_LAB[0].m_iBUFIndex, "already belongs to LAB row 0");
    spoil(tables.m_BUF[Buf::RuneHP].m_iWindowType, BuffWindow::Base, "BUF row 439 is not of window type 17");
    spoil(tables.m_BUF[Buf::JobHP].m_Use, 0, "BUF row 89 may not start with m_Use 0");
    spoil(tables.m_BUF[Buf::Attack].m_BuffType, BuffType::Attack, "BUF row 268: a result row");
    spoil(tables.m_WPT[33].m_fDropPer[9], 0.0f, "WPT: the chances of rows 32 to 62");
    spoil(tables.m_RNT[36].m_iDropPer, 0, "RNT: the chances of rows 1 to 36");
    spoil(tables.m_RNT[0].m_iMergeRNTIndex, 4, "RNT row 0: row 0 stands for an empty cell");
    spoil(tables.m_BUF[tables.m_STD[1].m_iBUFindex].m_MaxLevel, 7, "STD: the lines end at different levels");
    for (RubyArtifactTable& relic : tables.m_RAT)
        if (relic.m_Type == 1)
            relic.m_Use = 0;
    // The fault concerns the kind as a whole, so one damaged cell would not do: the loop above
    // clears m_Use on every relic of kind 1.
    expected.push_back("RAT: no relic of kind 1 can reach a top level");
    spoil(tables.m_JER[4].m_DropPer, 0, "JER: a draw would never end");
    spoil(tables.m_JER[11].m_iMaxValue[3], tables.m_JER[11].m_iMinValue[3] - 1,
          "JER row 11: a range of values is empty");
    // Both ends become -4, so this range is reported although its maximum does not lie below its
    // minimum as in row 11.
    spoil(tables.m_JER[19].m_iMaxValue[7], tables.m_JER[19].m_iMinValue[7] = -4,
          "JER row 19: a range of values is empty");
    spoil(tables.m_GRD[2].m_StoryDungeonOptionPer, 0, "GRD row 2: m_StoryDungeonOptionPer");
    spoil(tables.m_GRD[7].m_CastleOptionChangeNeedStone, 0, "GRD row 7: m_CastleOptionChangeNeedStone");
    // The changed cell is in row 3, yet the fault is named at row 4, the bracket that follows it.
    spoil(tables.m_WDT[3].m_NeedDropMaxCnt, tables.m_WDT[3].m_NeedDropMaxCnt - 1, "WDT row 4: the brackets");
    spoil(tables.m_SSYST[1].m_iSkillType, 0, "SSYST row 1: m_iSkillType is 0");
    spoil(tables.m_INV[Inv::ClanCoin].m_iSNTDropIndex, Inv::DropsEverywhere, "INV row 35: m_iSNTGetCnt is 0");
    spoil(tables.m_DGT[Dgt::Follow].m_DropInvenItem[0], -1, "nothing gives row 37");
    spoil(tables.m_SRT[5].m_InvenIndex[1], Inv::Gold, "SRT row 5: the reward must be rubies");

    CheckTables(tables, faults);
    // Looks for each text anywhere in the list, so the order of the faults and further faults
    // caused by the same damage do not matter.
    for (const std::string& fault : expected)
        EXPECT_THAT(faults, Contains(HasSubstr(fault)));
}

TEST(TranslationCheck, WantsARowWithTheSamePlaceholdersForEveryText)
{
    TableFolder folder;
    // Row 0 has the same placeholders in another order, which is allowed. In row 1 {0:N0} and {0}
    // differ, and row 2 has no English. A bare line feed belongs to the text, while a carriage
    // return ends the row.
    folder.Write("PTXT", "h\r\n0|{0} 중\n{1}|{1} of {0}\r\n1|{0:N0}개|{0}\r\n2|빈칸|\r\n");
    GameTableManager tables;
    tables.Load(folder.Path());

    Checks::Faults faults;
    // Each line holds a source name, a tab and a text, with a line feed spelled as a backslash and
    // n. The first text therefore matches row 0, but the space at the end of the second keeps it
    // from matching row 2.
    CheckTranslations(tables, "A.cpp\t{0} 중\\n{1}\nB.cpp\t빈칸 \n", faults);
    EXPECT_THAT(faults,
                ElementsAre(HasSubstr("row 1: the two texts have different placeholders"),
                            HasSubstr("row 2: the English text is empty"), "B.cpp: PTXT has no row for \"빈칸 \""));
}
