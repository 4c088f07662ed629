#pragma once

#include "engine/scene/Component.h"

#include <array>

class MonsterCharManager;
class SkillButton;
struct SkillTable;

// One active skill: a press starts its cast, whose steps are delayed calls in sixtieths of a second of battle time,
// and whose strike is the skill's own. Which skill it is comes from its row number; what it makes is the template
// that the scene gives it. There is one for each row of the skill table.
class ActiveSkill : public Component
{
public:
    // A number of each level from 1 to 5, and one for any other level.
    using Levels = std::array<float, 6>;

    int m_SkillIndex = 0;
    SkillTable* m_pSKT = nullptr;
    Ref<Node> m_CastingEffect, m_SkillEffect;
    // The template of what it leaves on the field.
    std::string m_Prefab;

    // The targets of a dash, nearest first; the spawn numbers already burnt in this cast.
    std::vector<Ref<MonsterCharManager>> m_Targets;
    std::vector<int> m_AttackedMonsterList;
    // The pull's radius lasts from one cast to the next.
    float m_fRange = 300;
    float m_TimeScale = 1, fSaveAttackRange = 0, fSaveAttackMoveSpeed = 0;

    void SetData(SkillTable* skill);
    void UseSkill();
    void MainSkill();
    void StartSkillEffect();
    void SkillAttack1();
    void SkillAttackEnd();

    // The level's number, from 1 to 5 or the other one.
    float Pick(const Levels& levels) const;
    int Level() const;
    bool KnownLevel() const { return Level() >= 1 && Level() <= 5; }

private:
    void At(int sixtieths, void (ActiveSkill::*step)());
    void AttackMove();
    void LineSearch(float halfWidth);
    void MoveOnto(MonsterCharManager* target);
    void Timed(float seconds);
    Node* Make(Node& root, Vec3 position) const;
    template <class T>
    T* Made(Node& root, Vec3 position) const;
    double Base() const;

    void Strike0To7();
    void Strike8To26();
    void Strike27To46();
    void Strike47To67();
    void Strike68To83();
};

template <class T>
T* ActiveSkill::Made(Node& root, Vec3 position) const
{
    Node* copy = Make(root, position);
    return copy ? copy->GetInChildren<T>() : nullptr;
}

// The holder of the active skills, one for each row, and the binder of the HUD's skill buttons.
class MyStageSkillManager : public Component
{
public:
    std::vector<Ref<ActiveSkill>> m_Skills;
    std::vector<Ref<SkillButton>> m_Buttons;

    ActiveSkill* Skill(int index) const;
    // Shows the cells of the selected deck on the HUD's buttons.
    void UpdateWindow();

    void OnStart() override;
    // The cool-downs run out with the battle's time, as the procs' do, whether or not a button shows them.
    void OnUpdate() override;

private:
    // The skills' rows, side by side: each step reads them all, and reaching them through the skills, which lie far
    // apart, would wait on two more reads for each.
    std::vector<SkillTable*> m_rows;
};
