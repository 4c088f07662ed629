/*
 * Runs the area effects that skills leave behind, with one component serving every AreaKind. A
 * setter stores the values and sets m_Enable; from then on OnUpdate() sends the shock ring to
 * Grow() and the other kinds to HeronUpate(), which moves the field, counts its life and calls
 * NormalAttack() or, for bombs and meteors, Blast(). The table behind RulesOf() supplies what
 * differs by kind, and switches on m_Kind handle the rest. m_AttackedMonsterList keeps the ring
 * and the flying blades from hitting one monster twice.
 */
#include "game/skills/objects/SkillField.h"

#include "engine/animation/Figure.h"
#include "engine/widgets/Sprite.h"
#include "game/battle/MonsterCharManager.h"
#include "game/battle/MyCharManager.h"
#include "game/shell/Game.h"
#include "game/skills/objects/SkillWorld.h"

COMPONENT(SkillField, Component, FIELDS(m_Kind),
          OPTIONAL_FIELDS(m_HitEffect, m_AuraRoot, m_RotRoot, m_CircleEffect, m_ExplotionEffect, m_DieRangeeffect,
                          m_AttackRangeeffect, m_TimePanel, m_Sprite000, m_Sprite00, m_Sprite0, m_Enable, m_LifeTime,
                          m_CurAttackInterval, m_CurATK, m_Range, m_ExploSpeed, m_NoMove, m_vAddPos));

using namespace SkillWorld;

namespace
{
// The point from which a tick measures its distances. None marks the kinds that leave
// NormalAttack() before any range test; for them Anchor() still gives the field's own position.
enum class Anchor
{
    Field,
    Player,
    Target,
    None
};

// What happens when the time is up. Kept disables the field and hides its hit effect but leaves
// the node, so a setter can arm it again. Destroyed removes the node. Never means that
// HeronUpate() does not count the life down at all.
enum class End
{
    Kept,
    Destroyed,
    Never
};

// What sets one kind of field apart. A range of 0 takes the field's own m_Range.
struct FieldRules
{
    Anchor anchor;
    float range;
    // Before each monster's hit, and once at each tick.
    const char *hitSound, *tickSound;
    End end;
    bool depthStep;
};

const FieldRules& RulesOf(AreaKind kind)
{
    // Indexed by the enum's value, so the rows must stay in the order of AreaKind and a new kind
    // needs its row at the same place. Nothing checks the index.
    static const FieldRules rules[] = {
        {Anchor::Target, 0, "", "", End::Kept, true},                            // FireDamage
        {Anchor::Field, 60, "", "", End::Kept, true},                            // FireDamage_Field
        {Anchor::Field, 0, "", "", End::Destroyed, false},                       // ShockWave_Field
        {Anchor::Field, 200, "SFX_WindHit_01", "", End::Kept, true},             // ElectricDamage_Field
        {Anchor::Player, 0, "Heavy sword woosh 18", "", End::Kept, true},        // Sword_Field
        {Anchor::Field, 0, "", "Frost Bolt 2", End::Kept, true},                 // Ice_Field
        {Anchor::None, 0, "", "Revive heal 1", End::Kept, true},                 // HPRecov_Field
        {Anchor::Field, 0, "", "", End::Kept, false},                            // Blackhole_Field
        {Anchor::Field, 500, "", "Explosion Fireworks_01", End::Kept, false},    // TimeBomb_Field
        {Anchor::Field, 100, "Debuff 1", "", End::Kept, true},                   // FlowSword_Field
        {Anchor::Player, 300, "", "EMP Explosion_03", End::Kept, true},          // Pulsal_Field
        {Anchor::Field, 0, "", "Explosion Fireworks_01", End::Kept, false},      // Meteor_Field
        {Anchor::Field, 0, "", "Explosion Fireworks_01", End::Destroyed, false}, // TimeBombAggro_Field
        {Anchor::Field, 100, "Debuff 1", "", End::Destroyed, true},              // MiniDirectSword_Field
        {Anchor::Field, 0, "Debuff 1", "", End::Destroyed, true},                // BigDirectSword_Field
        {Anchor::None, 0, "", "", End::Destroyed, false},                        // Snow_Field
        {Anchor::None, 0, "", "", End::Destroyed, true},                         // Rain_Field
        {Anchor::Field, 300, "", "", End::Kept, true},                           // AtkBuff_Field
        {Anchor::Field, 400, "", "", End::Kept, true},                           // AtkSlowBuff_Field
        {Anchor::Field, 300, "", "Silenced Burst_01", End::Kept, true},          // ArrowRain_Field
        {Anchor::Field, 50, "", "", End::Destroyed, true},                       // AtkPotion
        {Anchor::Target, 200, "", "", End::Kept, true},                          // PoisonDamage
        {Anchor::Player, 300, "", "", End::Never, true},                         // Explotion_Field
    };
    return rules[size_t(kind)];
}

// "{0:00.0}" of the time left, as three digit sprites; a time beyond the display's reach shows its last digits.
void ShowCountdown(float seconds, Sprite* tens, Sprite* units, Sprite* tenths)
{
    // 7.5 becomes "07.5" and shows 0, 7 and 5; 123.4 shows 23.4. A negative time is shown as zero.
    const std::string text = Format("{0:00.0}", std::max(seconds, 0.f));
    const size_t point = text.find('.');
    // The digits are found relative to the point, so text without one, or with fewer than two
    // characters before it, is skipped rather than read out of bounds.
    if (point == std::string::npos || point < 2)
        return;
    const auto show = [](Sprite* sprite, char digit) {
        if (sprite)
            sprite->SetSprite(Format("timebomb_{0}", std::string(1, digit)));
    };
    show(tens, text[point - 2]);
    show(units, text[point - 1]);
    show(tenths, text[point + 1]);
}

// Templates need not have every node, so an unset one is ignored.
void Show(const Ref<Node>& node, bool shown)
{
    if (node)
        node->SetActive(shown);
}
}

