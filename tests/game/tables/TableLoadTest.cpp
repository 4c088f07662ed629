/*
 * Loads tables from a folder in which single files were replaced and compares records, lookups and
 * error texts with what those files should give. The fixture owns the folder and one manager; a
 * loaded manager refuses a second load, so tests that load more than once create further managers.
 * The tests of the shipped tables leave the fixture aside: two read the files as raw text for
 * layout and language, and one loads them to compare neighbouring stages.
 */
#include "engine/core/Format.h"
#include "game/tables/TableFolder.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

namespace
{
struct TableLoad : testing::Test
{
    // Puts a header line before the rows, since the reader takes the first line as one. Tables
    // that are not named keep their shipped rows, so the full load still finds every file. Call it
    // once in a test, because the manager loads once.
    void Load(std::initializer_list<std::pair<const char*, const char*>> files)
    {
        for (const auto& [code, rows] : files)
            folder.Write(code, std::string("header\r\n") + rows);
        tables.Load(folder.Path());
    }

    TableFolder folder;
    GameTableManager tables;
};
}

TEST_F(TableLoad, BlankRowsKeepTheirPlaceAndAnUnendedRowIsLost)
{
    // Rows end at a carriage return or a semicolon, which gives rows 0 to 5 here. Row 1 is empty,
    // row 2 lacks its second cell and row 3 its first, and all three count as blank. The row that
    // starts with 7 has no end and is dropped.
    Load({{"PTXT", "1|가|a\r\n\r\n3||b\r\n|다|c\r\n5|라| \"d\"\nx;6|마|e\r\n7|바|lost"}});

    EXPECT_TRUE(tables.m_LoadTable);
    EXPECT_EQ(tables.m_PTXT.size(), 6);
    EXPECT_EQ(tables.m_PTXT[4].m_Name[1], " \"d\"\nx");
    // Compares addresses: the list points at the table's own records and leaves the blank rows
    // out.
    EXPECT_THAT(tables.m_PTXTList, ElementsAre(&tables.m_PTXT[0], &tables.m_PTXT[4], &tables.m_PTXT[5]));
    for (int row : {1, 2, 3})
        EXPECT_EQ(tables.m_PTXT.Slot(row), nullptr);
    // Rows -1 and 6 lie just outside the six rows and row 2 is blank; all three give the same
    // error.
    for (int row : {-1, 2, 6})
    {
        EXPECT_THAT([&] { tables.m_PTXT[row]; },
                    ThrowsMessage<std::out_of_range>(HasSubstr("PTXT has no row " + std::to_string(row))));
    }
    EXPECT_THROW(tables.m_PTXT[0].m_Name[2], std::out_of_range);
}

// Tables read on another thread are moved into the game's own manager, and what points into them must still hold.
TEST_F(TableLoad, TablesMovedIntoAnotherManagerKeepTheirRecordsAndLinks)
{
    Load({{"PTXT", "1|가|a\r\n\r\n3|다|c\r\n"}});
    GameTableManager moved;
    moved = std::move(tables);
    EXPECT_TRUE(moved.m_LoadTable);
    EXPECT_EQ(moved.m_PTXT[2].m_Name[1], "c");
    // The list must point at the records of the new manager, or it would dangle once the old one
    // is gone.
    EXPECT_THAT(moved.m_PTXTList, ElementsAre(&moved.m_PTXT[0], &moved.m_PTXT[2]));
    // The mark of a finished load moves along with the tables, so the new manager refuses to load
    // as well.
    EXPECT_THROW(moved.Load(folder.Path()), std::logic_error);
}

