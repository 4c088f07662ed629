/*
 * Runs the automatic skills of the player's weapons, the companions and the allies. SetData turns
 * a table row into a Skill and Bind stores it; SkillAttack checks, rolls, pays and picks targets,
 * and SetSkillDamage hits them half a second later. The steps ask OwnersTarget, Centre,
 * BaseDamage, Credit, MayFire and DealsDamage for what depends on the owner, and the ally's slot
 * answers these in its own way. The target list and the bound skill carry over from the pick to
 * the delayed hit.
 */
#include "game/skills/procs/SkillSlot.h"

#include "game/battle/DummyChar.h"
#include "game/battle/EffectPack.h"
#include "game/battle/EnemyManager.h"
#include "game/battle/FollowChar.h"
#include "game/battle/MonsterCharManager.h"
#include "game/battle/MyCharManager.h"
#include "game/battle/MyStat.h"
#include "game/net/FriendData.h"
#include "game/shell/Game.h"
#include "game/skills/procs/ProcTargets.h"
#include "game/stage/StageManager.h"
#include "game/stage/StageWindow.h"
#include "game/stage/hud/DamageRankingWindow.h"
#include "game/stage/hud/NormalCharDamageSlot.h"

#include <algorithm>

COMPONENT(SkillSlot, Component, FIELDS(m_SkillSprite, m_LeftCoolTimeGauge), OPTIONAL_FIELDS(m_DummyChar));
COMPONENT(SkillSlot_Yongsa, SkillSlot);
COMPONENT(SkillSlot_BuffYongsa, SkillSlot);
COMPONENT(SkillSlot_SuperSkillYongsa, SkillSlot);
COMPONENT(SkillSlot_Weapon, SkillSlot);
COMPONENT(SkillSlot_Weapon_FollowDungeon, SkillSlot);

namespace
{
// Chance, chance at the top grade, grade factor, cool-down, chains, fires without a skill.
constexpr ProcRules SkillHeroRules{20, 30, 2, 5, false, false};
constexpr ProcRules StatHeroRules{20, 20, 1, 5, false, false};
constexpr ProcRules SuperSkillHeroRules{20, 40, 3, 5, true, false};
constexpr ProcRules WeaponRules{10, 10, 1, 5, false, true};
// The two extra flags are off: an ally's weapon costs the player no MP and fires even while its
// slot is hidden.
constexpr ProcRules AllyWeaponRules{10, 10, 1, 5, false, true, false, false};

using namespace ProcTargets;
constexpr float HoldSeconds = 2;

bool LiveWithin(const MonsterCharManager& monster, const Component& centre, float range)
{
    return !monster.isDie() && Distance(monster.GetNode().position, centre.GetNode().position) <= range;
}
}

// A slot with a companion set belongs to that companion, and one without joins the player's weapon
// slots.
void SkillSlot::OnAwake()
{
    if (m_DummyChar)
        m_DummyChar->m_SkillSlots.emplace_back(this);
    else
        Main::m_MyCharManager->m_SkillSlot_Weapon.emplace_back(this);
}

void SkillSlot::OnUpdate()
{
    m_fLeftCoolTime -= Time::Delta();
    m_LeftCoolTimeGauge->SetRatio(m_fLeftCoolTime, m_rules.coolTime);
}

// Stores a copy, so callers may pass a local. The remaining cool-down is kept, so a newly bound
// skill may still have to wait.
void SkillSlot::Bind(const Skill* skill)
{
    m_skill.reset();
    if (skill)
        m_skill.emplace(*skill);
    else
        m_LeftCoolTimeGauge->SetValue(0);
    m_SkillSprite->SetSprite(skill ? Tables().FindSKillIconName(skill->effectName) : "empty");
}

template <class Row>
void SkillSlot::BindHero(const Row* hero)
{
    // Only a companion's meter is shown or hidden here; without one, Meter would return the
    // player's own.
    if (m_DummyChar)
        Meter()->SetActive(hero != nullptr);
    if (!hero)
        return Bind(nullptr);
    const Skill skill{hero->m_iSkillType, hero->m_SkillDamage, hero->m_NeedMP, hero->m_SkillEffectName,
                      hero->m_GradeSelIndex};
    Bind(&skill);
    if (m_DummyChar)
        Meter()->Init(hero->m_IconFileName);
}

