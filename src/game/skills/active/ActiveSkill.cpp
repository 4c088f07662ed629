/*
 * Runs the casts of the active skills and their cooldowns. UseSkill looks up the skill's entry in
 * Rules, sets the player's flags and calls MainSkill, which schedules the later steps with At:
 * StartSkillEffect, SkillAttack1 for the strikes, and SkillAttackEnd, which releases the player.
 * The steps share the skill's members and the player's state, so a cast that has begun must reach
 * its end. MyStageSkillManager binds each skill to its table row, counts the cooldowns down on
 * those rows and puts the chosen deck on the buttons.
 */
#include "game/skills/active/ActiveSkill.h"

#include "game/battle/EnemyManager.h"
#include "game/battle/MonsterCharManager.h"
#include "game/battle/MyCharManager.h"
#include "game/battle/MyStat.h"
#include "game/net/UserData.h"
#include "game/shell/Game.h"
#include "game/skills/active/SkillButton.h"
#include "game/skills/objects/SkillField.h"
#include "game/skills/objects/SkillWorld.h"
#include "game/stage/StageManager.h"
#include "game/stage/StageWindow.h"

#include <algorithm>

COMPONENT(ActiveSkill, Component, FIELDS(m_SkillIndex), OPTIONAL_FIELDS(m_CastingEffect, m_SkillEffect, m_Prefab));
COMPONENT(MyStageSkillManager, Component, FIELDS(m_Skills), OPTIONAL_FIELDS(m_Buttons));

using namespace SkillWorld;

