/*
 * Runs the automatic skills of PvP fighters. A slot registers with its fighter on waking, and
 * SetData stores the skill of a table row through Bind. SkillAttack then checks, rolls, starts the
 * cool-down and lets PickTargets fill two lists, which SetSkillDamage reads half a second later.
 * The four derived slots differ in their rules and in the type of row they take.
 */
#include "game/skills/procs/PvPSkillSlot.h"

#include "game/battle/EffectPack.h"
#include "game/modes/pvp/PvPDummyChar.h"
#include "game/modes/pvp/PvPManager.h"
#include "game/shell/Game.h"
#include "game/skills/procs/ProcTargets.h"
#include "game/stage/StageWindow.h"

#include <algorithm>

COMPONENT(PvPSkillSlot, Component, FIELDS(m_SkillSprite, m_LeftCoolTimeGauge, m_PvPDummyChar, iYongSaGrade));
COMPONENT(SkillSlot_Yongsa_PvP, PvPSkillSlot);
COMPONENT(SkillSlot_BuffYongsa_PvP, PvPSkillSlot);
COMPONENT(SkillSlot_SuperSkillYongsa_PvP, PvPSkillSlot);
COMPONENT(SkillSlot_Weapon_PvP, PvPSkillSlot);

namespace
{
// Chance, chance at the top grade, grade factor, cool-down, hero, chains.
constexpr PvPProcRules SkillHeroRules{40, 60, 2, 2.5f, true, false};
constexpr PvPProcRules StatHeroRules{40, 60, 2, 2.5f, true, false};
constexpr PvPProcRules SuperSkillHeroRules{40, 60, 3, 2.5f, true, true};
// With a factor of 1 and equal chances, the grade changes nothing for a weapon.
constexpr PvPProcRules WeaponRules{10, 10, 1, 5, false, false};

using namespace ProcTargets;

bool LiveEnemyWithin(const PvPDummyChar& fighter, const PvPDummyChar& centre, float range)
{
    return !fighter.isDie() && fighter.m_TeamIndex != centre.m_TeamIndex &&
           Distance(fighter.GetNode().position, centre.GetNode().position) <= range;
}
}

void PvPSkillSlot::OnAwake()
{
    if (m_PvPDummyChar)
        m_PvPDummyChar->m_SkillSlots.emplace_back(this);
}

// The cool-down stands still while this is false. A hero's runs without a target, a weapon's only
// while its owner has one.
bool PvPSkillSlot::Counting() const
{
    return m_skill && m_PvPDummyChar && m_PvPDummyChar->m_Enable && Main::m_StageWindow->m_isVisible &&
           (m_rules.hero || m_PvPDummyChar->m_CurTarget);
}

void PvPSkillSlot::OnUpdate()
{
    if (!Counting())
        return;
    m_fLeftCoolTime -= Time::Delta();
    m_LeftCoolTimeGauge->SetRatio(m_fLeftCoolTime, m_rules.coolTime);
}

// A new skill is ready at once. Binding nothing also cancels a hit still waiting for its delay, as
// SetSkillDamage finds no skill.
void PvPSkillSlot::Bind(std::optional<Skill> skill)
{
    m_skill = std::move(skill);
    if (!m_skill)
    {
        m_SkillSprite->SetSprite("empty");
        m_LeftCoolTimeGauge->SetValue(0);
        return;
    }
    m_fLeftCoolTime = 0;
    m_SkillSprite->SetSprite(Tables().FindSKillIconName(m_skill->effectName));
}

void PvPSkillSlot::SkillAttack()
{
    // A weapon's proc is fired only by its owner's attack, which has a target; without an owner it has nobody to hit.
    if (!m_PvPDummyChar || (m_rules.hero && !m_PvPDummyChar->m_CurTarget))
        return;
    if (!m_skill || m_fLeftCoolTime > 0)
        return;
    // These two rules mark the owner's target, which PickTargets dereferences without a test of
    // its own.
    const bool needsTarget = m_skill->type == TargetAndAround || m_skill->type == TargetAlone;
    if (needsTarget && !m_PvPDummyChar->m_CurTarget)
        return;
    // A chance of 40 passes on rolls 0 to 40, which is 41 in 100. A failed roll starts no
    // cool-down, so the next call may try again.
    if (Random.Range(0, 100) > (iYongSaGrade >= TopGrade ? m_rules.topGradeChance : m_rules.chance))
        return;
    if (m_rules.hero && m_skill->type == NoSkill)
        return;

    if (m_rules.hero)
        m_PvPDummyChar->ShowSkillName(Tables().FindSKillName(m_skill->effectName));
    m_fLeftCoolTime = m_rules.coolTime;
    PickTargets();
    Tween::Call(GetNode(), DamageDelay, [this] { SetSkillDamage(); });
}

