#pragma once

#include "engine/scene/Component.h"

class Follow;
class Label;
class MonsterCharManager;

// A gun that a skill places where the player stands: it keeps one target, turns to it and hits it every interval.
class Turret : public Component
{
public:
    bool m_Enable = false;
    Ref<Node> m_RotRoot, m_AttackRangeEffect;
    std::vector<Ref<Node>> m_FireEffectObj;
    Ref<Label> m_LeftTimeLabel;
    float m_LifeTime = 0, m_CurAttackInterval = 1, m_LeftAttackInterval = 0, m_Range = 250, m_fSortUpdateTime = 0.25f;
    double m_CurATK = 10;
    bool m_OneAttack = false;
    int m_TurretFireeffectCnt = 0;
    Vec3 m_vDir;
    Ref<MonsterCharManager> m_pTarget;

    void SetData(float attackInterval, double atk, float range, float lifeTime, bool oneAttack);
    void NormalAttack();

    void OnUpdate() override;

protected:
    // Ends the turret when its life is over; true while it lives.
    bool Age();
    void Aim(Vec3 towards);
    void Fire(std::string_view sound, std::string_view hitEffect);
    void Arm();
    // The carried turret aims and fires its own way.
    virtual void HeronUpate();
};

// The turret that rides beside the player at one of four places and fires beams at the player's target.
class MyTurret : public Turret
{
public:
    Ref<Follow> m_Follow;
    float m_AttackSpeed = 1;

    void SetData(float attackInterval, float attackSpeed, double atk, float range, float lifeTime, bool oneAttack);
    // Its beam arrived.
    void NormalAttack();

protected:
    void HeronUpate() override;
};

// A bullet that flies straight on and hits each monster it passes once, or only the first.
class TurretBullet : public Component
{
public:
    bool m_Enable = false;
    Ref<Node> m_RotRoot, m_HitEffect;
    float m_LifeTime = 3, m_CurAttackInterval = 2, m_LeftAttackInterval = 0, m_fSortUpdateTime = 0.25f;
    double m_CurATK = 10;
    bool m_OneAttack = false;
    Vec3 m_vDir;
    std::vector<int> m_AttackedMonsterList;

    void SetData(double atk, Vec3 dir, bool oneAttack);
    void NormalAttack();

    void OnUpdate() override;
};

// One beam of the carried turret: it flies from its start to its target point, and on arrival its turret hits.
class Laser01 : public Component
{
public:
    bool m_Enable = false;
    Ref<Node> m_LaserObj, m_LaserObjAlly, m_LaserObjEnemy, m_HitEffect, m_ScaleRootObj;
    float m_fMoveSpeed = 0, m_fCurDistance = 0, m_fDistance = 0, m_fScale = 1, m_DieTime = 0;
    int m_iPhase = 0;
    Vec3 m_vLastPos, m_vTargetPos, m_vStartPos;
    Ref<MyTurret> m_Attacker;

    void SetInit(MyTurret* attacker, Vec3 startPos, Vec3 targetPos, float scale, float moveSpeed);
    void Enable();
    void Disable();

    void OnUpdate() override;

private:
    void HeronUpate();
};

// The pool of beams. A stage load turns them all off; none is ever destroyed.
class LaserManager : public Component
{
public:
    Ref<Node> m_ShowRoot, m_SampleObj;
    std::string m_LaserPrefab;
    std::vector<Ref<Laser01>> m_LaserList;

    void AddLaser(MyTurret* attacker, Vec3 startPos, Vec3 targetPos, float scale, float moveSpeed);
    Laser01& GetEmptyLaser();
    void Disable();

    void OnStart() override;
};
