#pragma once

#include "engine/scene/Component.h"

#include <memory>

class CircleBody;
class DamageRankingSlot;
class DamageTextManager;
class EffectPack;
class Figure;
class Gauge;
class Label;
class MonsterCharManager;
struct FriendData;

// Another player's character fighting beside the player, built from its battle snapshot. It walks to the nearest
// monster, strikes with the snapshot's attack and criticals, fires its weapons through its meter slot, and can fall.
class FollowChar : public Component
{
public:
    Ref<Node> m_ModelingRoot;
    Ref<Label> m_NameLabel;
    Ref<Gauge> m_HPBar;
    Ref<DamageTextManager> m_DamageTextManager;
    Ref<EffectPack> m_HitEffectPack;
    Ref<CircleBody> m_Collider2D;
    Ref<DamageRankingSlot> m_pDamageRankingSlot;

    bool m_Enable = false, m_isDie = false;
    Ref<Node> m_ModelingObj;
    Ref<Figure> m_Animator;
    std::shared_ptr<const FriendData> m_pFriendData;
    double m_CurATK = 0, m_MaxHP = 0, m_CurHP = 0, m_HPRecv = 0;
    // The interval countdown runs this many times faster than the clock.
    float m_AttackSpeed = 0;
    // The distance of one frame at time scale 1.
    float m_CurMoveSpeed = 4;
    // Carries over from one battle to the next.
    float m_LeftAttackInterval = 0;
    float m_CurAttackInterval = 2;
    float m_AttackRange = 400, m_AttackDistance = 200;
    Ref<MonsterCharManager> m_CurTarget;
    bool m_RunOnce = true, m_IdleOnce = true;
    double m_AttackEndTime = 0, m_fLastAttackTime = 0;
    int iLastAttackIndex = -1;
    std::string m_LastAniName;
    float m_fUpdateHPRec = 1;

    // An empty slot is nobody to chase, to hit or to wait for.
    bool IsLive() const { return m_Enable && !m_isDie; }

    void SetData(std::shared_ptr<const FriendData> friendData);
    void Disable();
    // A monster's hit. The effect and the sound are the ally's own.
    void AddDamage(double damage, std::string_view hitEffectName = {}, std::string_view hitSound = {},
                   bool isCritical = false);
    void Die();
    void SetAnimation(std::string_view name, float normalizedTime = 0);
    void AttackEvent();
    void AttackEndEvent();

    void OnUpdate() override;

private:
    void HeronUpate();
    void BuildModel(const FriendData& friendData);

    Vec3 vStartPos;
    bool m_FirstOpen = true;
};