// The common last step of most setters. SetAtk(), SetAtkRange(), SetMeteor() and SetPotion()
// enable the field themselves because they decide separately which nodes to show.
void SkillField::Arm()
{
    m_Enable = true;
    Show(m_HitEffect, true);
}

void SkillField::SetFire(MonsterCharManager* target, double atk)
{
    m_CurTarget = target;
    m_CurATK = atk;
    Arm();
}

// Leaves m_LifeTime and the range alone, so the values already in the component apply. A time bomb
// starts with its waiting circle, which Blast() later swaps for the explosion.
void SkillField::SetAtk(double atk)
{
    m_CurATK = atk;
    m_Enable = true;
    if (m_Kind == AreaKind::TimeBomb_Field)
    {
        Show(m_ExplotionEffect, false);
        Show(m_CircleEffect, true);
    }
    else if (m_Kind != AreaKind::ArrowRain_Field)
        Show(m_HitEffect, true);
}

void SkillField::SetAtkRange(double atk, float range)
{
    m_CurATK = atk;
    m_Enable = true;
    switch (m_Kind)
    {
    case AreaKind::ShockWave_Field:
        // The ring starts from nothing and Grow() widens it up to m_MaxRange. Clearing the list
        // lets every monster be hit once by this ring.
        m_CurRange = 0;
        m_MaxRange = range;
        m_AttackedMonsterList.clear();
        break;
    case AreaKind::TimeBombAggro_Field: {
        m_Range = range;
        Show(m_ExplotionEffect, false);
        Show(m_AttackRangeeffect, true);
        if (m_AttackRangeeffect)
            m_AttackRangeeffect->scale = {range / 100, range / 100, 1};
        const Vec3 here = GetNode().position;
        // Monsters are lured once, when the bomb is placed; those that come into range later are
        // not. Blast() takes the lure back by clearing m_Activate, except for stage bosses.
        ForEachLive([&](MonsterCharManager& monster) {
            if (Distance(monster.GetNode().position, here) <= m_Range)
            {
                monster.m_TimeBombAggroObj = &GetNode();
                monster.m_Activate = true;
            }
        });
        break;
    }
    default:
        m_Range = range;
        Show(m_HitEffect, true);
        if (m_AuraRoot)
            m_AuraRoot->scale = {range / 100, range / 100, 1};
    }
}

