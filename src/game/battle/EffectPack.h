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
    // Holds until the sound option next changes.
    void SetFXSoundOnOff(bool isPlay) { m_muted = !isPlay; }

    void OnEnable() override { StopEffects(); }

private:
    Node* Find(std::string_view effectName) const;

    // The sound option as it was at the last play.
    bool m_isFXSoundOn = true;
    bool m_muted = false;
};
