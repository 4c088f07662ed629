#pragma once

#include "engine/scene/Component.h"

class Gauge;
class Label;

// The tap attack: kills fill its gauge, a full gauge is a charge, and a tap spends one on the player's target.
class UserHandStageSkill : public Component
{
public:
    Ref<Label> m_LeftCntLabel;
    Ref<Gauge> m_Gauge;
    float m_fUserHandAttack = 0;

    void AddHandAttack();
    void ClickBtn();

    void OnUpdate() override;

private:
    void ShowCount();

    float m_fUpateTime = 1;
};
