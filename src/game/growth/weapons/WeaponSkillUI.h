#pragma once

#include "engine/Engine.h"

struct SkillYongSaTable;
struct TieredRandomBuff;
struct WeaponTable;
struct YongSaTable;

// The skill of a piece of gear or of a hero; hidden when it has none.
class WeaponSkillUI : public Component
{
public:
    void SetData(const WeaponTable& piece);
    // Super-skill heroes too.
    void SetData(const SkillYongSaTable& hero);
    void SetData(const YongSaTable& hero);

    Ref<Node> m_MainPanel;
    Ref<Sprite> m_SkillIconSprite;
    Ref<Label> m_SkillNameLabel, m_SkillDescriptionLabel, m_NeedMPLabel;

private:
    template <class Owner>
    void Describe(const Owner& owner, bool hasSkill);
};

// One option that a hero or a floating sword can roll, with its range at both tiers.
class YongSaRandomBuffLine : public Component
{
public:
    void SetData(const TieredRandomBuff& option);

    Ref<Label> m_BuffNameLabel, m_Grade3Label, m_Grade7Label;
    const TieredRandomBuff* m_pYSR = nullptr;
};