TEST_F(TableLoad, CellsBecomeTheTypesOfTheirColumns)
{
    // The first cell has spaces and a plus sign around its number, and both are accepted.
    Load({{"BUF", " +7 |1|0|4|-1|0|icon|any note|공격|Attack|1|0.1|2|0.5|10|0\r\n"},
          {"SST", "0|0|1|1e30|2.5|9007199254740993|1|1|12.7\r\n1|-32768|32767|1|1|1|1|1|1E+3\r\n"},
          {"CRT", "0|1|2|2147483647|4|5|6|7|8|9\r\n"},
          {"MIX", "0|1|2|3, 4||name|icon|text\r\n"},
          {"STT", "0|note|5||ab\n가\n\"hello\"|speech=hi\r\n"}});

    const BuffTable& buff = tables.m_BUF[0];
    EXPECT_EQ(buff.m_Index, 7);
    // The cell is read as a float and then widened, so it equals double(0.1f), about 0.1000000015,
    // and not the double 0.1.
    EXPECT_EQ(buff.m_fDefaultValue, double(0.1f));
    EXPECT_EQ(buff.m_fDefaultValue_Ori, double(0.1f));
    // This is 2 to the power of 53 plus 1, the first whole number a double cannot hold. Reading it
    // by way of a double would give a number ending in 992.
    EXPECT_EQ(tables.m_SST[0].m_MobGold, 9007199254740993);
    // This column takes decimal notation and cuts the fraction, so 12.7 becomes 12; the next row's
    // 1E+3 becomes 1000.
    EXPECT_EQ(tables.m_SST[0].m_NeedLevelUpExp, 12);
    EXPECT_EQ(tables.m_SST[1].m_NeedLevelUpExp, 1000);
    EXPECT_EQ(tables.m_SST[1].m_SNTIndex, -32768);
    EXPECT_EQ(tables.m_SST[1].m_StageSubIndex, 32767);
    // The counts are every second cell from column 3 on: 3, 5, 7 and 9.
    EXPECT_THAT(tables.m_CRT[0].m_ItemCnt.values, ElementsAre(2147483647, 5, 7, 9));
    // A list may have a space after its comma, and an empty cell gives an empty list, not a fault.
    EXPECT_THAT(tables.m_MIX[0].m_iNeedItemIndex, ElementsAre(3, 4));
    EXPECT_THAT(tables.m_MIX[0].m_iNeedItemCnt, ElementsAre());
    // Of the three lines in the cell, the Hangul one is left out and the quotes around the last
    // are removed.
    EXPECT_THAT(tables.m_STT[0].Talk[0], ElementsAre("ab", "hello"));
}

TEST_F(TableLoad, AFaultStopsTheLoadAndNamesItsPlace)
{
    // Rows and columns in the messages count from 0, with the header left out. The row 1|b|2 has
    // columns 0 to 2, so column 3 is missing, and its name, max, comes from the header. The
    // numbers lie just past a limit: 2147483648 is one more than 32 bits hold, and 32768 and
    // -32769 are one beyond 16 bits.
    const struct
    {
        const char* code;
        const char* text; // null removes the file
        const char* message;
    } cases[] = {
        {"PTAMSA", nullptr, "PTAMSA"},
        {"TIP", "header\n0|a|b\n", "TIP has no header"},
        {"WDT", "i|note|min|max\r\n0|a|0|1\r\n1|b|2\r\n", "WDT row 1, column 3 (max): the row ends"},
        {"WDT", "h\r\n0\r\n", "WDT row 0, column 1"},
        {"WDT", "h\r\n0|a|1.5|2\r\n", "WDT row 0, column 2: \"1.5\""},
        {"WDT", "h\r\n0|a||2\r\n", "WDT row 0, column 2: \"\""},
        {"CRT", "h\r\n0|1|2|2147483648|4|5|6|7|8|9\r\n", "column 3: \"2147483648\""},
        {"TLT", "h\r\n0|1|1|1e19|1\r\n", "column 3: \"1e19\""},
        {"SST", "h\r\n0|32768|1|1|1|1|1|1|1\r\n", "SST row 0, column 1: \"32768\" does not fit 16 bits"},
        {"SST", "h\r\n0|1|-32769|1|1|1|1|1|1\r\n", "column 2: \"-32769\" does not fit 16 bits"},
        {"LVT", "h\r\n1|nan|0|0\r\n", "column 1: \"nan\""},
        {"MIX", "h\r\n0|1|2|3,,4||a|b|c\r\n", "MIX row 0, column 3: \"3,,4\""},
        {"SEL", "h\r\n0|a\r\n1|\r\n", "SEL row 1 is blank"},
        {"INV", "h\r\n\r\n", "INV row 0 is blank"},
    };
    for (const auto& [code, text, message] : cases)
    {
        if (text)
            folder.Write(code, text);
        else
            std::filesystem::remove(folder.Path() / code);

        GameTableManager broken;
        EXPECT_THAT([&] { broken.Load(folder.Path()); }, ThrowsMessage<std::exception>(HasSubstr(message)));
        EXPECT_FALSE(broken.m_LoadTable) << message;
        // Puts the shipped file back, so that the next case meets its own fault only.
        folder.Write(code, ReadFile(ShippedTables / code));
    }
}

