/*
 * Runs the turrets, a flying bullet and the beams of the carried turret. SetData arms a turret or
 * bullet, and OnUpdate then counts down its life and attack interval. Turret damages its target
 * directly, while MyTurret sends a beam through LaserManager and deals the damage when Laser01
 * calls back on arrival. Beams are pooled: GetEmptyLaser must enable one before SetInit fills it,
 * and m_Enable marks it as taken.
 */
#include "game/skills/objects/Turret.h"

#include "engine/widgets/Label.h"
#include "game/battle/EnemyManager.h"
#include "game/battle/MonsterCharManager.h"
#include "game/battle/MyCharManager.h"
#include "game/shell/Game.h"
#include "game/skills/objects/SkillWorld.h"

#include <cmath>

// The two optional references may be null and are tested before use; the required ones are used
// directly.
COMPONENT(Turret, Component, FIELDS(m_RotRoot, m_FireEffectObj),
          OPTIONAL_FIELDS(m_AttackRangeEffect, m_LeftTimeLabel, m_LeftAttackInterval));
COMPONENT(MyTurret, Turret, FIELDS(m_Follow));
COMPONENT(TurretBullet, Component, FIELDS(m_RotRoot, m_HitEffect), OPTIONAL_FIELDS(m_LifeTime, m_CurAttackInterval));
COMPONENT(Laser01, Component, FIELDS(m_LaserObj, m_LaserObjAlly, m_LaserObjEnemy, m_HitEffect, m_ScaleRootObj));
COMPONENT(LaserManager, Component, FIELDS(m_ShowRoot, m_LaserPrefab), OPTIONAL_FIELDS(m_SampleObj), HANDLERS(Disable));

using namespace SkillWorld;

namespace
{
constexpr float Degrees = 57.2957795f;

// The angle at which a node's up axis points along the direction.
float UpAlong(Vec3 dir)
{
    // The arctangent counts from the x axis, while an unturned node points along y, hence the 90.
    // Straight up gives 90 - 90 = 0, and right gives -90.
    return std::atan2(dir.y, dir.x) * Degrees - 90;
}

// A blend of a turn towards the goal, the short way round.
void TurnTowards(Node& node, float goal, float blend)
{
    // The remainder lies between -180 and 180. From -170 to 170 the raw difference is 340, which
    // becomes -20, so the node turns 20 degrees back instead of nearly a full circle.
    const float delta = std::remainder(goal - node.rotation, 360.f);
    // The cap keeps a long frame from turning past the goal.
    node.rotation += delta * std::min(blend, 1.f);
}
}

void Turret::Arm()
{
    m_Enable = true;
    if (m_AttackRangeEffect)
        m_AttackRangeEffect->SetActive(true);
    for (const Ref<Node>& effect : m_FireEffectObj)
        effect->SetActive(false);
    m_TurretFireeffectCnt = 0;
}

void Turret::SetData(float attackInterval, double atk, float range, float lifeTime, bool oneAttack)
{
    m_CurAttackInterval = attackInterval;
    m_OneAttack = oneAttack;
    m_Range = range;
    m_LifeTime = lifeTime;
    m_CurATK = atk;
    Arm();
}

// A life of exactly zero still counts as alive. On false the node is already destroyed, so callers
// return at once.
bool Turret::Age()
{
    m_LifeTime -= Time::Delta();
    if (m_LifeTime >= 0)
        return true;
    m_Enable = false;
    GetNode().Destroy();
    return false;
}

void Turret::Aim(Vec3 towards)
{
    m_vDir = Vec3{towards.x - GetNode().position.x, towards.y - GetNode().position.y, 0}.Normalized();
    // The blend closes about a sixth of the remaining angle per frame at 60 frames a second; a
    // frame of a tenth of a second or more snaps to the goal.
    TurnTowards(*m_RotRoot, UpAlong(m_vDir), Time::Delta() * 10);
}

void Turret::OnUpdate()
{
    if (!m_Enable)
        return;
    HeronUpate();
    // Age may have destroyed the node during the call above.
    if (!GetNode().Destroyed())
        SortStep(GetNode(), m_fSortUpdateTime);
}

void Turret::HeronUpate()
{
    if (!Playing() || !Age())
        return;
    m_LeftAttackInterval -= Time::Delta();
    if (m_LeftAttackInterval < 0)
    {
        m_LeftAttackInterval = m_CurAttackInterval;
        // The shot uses the target held from an earlier frame, since the search comes further
        // down. On the first frame there is none yet and Fire returns without a hit.
        NormalAttack();
        if (m_LeftTimeLabel)
            m_LeftTimeLabel->SetText(Format("{0:F1}", m_LifeTime));
    }
    // A live target stays the target wherever it walks; only its death makes the turret look again.
    if (m_pTarget && m_pTarget->isDie())
        m_pTarget = nullptr;
    if (!m_pTarget)
        m_pTarget = Main::m_EnemyManager->SearchNearTarget(GetNode(), m_Range);
    if (m_pTarget)
        Aim(m_pTarget->GetNode().position);
}

