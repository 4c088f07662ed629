#pragma once

#include "engine/Engine.h"

// The face of one fighter of the party, and the damage that it has dealt.
class NormalCharDamageSlot : public Component
{
public:
    Ref<Sprite> m_FaceSprite;
    Ref<Label> m_DamageLabel;
    double m_NormalDamage = 0, m_SkillDamage = 0;

    void Init(std::string_view faceFileName);
    // Counts only while the slot is shown.
    void AddDamage(double normalDamage, double skillDamage);
};
