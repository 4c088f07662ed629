#pragma once

#include "engine/scene/Component.h"

// A fighter's effects by name. It keeps one instance of each, and restarts it at every play.
class EffectPack : public Component
{
public:
    std::vector<Ref<Node>> m_Effects;

    // The empty name plays nothing; an unknown one is logged.
    void PlayEffect(std::string_view effectName);
    void StopEffect(std::string_view effectName);
    void StopEffects();

    void OnEnable() override { StopEffects(); }

private:
    Node* Find(std::string_view effectName) const;
};