void PvPSkillSlot::PickTargets()
{
    m_SkillAttackMonsterList.clear();
    m_SkillAttackMonsterList2.clear();
    const int rule = m_skill->type;
    // The lists are already empty here, so a skill whose rule does not fit this form hits nobody.
    if (m_rules.chains != (rule == Chain))
        return;

    PvPDummyChar& owner = *m_PvPDummyChar;
    const auto& fighters = Main::m_PvPManager->m_PvPCharList;
    if (rule == TargetAndAround || rule == TargetAlone)
        Mark(*owner.m_CurTarget);
    // The range is measured from the owner, not from its target. A target within 500 is listed a
    // second time and so hit twice; those added here show no effect.
    if (rule == TargetAndAround)
        for (const Ref<PvPDummyChar>& fighter : fighters)
            if (LiveEnemyWithin(*fighter, owner, AroundRange))
                m_SkillAttackMonsterList.push_back(fighter);
    // Takes the first four in list order, not the nearest.
    if (rule == FirstFour || rule == Chain)
        for (const Ref<PvPDummyChar>& fighter : fighters)
            if (m_SkillAttackMonsterList.size() < MostMarked && LiveEnemyWithin(*fighter, owner, MarkRange))
                Mark(*fighter);
    if (rule != Chain)
        return;
    const auto listed = [this](const Ref<PvPDummyChar>& fighter) {
        return std::ranges::count(m_SkillAttackMonsterList, fighter) > 0 ||
               std::ranges::count(m_SkillAttackMonsterList2, fighter) > 0;
    };
    // The additions go to the second list because the first is being walked. Only marked fighters
    // pass the chain on, so it reaches one step further: at most 1200 + 300 from the owner.
    for (const Ref<PvPDummyChar>& marked : m_SkillAttackMonsterList)
        for (const Ref<PvPDummyChar>& fighter : fighters)
            if (!fighter->isDie() && fighter->m_TeamIndex != owner.m_TeamIndex && !listed(fighter) &&
                Distance(fighter->GetNode().position, marked->GetNode().position) <= ChainRange)
                m_SkillAttackMonsterList2.push_back(fighter);
}

void PvPSkillSlot::Mark(PvPDummyChar& fighter)
{
    fighter.m_SkillEffectPack->PlayEffect(m_skill->effectName);
    m_SkillAttackMonsterList.emplace_back(&fighter);
}

void PvPSkillSlot::SetSkillDamage()
{
    if (!m_skill || !m_PvPDummyChar)
        return;
    PvPDummyChar& owner = *m_PvPDummyChar;
    // Without friend data the hit still lands, with damage 0.
    double damage = owner.m_pFriendData ? owner.m_pFriendData->m_CurATK_PvP : 0;
    damage *= double(float(m_skill->damagePercent) / 100);
    // With attack 1000, 150 percent and a factor of 2, grade 3 deals 1000 * 1.5 * 2 = 3000 and
    // grade 2 deals 1500.
    if (iYongSaGrade >= StrongGrade)
        damage *= m_rules.gradeFactor;
    for (const auto* list : {&m_SkillAttackMonsterList, &m_SkillAttackMonsterList2})
        for (const Ref<PvPDummyChar>& fighter : *list)
            fighter->AddDamage(owner, true, damage, false);
}

// The base keeps a reference to the rules, so they must outlive the slot, as the constants above
// do; a temporary would not.
SkillSlot_Yongsa_PvP::SkillSlot_Yongsa_PvP() : PvPSkillSlot(SkillHeroRules) {}

SkillSlot_BuffYongsa_PvP::SkillSlot_BuffYongsa_PvP() : PvPSkillSlot(StatHeroRules) {}

SkillSlot_SuperSkillYongsa_PvP::SkillSlot_SuperSkillYongsa_PvP() : PvPSkillSlot(SuperSkillHeroRules) {}

SkillSlot_Weapon_PvP::SkillSlot_Weapon_PvP() : PvPSkillSlot(WeaponRules) {}

void SkillSlot_Yongsa_PvP::SetData(const SkillYongSaTable* hero)
{
    BindHero(hero);
}

void SkillSlot_BuffYongsa_PvP::SetData(const YongSaTable* hero)
{
    BindHero(hero);
}

void SkillSlot_SuperSkillYongsa_PvP::SetData(const SuperSkillYongSaTable* hero)
{
    BindHero(hero);
}

// A weapon without a skill keeps its slot visible with the empty icon, while a missing weapon
// hides it.
void SkillSlot_Weapon_PvP::SetData(const WeaponTable* weapon)
{
    SetActive(weapon != nullptr);
    if (!weapon || weapon->m_iHaveSkill == 0)
        return Bind(std::nullopt);
    Bind(Skill{weapon->m_iSkillType, weapon->m_SkillDamage, weapon->m_SkillEffectName});
}
