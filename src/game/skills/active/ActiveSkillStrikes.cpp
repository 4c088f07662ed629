// What each active skill does at its strike. The numbers by level are fixed here; the table's values only feed the
// descriptions.

#include "engine/animation/Figure.h"
#include "game/battle/EnemyManager.h"
#include "game/battle/MonsterCharManager.h"
#include "game/battle/MyCharManager.h"
#include "game/battle/MyStat.h"
#include "game/shell/Game.h"
#include "game/skills/active/ActiveSkill.h"
#include "game/skills/objects/SkillChaser.h"
#include "game/skills/objects/SkillField.h"
#include "game/skills/objects/SkillWorld.h"
#include "game/skills/objects/Turret.h"
#include "game/stage/StageManager.h"
#include "game/stage/StageWindow.h"

#include <cmath>

using namespace SkillWorld;

namespace
{
// Parent of the fields, blades and chasers that lie on the battlefield. The stage manager and its
// root are dereferenced without a test, so both must exist before a strike runs.
Node& FieldRoot()
{
    return *Main::m_StageManager->m_StageAbnormalRoot;
}

// Parent of the decoys and of the turret in case 44, kept apart from the root that holds the
// fields.
Node& DecoyRoot()
{
    return *Main::m_StageManager->m_DummmyRoot;
}

// The player's x and y with z set to 0, so what is made here lies in the plane z = 0 whatever the
// player's own depth is.
Vec3 AtPlayer()
{
    const Vec3 p = PlayerPos();
    return {p.x, p.y, 0};
}

// The live monsters strictly within the radius of the player.
template <class F>
void AroundPlayer(float radius, F&& visit)
{
    // Copied once before the walk, so every monster is measured from the same centre even if a
    // visit moves something.
    const Vec3 p = PlayerPos();
    ForEachLive([&](MonsterCharManager& monster) {
        // The test is strict, so a radius of 0 reaches no one. Case 3 relies on this: at a level
        // outside 1 to 5 its radius is 0 and the strike hits nothing.
        if (Distance(monster.GetNode().position, p) < radius)
            visit(monster);
    });
}

// A whole-numbered offset for scattering things. Callers draw x and y in two separate declarators,
// which fixes the order of the two draws.
float RandomOffset(int half)
{
    return float(Random.Range(-half, half));
}
}

