#pragma once

#include "engine/Engine.h"

// Something on the field that opens when the player has stood near it for a while.
class FieldTrigger : public Component
{
public:
    Ref<Node> m_BoxObj, m_GetEffectObj;
    Ref<Gauge> m_OpenGauge;
    float m_NearOpenTime = 0, m_NeedOpenTime = 2, m_NeedOpenRange = 100;

    void UpdateOpenGauge() { m_OpenGauge->SetRatio(m_NearOpenTime, m_NeedOpenTime); }

protected:
    bool PlayerIsNear() const;
    // Counts this frame, and tells whether the time is up.
    bool Charge();
};

// A box that opens once. The time spent beside it is kept when the player walks away.
class MissionBox : public FieldTrigger
{
public:
    bool m_Enable = false;

    void initialize();
    void Reset();
    void Enable() { m_Enable = true; }
    void Disable();

    void OnUpdate() override;
};

// A gate to the lab or back to the normal stage. It fires once for each approach.
class WarpGate : public FieldTrigger
{
public:
    bool m_ActiveOnce = true, m_ToLab = false;

    void InGame();
    void InLab();

    void OnUpdate() override;
};
