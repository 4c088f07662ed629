#pragma once

#include "engine/Engine.h"

// A part of the HUD with buttons that open features. Its handlers are the rows of the table in FeatureMenu.cpp.
class FeatureMenu : public Component
{
};

// Sits on a button whose handler opens a feature: hides it when the game has no such window, and marks its lock.
class FeatureButton : public Component
{
public:
    Ref<Node> m_LockObj;

    bool Locked() const;

    void OnAwake() override;
    void OnEnable() override;
    void OnUpdate() override;

private:
    int m_unlockStage = 0;
};
