#pragma once

#include "engine/Engine.h"

struct SkillTable;

// Shows a timed skill on the HUD for as long as it runs.
class ActiveSkillSlot : public Component
{
public:
    Ref<Sprite> m_SkillSprite;
    // Null while the slot is free.
    SkillTable* m_pSKT = nullptr;
    float m_fLeftTime = 0;

    void SetData(SkillTable* skill);

    void OnUpdate() override;
};
