#include "game/skills/ActiveSkillSlot.h"

#include "game/shell/Game.h"
#include "game/stage/StageWindow.h"

COMPONENT(ActiveSkillSlot, Component, FIELDS(m_SkillSprite));

void ActiveSkillSlot::SetData(SkillTable* skill)
{
    m_pSKT = skill;
    SetActive(skill);
    if (!skill)
        return;
    m_SkillSprite->SetSprite(skill->m_IconFileName);
    m_fLeftTime = skill->m_LifeTime;
}

void ActiveSkillSlot::OnUpdate()
{
    if (!Main::m_StageWindow->m_isVisible)
        return;
    m_fLeftTime -= Time::Delta();
    if (m_fLeftTime < 0)
        SetData(nullptr);
}