namespace
{
// How a cast runs, in sixtieths of a second from the press.
enum class Frame
{
    // The strike at 35 and the end at 55.
    Plain,
    // The wind-up restarts, the strike effect shows at 30, the strike at 35 and the end at 55 (60 for the heal).
    TwoEffects,
    Heal,
    // The wind-up restarts and ends at 35, with the strike; the end at 55.
    Casting,
    // Timed like Casting, but neither effect is shown: MainSkill skips the wind-up and
    // StartSkillEffect returns at once.
    Silent,
    // No wind-up. At 30 time slows down and the strike effect shows, the strike is at 35 and the
    // end at 120.
    SlowMotion,
    // The strike at 31 and the end at 33.
    Quick,
    // Hits at 5, 15, 25 ...
    Rapid,
    // Burns at 30, 50, 70 ...
    Burns,
    // A line dash: the move at 40 and the strike at 42, or both at 34 for the fire dash.
    Dash,
    FireDash,
    // At once onto the target, the strike at 35 and the end at 61.
    Leap,
    // The strike at once, with no cast at all.
    Instant,
    Nothing,
};

// What UseSkill, MainSkill and the later steps need to know of a skill's cast. What a strike does
// is not held here but chosen by index in SkillAttack1.
struct CastRules
{
    Frame frame;
    const char *sound = "", *sound2 = "";
    // The end also frees the player to turn.
    bool freesTurning = false;
    // Two seconds in which every hit on the player is guarded.
    bool shield = false;
};

// Indexed by m_SkillIndex, 0 to 83, without a range check. The position is the only link to the
// skill, so an entry put in the middle would shift the cast of each skill after it. The index is
// also tested by number below, as for 2, 4, 6, 14 and 24.
constexpr CastRules Rules[84] = {
    {Frame::Rapid},
    {Frame::Dash, "", "", true, true},
    {Frame::Leap, "", "", true, true},
    {Frame::TwoEffects, "", "", true},
    {Frame::Burns},
    {Frame::FireDash, "Wind Bolt 8", "", true, true},
    {Frame::Leap, "", "", true, true},
    {Frame::Plain, "", "", true},
    {Frame::Quick, "Wind Bolt 10", "", true},
    {Frame::Plain, "", "", true},
    {Frame::Plain, "", "", true},
    {Frame::Plain, "", "", true},
    {Frame::Plain, "", "", true},
    {Frame::Plain, "Impact Aliens_01", "", true},
    {Frame::Plain, "Impact Cinematic_01", "", true},
    {Frame::TwoEffects, "Sweep_01"},
    {Frame::Plain, "5sec", "Weapon Swap 4", true},
    {Frame::TwoEffects, "Debuff 18"},
    {Frame::Plain, "Magical Swoosh 2", "", true},
    {Frame::SlowMotion, "Explosion Reverse_02"},
    {Frame::TwoEffects},
    {Frame::Plain, "", "", true},
    {Frame::Casting, "Magical Swoosh 9"},
    {Frame::TwoEffects, "Debuff Downgrade 1"},
    {Frame::Casting, "Magical Impact 30"},
    {Frame::Plain, "10sec", "Weapon Swap 4", true},
    {Frame::TwoEffects, "Debuff 18"},
    {Frame::Plain, "", "", true},
    {Frame::Plain, "", "", true},
    {Frame::Plain, "", "", true},
    {Frame::Casting, "Unlock 2"},
    {Frame::Casting},
    {Frame::Silent, "Debuff Downgrade 9"},
    {Frame::Plain, "Weapon Swap 4", "5sec", true},
    {Frame::Plain, "storm", "", true},
    {Frame::TwoEffects, "Magical Impact 25"},
    {Frame::TwoEffects, "Explosion Reverse_01"},
    {Frame::Plain, "", "", true},
    {Frame::Plain, "", "", true},
    {Frame::Plain, "Debuff Downgrade 36", "", true},
    {Frame::Plain, "Unlock 2", "", true},
    {Frame::Plain, "Unlock 2", "", true},
    {Frame::Plain, "", "", true},
    {Frame::Instant},
    {Frame::Plain, "Weapon Swap 4", "", true},
    {Frame::Casting},
    {Frame::Casting},
    {Frame::Casting, "Water Punch 1"},
    {Frame::TwoEffects, "Debuff Downgrade 1"},
    {Frame::TwoEffects, "Debuff Downgrade 1"},
    {Frame::Leap, "EMP Explosion_03", "", true, true},
    {Frame::Leap, "", "", true, true},
    {Frame::Quick, "", "", true},
    {Frame::Quick, "", "", true},
    {Frame::Quick, "", "", true},
    {Frame::TwoEffects, "Bio Gun reload 1"},
    {Frame::TwoEffects},
    {Frame::TwoEffects},
    {Frame::TwoEffects, "Bio Gun reload 1"},
    {Frame::TwoEffects, "Bio Gun reload 1"},
    {Frame::TwoEffects},
    {Frame::TwoEffects, "Bio Gun reload 1"},
    {Frame::TwoEffects},
    {Frame::TwoEffects},
    {Frame::Plain, "Unlock 3", "", true},
    {Frame::Plain, "Unlock 3", "", true},
    {Frame::Plain, "", "", true},
    {Frame::Plain, "", "", true},
    {Frame::TwoEffects},
    {Frame::Plain, "", "", true},
    {Frame::TwoEffects, "Powerup upgrade 23"},
    {Frame::TwoEffects, "Powerup upgrade 32"},
    {Frame::TwoEffects, "Powerup upgrade 32"},
    {Frame::TwoEffects},
    {Frame::Plain, "Bio Gun reload 1", "", true},
    {Frame::Plain, "Bio Gun reload 1", "", true},
    {Frame::Plain, "Bio Gun reload 1", "", true},
    {Frame::Instant, "Wind Bolt 1"},
    {Frame::Instant, "Powerup upgrade 9"},
    {Frame::Instant},
    {Frame::Instant},
    {Frame::Heal},
    {Frame::Instant},
    {Frame::Nothing},
};

// The end of the chain of burns by level, and when there is none.
constexpr ActiveSkill::Levels BurnsEnd{90, 130, 170, 210, 270, 55};

// Both effects are optional fields, so a skill may lack one. Here and in Hide that case does
// nothing.
void Restart(const Ref<Node>& effect)
{
    if (effect)
        effect->Restart();
}

void Hide(const Ref<Node>& effect)
{
    if (effect)
        effect->SetActive(false);
}
}

