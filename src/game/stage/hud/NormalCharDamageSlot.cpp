/*
 * Adds up a fighter's normal and skill damage apart and shows the sum of both; Init sets the face
 * and starts both from zero.
 */
#include "game/stage/hud/NormalCharDamageSlot.h"

#include "game/shell/CommonFuctions.h"

COMPONENT(NormalCharDamageSlot, Component, FIELDS(m_FaceSprite, m_DamageLabel));

void NormalCharDamageSlot::Init(std::string_view faceFileName)
{
    m_FaceSprite->SetSprite(faceFileName);
    m_NormalDamage = m_SkillDamage = 0;
    m_DamageLabel->SetText(CommonFuctions::GetMoneyString(0));
}

void NormalCharDamageSlot::AddDamage(double normalDamage, double skillDamage)
{
    // Damage that arrives while the slot or a parent is inactive is dropped, not added later.
    if (!ActiveInHierarchy())
        return;
    m_NormalDamage += normalDamage;
    m_SkillDamage += skillDamage;
    m_DamageLabel->SetText(CommonFuctions::GetMoneyString(Finite(m_NormalDamage + m_SkillDamage)));
}
