#pragma once

#include "engine/scene/Component.h"

// Shows the player, six companions and the living monsters as dots, once a second.
class MiniMap : public Component
{
public:
    Ref<Node> m_PlayerDot;
    // Two each for the stat, the skill and the super-skill heroes.
    std::vector<Ref<Node>> m_AllyDot;
    // The parent of all dots. It moves to keep the player in the middle, since the field has no end.
    Ref<Node> m_DotRoot;
    float m_UpdateTime = 1;

    void OnUpdate() override;
};