// A partial load reads the named tables only, so a damaged table that it skips does not stop it.
TEST_F(TableLoad, APartialLoadReadsOnlyTheNamedTables)
{
    // Both INV and WPT would fail if they were read, so a load that passes shows that neither was.
    folder.Write("INV", "header\r\n\r\n");
    folder.Write("WPT", "header\r\nbroken\r\n");
    folder.Write("PTXT", "header\r\n1|a|b\r\n\r\n3|c|d\r\n");
    // The first list names tables to read in full, the second those whose rows are only counted.
    tables.LoadOnly(folder.Path(), {"DAY"}, {"PTXT"});
    EXPECT_FALSE(tables.m_LoadTable);
    EXPECT_GT(tables.m_DAY.size(), 1);
    // Counting keeps the number of rows and which of them are blank, but no records. A loop over
    // the table finds nothing, and asking for a row throws even when Has says it is there.
    EXPECT_EQ(tables.m_PTXT.size(), 3);
    EXPECT_TRUE(tables.m_PTXT.Has(2));
    EXPECT_FALSE(tables.m_PTXT.Has(1));
    EXPECT_EQ(tables.m_PTXT.begin(), tables.m_PTXT.end());
    EXPECT_THAT([&] { tables.m_PTXT[2]; }, ThrowsMessage<std::logic_error>(HasSubstr("PTXT row 2 was only counted")));
    EXPECT_THROW(tables.m_PTXT.Slot(0), std::logic_error);
    EXPECT_TRUE(tables.m_WPT.empty());
    EXPECT_TRUE(tables.m_INV.empty());
    EXPECT_THROW(tables.Load(folder.Path()), std::logic_error);

    GameTableManager misnamed;
    EXPECT_THAT(
        [&] {
            misnamed.LoadOnly(folder.Path(), {"SST", "NOPE"});
        },
        ThrowsMessage<std::invalid_argument>(HasSubstr("NOPE")));
    // The control for the load above: the same WPT file does stop a load that names it.
    GameTableManager broken;
    EXPECT_THAT([&] { broken.LoadOnly(folder.Path(), {"WPT"}); },
                ThrowsMessage<std::exception>(HasSubstr("WPT row 0")));
}

TEST_F(TableLoad, FindersTakeTheFirstMatch)
{
    // The TKT text opens with a line end, so its row 0 is blank and the search has to step over
    // it. Both rows after it carry the number 4.
    Load({{"TKT", "\r\n4|0|0|0|first|가|a|\r\n4|0|0|0|second|나|b|\r\n"},
          {"LVT", "1|10|0|10\r\n"},
          {"SIC", "0|note|fire|icon|불|Fire\r\n\r\n2|note|fire|other|물|Water\r\n"}});

    EXPECT_EQ(tables.Find_TKT_Table(4)->ImageFileName, "first");
    EXPECT_EQ(tables.Find_TKT_Table(0), nullptr);
    EXPECT_EQ(tables.Find_LVT_Table(1)->m_iNeedExp, 10);
    // A missing LVT number throws, whereas a missing TKT or CHT one gives null.
    EXPECT_THROW(tables.Find_LVT_Table(0), std::out_of_range);
    EXPECT_EQ(tables.Find_CHT_Table(-1), nullptr);
    EXPECT_EQ(tables.Find_CHT_Table(tables.m_CHT.size()), nullptr);

    EXPECT_EQ(tables.FindSKillIconName("fire"), "icon");
    EXPECT_EQ(tables.FindSKillIconName("Fire"), "skillempty");
    EXPECT_EQ(tables.FindSKillName(""), "스킬이름");
    Language::SetIndex(2);
    EXPECT_EQ(tables.FindSKillName("fire"), "Fire");
    // The language is shared by the whole process and not part of the fixture, so it must not stay
    // at 2 for later tests.
    Language::SetIndex(Language::Korean);
    EXPECT_EQ(tables.FindSKillName("fire"), "불");
}

TEST_F(TableLoad, StarsAndDevelopmentScaleByGrade)
{
    Load({{"NCGUT", "0|15|15|15|15|15|15|15|7\r\n"},
          {"NCDT", "0|가|a|1|1|1|1|1|1|1|1\r\n1|나|b|10|10|10|10|10|10|5|10\r\n"}});

    // Grades 0 to 3 multiply by 1, 1.2, 1.5 and 2, and grade 4 is back at 1. Fractions are cut: 15
    // gives 18, 22 (from 22.5) and 30, while 7 gives 8 (from 8.4), 10 (from 10.5) and 14.
    const int expected[][2] = {{15, 7}, {18, 8}, {22, 10}, {30, 14}, {15, 7}};
    for (int grade = 0; grade < 5; grade++)
    {
        const NewCharGradeUpTable star = tables.GetNCGUT(0, grade);
        EXPECT_EQ(star.m_iMaxHP, expected[grade][0]);
        EXPECT_EQ(star.m_iNeedCardCnt, expected[grade][1]);
        // The percentage is the same at every grade.
        EXPECT_EQ(star.m_HPPer, 15);
    }
    // Step 19 reads row 1, where 5 times 1.5 is 7.5, cut to 7. The point cost stays 10, as it does
    // not scale. Step 20 would need a row 2, which this table lacks.
    const NewCharDevelopTable step = tables.GetNCDT(19, 2);
    EXPECT_EQ(step.m_iAddATKMax, 7);
    EXPECT_EQ(step.m_iNeedDevelopPoint, 10);
    EXPECT_THROW(tables.GetNCDT(20, 0), std::out_of_range);
}