void ActiveSkill::Strike0To7()
{
    MyCharManager& player = Player();
    // May be null when the player has no target, so each case that uses it tests it first.
    MonsterCharManager* target = player.m_CurTarget.Get();
    // Taken once for the strikes that land at once. The chain in cases 1 and 5 calls Base() again
    // inside its lambda, because its hits can land later.
    const double b = Base();
    switch (m_SkillIndex)
    {
    // The sound and the damage need a target, but the shot's animation plays either way.
    case 0:
        if (m_CastingEffect)
            m_CastingEffect->SetActive(false);
        if (target)
        {
            Sound(AtPlayer(), "Sci Fi Sniper 1");
            target->AddDamage(b, "hit-blue-1", "Hit_07", false);
        }
        // Above 0.2 the player counts as moving and gets the other attack animation, with its own
        // shorter second argument.
        if (player.m_fMoveValue > 0.2f)
            player.SetAnimation("attack2", 0.45f);
        else
            player.SetAnimation("attack1", 0.55f);
        return;
    // Both walk m_Targets in order, nearest first. Case 1 hits them all within this call. Case 5
    // hits the first now and spaces out the rest, so four targets are struck at 0, 0.07, 0.14 and
    // 0.21 seconds.
    case 1:
    case 5: {
        Sound(AtPlayer(), "Wind Bolt 14");
        if (m_CastingEffect)
            m_CastingEffect->SetActive(false);
        if (m_SkillEffect)
            m_SkillEffect->Restart();
        float delay = 0;
        for (const Ref<MonsterCharManager>& monster : m_Targets)
        {
            // The Ref is captured by value, so a delayed strike does not depend on m_Targets still
            // holding the same entries. It is tested again when the strike runs, since the monster
            // may be gone by then.
            const auto strike = [this, monster] {
                if (!monster)
                    return;
                Sound(monster->GetNode().position, "Sci Fi Assault Rifle 9");
                monster->AddDamage(Base(), "hit-line-2", "Hit_07", false);
            };
            // Comparing a float with 0 is exact here: delay starts at 0 and only grows, so the
            // test picks out the first entry alone.
            if (m_SkillIndex == 1 || delay == 0)
                strike();
            else
                Tween::Call(GetNode(), delay, strike);
            // Advances for an empty Ref too, so a lost target leaves a gap in the rhythm and does
            // not pull the later hits forward.
            delay += 0.07f;
        }
        return;
    }
    // Effect and sound play even without a target. The multiplier is the level's: with a base of
    // 100, level 3 deals 100 * 15 = 1500, and a level outside 1 to 5 deals the plain 100.
    case 2:
        if (m_SkillEffect)
            m_SkillEffect->Restart();
        Sound(AtPlayer(), "SFX_StonePike_01");
        if (target)
            target->AddDamage(b * double(Pick({10, 12, 15, 20, 25, 1})), "hit-line-2", "Hit_07", false);
        return;
    // The level widens the circle from 200 to 400 but leaves the damage at twice the base. Those
    // hit are pushed back from the position the player had when the strike began.
    case 3: {
        Sound(AtPlayer(), "Impact_01");
        const Vec3 p = PlayerPos();
        AroundPlayer(Pick({200, 250, 300, 350, 400, 0}), [&](MonsterCharManager& monster) {
            monster.AddDamage(2 * b, "hit-line-2", "Hit_07", false);
            monster.HitBack_ForBoss(p, 200);
        });
        return;
    }
    // Burns one monster for each call. The no-move flag and the casting effect are cleared before
    // the search, because the search can end the step early and the player must still be released.
    case 4: {
        player.m_SkillCastingNoMove = false;
        if (m_CastingEffect)
            m_CastingEffect->SetActive(false);
        player.SetAttackAni();
        // Takes the list of spawn numbers already burnt, so repeated calls within a cast move on
        // to new monsters. It gives null when none is left.
        MonsterCharManager* burnt =
            Main::m_EnemyManager->SearchNearTargetListPass(player.GetNode(), m_AttackedMonsterList);
        if (!burnt)
            return;
        // The burnt monster also becomes the player's current target, so whatever reads
        // m_CurTarget afterwards works on it.
        player.m_CurTarget = burnt;
        // Must be recorded before the next call of this step, or that call could choose the same
        // monster again.
        m_AttackedMonsterList.push_back(burnt->m_Index);
        Sound(burnt->GetNode().position, "Fire bolt 13");
        // Made with a zero offset under the monster's own root, not under the field's. The fire
        // gets 0.3 of the base, so 60 for a base of 200.
        if (SkillField* fire = Made<SkillField>(*burnt->m_AbnormalRoot, {}))
            fire->SetFire(burnt, 0.3 * b);
        return;
    }
    // Two parts: a direct hit of twice the base on the target, then a wave of the same strength
    // from the ground under it, with a radius of 200 to 400 by level. At a level outside 1 to 5
    // the wave is made but given no numbers.
    case 6: {
        if (m_SkillEffect)
            m_SkillEffect->Restart();
        Sound(AtPlayer(), "SFX_StonePike_01");
        // Without a target there is nowhere for the wave to start.
        if (!target)
            return;
        if (KnownLevel())
            target->AddDamage(2 * b, "hit-line-2", "Hit_07", false);
        const Vec3 at = target->GetNode().position;
        SkillField* wave = Made<SkillField>(FieldRoot(), {at.x, at.y, 0});
        if (wave && KnownLevel())
            wave->SetAtkRange(2 * b, Pick({200, 250, 300, 350, 400, 0}));
        return;
    }
    case 7: {
        SkillField* field = Made<SkillField>(FieldRoot(), AtPlayer());
        if (field && KnownLevel())
            field->SetAtk(b * double(Pick({1, 1.5f, 2, 2.5f, 3, 1})));
        return Timed(10);
    }
    }
}

