#pragma once

#include "engine/scene/Component.h"

class MonsterCharManager;
class Sprite;

// Which of the area effects a field is. Each has its anchor, range, hit and end in the field's table of rules.
enum class AreaKind
{
    FireDamage,
    FireDamage_Field,
    ShockWave_Field,
    ElectricDamage_Field,
    Sword_Field,
    Ice_Field,
    HPRecov_Field,
    Blackhole_Field,
    TimeBomb_Field,
    FlowSword_Field,
    Pulsal_Field,
    Meteor_Field,
    TimeBombAggro_Field,
    MiniDirectSword_Field,
    BigDirectSword_Field,
    Snow_Field,
    Rain_Field,
    AtkBuff_Field,
    AtkSlowBuff_Field,
    ArrowRain_Field,
    AtkPotion,
    PoisonDamage,
    Explotion_Field,
};

// An object that a skill leaves on the battlefield: it lives for a time and acts on a clock of its own, on the
// monsters around its anchor, while the stage is in play. Its kind, looks and the values that no skill passes are
// settings of its template.
class SkillField : public Component
{
public:
    AreaKind m_Kind = AreaKind::FireDamage;
    bool m_Enable = false;
    Ref<Node> m_HitEffect, m_AuraRoot, m_RotRoot;
    // The blasts: the waiting look, the blast, the rings and the countdown's digits (tens, units, tenths).
    Ref<Node> m_CircleEffect, m_ExplotionEffect, m_DieRangeeffect, m_AttackRangeeffect, m_TimePanel;
    Ref<Sprite> m_Sprite000, m_Sprite00, m_Sprite0;

    float m_LifeTime = 0, m_CurAttackInterval = 2, m_LeftAttackInterval = 0, m_fSortUpdateTime = 0.25f;
    double m_CurATK = 10, m_CurATKB = 10, m_Value = 10;
    // The radius of its hits; the inner one of the meteor; the end of the shock ring.
    float m_Range = 0, m_fDieRange = 0, m_MaxRange = 250, m_CurRange = 0, m_ExploSpeed = 600;
    float m_fAttackSpeed = 1, m_StartLifeTime = 0, m_TimeLabelUpdateTime = 0, m_WallCrashUpdateTime = 0.5f;
    bool m_OneAttack = false, m_NoMove = false;
    Vec3 m_vDir, m_vSavePos, m_vAddPos{-300, -300, 0};
    Ref<MonsterCharManager> m_CurTarget;
    // Spawn numbers of the monsters already hit.
    std::vector<int> m_AttackedMonsterList;

    // Each kind is given what its skill knows.
    void SetFire(MonsterCharManager* target, double atk);
    void SetAtk(double atk);
    void SetAtkRange(double atk, float range);
    void SetSword(double atk, float lifeTime, float attackSpeed, float attackRange);
    void SetAtkTime(double atk, float time);
    void SetAtkTimeRange(double atk, float lifeTime, float range);
    void SetHeal(double atk, float time, float interval);
    void SetMeteor(double atkA, double atkB, float time, float dieRange, float damageRange);
    void SetBlade(double atk, Vec3 dir, bool oneAttack, float range);
    void SetValueTime(double value, float time);
    void SetPotion(double value);
    void SetPoison(MonsterCharManager* target, double atk, float time);

    void OnUpdate() override;

private:
    void HeronUpate();
    void NormalAttack();
    void UpdateSortLayer();
    void TimeUpdate();
    void Grow();
    void Blast();
    void Drift();
    void Spread();
    void EndLife();
    void Arm();
    Vec3 Anchor() const;
    void Hit(MonsterCharManager& monster);
};
