#pragma once

#include "engine/Engine.h"

// The berserker button: ten seconds of the god-mode buffs, then a refill.
class StageGodModPanel : public Component
{
public:
    static constexpr float ActiveSeconds = 10;

    Ref<Gauge> m_Gauge;
    Ref<Node> m_GodModeEffectObj, m_GodBuffEffectObj;
    Ref<Toggle> m_GodModeToggle;
    // Counts down while the mode is on, and up during the refill.
    float m_GoldModeLeftTime = ActiveSeconds;
    float m_fCoolTime = ActiveSeconds;
    bool m_ReFill = false;

    void UpdateWindow();
    void ClickActiveGodMode();
    void ClickAuto();

    void OnStart() override;
    void OnUpdate() override;

private:
    void SetMode(bool on);
};