// Several cases here read or write m_LifeTime in the skill's table row. A written value stays in
// the row after the cast, so a later cast that doesn't set it finds the last one.
void ActiveSkill::Strike8To26()
{
    MyCharManager& player = Player();
    StageManager& stage = *Main::m_StageManager;
    switch (m_SkillIndex)
    {
    // The level raises the number of tornadoes, from 3 to 12, while each keeps half the base as
    // damage. The 20 passed to Timed and the 20 given to each tornado belong together.
    case 8: {
        Timed(20);
        const int count = int(Pick({3, 5, 7, 9, 12, 3}));
        for (int i = 0; i < count; ++i)
        {
            // Read afresh for each tornado, which lands up to 300 units from the player along each
            // axis: a square, not a circle.
            const Vec3 p = PlayerPos();
            const float dx = RandomOffset(300), dy = RandomOffset(300);
            if (SkillChaser* tornado = Made<SkillChaser>(FieldRoot(), {p.x + dx, p.y + dy, 0}))
            {
                stage.m_TornadoList.push_back(tornado);
                tornado->SetData(Base() * double(Pick({0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 1})), 20, 12);
            }
        }
        return;
    }
    // Placed with a zero offset under the player's own root, unlike the field skills that are put
    // at the player's position under the stage's root.
    case 9: {
        const double damage = Base() * double(Pick({0.2f, 0.2f, 0.2f, 0.2f, 0.2f, 1}));
        Timed(10);
        if (SkillField* aura = Made<SkillField>(*player.m_AbnormalRoot, {}))
            aura->SetSword(damage, 10, 1, 150);
        return;
    }
    // All the decoys start on the player's spot. Each is entered in the stage's list before its
    // data is set, and its 20 matches the time given to Timed.
    case 10: {
        Timed(20);
        const int count = int(Pick({3, 5, 7, 9, 12, 3}));
        for (int i = 0; i < count; ++i)
            if (Dummy* decoy = Made<Dummy>(DecoyRoot(), AtPlayer()))
            {
                stage.m_AndroidList.push_back(decoy);
                decoy->SetData(0, 20, Base(), false, false, 6, 1, 900);
            }
        return;
    }
    // Level raises both numbers: level 2 gives 0.6 of the base within 300, level 5 the full base
    // within 450.
    case 11: {
        const double damage = Base() * double(Pick({0.5f, 0.6f, 0.7f, 0.8f, 1, 1}));
        SkillField* ice = Made<SkillField>(FieldRoot(), AtPlayer());
        Timed(10);
        if (ice && KnownLevel())
            ice->SetAtkRange(damage, Pick({250, 300, 350, 400, 450, 0}));
        return;
    }
    case 12: {
        SkillField* aura = Made<SkillField>(*player.m_AbnormalRoot, {});
        // The same 60 goes into SetHeal below. With 2000 health at most, level 3 heals 2000 * 3 /
        // 100 = 60 at a time.
        Timed(60);
        // A share of the health by level, every five seconds of the aura's minute.
        if (aura && KnownLevel())
            aura->SetHeal(player.m_Stat->m_MaxHP * double(Level()) / 100, 60, 5);
        return;
    }
    case 13: {
        const double b = Base();
        const float radius = Pick({100, 150, 200, 250, 400, 100});
        if (SkillField* hole = Made<SkillField>(FieldRoot(), AtPlayer()))
            hole->SetAtkTimeRange(b, 12, radius);
        return Timed(12);
    }
    // Hurts and then drags in the monsters around the player. The radius is the member m_fRange,
    // not a number by level, and a monster exactly on the edge is included, unlike in
    // AroundPlayer.
    case 14: {
        const double damage = Base() * double(Pick({0.5f, 0.6f, 0.7f, 0.8f, 1, 1}));
        ForEachLive([&](MonsterCharManager& monster) {
            const Vec3 p = PlayerPos();
            if (Distance(monster.GetNode().position, p) > m_fRange)
                return;
            // Up to 30 units of scatter along each axis keep the pulled monsters from all ending
            // on one point. The end point is fixed now, so they do not follow a player who walks
            // on during the second it takes.
            const float dx = RandomOffset(30), dy = RandomOffset(30);
            monster.AddDamage(damage, "hit-line-2", "Hit_07", false);
            Tween::Move(monster.GetNode(), {p.x + dx, p.y + dy, p.z}, 1).Ease(Ease::InQuint);
        });
        return;
    }
    case 15: Timed(Pick({30, 40, 50, 60, 120, 30})); return player.MoveBuff(m_pSKT->m_LifeTime, 0.5f);
    // Here the row's m_SkillATKMultiple does count towards the damage. With a base of 100, a
    // multiple of 3 and level 2, the bomb gets 100 * 3 * 1.1 = 330.
    case 16: {
        const double b = Base(), multiple = m_pSKT->m_SkillATKMultiple;
        SkillField* bomb = Made<SkillField>(FieldRoot(), AtPlayer());
        Timed(5);
        if (bomb && KnownLevel())
            bomb->SetAtk(b * multiple * double(Pick({1, 1.1f, 1.2f, 1.3f, 1.5f, 1})));
        return;
    }
    // The shield's time is assigned, not added, so a second cast replaces what was left and does
    // not stack. It is read from the row after the Timed call; keep that order.
    case 17:
        Timed(Pick({5, 7, 9, 12, 15, 1}));
        player.m_ShieldBuffTime = m_pSKT->m_LifeTime;
        return;
    // One value feeds both Timed and the sword, so the two lengths cannot drift apart.
    case 18: {
        SkillField* sword = Made<SkillField>(FieldRoot(), AtPlayer());
        const float time = Pick({10, 12, 15, 17, 20, 10});
        Timed(time);
        if (sword)
            sword->SetAtkTime(Base(), time);
        return;
    }
    // The time scale is set from m_TimeScale before the hits. The centre p is taken once and
    // serves as the origin of every throw.
    case 19: {
        Time::SetScale(m_TimeScale);
        const double damage = Base() * double(Pick({2, 2.5f, 3, 3.5f, 4, 1}));
        const Vec3 p = PlayerPos();
        AroundPlayer(600, [&](MonsterCharManager& monster) {
            monster.AddDamage(damage, "hit-line-2", "Hit_07", false);
            ThrowOut(monster, p, 600, 600);
        });
        return;
    }
    // At a level outside 1 to 5 the row keeps the life time it already had, and both calls below
    // use that. The 0 in the list is therefore not reached.
    case 20:
        if (KnownLevel())
            m_pSKT->m_LifeTime = Pick({5, 7, 9, 12, 15, 0});
        Timed(m_pSKT->m_LifeTime);
        return player.ElacballBuff(m_pSKT->m_LifeTime, 1);
    case 21: {
        const double damage = Base() * double(Pick({0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1}));
        SkillField* pulse = Made<SkillField>(*player.m_AbnormalRoot, {});
        const float time = KnownLevel() ? 9 : 3;
        Timed(time);
        if (pulse)
            pulse->SetAtkTime(damage, time);
        return;
    }
    // The ring shown and the circle searched are both 400; change them together or the player sees
    // a wrong reach.
    case 22:
        Timed(Pick({10, 15, 20, 25, 30, 10}));
        player.ShowAttackRangeMark(400, 1.5f);
        return AroundPlayer(400, [&](MonsterCharManager& monster) { monster.SlowDown(m_pSKT->m_LifeTime); });
    case 23:
        Timed(Pick({10, 20, 30, 40, 50, 10}));
        return AroundPlayer(600, [&](MonsterCharManager& monster) {
            monster.SlowAttack(m_pSKT->m_LifeTime);
            // Slows the figure to half speed to go with its slower attacks. Monsters without an
            // animator still get the slowed attack.
            if (monster.m_Animator)
                monster.m_Animator->speed = 0.5f;
        });
    case 24:
        Timed(Pick({5, 10, 15, 20, 25, 10}));
        return AroundPlayer(400, [&](MonsterCharManager& monster) { monster.Chaos(m_pSKT->m_LifeTime); });
    // Falls at a random spot measured from the field root's origin, not from the player. Both
    // damages grow with the level: with a base of 100, level 3 gives 100 * 10 * 3 = 3000 and 100 *
    // 3 = 300.
    case 25: {
        Timed(10);
        const double b = Base();
        const float x = RandomOffset(600);
        const float y = float(Random.Range(-600, 100));
        SkillField* meteor = Made<SkillField>(FieldRoot(), {x, y, 0});
        if (meteor && KnownLevel())
            meteor->SetMeteor(b * 10 * Level(), b * Level(), 10, 100, 300);
        return;
    }
    // The shield is a multiple of the greatest health: with 1000 it is 500 at level 1 and 3000 at
    // level 5.
    case 26: return player.HPShieldBuff(player.m_Stat->m_MaxHP * double(Pick({0.5f, 1, 1.5f, 2, 3, 1})));
    }
}