void SkillField::SetSword(double atk, float lifeTime, float attackSpeed, float attackRange)
{
    // The clock runs at m_fAttackSpeed, so at speed 2 this 0.1 means a tick about every 0.05
    // seconds, frame rate permitting.
    m_CurAttackInterval = 0.1f;
    m_fAttackSpeed = attackSpeed;
    m_LifeTime = lifeTime;
    m_Range = attackRange;
    // The scale follows the reach at 150 to one: a range of 300 doubles the node. The other range
    // setters divide by 100.
    GetNode().scale = {attackRange / 150, attackRange / 150, 1};
    m_CurATK = atk;
    Arm();
}

void SkillField::SetAtkTime(double atk, float time)
{
    m_LifeTime = time;
    m_CurATK = atk;
    Arm();
}

void SkillField::SetAtkTimeRange(double atk, float lifeTime, float range)
{
    m_LifeTime = lifeTime;
    m_Range = range;
    GetNode().scale = {range / 100, range / 100, 1};
    m_CurATK = atk;
    Arm();
}

// For HPRecov_Field the attack value is the amount of HP the player gets at each tick.
void SkillField::SetHeal(double atk, float time, float interval)
{
    m_LifeTime = time;
    m_CurAttackInterval = interval;
    m_CurATK = atk;
    Arm();
}

void SkillField::SetMeteor(double atkA, double atkB, float time, float dieRange, float damageRange)
{
    m_LifeTime = time;
    // The inner radius goes with atkA and the outer one, kept in m_Range, with atkB. The two ring
    // pictures are scaled to match, so the player sees the real reach.
    m_fDieRange = dieRange;
    m_Range = damageRange;
    m_CurATK = atkA;
    m_CurATKB = atkB;
    m_Enable = true;
    Show(m_ExplotionEffect, false);
    Show(m_DieRangeeffect, true);
    Show(m_AttackRangeeffect, true);
    if (m_DieRangeeffect)
        m_DieRangeeffect->scale = {dieRange / 100, dieRange / 100, 1};
    if (m_AttackRangeeffect)
        m_AttackRangeeffect->scale = {damageRange / 100, damageRange / 100, 1};
}

// Only the big blade takes its range from here; the mini blade uses the 100 of its table row. For
// the picture, a direction of (1, 0) gives a rotation of -90 and (0, 1) gives 0. A zero direction
// keeps the old rotation and leaves a blade hanging in place.
void SkillField::SetBlade(double atk, Vec3 dir, bool oneAttack, float range)
{
    m_OneAttack = oneAttack;
    m_vDir = dir;
    if (m_Kind == AreaKind::BigDirectSword_Field)
    {
        m_Range = range;
        GetNode().scale = {range / 150, range / 150, 1};
    }
    m_AttackedMonsterList.clear();
    // The picture's up axis points along the flight.
    if (m_RotRoot && dir != Vec3{})
        m_RotRoot->rotation = std::atan2(dir.y, dir.x) * 57.29578f - 90;
    m_CurATK = atk;
    Arm();
}

// m_Value is what the two buff fields pass on to monsters; m_CurATK is left alone.
void SkillField::SetValueTime(double value, float time)
{
    m_LifeTime = time;
    m_Value = value;
    Arm();
}

void SkillField::SetPotion(double value)
{
    // Nearly 28 hours of play, so in practice a potion lies there until it is picked up.
    m_LifeTime = 99999;
    m_Value = value;
    m_Enable = true;
}

