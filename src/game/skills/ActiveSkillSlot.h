#pragma once

#include "engine/Engine.h"

struct SkillTable;

// Shows a timed skill on the HUD for as long as it runs.
class ActiveSkillSlot : public Component
{
public:
    Ref<Sprite> m_SkillSprite;
    Ref<Label> m_LifeTimeLabel;
    Ref<Gauge> m_LeftCoolTimeGauge;
    // Null while the slot is free.
    SkillTable* m_pSKT = nullptr;
    int m_SkillIndex = -1;
    float m_MaxLifeTime = 0, m_LifeTime = 0;

    void SetData(SkillTable* skill);

    void OnUpdate() override;
};