void ActiveSkill::Strike27To46()
{
    MyCharManager& player = Player();
    StageManager& stage = *Main::m_StageManager;
    switch (m_SkillIndex)
    {
    // The three differ in the number of blades alone: 4, 6 or 8, spread evenly around the player.
    case 27:
    case 28:
    case 29: {
        Sound(AtPlayer(), "Magical Impact 1");
        const double damage = Base() * double(Pick({1, 1.2f, 1.4f, 1.6f, 2, 1}));
        const int swords = m_SkillIndex == 27 ? 4 : m_SkillIndex == 28 ? 6 : 8;
        for (int k = 0; k < swords; ++k)
        {
            // Degrees turned into radians. The whole-number division is exact because 4, 6 and 8
            // all divide 360: four blades get 1, 91, 181 and 271 degrees. A count such as 7 would
            // give uneven steps.
            const float theta = float(1 + k * 360 / swords) / 57.2957795f;
            if (SkillField* sword = Made<SkillField>(FieldRoot(), AtPlayer()))
                sword->SetBlade(damage, {-std::sin(theta), std::cos(theta), 0}, false, 0);
        }
        return;
    }
    case 30:
        Timed(KnownLevel() ? Pick({10, 20, 30, 40, 50, 60}) : 60);
        return AroundPlayer(700, [&](MonsterCharManager& monster) { monster.DamageAddPer(50, m_pSKT->m_LifeTime); });
    case 31:
        Sound(AtPlayer(), "Bloody punches 1");
        player.ShowAttackRangeMark(700, 1.5f);
        Timed(Pick({10, 15, 20, 25, 30, 10}));
        return AroundPlayer(700, [&](MonsterCharManager& monster) { monster.BloodDrain(m_pSKT->m_LifeTime, 0.1f); });
    // At a level outside 1 to 5 the row's current life time is passed on instead of the 0 in the
    // list.
    case 32:
        Timed(KnownLevel() ? Pick({10, 15, 20, 25, 30, 0}) : m_pSKT->m_LifeTime);
        return AroundPlayer(500, [&](MonsterCharManager& monster) { monster.Sleep(m_pSKT->m_LifeTime); });
    case 33: {
        Timed(5);
        SkillField* bomb = Made<SkillField>(FieldRoot(), AtPlayer());
        if (bomb && KnownLevel())
            bomb->SetAtkRange(Base(), Pick({300, 400, 500, 600, 700, 0}));
        return;
    }
    case 34: {
        SkillField* snow = Made<SkillField>(FieldRoot(), AtPlayer());
        if (snow && KnownLevel())
            snow->SetAtk(Base() * double(Pick({0.5f, 0.6f, 0.7f, 0.8f, 1, 1})));
        return Timed(3);
    }
    case 35:
        Timed(KnownLevel() ? Pick({5, 7, 9, 10, 12, 0}) : m_pSKT->m_LifeTime);
        player.DamageReturnBuff(m_pSKT->m_LifeTime, 10);
        player.m_ShieldBuffTime = m_pSKT->m_LifeTime;
        return;
    // Finishes off a share of the monsters that Spared does not exempt. The product is cut down to
    // a whole number: seven monsters at level 1 give 7 * 0.3 = 2.1, so two, while three give 0.9,
    // so none. At a level outside 1 to 5 the quota is one.
    case 36: {
        int spared = 0, others = 0;
        ForEachLive([&](MonsterCharManager& monster) { ++(Spared(monster) ? spared : others); });
        int quota = KnownLevel() ? int(float(others) * Pick({0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0})) : 1;
        // Walks the pool by index so that it can stop once the quota is used up. Empty slots and
        // spared monsters are passed over without counting against it.
        for (size_t i = 0; i < PoolSize() && quota >= 1; ++i)
        {
            MonsterCharManager* monster = PoolAt(i);
            if (!monster || Spared(*monster))
                continue;
            // Health is lowered to 1 before the hit of 1, so the end comes through AddDamage like
            // any other blow and the monster's size does not matter.
            monster->m_Stat->m_CurHP = 1;
            monster->AddDamage(1, "hit-line-2", "Hit_07", false);
            Tween::Scale(monster->GetNode(), {}, 1).Ease(Ease::InQuint);
            --quota;
        }
        return;
    }
    // One decoy for either skill. Case 38 trades strength for time: at level 4 it lasts 90 seconds
    // with half the base, where case 37 lasts 40 with 60 times the base.
    case 37:
    case 38: {
        const bool single = m_SkillIndex == 38;
        Dummy* decoy = Made<Dummy>(DecoyRoot(), AtPlayer());
        if (decoy)
            stage.m_AndroidList.push_back(decoy);
        // Written to the row first, since the decoy's SetData reads its life from there.
        m_pSKT->m_LifeTime = single ? Pick({60, 70, 80, 90, 100, 10}) : Pick({20, 30, 40, 40, 40, 10});
        const double damage =
            Base() * double(single ? Pick({0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 1}) : Pick({10, 20, 30, 60, 200, 1}));
        if (decoy)
            decoy->SetData(0, m_pSKT->m_LifeTime, damage, true, single, 6, 1, 300);
        return;
    }
    case 39: {
        const double damage = Base() * double(Pick({0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1}));
        // Along the way the player faces, or straight at its target.
        Vec3 dir{player.m_ModelingObj && player.m_ModelingObj->mirror ? -1.f : 1.f, 0, 0};
        // A target overrides the facing. The direction is scaled to unit length, so the distance
        // to the target does not affect what the blade is given.
        if (const MonsterCharManager* target = player.m_CurTarget.Get())
            dir = (target->GetNode().position - PlayerPos()).Normalized();
        if (SkillField* sword = Made<SkillField>(FieldRoot(), AtPlayer()))
            sword->SetBlade(damage, dir, false, 150);
        return;
    }
    case 40:
    case 41: {
        const bool slow = m_SkillIndex == 41;
        SkillField* field = Made<SkillField>(FieldRoot(), AtPlayer());
        Timed(slow ? Pick({10, 20, 30, 40, 50, 10}) : Pick({10, 15, 20, 25, 30, 5}));
        if (field)
            field->SetValueTime(slow ? 1.5 : 100, m_pSKT->m_LifeTime);
        return;
    }
    case 42: {
        SkillField* rain = Made<SkillField>(FieldRoot(), AtPlayer());
        if (rain && KnownLevel())
            rain->SetAtk(Base() * double(Pick({0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 1})));
        return Timed(5);
    }
    // The strike itself does no more than set the row's life time, as in cases 46 and 80.
    case 43: m_pSKT->m_LifeTime = Pick({3, 6, 9, 12, 20, 3}); return;
    case 44: {
        m_pSKT->m_LifeTime = 10;
        const double damage = Base() * double(Pick({0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 1}));
        MyTurret* turret = Made<MyTurret>(DecoyRoot(), AtPlayer());
        if (turret)
            turret->SetData(0.2f, 1, damage, 1000, 20, false);
        return Timed(20);
    }
    // The boss is a condition and nothing more: without one no potion is made, and with one the
    // potion still lands at random, up to 1000 units from the root's origin along each axis.
    case 45: {
        if (!Main::m_EnemyManager->SearchBossTarget())
            return;
        const float x = RandomOffset(1000), y = RandomOffset(1000);
        SkillField* potion = Made<SkillField>(FieldRoot(), {x, y, 0});
        if (potion && KnownLevel())
            potion->SetPotion(Pick({20, 30, 40, 50, 100, 0}));
        return;
    }
    case 46: m_pSKT->m_LifeTime = 10; return;
    }
}

