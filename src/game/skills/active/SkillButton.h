#pragma once

#include "engine/scene/Component.h"

class Gauge;
class Label;
class Sprite;
struct SkillTable;

// A skill button of the battle HUD: a press casts the skill of its row once the row's cool-down has run out.
class SkillButton : public Component
{
public:
    Ref<Node> m_BtnObj, m_LockObj;
    Ref<Sprite> m_SkillSprite;
    Ref<Label> m_SkillNameLabel, m_LeftCoolTimeLabel;
    Ref<Gauge> m_LeftCoolTimeGauge;
    SkillTable* m_pSKT = nullptr;
    int m_SkillIndex = -1;

    void SetData(SkillTable* skill);
    void ClickBtn();

    void OnUpdate() override;
    void OnLanguage() override;

private:
    void ShowCoolTime();
};