// The reader passes over extra cells and a last row without its end, so an editing slip would go unseen.
TEST(ShippedTables, HaveRowsAsWideAsTheirHeaders)
{
    for (const auto& file : std::filesystem::directory_iterator(ShippedTables))
    {
        const std::string text = ReadFile(file.path());
        EXPECT_TRUE(text.ends_with("\r\n")) << file.path();
        // The reader ends a row at a semicolon too, so one inside a text would split its row in
        // two.
        EXPECT_EQ(text.find(';'), text.npos) << file.path();
        const auto lines = Split(text, '\r');
        for (size_t line = 1; line + 1 < lines.size(); line++)
            ASSERT_EQ(Split(lines[line], '|').size(), Split(lines[0], '|').size())
                << file.path() << " row " << line - 1;
    }
}

TEST(ShippedTables, TellEveryTextInBothLanguages)
{
    // The range of the composed Hangul syllables in Unicode.
    const auto isHangul = [](char32_t c) { return c >= U'\uac00' && c <= U'\ud7a3'; };
    // A Korean text may be a bare abbreviation such as "MP", but never an English sentence.
    const auto isKorean = [&](std::string_view text) {
        return std::ranges::any_of(DecodeUtf8(text), isHangul) || text.find(' ') == text.npos;
    };
    for (const auto& file : std::filesystem::directory_iterator(ShippedTables))
    {
        const std::string text = ReadFile(file.path());
        const auto lines = Split(text, '\r');
        const auto header = Split(lines[0], '|');
        for (size_t line = 1; line + 1 < lines.size(); line++)
        {
            const auto cells = Split(lines[line], '|');
            // Stops one short of the end, because each step also looks at the next column; the
            // smaller of the two widths guards against a short row.
            for (size_t column = 0; column + 1 < std::min(header.size(), cells.size()); column++)
            {
                if (!header[column].ends_with(".ko") || !header[column + 1].ends_with(".en"))
                    continue;
                const std::string_view korean = cells[column], english = cells[column + 1];
                const std::string place =
                    Format("{0} row {1}, {2}", file.path().filename().string(), line - 1, header[column + 1]);
                EXPECT_TRUE(isKorean(korean)) << place << ": \"" << korean << '"';
                EXPECT_FALSE(std::ranges::any_of(DecodeUtf8(english), isHangul)) << place << ": \"" << english << '"';
                // Either both texts are there or neither is.
                EXPECT_EQ(korean.empty(), english.empty()) << place;
            }
        }
    }
}

TEST(ShippedTables, StagesGrowHarderAndEveryTenthHasItsAreasBoss)
{
    GameTableManager tables;
    tables.Load(ShippedTables);
    for (int stage = 1; stage <= Sst::LastStage; stage++)
    {
        const StageTable &before = tables.m_SST[stage - 1], &now = tables.m_SST[stage];
        // Only a boss's stage may be harder than the next.
        const StageTable& easier = tables.m_SST[stage % 10 == 0 ? stage - 2 : stage - 1];
        // Rows count from 0, so the tenth stage is row 9. Row 10 is measured against row 8 for
        // health and attack, which skips the boss between them, but gold and experience may not
        // fall even after a boss.
        ASSERT_TRUE(now.m_NMonHP >= easier.m_NMonHP && now.m_NMonATK >= easier.m_NMonATK &&
                    now.m_MobGold >= before.m_MobGold && now.m_MobExp >= before.m_MobExp)
            << stage;

        const StageNameTable& area = tables.m_SNT[now.m_SNTIndex];
        const bool newArea = now.m_StageSubIndex == 1;
        // Adds 1 when the sub-index starts again at 1 and 0 otherwise, so an area changes exactly
        // there and none is skipped.
        ASSERT_EQ(area.m_Index, tables.m_SNT[before.m_SNTIndex].m_Index + newArea) << stage;
        // The second half of the name table is used for rows ending in 9 and for no others.
        ASSERT_EQ(now.m_SNTIndex >= int(tables.m_SNT.size()) / 2, stage % 10 == 9) << stage;
    }
}