// A skill without a table row has level 0.
int ActiveSkill::Level() const
{
    return m_pSKT ? m_pSKT->m_CurLevel : 0;
}

// The first five values are for levels 1 to 5 and the sixth is for any level that KnownLevel
// refuses. Level 3 of {7, 9, 12, 15, 17, 3} gives 12. KnownLevel must not accept 0, because the
// subtraction would then wrap to a huge index.
float ActiveSkill::Pick(const Levels& levels) const
{
    return KnownLevel() ? levels[size_t(Level() - 1)] : levels[5];
}

// Read when a step asks for it, so the damage follows the attack value at that step and not at the
// press.
double ActiveSkill::Base() const
{
    return Player().m_Stat->GetRealAttackStr();
}

void ActiveSkill::SetData(SkillTable* skill)
{
    m_pSKT = skill;
}

// The count starts at the call, so all steps scheduled together are measured from the press: 35
// means about 0.58 seconds.
void ActiveSkill::At(int sixtieths, void (ActiveSkill::*step)())
{
    Tween::Call(GetNode(), float(sixtieths) / 60, [this, step] { (this->*step)(); });
}

void ActiveSkill::Timed(float seconds)
{
    // Written before the row is handed over, since ActiveSkillSlot::SetData copies its countdown
    // from the row. The row must not be null here.
    m_pSKT->m_LifeTime = seconds;
    Main::m_StageWindow->AddActiveSkill(m_pSKT);
}

Node* ActiveSkill::Make(Node& root, Vec3 position) const
{
    return Place(root, m_Prefab, position);
}

void ActiveSkill::UseSkill()
{
    if (!m_pSKT)
        return;
    const CastRules& rules = Rules[m_SkillIndex];
    MyCharManager& player = Player();
    switch (rules.frame)
    {
    case Frame::Nothing: return;
    case Frame::Instant:
        if (*rules.sound)
            Sound(PlayerPos(), rules.sound);
        // This path doesn't pass through MainSkill, which schedules SkillAttackEnd, so it sets
        // none of the flags that the end would have to release.
        return SkillAttack1();
    case Frame::Rapid:
        // SkillAttackEnd puts both values back. The cast must end before the same skill starts
        // again, or the second save would take the 700 for the player's own range. Movement is not
        // locked for this cast, which returns before the shared part below.
        fSaveAttackRange = player.m_Stat->m_AttackRange;
        fSaveAttackMoveSpeed = player.m_Stat->m_CurMoveSpeed;
        player.m_Stat->m_AttackRange = 700;
        player.m_isAttacking = true;
        return MainSkill();
    default: break;
    }
    player.SetAnimation("skill", 0);
    player.m_isAttacking = player.m_SkillCastingNoMove = true;
    // Entry 2 has freesTurning set, so SkillAttackEnd releases this lock.
    if (m_SkillIndex == 2)
        player.m_SkillCastingNoDirChange = true;
    if (rules.shield)
        player.m_ShieldBuffTime = 2;
    // Each cast starts with an empty list, so monsters noted by the previous one don't count for
    // this one.
    if (m_SkillIndex == 4)
        m_AttackedMonsterList.clear();
    if (m_SkillIndex == 14 && KnownLevel())
        m_fRange = 500;
    // A range of 0 shows no mark. Only skills 14 and 24 can have one, 24 with a fixed 400.
    if (const float mark = m_SkillIndex == 14 ? m_fRange : m_SkillIndex == 24 ? 400 : 0)
        player.ShowAttackRangeMark(mark, 1.5f);
    MainSkill();
    for (const char* sound : {rules.sound, rules.sound2})
        if (*sound)
            Sound(PlayerPos(), sound);
}

