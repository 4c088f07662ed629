#pragma once

#include "engine/scene/Component.h"

class CircleBody;
class DamageTextManager;
class DummyChar;
class Figure;
class FollowChar;
class Gauge;
class Label;
class MonsterCharManager;
class MyStat;
class NormalCharDamageSlot;
class SkillSlot;
struct NewYongSaTable;
struct SkillTable;

// Keeps its node at an offset from a target, while it has one.
class Follow : public Component
{
public:
    Ref<Node> target;
    Vec3 offset;

    void OnLateUpdate() override;
};

// The player's character: it finds the nearest monster, walks up to it and hits it, and leads the companions.
class MyCharManager : public Component
{
public:
    Ref<MyStat> m_Stat;
    Ref<Follow> m_Follow;
    Ref<CircleBody> m_Collider2D;
    Ref<Node> m_ModelingRoot, m_FireEffectRootObj, m_AbnormalRoot;
    Ref<Node> m_HitEffect, m_HitEffectBoss, m_SkillHitEffect, m_HealEffect, m_SkillNameRoot;
    Ref<Label> m_SkillNameLabel;
    Ref<Gauge> m_HPBar;
    Ref<DamageTextManager> m_DamageTextManager;
    Ref<NormalCharDamageSlot> m_DPSCharDamageSlot;
    std::vector<Ref<DummyChar>> m_StatYongSa, m_SkillYongSa, m_SuperSkillYongSa;
    std::vector<Ref<FollowChar>> m_FollowChar;
    // The weapon procs of every HUD layout, which add themselves. Only those that are shown fire.
    std::vector<Ref<SkillSlot>> m_SkillSlot_Weapon;
    bool m_KImAutoMove = true;

    Ref<Node> m_ModelingObj;
    Ref<Figure> m_Animator;
    Ref<MonsterCharManager> m_CurTarget;
    bool m_isDie = false, m_isActiveJoystick = false, m_AttackAni = false, m_RunOnce = true;
    std::string m_LastAniName = "idle";
    float m_fDefaultAttackRange = 300;
    // The walking step of one frame, which the companions share.
    float m_MoveSpeed = 0;
    double m_AttackEndTime = 0;

    // The roster of new characters, in table order.
    const std::vector<NewYongSaTable*>& NewCharList();

    void SpawnMyChar();
    void DisableChar();
    void SpawnStatYongSaChar();
    void SpawnSkillYongSaChar();
    void SpawnSuperSkillYongSaChar();
    void ResetBuff();
    void Revival();
    void BattleEndIdleAni();

    void SearchNearTarget();
    void NewSearchNearTarget();
    void SetAnimation(std::string_view name, float normalizedTime = 0);
    void SetAttackAni();
    // The normal hit, then the weapon procs.
    void InstantAttack();
    void DelayAttack();

    void AddDamage(double damage, bool isSkillAttack, const MonsterCharManager* attacker, int enemyType);
    void HitBack(Vec3 sourcePos, float hitForce);
    void AddHP(double amount);
    bool isAllDie_FollowChar() const;

    void ShowSkillTalkBox(const SkillTable& skill);
    void HideCharSkillTalk();
    void ShowHealEffect();
    // The player's skills mark no range.
    void ShowAttackRangeMark(float, float) {}

    void OnAwake() override;
    void OnUpdate() override;

private:
    void UpdateAddSecBuff();
    void KImAutoMoveAutoMoveAni();
    void HeronUpate();
    void JoyStickMove(float step);
    void FightTarget();
    void UpdateCostumeUseTime();
    void Face(bool right);
    void WalkTo(Vec3 position);

    std::vector<NewYongSaTable*> m_NewCharList;
    Vec3 m_LastInPos, vOldPos;
    float fAddSecBuffLeftTime = 0, m_fUpdateCostumeUseTime = 0;
    int iLastAttackIndex = -1;
};