void ActiveSkill::Strike47To67()
{
    MyCharManager& player = Player();
    switch (m_SkillIndex)
    {
    // The row's life time is set before the search, so it changes even when there is no boss. The
    // poison is made under the boss's own root and gets a tenth of the base.
    case 47: {
        m_pSKT->m_LifeTime = 10;
        MonsterCharManager* target = Main::m_EnemyManager->SearchBossTarget();
        if (!target)
            return;
        SkillField* poison = Made<SkillField>(*target->m_AbnormalRoot, {});
        if (poison && KnownLevel())
            poison->SetPoison(target, Base() * double(0.1f), Pick({5, 6, 7, 8, 9, 0}));
        return;
    }
    case 48:
    case 49: {
        // Makes the skill appear in the stage window once, however many bosses are alive, and not
        // at all if there is none.
        bool first = true;
        ForEachLive([&](MonsterCharManager& monster) {
            if (monster.m_isBoss == 0)
                return;
            // Set before AddActiveSkill and the slowing calls, because all of them are given the
            // row or its life time.
            m_pSKT->m_LifeTime = Pick({20, 30, 40, 50, 60, 1});
            if (std::exchange(first, false))
                Main::m_StageWindow->AddActiveSkill(m_pSKT);
            if (m_SkillIndex == 48)
                monster.SlowDown(m_pSKT->m_LifeTime);
            else
                monster.SlowAttack(m_pSKT->m_LifeTime);
        });
        return;
    }
    // Case 50 takes its multiple from the list alone, while case 51 also uses the row's: base 10,
    // row multiple 4 and level 2 give 10 * 4 * 25 = 1000. Outside levels 1 to 5 no damage is
    // dealt, but the push still follows.
    case 50:
    case 51: {
        MonsterCharManager* target = player.m_CurTarget.Get();
        if (!target)
            return;
        if (KnownLevel())
        {
            const double damage = m_SkillIndex == 50 ? Base() * double(Pick({100, 150, 200, 250, 300, 0}))
                                                     : Base() * double(m_pSKT->m_SkillATKMultiple) *
                                                           double(Pick({20, 25, 30, 35, 50, 0}));
            target->AddDamage(damage, "hit-red-3", "Hit_07", false);
        }
        target->HitBack(PlayerPos(), 0);
        return;
    }
    // One chaser for each cast. Case 52 passes its time through Timed, while 53 and 54 write it to
    // the row directly; the chaser gets the same time in all three.
    case 52:
    case 53:
    case 54: {
        SkillChaser* arrow = Made<SkillChaser>(FieldRoot(), AtPlayer());
        const float time = m_SkillIndex == 52   ? Pick({5, 7, 9, 12, 15, 5})
                           : m_SkillIndex == 53 ? 5
                                                : Pick({5, 10, 15, 15, 15, 5});
        if (m_SkillIndex == 52)
            Timed(time);
        else
            m_pSKT->m_LifeTime = time;
        const double attack = m_SkillIndex == 52   ? Base()
                              : m_SkillIndex == 53 ? Base() * double(Pick({10, 20, 30, 40, 100, 1}))
                                                   : Base() * double(Pick({30, 30, 30, 300, 3000, 1}));
        if (arrow)
            arrow->SetData(attack, time);
        return;
    }
    // The same attack speed buff with different numbers: a factor argument of 2, or 3 for case 57.
    // Case 55 falls back on the row's life time outside levels 1 to 5.
    case 55:
    case 56:
    case 57: {
        const float time = m_SkillIndex == 55 ? (KnownLevel() ? Pick({20, 30, 40, 50, 60, 0}) : m_pSKT->m_LifeTime)
                                              : Pick({20, 30, 40, 80, 160, 10});
        if (m_SkillIndex == 55)
            Timed(time);
        else
            m_pSKT->m_LifeTime = time;
        return player.NormalAttackSpeedBuff(time, m_SkillIndex == 57 ? 3.f : 2.f);
    }
    case 58:
    case 59:
    case 60: {
        const float time = m_SkillIndex == 59 ? 30 : 20;
        if (m_SkillIndex == 60)
            m_pSKT->m_LifeTime = time;
        else
            Timed(time);
        const float value = m_SkillIndex == 58   ? Pick({1, 1.5f, 2, 2.5f, 3, 1})
                            : m_SkillIndex == 59 ? Pick({1, 1.5f, 2, 2.5f, 3, 2})
                                                 : Pick({10, 20, 30, 50, 100, 2});
        return player.NormalAttackBuff(time, value);
    }
    case 61:
    case 62:
    case 63: {
        const float time = m_SkillIndex == 61 ? Pick({40, 60, 80, 100, 120, 40}) : Pick({20, 30, 40, 80, 160, 10});
        if (m_SkillIndex == 61)
            Timed(time);
        else
            m_pSKT->m_LifeTime = time;
        return player.NormalAttackRangeBuff(time, m_SkillIndex == 61 ? 1.f : m_SkillIndex == 62 ? 3.f : 4.f);
    }
    // For 64 and 65 the level sets how many decoys appear, from 2 to 6. For 66 and 67 the number
    // is fixed and the level sets their strength: at level 5, case 66 makes 4 decoys of 100 * 2.5
    // = 250 times the base each.
    case 64:
    case 65:
    case 66:
    case 67: {
        const float life = m_SkillIndex == 64 ? 10 : m_SkillIndex == 65 ? 20 : 60;
        if (m_SkillIndex <= 65)
            Timed(life);
        else
            m_pSKT->m_LifeTime = life;
        const int count = m_SkillIndex <= 65 ? int(Pick({2, 3, 4, 5, 6, 2})) : m_SkillIndex == 66 ? 4 : 5;
        const double attack = m_SkillIndex == 64   ? Base() * double(0.1f)
                              : m_SkillIndex == 65 ? Base()
                              : m_SkillIndex == 66 ? Base() * double(Pick({5, 10, 30, 20, 100, 1})) * 2.5
                                                   : Base() * double(Pick({5, 10, 15, 40, 100, 1})) * 2;
        for (int i = 0; i < count; ++i)
        {
            // Read again for each decoy, then offset by up to 200 along each axis so that they do
            // not all stand on one spot.
            const Vec3 p = PlayerPos();
            const float rx = RandomOffset(200), ry = RandomOffset(200);
            if (Dummy* decoy = Made<Dummy>(DecoyRoot(), {p.x + rx, p.y + ry, 0}))
                decoy->SetData(0, life, attack, true, false, 6, 1, 300);
        }
        return;
    }
    }
}

