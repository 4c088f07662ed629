/*
 * Follows a skill from its description and its place in a deck to the button that casts it. The
 * window writes decks into the user's data, and the HUD buttons take them from there when the
 * window closes; a press is then allowed or refused by stage state, cool-down and row. A deck cell
 * of -1 is empty, and deck d keeps cell c at index 10 * d + c.
 */
#include "game/net/UserData.h"
#include "game/shell/Game.h"
#include "game/skills/MySkillSettingWindow.h"
#include "game/skills/active/ActiveSkill.h"
#include "game/skills/active/SkillButton.h"
#include "support/ArenaTest.h"

namespace
{
using SkillWindowsTest = ArenaTest;

TEST_F(SkillWindowsTest, ADescriptionFillsEveryPlaceOfItsOneValueAndNothingElse)
{
    SkillTable skill;
    skill.m_StatValue = {10, 20, 150, 40, 50};
    const struct
    {
        const char *format, *text;
    } cases[] = {
        {"{0} and {0:N0}", "150 and 150"},
        {"no value", "no value"},
        {"{1} stays, {0} goes", "{1} stays, 150 goes"},
        {"{0", "{0"},
    };
    for (const auto& c : cases)
    {
        // Both languages get the same format, so the result does not depend on which one is in
        // use. Index 2 picks the value 150.
        skill.m_Description3[0] = skill.m_Description3[1] = c.format;
        EXPECT_EQ(MySkillSettingWindow::GetSkillExplainText(skill, 2), c.text);
    }
    // The row has five values, so index 5 is one past the end and must give an empty text rather
    // than read beyond them.
    EXPECT_EQ(MySkillSettingWindow::GetSkillExplainText(skill, 5), "");
}

TEST_F(SkillWindowsTest, DecksTakeOnlyLearnedSkillsOnceAndTheHudShowsThemWhenTheWindowCloses)
{
    MySkillSettingWindow& window = *Main::m_MySkillSettingWindow;
    UserData& user = *Main::m_UserData;
    for (int cell = 0; cell < 6; ++cell)
        EXPECT_EQ(user.m_SkillDeckList[size_t(cell)], -1) << "a new deck is empty";
    window.OpenWindow();
    ASSERT_EQ(window.m_pCurSKT, &Tables().m_SKT[0]) << "the first update selects the first skill";

    window.ClickSkillSettingBtn(0);
    EXPECT_EQ(user.m_SkillDeckList[0], -1) << "an unlearned skill is refused";
    window.ClickLevelUpBtn();
    EXPECT_EQ(Tables().m_SKT[0].m_CurLevel, 1);
    window.ClickSkillSettingBtn(0);
    window.ClickSkillSettingBtn(3);
    EXPECT_EQ(user.m_SkillDeckList[0], 0);
    EXPECT_EQ(user.m_SkillDeckList[3], -1) << "a skill stands in a deck once";
    // Five more clicks from level 1 would lead to 6, but the level stops at 5. With no next level
    // to compare, the second info panel is hidden.
    for (int level = 2; level <= 6; ++level)
        window.ClickLevelUpBtn();
    EXPECT_EQ(Tables().m_SKT[0].m_RealLevel, 5);
    EXPECT_FALSE(window.m_SkillInfoSlot_After->GetNode().ActiveSelf());

    window.ClickSkillDeck(2);
    // The same skill already stands in deck 0; being unique counts within one deck, so deck 2
    // takes it as well, at index 25.
    window.ClickSkillSettingBtn(5);
    window.CloseWindow();
    EXPECT_EQ(user.m_SelectedSkillDeckIndex, 2);
    const auto& buttons = Main::m_MyStageSkillManager->m_Buttons;
    ASSERT_EQ(buttons.size(), 6u);
    for (int cell = 0; cell < 6; ++cell)
        EXPECT_EQ(buttons[size_t(cell)]->GetNode().ActiveSelf(), cell == 5);
    window.ClickSkillExtractBtn(5);
    EXPECT_EQ(user.m_SkillDeckList[25], -1);
}

TEST_F(SkillWindowsTest, APressIsRefusedOutsidePlayAndWhileItCoolsAndTheLockedRowOnlyTells)
{
    SkillButton& button = *Main::m_MyStageSkillManager->m_Buttons[0];
    SkillTable& skill = Tables().m_SKT[17];
    skill.m_CurLevel = 1;
    button.SetData(&skill);
    Stage().m_StageState = STAGESTATE::INTRO;
    button.ClickBtn();
    // A refused press must not start the cool-down, or the player would pay for a cast that never
    // came.
    EXPECT_EQ(skill.m_fLeftCoolTime, 0);
    Stage().m_StageState = STAGESTATE::PLAYING;
    Stage().m_StageType = StageType::Normal;
    // Even a hundredth of a second left is enough to refuse; the shield time staying at 0 shows
    // that nothing was cast.
    skill.m_fLeftCoolTime = 0.01f;
    button.ClickBtn();
    EXPECT_EQ(Player().m_ShieldBuffTime, 0);
    skill.m_fLeftCoolTime = 0;
    button.ClickBtn();
    EXPECT_EQ(skill.m_fLeftCoolTime, skill.GetCoolTime());
    // 30 steps are one second of battle, so exactly 1 has gone from the full cool-down.
    Steps(30);
    EXPECT_NEAR(skill.m_fLeftCoolTime, skill.GetCoolTime() - 1, 0.01) << "the cool-down runs with battle time";
    EXPECT_EQ(Player().m_ShieldBuffTime, 5);

    SkillTable& locked = Tables().m_SKT[83];
    button.SetData(&locked);
    button.ClickBtn();
    EXPECT_EQ(locked.m_fLeftCoolTime, 0);
}
}
