#pragma once

#include "engine/scene/Component.h"
#include "game/battle/PlayerBuffs.h"
#include "game/net/FriendData.h"

class CircleBody;
class DamageRankingSlot;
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
class MyCharManager : public Component, public PlayerBuffs
{
public:
    Ref<MyStat> m_Stat;
    Ref<Follow> m_Follow;
    Ref<CircleBody> m_Collider2D;
    Ref<Node> m_ModelingRoot, m_FireEffectRootObj, m_AbnormalRoot;
    Ref<Node> m_HitEffect, m_HitEffectBoss, m_SkillHitEffect, m_HealEffect, m_SkillNameRoot;
    Ref<Label> m_SkillNameLabel;
    Ref<Gauge> m_HPBar, m_HPShieldBar;
    Ref<DamageTextManager> m_DamageTextManager;
    Ref<NormalCharDamageSlot> m_DPSCharDamageSlot;
    std::vector<Ref<DummyChar>> m_StatYongSa, m_SkillYongSa, m_SuperSkillYongSa;
    // Enough for a clan's members. Each is wired to its row of the party damage meter.
    std::vector<Ref<FollowChar>> m_FollowChar;
    // The player's own row of the party damage meter.
    Ref<DamageRankingSlot> m_DamageRankingSlot;
    // The weapon procs of every HUD layout, which add themselves. Only those that are shown fire.
    std::vector<Ref<SkillSlot>> m_SkillSlot_Weapon;
    bool m_KImAutoMove = true;
    // The template of the whirlwind that MakeTornado leaves at the character's feet.
    std::string m_TornadoPrefab = "SkillTornado";

    Ref<Node> m_ModelingObj;
    Ref<Figure> m_Animator;
    Ref<MonsterCharManager> m_CurTarget;
    bool m_isDie = false, m_isActiveJoystick = false, m_AttackAni = false, m_RunOnce = true;
    std::string m_LastAniName = "idle";
    float m_fDefaultAttackRange = 300;
    // The walking step of one frame, which the companions share.
    float m_MoveSpeed = 0;
    double m_AttackEndTime = 0;
    // How far it moved in the last frame.
    float m_fMoveValue = 0;

    // The roster of new characters, in table order.
    const std::vector<NewYongSaTable*>& NewCharList();

    void SpawnMyChar();
    void DisableChar();
    void SpawnStatYongSaChar();
    void SpawnSkillYongSaChar();
    void SpawnSuperSkillYongSaChar();
    // The allies of a battle, one to a slot in the list's order; a list longer than the slots loses its tail.
    void SpawnFollowMemberChar(const FriendList& list);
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

    // Rebuilds the model at once, and again when the time is up.
    void ChangeSkinBuff(float time, int skinIndex);
    void HPShieldBuff(double hp);
    // Five extra strikes on the target within the next second.
    void ElacBall();
    // One whirlwind at the character's feet that hunts on its own for ten seconds, a tenth of the attack a strike.
    void MakeTornado();

    void ShowSkillTalkBox(const SkillTable& skill);
    void HideCharSkillTalk();
    void ShowHealEffect();
    // The player's skills mark no range.
    void ShowAttackRangeMark(float, float) {}

    void OnAwake() override;
    void OnUpdate() override;

private:
    void UpdateAddSecBuff();
    void UpdateBuffs();
    void ElacBallAttack();
    // The normal hit's share of the timed buffs: the pull and the second blow.
    void HitIn(MonsterCharManager& target, double damage);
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