// Needs a bound skill. A negative row means there is no grade to look up and counts as 0, which is
// how weapons stay below each grade bonus.
int SkillSlot::Grade() const
{
    return m_skill->gradeRow < 0 ? 0 : SelValue(m_skill->gradeRow);
}

NormalCharDamageSlot* SkillSlot::Meter() const
{
    return (m_DummyChar ? m_DummyChar->m_DPSCharDamageSlot : Main::m_MyCharManager->m_DPSCharDamageSlot).Get();
}

MonsterCharManager* SkillSlot::OwnersTarget() const
{
    return (m_DummyChar ? m_DummyChar->m_CurTarget : Main::m_MyCharManager->m_CurTarget).Get();
}

const Component& SkillSlot::Centre() const
{
    // The centre is the player, also for a companion's skill.
    return *Main::m_MyCharManager;
}

// The player's attack is the base for a companion's skill too.
double SkillSlot::BaseDamage() const
{
    return Main::m_MyStat->GetRealAttackStr();
}

void SkillSlot::Credit(double damage)
{
    // The party damage meter counts the player's weapons too.
    if (!m_DummyChar && IsPartyBattle(Main::m_StageManager->m_StageType))
        Main::m_MyCharManager->m_DamageRankingSlot->AddDamage(damage);
    Meter()->AddDamage(0, damage);
}

void SkillSlot::SkillAttack()
{
    const Ref<MonsterCharManager> target = OwnersTarget();
    // Failing here costs nothing, neither MP nor cool-down. The test of m_skill must pass before
    // Grade is asked below.
    if ((m_rules.needsShown && !ActiveInHierarchy()) || !target || !m_skill || m_fLeftCoolTime > 0 || !MayFire())
        return;
    // A chance of 20 passes on rolls 0 to 20, so 21 times in 100.
    if (Random.Range(0, 100) > (Grade() >= TopGrade ? m_rules.topGradeChance : m_rules.chance))
        return;
    // A weapon goes on even without a skill type: it pays its MP and starts its cool-down, but no
    // target is picked.
    if (m_skill->type == NoSkill && !m_rules.firesWithoutSkill)
        return;
    // Tested before anything is spent, so a lack of MP leaves the slot ready for the next try.
    if (m_rules.spendsMP && Main::m_MyStat->m_CurMP < m_skill->needMP)
        return;

    if (m_rules.spendsMP)
        Main::m_MyStat->AddMP(-m_skill->needMP);
    if (m_DummyChar)
        m_DummyChar->ShowSkillName(Tables().FindSKillName(m_skill->effectName));
    m_fLeftCoolTime = m_rules.coolTime;
    PickTargets(*target);
    Tween::Call(GetNode(), DamageDelay, [this] { SetSkillDamage(); });
}

void SkillSlot::PickTargets(MonsterCharManager& ownersTarget)
{
    auto& targets = m_SkillAttackMonsterList;
    targets.clear();
    const int rule = m_skill->type;
    // The list was cleared first, so a rule that does not fit this form leaves nothing for the
    // delayed hit.
    if (m_rules.chains != (rule == Chain))
        return;

    const Component& centre = Centre();
    const auto& pool = Main::m_EnemyManager->m_EnemyCharList;
    if (rule == TargetAndAround || rule == TargetAlone)
        Mark(ownersTarget);
    // The range is measured from the centre, not from the owner's target. That target, if within
    // 500, enters a second time and takes the damage twice.
    if (rule == TargetAndAround)
        for (const Ref<MonsterCharManager>& monster : pool)
            if (LiveWithin(*monster, centre, AroundRange))
                targets.push_back(monster);
    // The first four in pool order are marked, not the nearest four.
    if (rule == FirstFour || rule == Chain)
        for (const Ref<MonsterCharManager>& monster : pool)
            if (targets.size() < MostMarked && LiveWithin(*monster, centre, MarkRange))
                Mark(*monster);
    // The count is fixed before the list grows, so only marked monsters pass the chain on: with 3
    // marked and 5 added, the loop still ends after 3. The walk goes by index because push_back
    // may move the elements.
    if (rule == Chain)
        for (size_t i = 0, marked = targets.size(); i < marked; ++i)
            for (const Ref<MonsterCharManager>& monster : pool)
                if (LiveWithin(*monster, *targets[i], ChainRange) &&
                    std::find(targets.begin(), targets.end(), monster) == targets.end())
                    targets.push_back(monster);
}