void ActiveSkill::MainSkill()
{
    const Frame frame = Rules[m_SkillIndex].frame;
    // Rapid, Burns and both dashes restart the wind-up too, along with TwoEffects, Heal and
    // Casting.
    if (frame != Frame::SlowMotion && frame != Frame::Silent && frame != Frame::Plain && frame != Frame::Quick &&
        frame != Frame::Leap)
    {
        Hide(m_CastingEffect);
        Restart(m_CastingEffect);
    }
    switch (frame)
    {
    case Frame::TwoEffects:
    case Frame::Heal:
        At(30, &ActiveSkill::StartSkillEffect);
        At(35, &ActiveSkill::SkillAttack1);
        return At(frame == Frame::Heal ? 60 : 55, &ActiveSkill::SkillAttackEnd);
    case Frame::Casting:
    case Frame::Silent:
        At(35, &ActiveSkill::StartSkillEffect);
        At(35, &ActiveSkill::SkillAttack1);
        return At(55, &ActiveSkill::SkillAttackEnd);
    case Frame::SlowMotion:
        At(30, &ActiveSkill::StartSkillEffect);
        At(35, &ActiveSkill::SkillAttack1);
        return At(120, &ActiveSkill::SkillAttackEnd);
    case Frame::Quick: At(31, &ActiveSkill::SkillAttack1); return At(33, &ActiveSkill::SkillAttackEnd);
    // At level 1 there are 7 hits, at 5, 15 and so on up to 65, and the end follows at 75, one
    // interval after the last hit.
    case Frame::Rapid: {
        const int hits = int(Pick({7, 9, 12, 15, 17, 3}));
        for (int i = 0; i < hits; ++i)
            At(5 + 10 * i, &ActiveSkill::SkillAttack1);
        return At(5 + 10 * hits, &ActiveSkill::SkillAttackEnd);
    }
    // The number of burns and BurnsEnd must be changed together, as the end lies 20 after the last
    // burn: level 1 burns at 30, 50 and 70 and ends at 90, level 5 has its twelfth burn at 250 and
    // ends at 270.
    case Frame::Burns: {
        Player().m_SkillCastingNoMove = true;
        // A level that has no chain still ends the cast.
        const int burns = KnownLevel() ? int(Pick({3, 5, 7, 9, 12, 0})) : 0;
        for (int i = 0; i < burns; ++i)
            At(30 + 20 * i, &ActiveSkill::SkillAttack1);
        return At(int(Pick(BurnsEnd)), &ActiveSkill::SkillAttackEnd);
    }
    case Frame::Dash:
    case Frame::FireDash: {
        const bool fire = frame == Frame::FireDash;
        // The line is chosen at the press, while AttackMove and the strike run later, so a monster
        // in m_Targets may be gone by then.
        LineSearch(fire ? 100 : Pick({150, 200, 250, 300, 400, 100}));
        At(fire ? 34 : 40, &ActiveSkill::AttackMove);
        At(fire ? 34 : 42, &ActiveSkill::SkillAttack1);
        return At(61, &ActiveSkill::SkillAttackEnd);
    }
    case Frame::Leap: {
        MyCharManager& player = Player();
        // Skill 6 leaps at a random monster, 50 and 51 at the boss, and 2 at the target the player
        // already has.
        if (m_SkillIndex == 6)
            player.m_CurTarget = Main::m_EnemyManager->SearchRandomTarget();
        else if (m_SkillIndex >= 50)
            player.m_CurTarget = Main::m_EnemyManager->SearchBossTarget();
        MoveOnto(player.m_CurTarget.Get());
        At(35, &ActiveSkill::SkillAttack1);
        return At(61, &ActiveSkill::SkillAttackEnd);
    }
    default: At(35, &ActiveSkill::SkillAttack1); return At(55, &ActiveSkill::SkillAttackEnd);
    }
}

