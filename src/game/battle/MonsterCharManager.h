#pragma once

#include "engine/scene/Component.h"

class CircleBody;
class DamageTextManager;
class DummyChar;
class EffectPack;
class Figure;
class Gauge;
class Label;
struct ItemTable;
struct MonsterTable;

// A monster's numbers.
class EnemyStat : public Component
{
public:
    double m_CurATK = 0, m_CurHP = 0, m_MaxHP = 0;
    float m_LeftAttackInterval = 0, m_CurAttackInterval = 2.5f;

    // The targets of the damage tests and the territory boss survive what would take them below zero.
    void AddHP(double amount);
    bool isAlive() const { return m_CurHP > 0; }
};

// What skills have put on a monster: seconds left, with a value where the status has one.
struct MonsterStatus
{
    float m_FrozenTime = 0, m_SleepTime = 0, m_SlowdownTime = 0, m_SlowAttackTime = 0, m_ChaosTime = 0;
    float m_AtkSlowFieldTime = 0, m_AtkSlowFieldValue = 0;
    float m_BloodDrainTime = 0, m_BloodDrainValue = 0;
    float m_DamageFieldTime = 0, m_DamageFieldValue = 0;
    float m_DamageAddTime = 0, m_DamageAddValue = 0;
};

// One pooled monster: it waits until it notices the player, chases, attacks, and pays its reward when it dies.
class MonsterCharManager : public Component
{
public:
    // Values of m_isBoss and of m_ArmyType.
    static constexpr int MiddleBoss = 1, StageBoss = 2;
    static constexpr int Ranged = 1;

    Ref<EnemyStat> m_Stat;
    Ref<CircleBody> m_CircleCollider2D;
    Ref<Node> m_ModelingRoot, m_AbnormalRoot, m_OverheadObj, m_UIPanelObj, m_AutoDetectMarkObj, m_AttackRangeObj;
    Ref<EffectPack> m_HitEffectPack, m_SkillEffectPack;
    Ref<DamageTextManager> m_DamageTextManager;
    Ref<Gauge> m_HPBar;
    Ref<Label> m_LevelLabel;
    // Shown while their status runs; a template may leave any out.
    Ref<Node> m_SlowDownEffect, m_SlowAttackEffect, m_SleepEffect, m_BloodDrainEffect, m_DamageAddEffect, m_ChaosEffect;
    int m_ArmyType = 0;

    bool m_Enable = false, m_isDie = true, m_Activate = false, m_isAttacking = false;
    // The spawn number, new at every reuse of the slot.
    int m_Index = 0;
    int m_isBoss = 0;
    const MonsterTable* m_pMon = nullptr;
    Ref<Node> m_MonObj, m_MiniMapDotObj;
    Ref<Figure> m_Animator;
    Ref<DummyChar> m_TargetDummyChar;
    int m_AttackerCharDeckArrayIndex = 0;
    MonsterStatus m_Status;
    // What the skills leave on a monster: the decoy that struck it last and the aggro bomb that woke it.
    Ref<Component> m_TargetDummy;
    Ref<Node> m_TimeBombAggroObj;
    // Where a dash puts it among its targets.
    float m_TempForSkillCharDistance = 0;
    // The speed is in units a frame.
    float m_MoveSpeed = 0, m_AttackRange = 0, m_AutoDetectEnemyRange = 0;
    float m_fSkillEffectDontMoveLeftTime = 0;
    int m_MobRewardStageIndex = 0;
    double m_fLastDisableTime = 0;
    std::string m_LastAniName;

    void Enable();
    void Spawn_Monster(int monsterIndex, double atk, double hp);
    // Sizes the model, and puts the bar and the effects where that size needs them.
    void SetModelScale(float scale);
    void Disable();
    void RemoveInstant();

    // May spawn the next group, and so grow the pool.
    void AddDamage(double damage, bool isCritical = false);
    // The effect and sound names of a skill's hit; the monster shows its own.
    void AddDamage(double damage, std::string_view, std::string_view, bool isCritical)
    {
        AddDamage(damage, isCritical);
    }
    void Die();
    bool isDie() const { return m_isDie; }

    // The statuses: each setter replaces the time that runs.
    void Frozen(float addTime);
    void Chaos(float addTime);
    void SlowDown(float addTime);
    void SlowAttack(float addTime);
    void Sleep(float addTime);
    void BloodDrain(float addTime, float value);
    void DamageAddPer(float addPer, float addTime);
    void DamageFieldBuff(float time, float value);
    void AtkSlowFieldBuff(float time, float value);
    // The knock-backs: away from the source, or towards it.
    void HitBack_ForBoss(Vec3 sourcePos, float backForce);
    void HitIn(Vec3 sourcePos, float backForce);
    void HitInDistance(Vec3 sourcePos);
    void HitBack(Vec3, float) {}

    Vec3 GetEnemyPos() const;
    void SetAnimation(std::string_view name);
    void DelayAttack();
    void AttackEndEvent();
    void ShowHP();
    // Whether `first` comes before `second`: the higher grade leads.
    static bool ItemListGradeSort(const ItemTable& first, const ItemTable& second);

    void OnUpdate() override;

private:
    void UpdateWalkAnimation();
    void UpdateStatuses();
    void ShowStatus(const Ref<Node>& effect, bool shown);
    void HeronUpate();
    void AutoActivate();
    void PayKillReward();
    void DeleteMonsterModeling();

    Vec3 vOldPos;
    double m_AniChangeLastTimeRun = 0;
    float m_UpdateSearchEnemyTime = 1, m_WalkCheckLeftTime = 0.25f, m_FlashLeftTime = 0;
    bool m_RunOnce = true, m_IdleOnce = true;
};
