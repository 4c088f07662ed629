#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Tween.h"

class Label;

// How a floating text moves: it rises at once, and later shrinks while it fades.
struct FloatingMotion
{
    float rise, riseSeconds;
    Ease riseEase;
    float fromScale, toScale;
    float fadeStart, lifeSeconds;
    bool unscaled;
};

// One pooled text that pops up, fades, and frees itself.
class FloatingText : public Component
{
public:
    Ref<Label> m_Label;
    bool m_Enable = false;

    void Begin(const FloatingMotion& motion, Vec3 from = {});
    void Disable();

    void OnUpdate() override;

private:
    void Pose();

    FloatingMotion m_motion{};
    Vec3 m_from;
    float m_age = 0;
};

// Makes floating texts from a template below its node, as many as are ever shown at once.
class FloatingTextPool : public Component
{
public:
    std::string m_TextPrefab;
    std::vector<Ref<FloatingText>> m_TextList;

    // Hides every text at once.
    virtual void Disable();

protected:
    // The first free text, in front of the others.
    FloatingText& Take();
};