void ActiveSkill::Strike68To83()
{
    MyCharManager& player = Player();
    switch (m_SkillIndex)
    {
    // Outside levels 1 to 5 the row's earlier life time stays in force. All three uses below share
    // it, so the hit buff and the range buff end together.
    case 68:
        if (KnownLevel())
            m_pSKT->m_LifeTime = Pick({5, 10, 15, 20, 25, 0});
        Timed(m_pSKT->m_LifeTime);
        player.m_NormalAttackHitInBuffTime = m_pSKT->m_LifeTime;
        return player.NormalAttackRangeBuff(m_pSKT->m_LifeTime, 1);
    case 69:
        if (KnownLevel())
            player.EnemyHItBackBuff(Pick({10, 20, 30, 40, 50, 0}), 3);
        m_pSKT->m_LifeTime = 30;
        return;
    // The buffs share one time, so the changed skin and its bonuses end together.
    case 70:
    case 71:
    case 72: {
        const float time = Pick({5, 7, 9, 12, 15, 10});
        Timed(time);
        // The skin number is the distance from 70, giving 0, 1 or 2, so these three skills must
        // keep consecutive row numbers.
        player.ChangeSkinBuff(time, m_SkillIndex - 70);
        player.MoveBuff(time, 1);
        player.NormalAttackSpeedBuff(time, 2);
        return player.NormalAttackBuff(time, 1);
    }
    case 73: {
        const float time = Pick({5, 10, 15, 5, 5, 5});
        m_pSKT->m_LifeTime = time;
        player.NormalAttackSpeedBuff(time, 1.5f);
        player.NormalAttackBuff(time, 1.5f);
        return player.MoveBuff(time, 1);
    }
    // The three turrets differ in their interval alone: 0.2, 0.1 or 0.05. Damage is half the base
    // for each, and the level sets the life time.
    case 74:
    case 75:
    case 76: {
        const double base = Base();
        Turret* turret = Made<Turret>(FieldRoot(), AtPlayer());
        if (KnownLevel())
            m_pSKT->m_LifeTime = Pick({20, 30, 40, 50, 60, 0});
        const float interval = m_SkillIndex == 74 ? 0.2f : m_SkillIndex == 75 ? 0.1f : 0.05f;
        if (turret)
            turret->SetData(interval, base * 0.5, 300, m_pSKT->m_LifeTime, true);
        // The life time must already be in the row here, since the window is handed the row and no
        // separate time.
        return Main::m_StageWindow->AddActiveSkill(m_pSKT);
    }
    case 77: {
        const float time = Pick({10, 20, 30, 40, 50, 10});
        Timed(time);
        player.MoveBuff(time, 1);
        player.NormalAttackSpeedBuff(time, 3);
        return player.NormalAttackBuff(time, 1);
    }
    // The row and the buff each get their own 10; change both together.
    case 79: m_pSKT->m_LifeTime = 10; return player.FieldAttackBuff(10, 2);
    case 80: m_pSKT->m_LifeTime = 10; return;
    // A tenth of the greatest health at any level: 2500 / 100 * 10 = 250.
    case 81: return player.AddHP(player.m_Stat->m_MaxHP / 100 * 10);
    // Damage is a flat 1, not drawn from Base(), so neither the level nor the player's attack
    // matters. The hit serves along with the push away from the player's position.
    case 82: {
        const Vec3 p = PlayerPos();
        ForEachLive([&](MonsterCharManager& monster) {
            if (Distance(monster.GetNode().position, p) < 9999)
            {
                monster.AddDamage(1, "hit-line-2", "Hit_07", false);
                monster.HitBack(p, 0);
            }
        });
        return;
    }
    // Numbers in this range without a case, 78 and 83, end here and do nothing.
    default: return;
    }
}
