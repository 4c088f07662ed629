#pragma once

// Small components that scene files put on effects and models.

#include "engine/scene/Component.h"

// Turns its effect towards the player whenever it is shown. In a PvP match it faces the target it was given, if any.
class EffectLeftorRight : public Component
{
public:
    Ref<Node> m_TargetRot;

    void OnEnable() override;
};

// Gives its effect a fixed place in the order of drawing.
class EffectSortOrderController : public Component
{
public:
    int m_CurSortOrder = 0;

    void OnAwake() override;
};

// Destroys its node some seconds after it starts; 0 is never.
class SelfDestruct : public Component
{
public:
    float selfdestruct_in = 4;

    void OnStart() override;
};

// Hides its node some seconds after each showing, even when it was shown again in between.
class SelfDisable : public Component
{
public:
    float m_DisableTime = 4;

    void OnEnable() override;
};

// Spins a barrel about its length, which from the side shows as a swing of its height.
class MiniGunRot : public Component
{
public:
    float m_fSpeed = 10, fRot = 0;

    void OnUpdate() override;
};

// Marks the muzzle of a model.
class FirePos : public Component
{
};
