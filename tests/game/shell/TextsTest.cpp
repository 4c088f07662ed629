/*
 * Pins down the text helpers of CommonFuctions, reached here through the alias Texts. The first
 * four tests call them with plain values, one of them after setting the server time. The
 * TableTexts tests run on GameTest, since language and table rows can decide the result, and they
 * overwrite the rows they read.
 */
#include "engine/draw/Art.h"
#include "game/shell/Game.h"
#include "support/GameTest.h"

using Texts = CommonFuctions;

TEST(NumberTexts, TruncateByGroupsOfFourDigits)
{
    // The brief form keeps one group and a truncated tenth, dropped when zero: 19999 is 1.9만, but
    // 10999 is 1만. The full form keeps the top two groups, so 123456789012 loses its last 9012.
    const struct
    {
        double value;
        const char *brief, *full;
    } cases[] = {
        {0, "0", "0"},
        {0.7, "0", "0"},
        {NAN, "0", "0"},
        {9999.9, "9999", "9999"},
        {10000, "1만", "1만"},
        {10999, "1만", "1만 999 "},
        {19999, "1.9만", "1만 9999 "},
        {12340567, "1234만", "1234만 567 "},
        {-15000, "-1.5만", "-1만 5000 "},
        {123456789012, "1234.5억", "1234억 5678만"},
        {1.5e16, "1.5경", "1경 5000조"},
        {1e52, "1A", "1A"},
        {2e156, "9999Z+", "9999Z+"},
        {-INFINITY, "-9999Z+", "-9999Z+"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(Texts::GetMoneyString(c.value), c.brief);
        EXPECT_EQ(Texts::GetMoneyString2(c.value), c.full);
    }
    // The last unit, Z, starts at 1e152, so 5.55e155 is still 5550 of it and gets no plus sign.
    EXPECT_EQ(Texts::GetMoneyString(5.55e155).back(), 'Z');
}

TEST(TimeTexts, GiveClockAndWordForms)
{
    // Zero parts drop out of the words unless there are days: 183615 is two days, three hours and
    // 15 seconds, and keeps its 00분.
    const std::tuple<int, const char*, const char*> cases[] = {
        {-5, "00:00:00", ""},
        {60, "00:01:00", "01분 "},
        {3605, "01:00:05", "01시 05초 "},
        {86399, "23:59:59", "23시 59분 59초 "},
        {183615, "2Day 03:00:15", "2일 03시 00분 15초"},
    };
    for (const auto& [seconds, clock, words] : cases)
    {
        EXPECT_EQ(Texts::GetLeftTimeText(seconds), clock);
        EXPECT_EQ(Texts::GetLeftTimeText2(seconds), words);
    }

    // The fraction must not round an age of 59 seconds up to a minute.
    Main::m_ServerTime = 1000000.9;
    for (const auto& [age, text] :
         {std::pair{-9, "방금전"}, {59, "방금전"}, {60, "1분전"}, {3599, "59분전"}, {7199, "1시전"}, {90000, "1일전"}})
        EXPECT_EQ(Texts::GetLastConnectTimeString(1000000 - age), text);

    // The text is read as nine hours ahead of UTC: this second is 12:00:05 UTC.
    EXPECT_EQ(Texts::strToTime("2025-01-06 21:00:05"), 1736164805);
    EXPECT_EQ(Texts::strToTime("2025-02-30 21:00:05"), 0);
    EXPECT_EQ(Texts::strToTime("soon"), 0);
}

TEST(LogCurve, RunsFromStartToEndByOneFactor)
{
    EXPECT_EQ(Texts::CalculateLogValue(150, 3000, 300, 0), 150);
    // 150 times 20 to the power 150/299 is 674.2, cut to 674. Dividing by one less than the count
    // lets index 299 reach 3000.
    EXPECT_EQ(Texts::CalculateLogValue(150, 3000, 300, 150), 674);
    EXPECT_EQ(Texts::CalculateLogValue(150, 3000, 300, 299), 3000);
}

TEST(ForbiddenWords, AreFoundAsExactSubstrings)
{
    EXPECT_TRUE(Texts::isContainBadMent("야이병신아"));
    EXPECT_TRUE(Texts::isContainBadMent("bullshit!"));
    for (const char* text : {"", "병 신", "sHiT", "# Texts", "Good morning"})
        EXPECT_FALSE(Texts::isContainBadMent(text)) << text;
}

using TableTexts = GameTest;

TEST_F(TableTexts, FollowTheLanguage)
{
    Run("language korean");
    EXPECT_EQ(Tr("{0} 저장됨", "a"), "a 저장됨");
    Language::SetIndex(4);
    EXPECT_EQ(Tr("{0} 저장됨", "a"), "a saved");
    // The trailing space makes this another key, so the key itself is filled in and returned.
    EXPECT_EQ(Tr("{0} 저장됨 ", "a"), "a 저장됨 ");

    BuffTable buff{.m_ShowText = {"공격력", "Attack"}, .m_isPercent = 1, .m_CurValue = 12.5};
    EXPECT_EQ(Texts::GetBuffTextAndValueType0(buff), "Attack 12.5%");
    EXPECT_EQ(Texts::GetBuffTextAndValueType1_CustomValue(buff, 3.456), "Attack +3.46%");
    buff.m_isPercent = 0;
    buff.m_CurValue = 12345;
    EXPECT_EQ(Texts::GetBuffTextAndValueType0(buff), "Attack 1만 2345 ");
    EXPECT_EQ(Texts::GetBuffTextAndValueType1_CustomValue(buff, 12345), "Attack +1.2만");

    Tables().m_SST[5].m_SNTIndex = 2;
    Tables().m_SST[5].m_StageSubIndex = 7;
    SelValue(Sel::CurrentStage) = 5;
    // -1 means the current stage. Name rows count from zero, so row 2 prints as 3.
    EXPECT_EQ(Texts::GetStageName(-1), "3-7 " + Tables().m_SNT[2].m_StageName[Language::English]);
}

TEST_F(TableTexts, NameAPictureForAnyGrade)
{
    // Grades outside the real range must still name an existing picture.
    for (int grade = -1; grade <= 15; ++grade)
        EXPECT_TRUE(Art::Exists(Texts::GetGradeBG(grade)) && Art::Exists(Texts::GetGradeStar(grade))) << grade;
    EXPECT_EQ(Texts::GetGradeBG(4), "inframe1_fire");
    EXPECT_EQ(Texts::GetSkillGradeText(5), "[59E6FF]SS급[-] ");
    EXPECT_EQ(Texts::GetSkillGradeText(6), "");
}
