#pragma once

#include "engine/scene/Component.h"

// The slot of an allied player, as far as the monsters and the player's death look at it.
class FollowChar : public Component
{
public:
    bool m_Enable = false, m_isDie = false;
    double m_CurHP = 0;

    // An empty slot is nobody to chase, to hit or to wait for.
    bool IsLive() const { return m_Enable && !m_isDie; }
    void AddDamage(double damage)
    {
        m_CurHP = damage < m_CurHP ? m_CurHP - damage : 0;
        m_isDie = m_CurHP == 0;
    }
    void Disable()
    {
        m_Enable = false;
        SetActive(false);
    }
};
