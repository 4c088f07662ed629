#pragma once

#include "engine/scene/Component.h"

// Keeps the battle camera, which is on its node, over the fighter of the stage's type.
class CameraFollowChar : public Component
{
public:
    Ref<Node> m_NormalChar, m_PvPChar, m_StepChar;
    Ref<Node> target;
    Vec3 m_vLerp;
    // The share of the gap that is left after each frame; 0 sits on the target.
    float m_fLerpValue = 0;
    int iMapsizex = 100, iMapsizey = 200;
    float fOffsetX = 0, fOffsetY = 130;

    void OnLateUpdate() override;
};