void ActiveSkill::StartSkillEffect()
{
    if (Rules[m_SkillIndex].frame == Frame::Silent)
        return;
    if (Rules[m_SkillIndex].frame == Frame::SlowMotion)
    {
        // The scale in force is kept in m_TimeScale before it is overwritten.
        m_TimeScale = Time::Scale();
        Time::SetScale(0.08f);
    }
    Hide(m_CastingEffect);
    // For Casting this step only ends the wind-up, and m_SkillEffect is left alone.
    if (Rules[m_SkillIndex].frame == Frame::Casting)
        return;
    Hide(m_SkillEffect);
    Restart(m_SkillEffect);
}

void ActiveSkill::SkillAttackEnd()
{
    MyCharManager& player = Player();
    player.m_RunOnce = player.m_IdleOnce = true;
    player.m_isAttacking = false;
    const Frame frame = Rules[m_SkillIndex].frame;
    // Rapid didn't lock movement, so it leaves the flag as it finds it.
    if (frame != Frame::Rapid)
        player.m_SkillCastingNoMove = false;
    if (Rules[m_SkillIndex].freesTurning)
        player.m_SkillCastingNoDirChange = false;
    Hide(m_SkillEffect);
    if (frame == Frame::Rapid)
    {
        player.m_Stat->m_AttackRange = fSaveAttackRange;
        player.m_Stat->m_CurMoveSpeed = fSaveAttackMoveSpeed;
    }
    // The dash has carried the player away, so the nearest monster may be another one now.
    if (frame == Frame::Dash || frame == Frame::FireDash)
        player.NewSearchNearTarget();
}

// Aims at the place where the target stands now and doesn't follow it. Without a target the player
// stays put. The move takes 1.5 seconds, or 90 sixtieths, so in a leap the strike at 35 and the
// end at 61 are both scheduled before it is over.
void ActiveSkill::MoveOnto(MonsterCharManager* target)
{
    if (target)
        Tween::Move(Player().GetNode(), target->GetNode().position, 1.5f).Ease(Ease::OutExpo);
}

// Finds the line from the player that holds the most monsters. Each monster in turn gives the
// direction, and the others join if they lie within halfWidth of that line, so the work grows with
// the square of the pool. The result stays in m_Targets, sorted from near to far, where AttackMove
// takes the last one as its goal.
void ActiveSkill::LineSearch(float halfWidth)
{
    m_Targets.clear();
    const Vec3 p = PlayerPos();
    for (size_t a = 0; a < PoolSize(); ++a)
    {
        MonsterCharManager* first = PoolAt(a);
        if (!first)
            continue;
        std::vector<Ref<MonsterCharManager>> line{first};
        const Vec3 d{first->GetNode().position.x - p.x, first->GetNode().position.y - p.y, 0};
        const Vec3 u = d.Normalized();
        for (size_t b = 0; b < PoolSize(); ++b)
        {
            MonsterCharManager* other = PoolAt(b);
            if (!other || other == first)
                continue;
            const Vec3 q = other->GetNode().position;
            // The test of the side reads the other monster's own place, not its offset from the player.
            const float ahead = d.x * q.x + d.y * q.y;
            const Vec3 w{q.x - p.x, q.y - p.y, 0};
            // The part of the offset along the line is taken off, and what remains is the distance
            // from it. With the line along x and an offset of (300, 80), along is 300 and across
            // is 80, which is inside a half width of 150.
            const float along = w.x * u.x + w.y * u.y;
            const float across = (w - u * along).Length();
            if (ahead > 0 && across < halfWidth)
                line.push_back(other);
        }
        // Only a longer line replaces the best one, so of two equal lines the earlier in the pool
        // wins.
        if (line.size() > m_Targets.size())
            m_Targets = line;
    }
    // The distances are stored first, as the sort below reads them from the monsters.
    for (const Ref<MonsterCharManager>& target : m_Targets)
        target->m_TempForSkillCharDistance = Distance(target->GetNode().position, p);
    std::ranges::stable_sort(
        m_Targets, {}, [](const Ref<MonsterCharManager>& monster) { return monster->m_TempForSkillCharDistance; });
}

