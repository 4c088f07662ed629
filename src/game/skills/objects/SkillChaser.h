#pragma once

#include "engine/scene/Component.h"

class Figure;
class MonsterCharManager;

enum class ChaserKind
{
    Tornado,
    Guardian,
    OneAttackArrow,
};

// An object that a skill leaves to hunt on its own: it steps towards one monster at a time by a fixed distance a
// frame and strikes it. Its life runs in every stage state; it moves and strikes only in play.
class SkillChaser : public Component
{
public:
    ChaserKind m_Kind = ChaserKind::Tornado;
    bool m_Enable = false;
    float m_LifeTime = 0, m_LeftAttackInterval = 0, m_CurAttackInterval = 1, m_CurMoveSpeed = 40;
    float m_YHeight = 0, m_fSortUpdateTime = 0.25f;
    double m_CurATK = 10;
    Vec3 m_vOffset;
    // The whirlwind's picture, which sits a little off its centre.
    Ref<Node> m_Root;
    Ref<MonsterCharManager> m_CurTarget;

    // The tornado's speed, the guardian's height, or the arrow's time.
    void SetData(double atk, float lifeTime, float third = 0);

    void OnUpdate() override;

private:
    void HeronUpate();
    void SearchNearTarget();
    void NewSearchNearTarget();
};

// A decoy fighter: it builds its own model, runs to the nearest monster and strikes it on its animation's hit event.
class Dummy : public Component
{
public:
    bool m_Enable = false;
    Ref<Node> m_ModelingRoot, m_FireEffectRootObj, m_FireEffectObj;
    std::string m_ModelName = "chr18";
    float m_LifeTime = 0, m_CurAttackInterval = 1, m_LeftAttackInterval = 0, m_fSortUpdateTime = 0;
    float m_CurMoveSpeed = 6, m_fAttackRange = 300, m_AttackRangeOri = 300, m_AttackSpeed = 1;
    double m_CurATK = 10;
    bool m_Aggro = false, m_OnceAttack = false;
    Ref<Node> m_ModelingObj;
    Ref<Figure> m_Animator;
    Ref<MonsterCharManager> m_CurTarget;
    std::vector<int> m_AttackedMonsterList;
    std::string m_LastAniName;

    void SetData(int masterCharIndex, float lifeTime, double atk, bool aggro, bool onceAttack, float moveSpeed,
                 float attackSpeed, float attackRange);
    void SetAnimation(std::string_view name, float normalizedTime = 0);
    void DelayAttack();
    void AttackEndEvent();

    void OnUpdate() override;

private:
    void HeronUpate();
    void NormalAttack();
    void SearchNearTarget();
    void UpdateSortLayer();

    double m_fLastAttackTime = -1, m_AttackEndTime = -1;
    int iLastAttackIndex = -1;
    bool m_RunOnce = true, m_IdleOnce = true;
};