void SkillField::SetPoison(MonsterCharManager* target, double atk, float time)
{
    m_CurAttackInterval = 1;
    m_CurTarget = target;
    // m_LifeTime runs down, while m_StartLifeTime keeps the full duration for the copies that
    // Spread() makes.
    m_StartLifeTime = m_LifeTime = time;
    m_CurATK = atk;
    Arm();
}

void SkillField::OnUpdate()
{
    if (!m_Enable)
        return;
    switch (m_Kind)
    {
    // The ring bypasses HeronUpate(), so it has no life time and grows in any stage state.
    case AreaKind::ShockWave_Field: return Grow();
    case AreaKind::TimeBomb_Field:
    case AreaKind::Meteor_Field:
    // This only redraws the countdown. The time itself runs in HeronUpate() and therefore stops
    // outside play.
    case AreaKind::TimeBombAggro_Field: TimeUpdate(); break;
    default: break;
    }
    HeronUpate();
    // HeronUpate() may have destroyed the node, so this is checked before its depth is updated.
    if (RulesOf(m_Kind).depthStep && !GetNode().Destroyed())
        UpdateSortLayer();
}

// Worked out anew at each tick, so a field bound to the player or a target hits around where they
// are now, not around its own node. Inside the class the plain name means this method, hence
// ::Anchor for the enum.
Vec3 SkillField::Anchor() const
{
    switch (RulesOf(m_Kind).anchor)
    {
    case ::Anchor::Player: return PlayerPos();
    case ::Anchor::Target: return m_CurTarget ? m_CurTarget->GetNode().position : GetNode().position;
    default: return GetNode().position;
    }
}

void SkillField::EndLife()
{
    m_Enable = false;
    if (RulesOf(m_Kind).end == End::Destroyed)
        return GetNode().Destroy();
    Show(m_HitEffect, false);
}

void SkillField::HeronUpate()
{
    if (!Playing())
        return;
    const AreaKind kind = m_Kind;
    // Without a target these two stand still: neither their life nor their attack clock runs.
    if ((kind == AreaKind::FireDamage || kind == AreaKind::PoisonDamage) && !m_CurTarget)
        return;
    // m_vDir is used as it was passed: a unit vector gives the mini blade 300 and the big one 200
    // per second, and a longer vector flies faster.
    if (kind == AreaKind::FlowSword_Field)
        Drift();
    else if (kind == AreaKind::MiniDirectSword_Field || kind == AreaKind::BigDirectSword_Field)
        GetNode().position += m_vDir * (kind == AreaKind::MiniDirectSword_Field ? 300.f : 200.f) * Time::Delta();

    if (RulesOf(kind).end != End::Never)
    {
        m_LifeTime -= Time::Delta();
        // These kinds only wait for their time to run out and never reach the attack clock below.
        if (kind == AreaKind::TimeBomb_Field || kind == AreaKind::Meteor_Field || kind == AreaKind::TimeBombAggro_Field)
        {
            if (m_LifeTime >= 0)
                return;
            return Blast();
        }
        // A kept field carries on after EndLife(), so a tick due in this same frame still lands; a
        // destroyed one must stop here.
        if (m_LifeTime < 0)
        {
            EndLife();
            if (GetNode().Destroyed())
                return;
        }
    }
    if (kind == AreaKind::AtkPotion)
    {
        if (Distance(GetNode().position, PlayerPos()) < 50)
        {
            Player().ShowHealEffect();
            GetNode().Destroy();
        }
        return;
    }
    // The clock starts at 0 by default, so the first tick comes on the first frame in play. It is
    // reset to the full interval, not topped up, so a long frame yields one tick at most.
    m_LeftAttackInterval -= Time::Delta() * (kind == AreaKind::Sword_Field ? m_fAttackSpeed : 1.f);
    if (m_LeftAttackInterval < 0)
    {
        m_LeftAttackInterval = m_CurAttackInterval;
        NormalAttack();
    }
}

