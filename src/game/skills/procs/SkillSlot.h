#pragma once

#include "engine/scene/Component.h"

#include <optional>

class DummyChar;
class Gauge;
class MonsterCharManager;
class NormalCharDamageSlot;
class Sprite;
struct SkillYongSaTable;
struct SuperSkillYongSaTable;
struct WeaponTable;
struct YongSaTable;

// What tells one form of proc from another.
struct ProcRules
{
    // A roll of 0 to 99 passes when it is at most the chance.
    int chance, topGradeChance;
    // Multiplies the damage from the third grade on.
    double gradeFactor;
    float coolTime;
    // It knows only the chain rule, which the other forms do not know.
    bool chains;
    // A row without a skill still spends its MP and its cool-down.
    bool firesWithoutSkill;
    // An ally's weapon pays no MP, and fires while its HUD panel is hidden.
    bool spendsMP = true, needsShown = true;
};

// An automatic skill on the HUD. It is tried on each attack of its owner, marks its targets, and hits them later.
class SkillSlot : public Component
{
public:
    Ref<Sprite> m_SkillSprite;
    Ref<Gauge> m_LeftCoolTimeGauge;
    // The companion that owns it; without one it is the player's.
    Ref<DummyChar> m_DummyChar;

    float m_fLeftCoolTime = 0;
    // The targets in the order in which they are hit; one may be there twice.
    std::vector<Ref<MonsterCharManager>> m_SkillAttackMonsterList;

    void SkillAttack();

    void OnAwake() override;
    void OnUpdate() override;

protected:
    // The columns of a hero or weapon row that a proc reads.
    struct Skill
    {
        const int &type, &damagePercent, &needMP;
        const std::string& effectName;
        // The SEL row of the hero's grade, or -1.
        int gradeRow;
    };

    explicit SkillSlot(const ProcRules& rules) : m_rules(rules) {}
    template <class Row>
    void BindHero(const Row* hero);
    void Bind(const Skill* skill);

    // Whose target the proc takes, around whom it looks, what one hit deals before the row's share, and who is
    // credited with each hit. By default the companion's or the player's.
    virtual MonsterCharManager* OwnersTarget() const;
    virtual const Component& Centre() const;
    virtual double BaseDamage() const;
    virtual void Credit(double damage);
    // False where the proc may not fire at all, and where its hits land on nobody.
    virtual bool MayFire() const { return true; }
    virtual bool DealsDamage() const { return true; }

private:
    int Grade() const;
    NormalCharDamageSlot* Meter() const;
    void PickTargets(MonsterCharManager& ownersTarget);
    void Mark(MonsterCharManager& monster);
    void SetSkillDamage();

    const ProcRules& m_rules;
    std::optional<Skill> m_skill;
};

// The proc of a skill hero.
class SkillSlot_Yongsa : public SkillSlot
{
public:
    SkillSlot_Yongsa();
    void SetData(const SkillYongSaTable* hero);
};

// The proc of a stat hero.
class SkillSlot_BuffYongsa : public SkillSlot
{
public:
    SkillSlot_BuffYongsa();
    void SetData(const YongSaTable* hero);
};

// The proc of a super-skill hero.
class SkillSlot_SuperSkillYongsa : public SkillSlot
{
public:
    SkillSlot_SuperSkillYongsa();
    void SetData(const SuperSkillYongSaTable* hero);
};

// The proc of one of the player's weapons.
class SkillSlot_Weapon : public SkillSlot
{
public:
    SkillSlot_Weapon();
    void SetData(const WeaponTable* weapon);
};

class FollowChar;

// The proc of one of an allied player's weapons, which sits in the ally's row of the party damage meter.
class SkillSlot_Weapon_FollowDungeon : public SkillSlot
{
public:
    Ref<FollowChar> m_FollowChar;

    SkillSlot_Weapon_FollowDungeon();
    void SetData(FollowChar* ally, const WeaponTable* weapon);

    void OnAwake() override {}
    void OnUpdate() override;

protected:
    MonsterCharManager* OwnersTarget() const override;
    const Component& Centre() const override;
    double BaseDamage() const override;
    void Credit(double damage) override;
    bool MayFire() const override;
    bool DealsDamage() const override;

private:
    bool m_hasSkill = false;
};