// The flash index runs from 0 to 3 and wraps. If only two effects are set, the third and fourth
// shots show no flash but still sound and hit.
void Turret::Fire(std::string_view sound, std::string_view hitEffect)
{
    MonsterCharManager* target = m_pTarget.Get();
    if (!target)
        return;
    if (m_TurretFireeffectCnt > 3)
        m_TurretFireeffectCnt = 0;
    Sound(GetNode().position, sound);
    if (size_t(m_TurretFireeffectCnt) < m_FireEffectObj.size())
        m_FireEffectObj[size_t(m_TurretFireeffectCnt)]->Restart();
    m_TurretFireeffectCnt += 1;
    target->AddDamage(m_CurATK, hitEffect, "Hit_07", false);
    target->HitBack(GetNode().position, 0);
}

void Turret::NormalAttack()
{
    Fire("Sci Fi Sniper 7", "cristalexplo");
}

// The player holds the count of places, so turrets placed one after another spread out and a fifth
// shares the first one's place. At count 1 the offset is 0.27 * 1000 = 270 to the right.
void MyTurret::SetData(float attackInterval, float attackSpeed, double atk, float range, float lifeTime, bool oneAttack)
{
    m_CurAttackInterval = attackInterval;
    m_AttackSpeed = attackSpeed;
    m_OneAttack = oneAttack;
    m_Range = range;
    m_LifeTime = lifeTime;
    m_CurATK = atk;
    Arm();

    MyCharManager& player = Player();
    m_Follow->target = &player.GetNode();
    // Above, right, below and left of the player, in turn. The places are told in the units of a field a thousand
    // times smaller than ours.
    static constexpr Vec3 Places[] = {{0, 0.27f, 0}, {0.27f, 0, 0}, {0, -0.27f, 0}, {-0.27f, 0, 0}};
    constexpr float FieldUnits = 1000;
    // The clamp keeps the index inside the table whatever the player's count holds.
    m_Follow->offset = Places[size_t(std::clamp(player.m_TurretCount, 0, 3))] * FieldUnits;
    player.m_TurretCount += 1;
    player.m_TurretCountResetTime = 10;
    if (player.m_TurretCount > 3)
        player.m_TurretCount = 0;
}

// The player's target comes first. If it is out of range, the nearest monster in range takes its
// place; if there is none, the turret still turns to the player's target but does not fire,
// because m_pTarget is then null.
void MyTurret::HeronUpate()
{
    if (!Playing() || !Age())
        return;
    bool aimed = false;
    MonsterCharManager* aim = Player().m_CurTarget.Get();
    if (aim && !aim->isDie())
    {
        const Vec3 here = GetNode().position;
        Vec3 towards = aim->GetNode().position;
        if (Distance(towards, here) <= m_Range)
            m_pTarget = aim;
        else if ((m_pTarget = Main::m_EnemyManager->SearchNearTarget(GetNode(), m_Range)))
            towards = m_pTarget->GetNode().position;
        Aim(towards);
        aimed = true;
    }
    // Attack speed drives the clock: at speed 2 an interval of 1 second lasts half a second.
    m_LeftAttackInterval -= Time::Delta() * m_AttackSpeed;
    if (m_LeftAttackInterval >= 0)
        return;
    // The interval restarts even if no beam can be sent, so a missing target costs the whole wait.
    m_LeftAttackInterval = m_CurAttackInterval;
    // The beam gets the positions of this moment and does not follow a target that walks on.
    if (aimed && m_pTarget)
        Main::m_LaserManager->AddLaser(this, GetNode().position, m_pTarget->GetNode().position, 0.5f, 3000);
}

// Laser01 calls this on arrival. The hit goes to whatever m_pTarget holds by then, which may
// differ from the monster the beam was sent at.
void MyTurret::NormalAttack()
{
    Fire("Sci Fi Pistol 1", "hit-blue-2_1");
}

// The direction's length scales the speed, so it should be a unit vector. With the default life of
// 3 seconds at 300 a second, the bullet covers 900. A zero direction keeps the old rotation and
// the bullet stands still.
void TurretBullet::SetData(double atk, Vec3 dir, bool oneAttack)
{
    m_OneAttack = oneAttack;
    m_vDir = dir;
    m_AttackedMonsterList.clear();
    if (dir != Vec3{})
        m_RotRoot->rotation = UpAlong(dir);
    m_CurATK = atk;
    m_Enable = true;
    m_HitEffect->SetActive(true);
}

void TurretBullet::OnUpdate()
{
    if (!m_Enable)
        return;
    if (Playing())
    {
        GetNode().position += m_vDir * Time::Delta() * 300;
        m_LifeTime -= Time::Delta();
        if (m_LifeTime < 0)
        {
            m_Enable = false;
            m_HitEffect->SetActive(false);
            // Returning here keeps SortStep off the destroyed node.
            return GetNode().Destroy();
        }
        m_LeftAttackInterval -= Time::Delta();
        // Hits are tested when this clock runs out, not on each frame; starting from zero, the
        // first test comes at once.
        if (m_LeftAttackInterval < 0)
        {
            m_LeftAttackInterval = m_CurAttackInterval;
            NormalAttack();
        }
    }
    SortStep(GetNode(), m_fSortUpdateTime);
}