void SkillField::Hit(MonsterCharManager& monster)
{
    const FieldRules& rules = RulesOf(m_Kind);
    if (*rules.hitSound)
        Sound(monster.GetNode().position, rules.hitSound);
    monster.AddDamage(m_CurATK, false);
}

// One tick. The first switch serves the kinds that act on a single target, on the player or on all
// live monsters, and each of them returns from there; the other kinds go on to the range test over
// the pool.
void SkillField::NormalAttack()
{
    const FieldRules& rules = RulesOf(m_Kind);
    const Vec3 anchor = Anchor();
    if (*rules.tickSound)
        Sound(m_Kind == AreaKind::HPRecov_Field || m_Kind == AreaKind::Pulsal_Field ? PlayerPos() : anchor,
              rules.tickSound);
    // A range in the table wins over whatever a setter stored in m_Range.
    const float range = rules.range > 0 ? rules.range : m_Range;
    const auto inRange = [&](const MonsterCharManager& monster) {
        return Distance(monster.GetNode().position, anchor) <= range;
    };

    switch (m_Kind)
    {
    case AreaKind::FireDamage:
        if (m_CurTarget && m_CurTarget->m_Stat->isAlive())
            m_CurTarget->AddDamage(m_CurATK, false);
        return;
    case AreaKind::HPRecov_Field: return Player().AddHP(m_CurATK);
    case AreaKind::PoisonDamage:
        if (!m_CurTarget || !m_CurTarget->m_Stat->isAlive())
            return;
        m_CurTarget->AddDamage(m_CurATK, false);
        return Spread();
    case AreaKind::Snow_Field:
    case AreaKind::Rain_Field:
        // Snow and rain reach every live monster wherever it stands. Stage bosses take the damage
        // but keep m_Activate.
        return ForEachLive([&](MonsterCharManager& monster) {
            monster.AddDamage(m_CurATK, false);
            if (monster.m_isBoss != MonsterCharManager::StageBoss)
                monster.m_Activate = false;
        });
    default: break;
    }

    // A plain loop rather than ForEachLive(), since the mini blade's case has to leave the whole
    // method partway through the pool.
    for (size_t i = 0; i < PoolSize(); ++i)
    {
        MonsterCharManager* found = PoolAt(i);
        if (!found || !inRange(*found))
            continue;
        MonsterCharManager& monster = *found;
        switch (m_Kind)
        {
        case AreaKind::Ice_Field:
            Hit(monster);
            monster.Frozen(1.5f);
            break;
        case AreaKind::Blackhole_Field:
            // Spared monsters are damaged and set on the centre at once. The others die regardless
            // of m_CurATK, while the tweens draw them in and shrink them; with this easing they
            // cover only about 3% of the way in the first half and rush in at the end.
            if (Spared(monster))
            {
                Hit(monster);
                monster.GetNode().position = GetNode().position;
            }
            else
            {
                Tween::Move(monster.GetNode(), GetNode().position, 1).Ease(Ease::InQuint);
                Tween::Scale(monster.GetNode(), {}, 1).Ease(Ease::InQuint);
                monster.Die();
            }
            break;
        case AreaKind::Pulsal_Field:
        case AreaKind::Explotion_Field:
            Hit(monster);
            ThrowOut(monster, anchor, 300, 600);
            break;
        case AreaKind::MiniDirectSword_Field:
        case AreaKind::BigDirectSword_Field:
            // A blade overlaps a monster for several ticks, so those already listed are passed
            // over and each is struck once per flight.
            if (std::ranges::find(m_AttackedMonsterList, monster.m_Index) != m_AttackedMonsterList.end())
                break;
            Sound(monster.GetNode().position, RulesOf(m_Kind).hitSound);
            m_AttackedMonsterList.push_back(monster.m_Index);
            monster.AddDamage(m_CurATK, false);
            monster.HitBack_ForBoss(GetNode().position, 400);
            if (m_OneAttack && m_Kind == AreaKind::MiniDirectSword_Field)
            {
                // The next frame takes the life below 0 and EndLife() destroys the blade before
                // another tick. Returning now spares the other monsters in range.
                m_LifeTime = 0;
                return;
            }
            break;
        case AreaKind::AtkBuff_Field: monster.DamageFieldBuff(1.23f, float(m_Value)); break;
        case AreaKind::AtkSlowBuff_Field:
            monster.AtkSlowFieldBuff(1.23f, float(m_Value));
            if (monster.m_Animator)
                monster.m_Animator->speed = 0.5f;
            break;
        default: Hit(monster);
        }
    }
}

