#include "game/skills/procs/SkillSlot.h"

#include "game/battle/DummyChar.h"
#include "game/battle/EffectPack.h"
#include "game/battle/EnemyManager.h"
#include "game/battle/MonsterCharManager.h"
#include "game/battle/MyCharManager.h"
#include "game/battle/MyStat.h"
#include "game/shell/Game.h"
#include "game/stage/hud/NormalCharDamageSlot.h"

#include <algorithm>

COMPONENT(SkillSlot, Component, FIELDS(m_SkillSprite, m_LeftCoolTimeGauge), OPTIONAL_FIELDS(m_DummyChar));
COMPONENT(SkillSlot_Yongsa, SkillSlot);
COMPONENT(SkillSlot_BuffYongsa, SkillSlot);
COMPONENT(SkillSlot_SuperSkillYongsa, SkillSlot);
COMPONENT(SkillSlot_Weapon, SkillSlot);

namespace
{
// Chance, chance at the top grade, grade factor, cool-down, chains, fires without a skill.
constexpr ProcRules SkillHeroRules{20, 30, 2, 5, false, false};
constexpr ProcRules StatHeroRules{20, 20, 1, 5, false, false};
constexpr ProcRules SuperSkillHeroRules{20, 40, 3, 5, true, false};
constexpr ProcRules WeaponRules{10, 10, 1, 5, false, true};

// The values of a row's m_iSkillType: whom the skill hits.
enum TargetRule
{
    NoSkill = -1,
    TargetAndAround,
    TargetAlone,
    FirstFour,
    Chain
};

constexpr int StrongGrade = 3, TopGrade = 7;
constexpr size_t MostMarked = 4;
constexpr float AroundRange = 500, MarkRange = 1200, ChainRange = 300;
constexpr float DamageDelay = 0.5f, HoldSeconds = 2;

bool LiveWithin(const MonsterCharManager& monster, const Component& centre, float range)
{
    return !monster.isDie() && Distance(monster.GetNode().position, centre.GetNode().position) <= range;
}
}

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

int SkillSlot::Grade() const
{
    return m_skill->gradeRow < 0 ? 0 : SelValue(m_skill->gradeRow);
}

NormalCharDamageSlot* SkillSlot::Meter() const
{
    return (m_DummyChar ? m_DummyChar->m_DPSCharDamageSlot : Main::m_MyCharManager->m_DPSCharDamageSlot).Get();
}

void SkillSlot::SkillAttack()
{
    const Ref<MonsterCharManager> target = m_DummyChar ? m_DummyChar->m_CurTarget : Main::m_MyCharManager->m_CurTarget;
    if (!ActiveInHierarchy() || !target || !m_skill || m_fLeftCoolTime > 0)
        return;
    if (Random.Range(0, 100) > (Grade() >= TopGrade ? m_rules.topGradeChance : m_rules.chance))
        return;
    if ((m_skill->type == NoSkill && !m_rules.firesWithoutSkill) || Main::m_MyStat->m_CurMP < m_skill->needMP)
        return;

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
    if (m_rules.chains != (rule == Chain))
        return;

    // The centre is the player, also for a companion's skill.
    const MyCharManager& centre = *Main::m_MyCharManager;
    const auto& pool = Main::m_EnemyManager->m_EnemyCharList;
    if (rule == TargetAndAround || rule == TargetAlone)
        Mark(ownersTarget);
    if (rule == TargetAndAround)
        for (const Ref<MonsterCharManager>& monster : pool)
            if (LiveWithin(*monster, centre, AroundRange))
                targets.push_back(monster);
    if (rule == FirstFour || rule == Chain)
        for (const Ref<MonsterCharManager>& monster : pool)
            if (targets.size() < MostMarked && LiveWithin(*monster, centre, MarkRange))
                Mark(*monster);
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
    monster.m_fSkillEffectDontMoveLeftTime = HoldSeconds;
    m_SkillAttackMonsterList.emplace_back(&monster);
}

void SkillSlot::SetSkillDamage()
{
    if (!m_skill)
        return;
    double damage = Main::m_MyStat->GetRealAttackStr() * (float(m_skill->damagePercent) / 100);
    if (Grade() >= StrongGrade)
        damage *= m_rules.gradeFactor;
    for (const Ref<MonsterCharManager>& monster : m_SkillAttackMonsterList)
        if (monster)
        {
            monster->AddDamage(damage);
            Meter()->AddDamage(0, damage);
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
    const Skill skill{weapon->m_iSkillType, weapon->m_SkillDamage, weapon->m_NeedMP, weapon->m_SkillEffectName, -1};
    Bind(&skill);
}
