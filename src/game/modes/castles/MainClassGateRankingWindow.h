#pragma once

#include "engine/scene/Component.h"

// Holds the castle that the player chose.
class ClassGateRankingWindow : public Component
{
public:
    int m_CurGateIndex = 0;
};

// The castle hub, which has no screen yet.
class MainClassGateRankingWindow : public Component
{
public:
    Ref<ClassGateRankingWindow> m_ClassGateRankingWindow;
};
