#pragma once

#include "engine/Engine.h"

// A ring that spreads and fades whenever it is shown, and then hides itself.
class TouchRipple : public Component
{
public:
    void OnEnable() override;
};

// Shows a short effect wherever the player touches the screen.
class ScreenTouchEffectManager : public Component
{
public:
    Node& GetEmptyEffect();

    std::vector<Ref<Node>> m_EffectList;
    // The effect's template, which must turn itself off when it has played.
    std::string m_pPrefabObj;

    void OnLateUpdate() override;
};
