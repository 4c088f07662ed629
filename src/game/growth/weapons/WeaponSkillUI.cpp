/*
 * Fills the skill panel shared by gear and heroes, and the line that shows an option's two value
 * ranges. Each SetData overload decides from its own record whether there is a skill, and Describe
 * does the common part.
 */
#include "game/growth/weapons/WeaponSkillUI.h"

#include "game/shell/Game.h"

COMPONENT(WeaponSkillUI, Component, FIELDS(m_MainPanel, m_SkillIconSprite, m_SkillNameLabel, m_SkillDescriptionLabel),
          OPTIONAL_FIELDS(m_NeedMPLabel));
COMPONENT(YongSaRandomBuffLine, Component, FIELDS(m_BuffNameLabel, m_Grade3Label, m_Grade7Label));

template <class Owner>
void WeaponSkillUI::Describe(const Owner& owner, bool hasSkill)
{
    m_MainPanel->SetActive(hasSkill);
    // Without a skill the labels keep their old text behind the hidden panel, and no name or icon
    // is looked up.
    if (!hasSkill)
        return;
    m_SkillNameLabel->SetText(Tables().FindSKillName(owner.m_SkillEffectName));
    m_SkillIconSprite->SetSprite(Tables().FindSKillIconName(owner.m_SkillEffectName));
    // The description keeps the wording of its first column in either language; the name follows the player's.
    m_SkillDescriptionLabel->SetText(Format(owner.m_SkillExplain[Language::Korean], owner.m_SkillDamage));
}

void WeaponSkillUI::SetData(const WeaponTable& piece)
{
    // Gear marks no skill with 0, heroes with -1, so the test cannot move into Describe.
    Describe(piece, piece.m_iHaveSkill != 0);
    if (piece.m_iHaveSkill != 0 && m_NeedMPLabel)
        m_NeedMPLabel->SetText(Format("MP{0}", piece.m_NeedMP));
}

void WeaponSkillUI::SetData(const SkillYongSaTable& hero)
{
    Describe(hero, hero.m_iSkillType != -1);
}

void WeaponSkillUI::SetData(const YongSaTable& hero)
{
    Describe(hero, hero.m_iSkillType != -1);
}

void YongSaRandomBuffLine::SetData(const TieredRandomBuff& option)
{
    // Keeps the address, so the option must outlive this line.
    m_pYSR = &option;
    m_BuffNameLabel->SetText(Tables().m_BUF[option.m_BufIndex].m_ShowText);
    m_Grade3Label->SetText(Format("{0} ~ {1}", option.m_iMinValue[0], option.m_iMaxValue[0]));
    m_Grade7Label->SetText(Format("{0} ~ {1}", option.m_iMinValue[1], option.m_iMaxValue[1]));
}
