/*
 * Counts a timed skill down on its HUD slot and frees the slot with SetData(nullptr) when the time
 * is up.
 */
#include "game/skills/ActiveSkillSlot.h"

#include "game/shell/Game.h"
#include "game/stage/StageWindow.h"

COMPONENT(ActiveSkillSlot, Component, FIELDS(m_SkillSprite, m_LifeTimeLabel, m_LeftCoolTimeGauge));

void ActiveSkillSlot::SetData(SkillTable* skill)
{
    m_pSKT = skill;
    SetActive(skill);
    if (!skill)
        return;
    m_SkillIndex = skill->m_Index;
    m_MaxLifeTime = m_LifeTime = skill->m_LifeTime;
    m_SkillSprite->SetSprite(skill->m_IconFileName);
    m_LeftCoolTimeGauge->SetValue(0);
}

void ActiveSkillSlot::OnUpdate()
{
    // The countdown stands still while the stage window is hidden.
    if (!m_pSKT || !Main::m_StageWindow->m_isVisible)
        return;
    m_LifeTime -= Time::Delta();
    if (m_LifeTime > 0)
    {
        m_LifeTimeLabel->SetText(Format("{0:F1}", m_LifeTime));
        // With 4 of 10 seconds left the gauge shows 0.6.
        m_LeftCoolTimeGauge->SetValue(1 - m_LifeTime / m_MaxLifeTime);
        return;
    }
    m_LifeTimeLabel->SetText("");
    SetData(nullptr);
}
