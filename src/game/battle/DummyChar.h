#pragma once

#include "engine/scene/Component.h"

class Figure;
class Label;
class MonsterCharManager;
class NormalCharDamageSlot;
class SkillSlot;

// A hero companion: it walks beside the player, strikes with the player's attack, and cannot be hurt.
class DummyChar : public Component
{
public:
    Ref<Node> m_ModelingRoot, m_SkillNameRoot;
    Ref<Label> m_SkillNameLabel, m_LifeTimeLabel;
    Ref<NormalCharDamageSlot> m_DPSCharDamageSlot;
    // Its procs on every HUD layout, which add themselves. Only the one that is shown fires.
    std::vector<Ref<SkillSlot>> m_SkillSlots;
    // Drops each monster after one strike.
    bool m_OnceAttack = false;

    bool m_Enable = false, m_Aggro = false;
    Ref<Node> m_ModelingObj;
    Ref<Figure> m_Animator;
    Ref<MonsterCharManager> m_CurTarget;
    std::vector<int> m_AttackedMonsterList;
    std::string m_LastAniName;
    int m_DeckArrayIndex = 0;
    float m_LifeTime = 0;

    void SetData(std::string_view modelingFileName, bool aggro, int deckArrayIndex);
    void Disable();
    void ShowSkillName(const std::string& skillName);
    // The animation that played last is not restarted.
    void SetAnimation(std::string_view name);
    void AttackEvent();
    void AttackEndEvent();

    void OnUpdate() override;

private:
    friend struct ApproachCore;

    void HeronUpate();
    void DelayAttack();
    void Follow();
    void StepTowards(Vec3 goal);

    Vec3 vStartPos;
    double m_fLastAttackTime = 0, m_AttackEndTime = 0;
    float m_LeftAttackInterval = 0, m_AttackDistance = 200, m_FollowMinDistance = 250;
    int iLastAttackIndex = -1;
    bool m_FirstOpen = true, m_RunOnce = true, m_IdleOnce = true;
};