// Passes the poison on to one more monster per tick: the first in pool order within 200 of the
// target that has none yet, not the nearest. The copies spread in turn. Needs m_CurTarget to be
// set.
void SkillField::Spread()
{
    const Vec3 centre = m_CurTarget->GetNode().position;
    for (size_t i = 0; i < PoolSize(); ++i)
    {
        MonsterCharManager* monster = PoolAt(i);
        if (!monster || monster == m_CurTarget.Get() || Distance(monster->GetNode().position, centre) > 200)
            continue;
        bool poisoned = false;
        // Destroyed children may still be listed, so they do not count. A poison that has expired
        // but was kept does, so its bearer is passed over.
        for (Node* child : monster->m_AbnormalRoot->Children())
            poisoned = poisoned || (!child->Destroyed() && child->GetInChildren<SkillField>() &&
                                    child->GetInChildren<SkillField>()->m_Kind == AreaKind::PoisonDamage);
        if (poisoned)
            continue;
        Node& copy = monster->m_AbnormalRoot->Instantiate(GetNode());
        // The copy takes over this node's own placement, which has to be cleared for it to sit
        // squarely on its new bearer.
        copy.position = {};
        copy.rotation = 0;
        copy.scale = {1, 1, 1};
        if (SkillField* poison = copy.GetInChildren<SkillField>())
        {
            // NormalAttack() runs just after the clock was reset, so the copy's first damage comes
            // a full interval later.
            poison->m_LeftAttackInterval = m_LeftAttackInterval;
            poison->m_AttackedMonsterList = {};
            // The copy gets the full duration, not what is left: a 5 second poison passed on in
            // its fourth second lasts another 5 on the new monster.
            poison->SetPoison(monster, m_CurATK, m_StartLifeTime);
        }
        return;
    }
}

void SkillField::Grow()
{
    // At the default 600 per second, a ring of 250 takes about 0.42 seconds. The frame that goes
    // past the limit ends it without another hit test.
    m_CurRange += m_ExploSpeed * Time::Delta();
    if (m_CurRange > m_MaxRange)
    {
        m_Enable = false;
        m_CurRange = m_MaxRange;
        return GetNode().Destroy();
    }
    if (m_AuraRoot)
        m_AuraRoot->scale = {m_CurRange / 100, m_CurRange / 100, 1};
    const Vec3 here = GetNode().position;
    for (size_t i = 0; i < PoolSize(); ++i)
    {
        MonsterCharManager* monster = PoolAt(i);
        // The test covers the whole disc, not just its edge, so without the list a monster would
        // be hit in every frame after the ring reached it.
        if (!monster || Distance(monster->GetNode().position, here) > m_CurRange ||
            std::ranges::find(m_AttackedMonsterList, monster->m_Index) != m_AttackedMonsterList.end())
            continue;
        m_AttackedMonsterList.push_back(monster->m_Index);
        monster->AddDamage(m_CurATK, false);
    }
}

void SkillField::TimeUpdate()
{
    m_TimeLabelUpdateTime -= Time::Delta();
    if (m_TimeLabelUpdateTime >= 0)
        return;
    // Tenths are the smallest digit shown, so redrawing more often would change nothing.
    m_TimeLabelUpdateTime = 0.1f;
    ShowCountdown(m_LifeTime, m_Sprite000.Get(), m_Sprite00.Get(), m_Sprite0.Get());
}

