#pragma once

#include "engine/Engine.h"

class MonsterCharManager;

// A tower's turret: it turns to the nearest living monster within its range and strikes it at an interval, with a
// strength, rate and range that grow with the tower's levels. It reads the player's attack at every strike.
class DefenceTowerTurret : public Component
{
public:
    void OnUpdate() override;
    void HeronUpate();
    void UpdateSortLayer();
    // What one strike deals now.
    double Damage() const;
    float Interval() const;
    float SearchRange() const;

    bool m_Enable = false;
    // The turret's levels are entries 5i to 5i + 2 of the tower levels: attack, speed and range.
    int m_ArrayIndex = 0;
    float m_CurAttackInterval = 1, m_LeftAttackInterval = 0, m_ATKPercent = 10, m_Range = 250;
    MonsterCharManager* m_pTarget = nullptr;
    Vec3 m_vDir;
    Ref<Node> m_RotRoot, m_FireEffectObj;
    float m_fSortUpdateTime = 0.25f;

private:
    int Level(int entry) const;
    void Search();
};

// A projectile that hurts each monster it passes within 100 units once, or only the first. Nothing in the game
// arms one yet; `SetData` does.
class DefenceTowerBullet : public Component
{
public:
    void SetData(double atk, Vec3 dir, bool oneAttack);
    void OnUpdate() override;
    void HeronUpate();

    bool m_Enable = false;
    double m_CurATK = 10;
    Vec3 m_vDir;
    bool m_OneAttack = false;
    float m_LifeTime = 3, m_CurAttackInterval = 4, m_LeftAttackInterval = 0;
    std::vector<int> m_AttackedMonsterList;
    Ref<Node> m_HitEffect, m_RotRoot;
    float m_fSortUpdateTime = 0.25f;
    Vec3 m_vSavePos;

private:
    void HitTest();
};