void ActiveSkill::AttackMove()
{
    Node& player = Player().GetNode();
    const Vec3 p = player.position;
    // The last target is the farthest. If there is none, or it is gone, the goal is the zero point
    // of the coordinates.
    Vec3 goal = m_Targets.empty() || !m_Targets.back() ? Vec3{} : m_Targets.back()->GetNode().position;
    const Vec3 u = Vec3{goal.x - p.x, goal.y - p.y, 0}.Normalized();
    if (Rules[m_SkillIndex].frame == Frame::FireDash)
    {
        float length = Distance(goal, p);
        if (length > 1000)
        {
            goal = p + u * 1000;
            length = 1000;
        }
        // One patch for each full 70 of the way, starting at the player: a length of 500 gives 7
        // patches, from 0 to 420, and the cap of 1000 gives 14, up to 910.
        const int patches = int(length / 70);
        const double damage = Base() * double(Pick({0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 1}));
        for (int i = 0; i < patches; ++i)
        {
            const Vec3 spot = p + u * (70.f * float(i));
            if (SkillField* patch = Made<SkillField>(*Main::m_StageManager->m_StageAbnormalRoot, {spot.x, spot.y, 0}))
                patch->SetFire(nullptr, damage);
        }
    }
    // The dash runs 300 past the goal, so a fire dash capped at 1000 carries the player 1300,
    // beyond the last patch.
    Tween::Move(player, goal + u * 300, 0.5f).Ease(Ease::OutExpo);
}

void ActiveSkill::SkillAttack1()
{
    // Tested again, because a scheduled strike runs after the press and SetData may have put null
    // here since.
    if (!m_pSKT)
        return;
    // Each test relies on the ones before it, so the upper bounds must stay in rising order.
    if (m_SkillIndex <= 7)
        Strike0To7();
    else if (m_SkillIndex <= 26)
        Strike8To26();
    else if (m_SkillIndex <= 46)
        Strike27To46();
    else if (m_SkillIndex <= 67)
        Strike47To67();
    else
        Strike68To83();
}

// Null if no skill has the index; of duplicates, the first is returned.
ActiveSkill* MyStageSkillManager::Skill(int index) const
{
    for (const Ref<ActiveSkill>& skill : m_Skills)
        if (skill->m_SkillIndex == index)
            return skill.Get();
    return nullptr;
}

void MyStageSkillManager::OnStart()
{
    m_rows.clear();
    for (const Ref<ActiveSkill>& skill : m_Skills)
    {
        // A skill whose row isn't found keeps null, and UseSkill then does nothing. Only found
        // rows go into m_rows, which lets OnUpdate read them without a test.
        skill->SetData(Tables().Find_SKT_Table(skill->m_SkillIndex));
        if (skill->m_pSKT)
            m_rows.push_back(skill->m_pSKT);
    }
    UpdateWindow();
}

// The cooldown is kept on the row and not on the button, so a skill goes on recovering while
// another deck is shown. It stops at 0.
void MyStageSkillManager::OnUpdate()
{
    for (SkillTable* row : m_rows)
        if (row->m_fLeftCoolTime > 0)
            row->m_fLeftCoolTime = std::max(row->m_fLeftCoolTime - Time::Delta(), 0.f);
}

void MyStageSkillManager::UpdateWindow()
{
    const UserData& user = *Main::m_UserData;
    for (size_t c = 0; c < m_Buttons.size(); ++c)
    {
        // Decks lie ten cells apart in one flat list: button 3 of deck 2 reads cell 23. More than
        // ten buttons would run into the next deck. A negative cell is empty, and its button is
        // hidden, as it is for a row that isn't found.
        const int row = user.m_SkillDeckList[size_t(10 * user.m_SelectedSkillDeckIndex) + c];
        SkillTable* skill = row >= 0 ? Tables().Find_SKT_Table(row) : nullptr;
        m_Buttons[c]->GetNode().SetActive(skill);
        if (skill)
            m_Buttons[c]->SetData(skill);
    }
}
