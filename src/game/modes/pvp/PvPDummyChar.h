#pragma once

#include "engine/scene/Component.h"

class DamageTextManager;
class EffectPack;
class Figure;
class Gauge;
class Label;
class PvPSkillSlot;
class Sprite;
struct FriendData;

// The face of one PvP fighter on the battle screen, with its damage dealt and its health.
class PvPCharDamageSlot : public Component
{
public:
    Ref<Sprite> m_FaceSprite;
    Ref<Label> m_DamageLabel;
    Ref<Gauge> m_HPBar;
    Ref<Node> m_XMark;

    void UpdateUI(double totalDamage, double curHP, double maxHP);
    void SetFace(std::string_view name);
};

// Keeps the camera on the middle of the fight.
class PvPCamCenter : public Component
{
public:
    std::vector<Ref<Node>> m_TargetList;

    void OnUpdate() override;
};

// One of the fourteen fighters of a PvP match: it seeks the nearest fighter of the other team, walks to it, strikes
// on a timer and fires its team's procs on each hit.
class PvPDummyChar : public Component
{
public:
    // Deck slots 0 and 1 are stat heroes, 2 and 3 skill heroes, 4 and 5 super-skill heroes, 6 the main character.
    static constexpr int MainCharSlot = 6;
    static constexpr const char* HitEffect = "hit-blue-2_1_Grade3";

    Ref<Node> m_ModelingRoot, m_AllyMarkObj, m_EnemyMarkObj, m_SkillNameRoot;
    Ref<Label> m_SkillNameLabel;
    Ref<Gauge> m_HPBar;
    Ref<DamageTextManager> m_DamageTextManager;
    Ref<EffectPack> m_HitEffectPack, m_SkillEffectPack;
    Ref<PvPCharDamageSlot> m_DamageSlot;
    // The procs it fires, which add themselves: its team's weapons for the main character, its own for a hero.
    std::vector<Ref<PvPSkillSlot>> m_SkillSlots;

    bool m_Enable = false;
    int m_TeamIndex = 0, m_DeckArrayIndex = 0;
    const FriendData* m_pFriendData = nullptr;
    double m_CurATK = 0, m_MaxHP = 0, m_CurHP = 0, m_HPRecv = 0;
    float m_AttackSpeed = 0, m_CurMoveSpeed = 4, m_AttackRange = 0, m_AttackDistance = 200;
    float m_LeftAttackInterval = 0, m_CurAttackInterval = 2;
    Ref<PvPDummyChar> m_CurTarget;
    bool m_isDie = true;
    double m_fNormalDamage = 0, m_fSkillDamage = 0;
    std::string m_LastAniName;
    int iLastAttackIndex = -1;

    void SetData(int team, int slot);
    void Disable();
    void SetAnimation(std::string_view name, float normalizedTime = 0);
    void AddDamage(PvPDummyChar& attacker, bool isSkill, double damage, bool isCritical);
    void HitBack(Vec3 source);
    void Die();
    void AttackEvent();
    void AttackEndEvent();
    void ShowSkillName(const std::string& text);
    bool isDie() const { return m_isDie; }
    double TotalDamage() const { return m_fNormalDamage + m_fSkillDamage; }
    void UpdateStageWindowDamageUI();

    void OnUpdate() override;

private:
    void HeronUpate();
    void HPRecv();
    void NormalAttack();
    void DelayAttack();
    void ShowHealth();

    Ref<Figure> m_Animator;
    Vec3 m_vStartPos;
    double m_fLastAttackTime = -1, m_AttackEndTime = 0;
    float m_fUpdateHPRec = 1;
    bool m_RunOnce = true, m_IdleOnce = true;
};