void TurretBullet::NormalAttack()
{
    const Vec3 here = GetNode().position;
    for (size_t i = 0; i < PoolSize(); ++i)
    {
        MonsterCharManager* monster = PoolAt(i);
        // The null test must come first, as the others read the monster. The index list is what
        // keeps a monster from being hit again in a later test.
        if (!monster || std::ranges::find(m_AttackedMonsterList, monster->m_Index) != m_AttackedMonsterList.end() ||
            Distance(monster->GetNode().position, here) > 100)
            continue;
        m_AttackedMonsterList.push_back(monster->m_Index);
        monster->AddDamage(m_CurATK, "hit-blue-2_1", "Hit_07", false);
        monster->HitBack(here, 0);
        if (m_OneAttack)
        {
            // Life zero lets OnUpdate destroy the bullet on its next step in play.
            m_LifeTime = 0;
            return;
        }
    }
}

// Leaves m_iPhase alone: Enable must have reset it, or a reused beam would still be in its ending
// phase and never fly.
void Laser01::SetInit(MyTurret* attacker, Vec3 startPos, Vec3 targetPos, float scale, float moveSpeed)
{
    m_Attacker = attacker;
    m_LaserObjAlly->SetActive(false);
    m_LaserObjEnemy->SetActive(true);
    m_fMoveSpeed = moveSpeed;
    m_fScale = scale;
    m_ScaleRootObj->scale = {scale, scale, 1};
    m_vTargetPos = targetPos;
    m_vStartPos = startPos;
    GetNode().position = startPos;
    m_LaserObj->SetActive(true);
    m_HitEffect->SetActive(false);
    m_fCurDistance = 0;
    m_Enable = true;
    m_fDistance = (targetPos - startPos).Length();
    GetNode().SetActive(true);
}

void Laser01::Enable()
{
    m_Attacker = nullptr;
    m_iPhase = 0;
    m_Enable = true;
}

// Clearing m_Enable also returns the beam to the pool.
void Laser01::Disable()
{
    m_Enable = false;
    m_HitEffect->SetActive(false);
    m_LaserObj->SetActive(false);
}

void Laser01::OnUpdate()
{
    if (m_Enable)
        HeronUpate();
}

// Phase 1 is the flight and phase 2 the hit effect. The beam stays taken for two seconds after
// arrival so that the effect can play out before the beam is reused.
void Laser01::HeronUpate()
{
    Node& node = GetNode();
    if (m_iPhase == 2)
    {
        m_DieTime += Time::Delta();
        if (m_DieTime > 2)
        {
            m_Enable = false;
            node.SetActive(false);
        }
        return;
    }
    m_iPhase = 1;
    // At speed 3000, a distance of 250 takes about a twelfth of a second.
    m_fCurDistance += m_fMoveSpeed * Time::Delta();
    if (m_fCurDistance >= m_fDistance)
    {
        if (MyTurret* turret = m_Attacker.Get())
            turret->NormalAttack();
        else if (Player().m_CurTarget)
            // Its turret is gone; the player's own blow lands instead, on the player's target if there is one.
            Player().DelayAttack();
        m_iPhase = 2;
        m_HitEffect->Restart();
        m_LaserObj->SetActive(false);
        m_DieTime = 0;
        return;
    }
    m_vLastPos = node.position;
    const float share = m_fDistance > 0 ? std::clamp(m_fCurDistance / m_fDistance, 0.f, 1.f) : 1;
    node.position = m_vStartPos + (m_vTargetPos - m_vStartPos) * share;
    const Vec3 step = node.position - m_vLastPos;
    // A step of almost no length has no usable direction, so the angle is kept.
    if (step.Length() > 1e-5f)
        TurnTowards(node, UpAlong(step), Time::Delta() * 50);
}

void LaserManager::OnStart()
{
    if (m_SampleObj)
        m_SampleObj->SetActive(false);
}

void LaserManager::AddLaser(MyTurret* attacker, Vec3 startPos, Vec3 targetPos, float scale, float moveSpeed)
{
    GetEmptyLaser().SetInit(attacker, startPos, targetPos, scale, moveSpeed);
}

// Grows the pool only when each beam is taken. As a beam is held for two seconds past its arrival,
// a turret firing twice a second keeps about four in use.
Laser01& LaserManager::GetEmptyLaser()
{
    for (const Ref<Laser01>& laser : m_LaserList)
        if (!laser->m_Enable)
        {
            laser->Enable();
            return *laser;
        }
    Laser01* laser = m_ShowRoot->Instantiate(m_LaserPrefab).GetInChildren<Laser01>();
    if (!laser)
        throw std::logic_error("The beam template has no beam");
    m_LaserList.push_back(laser);
    laser->Enable();
    return *laser;
}

// Beams still in flight are dropped, so their hits never land.
void LaserManager::Disable()
{
    for (const Ref<Laser01>& laser : m_LaserList)
        laser->Disable();
}
