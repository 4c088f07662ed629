#pragma once

#include "engine/scene/Component.h"

#include <optional>

class Gauge;
class PvPDummyChar;
class Sprite;
struct SkillYongSaTable;
struct SuperSkillYongSaTable;
struct WeaponTable;
struct YongSaTable;

// What tells one form of PvP proc from another.
struct PvPProcRules
{
    // A roll of 0 to 99 passes when it is at most the chance.
    int chance, topGradeChance;
    // Multiplies the damage from the third grade on.
    double gradeFactor;
    float coolTime;
    // A hero's proc needs its owner's target and shows its name; a weapon's needs neither.
    bool hero;
    // It knows only the chain rule, which the other forms do not know.
    bool chains;
};

// An automatic skill of a PvP fighter. It is tried on each hit of its owner's attack, marks fighters of the other team,
// and hits them half a second later with a share of its owner's PvP attack.
class PvPSkillSlot : public Component
{
public:
    Ref<Sprite> m_SkillSprite;
    Ref<Gauge> m_LeftCoolTimeGauge;
    Ref<PvPDummyChar> m_PvPDummyChar;
    // The hero's grade. The match writes it for skill and super-skill heroes; stat heroes keep the scene's.
    int iYongSaGrade = 0;

    float m_fLeftCoolTime = 0;
    // The targets in the order in which they are hit; one may be there twice.
    std::vector<Ref<PvPDummyChar>> m_SkillAttackMonsterList, m_SkillAttackMonsterList2;

    void SkillAttack();

    void OnAwake() override;
    void OnUpdate() override;

    struct Skill
    {
        int type, damagePercent;
        std::string effectName;
    };

protected:
    explicit PvPSkillSlot(const PvPProcRules& rules) : m_rules(rules) {}
    void Bind(std::optional<Skill> skill);
    // Row 0 is the empty hero of the decks.
    template <class Row>
    void BindHero(const Row* hero)
    {
        if (!hero || hero->m_Index == 0)
            return Bind(std::nullopt);
        Bind(Skill{hero->m_iSkillType, hero->m_SkillDamage, hero->m_SkillEffectName});
    }

private:
    bool Counting() const;
    void PickTargets();
    void Mark(PvPDummyChar& fighter);
    void SetSkillDamage();

    const PvPProcRules& m_rules;
    std::optional<Skill> m_skill;
};

// The proc of a skill hero in PvP.
class SkillSlot_Yongsa_PvP : public PvPSkillSlot
{
public:
    SkillSlot_Yongsa_PvP();
    void SetData(const SkillYongSaTable* hero);
};

// The proc of a stat hero in PvP.
class SkillSlot_BuffYongsa_PvP : public PvPSkillSlot
{
public:
    SkillSlot_BuffYongsa_PvP();
    void SetData(const YongSaTable* hero);
};

// The proc of a super-skill hero in PvP.
class SkillSlot_SuperSkillYongsa_PvP : public PvPSkillSlot
{
public:
    SkillSlot_SuperSkillYongsa_PvP();
    void SetData(const SuperSkillYongSaTable* hero);
};

// The proc of one of a PvP team's weapons. Without a row it hides itself.
class SkillSlot_Weapon_PvP : public PvPSkillSlot
{
public:
    SkillSlot_Weapon_PvP();
    void SetData(const WeaponTable* weapon);
};
