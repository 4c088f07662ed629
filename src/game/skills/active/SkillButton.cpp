/*
 * Binds one button to a skill's table row, shows its icon, name and cool-down, and turns a press
 * into a use of the skill. The remaining time lives in the row, not in the button, so the row must
 * outlive it. Before SetData() has supplied a row, presses, updates and language changes do
 * nothing.
 */
#include "game/skills/active/SkillButton.h"

#include "engine/widgets/Gauge.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Sprite.h"
#include "game/battle/MyCharManager.h"
#include "game/shell/Game.h"
#include "game/skills/active/ActiveSkill.h"
#include "game/stage/StageManager.h"

COMPONENT(SkillButton, Component,
          FIELDS(m_BtnObj, m_LockObj, m_SkillSprite, m_SkillNameLabel, m_LeftCoolTimeLabel, m_LeftCoolTimeGauge),
          HANDLERS(ClickBtn));

void SkillButton::SetData(SkillTable* skill)
{
    m_pSKT = skill;
    m_SkillIndex = skill->m_Index;
    skill->m_LifeTime = 0;
    m_SkillSprite->SetSprite(skill->m_IconFileName);
    m_SkillNameLabel->SetText(Format("{0}", skill->m_Name.Get()));
    m_BtnObj->SetActive(true);
    m_LockObj->SetActive(false);
    ShowCoolTime();
}

void SkillButton::OnLanguage()
{
    if (m_pSKT)
        m_SkillNameLabel->SetText(Format("{0}", m_pSKT->m_Name.Get()));
}

void SkillButton::ClickBtn()
{
    if (!m_pSKT)
        return;
    if (m_pSKT->m_Index == 83)
        return Toast("수상한 상자 최대갯수 초과");
    const StageManager& stage = *Main::m_StageManager;
    if (stage.m_StageType == StageType::LAB || stage.m_StageState != STAGESTATE::PLAYING || m_pSKT->m_fLeftCoolTime > 0)
        return;
    // The cool-down starts before the skill is looked up, so it runs even if Skill() returns null.
    m_pSKT->m_fLeftCoolTime = m_pSKT->GetCoolTime();
    Main::m_MyCharManager->ShowSkillTalkBox(*m_pSKT);
    if (ActiveSkill* skill = Main::m_MyStageSkillManager->Skill(m_SkillIndex))
        skill->UseSkill();
    ShowCoolTime();
}

void SkillButton::OnUpdate()
{
    if (m_pSKT)
        ShowCoolTime();
}

void SkillButton::ShowCoolTime()
{
    const float left = m_pSKT->m_fLeftCoolTime, full = m_pSKT->GetCoolTime();
    // 3 of 12 seconds left gives 0.25; testing full avoids a division by zero. Rounding up shows
    // 0.2 seconds as 1.
    m_LeftCoolTimeGauge->SetValue(left > 0 && full > 0 ? left / full : 0);
    m_LeftCoolTimeLabel->SetText(left > 0 ? Format("{0}", int(std::ceil(left))) : "");
}
