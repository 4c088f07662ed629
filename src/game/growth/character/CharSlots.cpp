/*
 * Fills a skill's line and a character's face from their table rows. The skill's row number is
 * turned into a row, whose texts are then coloured by whether the value fits the level's band. A
 * click on a face stores that character's index in the user data.
 */
#include "game/growth/character/CharSlots.h"

#include "game/net/UserData.h"
#include "game/shell/Game.h"
#include "game/skills/MySkillSettingWindow.h"

COMPONENT(CharSkillSlot, Component, FIELDS(m_IconSprite, m_NameLabel, m_ExplainLabel));
COMPONENT(CharSkinListSlot, Component, FIELDS(m_IconSprite, m_BGSprite, m_LockObj), HANDLERS(ClickBtn));
COMPONENT(CharStatSlot, Component, HANDLERS(ClickVote));

namespace
{
bool InBand(int level, int value)
{
    // The first serves every level outside 1 to 5.
    constexpr std::pair<int, int> Bands[] = {{0, 1}, {1, 19}, {20, 39}, {40, 79}, {80, 99}, {100, 100}};
    // Level 2 takes 20 to 39, so a value of 25 is lit and 40 is not; level 7 falls back to 0 to 1.
    const auto [least, most] = Bands[level >= 1 && level < std::ssize(Bands) ? level : 0];
    return value >= least && value <= most;
}
}

void CharSkillSlot::SetData(int skill, int level, int value)
{
    // For -1 the line is only hidden; its old texts stay until the next real skill.
    SetActive(skill != -1);
    if (skill != -1)
        SetData(Tables().m_SKT[skill], level, value);
}

void CharSkillSlot::SetData(const SkillTable& row, int level, int value)
{
    m_IconSprite->SetSprite(row.m_IconFileName);
    m_NameLabel->SetText(CommonFuctions::GetSkillGradeText(level) + row.m_Name.Get());
    // The explanation counts levels from 0, so level 1 asks for 0.
    m_ExplainLabel->SetText(MySkillSettingWindow::GetSkillExplainText(row, level - 1));
    const bool lit = InBand(level, value);
    m_NameLabel->color = Color::Hex(lit ? 0xffffff : 0x7b7b7b);
    m_ExplainLabel->color = Color::Hex(lit ? 0x52b8ff : 0x7b7b7b);
}

void CharSkinListSlot::SetData(const CHTTable& character)
{
    m_pCHT = &character;
    m_IconSprite->SetSprite(character.m_IconFileName);
    m_BGSprite->SetSprite(CommonFuctions::GetGradeBG(character.m_DefaultGrade));
    m_LockObj->SetActive(character.m_CurLevel == 0);
}

void CharSkinListSlot::ClickBtn()
{
    // A click before SetData has given the slot a character does nothing.
    if (m_pCHT)
        Main::m_UserData->m_SelectedCharIndex = m_pCHT->m_Index;
}