void SkillField::Blast()
{
    // Disabling the field first makes the blast happen once. Bombs and meteors of the kept kinds
    // leave their node in place, which keeps the explosion visible.
    m_Enable = false;
    Show(m_ExplotionEffect, true);
    Show(m_CircleEffect, false);
    Show(m_DieRangeeffect, false);
    Show(m_AttackRangeeffect, false);
    Show(m_TimePanel, false);
    const Vec3 here = GetNode().position;
    Sound(here, RulesOf(m_Kind).tickSound);
    MyCharManager& player = Player();
    const float playerDistance = Distance(PlayerPos(), here);
    const auto hurtPlayer = [&](double damage) {
        player.AddDamage(damage, false, nullptr, 0);
        player.HitBack(here, 30);
    };

    if (m_Kind == AreaKind::Meteor_Field)
    {
        ForEachLive([&](MonsterCharManager& monster) {
            // The two zones add up. With 100 damage inside 100 and 30 inside 300, a monster at 80
            // takes both hits, 130 in all, and one at 200 takes 30. The player is treated the same
            // way and is pushed back once per hit.
            const float d = Distance(monster.GetNode().position, here);
            if (d < m_fDieRange)
                monster.AddDamage(m_CurATK, false);
            if (d <= m_Range)
                monster.AddDamage(m_CurATKB, false);
        });
        if (playerDistance < m_fDieRange)
            hurtPlayer(m_CurATK);
        if (playerDistance < m_Range)
            hurtPlayer(m_CurATKB);
        return;
    }

    const float range = m_Kind == AreaKind::TimeBomb_Field ? 500 : m_Range;
    ForEachLive([&](MonsterCharManager& monster) {
        if (Distance(monster.GetNode().position, here) <= range)
            monster.AddDamage(m_CurATK, false);
    });
    if (playerDistance < range)
        hurtPlayer(m_CurATK);
    if (m_Kind != AreaKind::TimeBombAggro_Field)
        return;
    // The lured monsters are released before the node is destroyed, while the node they were
    // pointed at still exists.
    ForEachLive([](MonsterCharManager& monster) {
        if (monster.m_TimeBombAggroObj && monster.m_isBoss != MonsterCharManager::StageBoss)
            monster.m_Activate = false;
    });
    GetNode().Destroy();
}

void SkillField::Drift()
{
    m_WallCrashUpdateTime -= Time::Delta();
    if (m_NoMove)
        return;
    Node& node = GetNode();
    // Remembered before the move so that a bounce can undo this frame's step.
    m_vSavePos = node.position;
    node.position += m_vAddPos * Time::Delta();
    // The borders are tested every half second only. At 300 per second the field can thus stray up
    // to about 150 beyond the 400 before it is turned.
    if (m_WallCrashUpdateTime >= 0)
        return;
    m_WallCrashUpdateTime = 0.5f;
    const Vec3 p = PlayerPos();
    // The velocity is set to a fixed inward value rather than negated, so a field still outside at
    // the next test keeps heading in. At 410 to the right of the player, x becomes -300 and y is
    // unchanged; half a second later it is at about 260 if the player stands still.
    const auto bounce = [&](bool strayed, float& velocity, float value) {
        if (!strayed)
            return;
        velocity = value;
        node.position = m_vSavePos;
        Sound(node.position, "Error 2");
    };
    bounce(node.position.x < p.x - 400, m_vAddPos.x, 300);
    bounce(node.position.x > p.x + 400, m_vAddPos.x, -300);
    bounce(node.position.y < p.y - 400, m_vAddPos.y, 300);
    bounce(node.position.y > p.y + 400, m_vAddPos.y, -300);
}

void SkillField::UpdateSortLayer()
{
    SortStep(GetNode(), m_fSortUpdateTime);
}
