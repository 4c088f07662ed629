#pragma once

#include "engine/scene/Component.h"

struct StarDustTable;

// The HUD's counter of one star-dust buff, which keeps the buff running.
class StarDustStageSlot : public Component
{
public:
    void SetData(const StarDustTable& dust) { m_pSTD = &dust; }
    void UpdateTime();

    const StarDustTable* m_pSTD = nullptr;
    Ref<Node> m_ActiveEffectObj;
    float m_fUpdateTime = 0;

    void OnUpdate() override { UpdateTime(); }
};