void SkillSlot::Mark(MonsterCharManager& monster)
{
    monster.m_SkillEffectPack->PlayEffect(m_skill->effectName);
    // The hold of two seconds outlasts the half second until the damage.
    monster.m_fSkillEffectDontMoveLeftTime = HoldSeconds;
    m_SkillAttackMonsterList.emplace_back(&monster);
}

// Reads the skill bound at this moment, not the one that was rolled. With attack 200 and 250
// percent the damage is 500; a super-skill hero from grade 3 on triples it to 1500.
void SkillSlot::SetSkillDamage()
{
    if (!m_skill || !DealsDamage())
        return;
    double damage = BaseDamage() * (float(m_skill->damagePercent) / 100);
    if (Grade() >= StrongGrade)
        damage *= m_rules.gradeFactor;
    for (const Ref<MonsterCharManager>& monster : m_SkillAttackMonsterList)
        if (monster)
        {
            monster->AddDamage(damage);
            Credit(damage);
        }
}

SkillSlot_Yongsa::SkillSlot_Yongsa() : SkillSlot(SkillHeroRules) {}

void SkillSlot_Yongsa::SetData(const SkillYongSaTable* hero)
{
    BindHero(hero);
}

SkillSlot_BuffYongsa::SkillSlot_BuffYongsa() : SkillSlot(StatHeroRules) {}

void SkillSlot_BuffYongsa::SetData(const YongSaTable* hero)
{
    BindHero(hero);
}

SkillSlot_SuperSkillYongsa::SkillSlot_SuperSkillYongsa() : SkillSlot(SuperSkillHeroRules) {}

void SkillSlot_SuperSkillYongsa::SetData(const SuperSkillYongSaTable* hero)
{
    BindHero(hero);
}

SkillSlot_Weapon::SkillSlot_Weapon() : SkillSlot(WeaponRules) {}

void SkillSlot_Weapon::SetData(const WeaponTable* weapon)
{
    if (!weapon)
        return Bind(nullptr);
    // The -1 says that a weapon has no grade row.
    const Skill skill{weapon->m_iSkillType, weapon->m_SkillDamage, weapon->m_NeedMP, weapon->m_SkillEffectName, -1};
    Bind(&skill);
}

SkillSlot_Weapon_FollowDungeon::SkillSlot_Weapon_FollowDungeon() : SkillSlot(AllyWeaponRules) {}

// A weapon whose row has no skill is still bound and shows its icon, but m_hasSkill keeps it from
// firing and stops its clock. Unlike the other slots, this one is ready at once after a change.
void SkillSlot_Weapon_FollowDungeon::SetData(FollowChar* ally, const WeaponTable* weapon)
{
    m_FollowChar = ally;
    m_hasSkill = weapon && weapon->m_iHaveSkill != 0;
    if (!weapon)
        return Bind(nullptr);
    const Skill skill{weapon->m_iSkillType, weapon->m_SkillDamage, weapon->m_NeedMP, weapon->m_SkillEffectName, -1};
    Bind(&skill);
    m_fLeftCoolTime = 0;
}

void SkillSlot_Weapon_FollowDungeon::OnUpdate()
{
    if (m_hasSkill && Main::m_StageWindow->m_isVisible)
        SkillSlot::OnUpdate();
}

// Null without an ally makes SkillAttack give up before it reaches Centre, which dereferences the
// ally.
MonsterCharManager* SkillSlot_Weapon_FollowDungeon::OwnersTarget() const
{
    return m_FollowChar ? m_FollowChar->m_CurTarget.Get() : nullptr;
}

const Component& SkillSlot_Weapon_FollowDungeon::Centre() const
{
    return *m_FollowChar;
}

// An ally without friend data hits for 0.
double SkillSlot_Weapon_FollowDungeon::BaseDamage() const
{
    return m_FollowChar->m_pFriendData ? m_FollowChar->m_pFriendData->m_CurATK : 0;
}

// The damage goes to the ally's own ranking slot and not to the player's meters.
void SkillSlot_Weapon_FollowDungeon::Credit(double damage)
{
    m_FollowChar->m_pDamageRankingSlot->AddDamage(damage);
}

bool SkillSlot_Weapon_FollowDungeon::MayFire() const
{
    return m_hasSkill;
}

// In this stage type the effects, the hold and the cool-down still run; only the damage is left
// out.
bool SkillSlot_Weapon_FollowDungeon::DealsDamage() const
{
    return Main::m_StageManager->m_StageType != StageType::AzitBattle;
}
