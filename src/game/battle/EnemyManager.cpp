// The monster pool and the searches over it.

#include "game/battle/EnemyManager.h"

#include "engine/Engine.h"
#include "game/battle/MonsterCharManager.h"

#include <algorithm>

COMPONENT(EnemyManager, Component, FIELDS(m_Root, m_EnemyCharPrefab, m_EnemyDotRoot, m_EnemyDotPrefab));

namespace
{
// Long enough for whatever still points at a slot's last monster to have let go of it.
constexpr double RestSeconds = 1.3;
constexpr float SkillSearchRange = 10000;
}

// Reuses the first slot that is disabled and rested, and adds a slot only when there is none. A
// monster disabled at 10.0 seconds leaves its slot free from 11.3. The index is new at each call
// and starts at 1, so a number remembered for an earlier monster does not match the slot's next
// one.
MonsterCharManager& EnemyManager::GetEmptyEnemyChar()
{
    auto slot = std::find_if(m_EnemyCharList.begin(), m_EnemyCharList.end(), [](const auto& monster) {
        return !monster->m_Enable && Time::Now() - monster->m_fLastDisableTime >= RestSeconds;
    });
    if (slot == m_EnemyCharList.end())
    {
        // Adding may move the list's storage, so the iterator is taken anew from emplace.
        slot = m_EnemyCharList.emplace(slot, m_Root->Instantiate(m_EnemyCharPrefab).Get<MonsterCharManager>());
        (*slot)->m_MiniMapDotObj = &m_EnemyDotRoot->Instantiate(m_EnemyDotPrefab);
    }
    MonsterCharManager& monster = **slot;
    monster.Enable();
    monster.m_Index = ++m_SpawnMonsterIndexCnt;
    return monster;
}

void EnemyManager::RemoveInstant()
{
    for (const Ref<MonsterCharManager>& monster : m_EnemyCharList)
        monster->RemoveInstant();
}

// One pass keeps the nearest monster so far. The strict comparison lets the earlier slot win a
// tie, while a monster exactly at `range` still counts. The pass list holds values of m_Index, not
// positions in the pool.
MonsterCharManager* EnemyManager::SearchNearest(const Node& base, float range, const std::vector<int>& passList) const
{
    MonsterCharManager* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const Ref<MonsterCharManager>& slot : m_EnemyCharList)
    {
        MonsterCharManager& monster = *slot;
        if (monster.isDie() || std::find(passList.begin(), passList.end(), monster.m_Index) != passList.end())
            continue;
        const float distance = Distance(monster.GetNode().position, base.position);
        if (distance < bestDistance && distance <= range)
        {
            best = &monster;
            bestDistance = distance;
        }
    }
    return best;
}

MonsterCharManager* EnemyManager::SearchNearTarget(const Node& base, float range) const
{
    return SearchNearest(base, range, {});
}

MonsterCharManager* EnemyManager::SearchNearTargetListPass(const Node& base, const std::vector<int>& passList) const
{
    return SearchNearest(base, SkillSearchRange, passList);
}

MonsterCharManager* EnemyManager::SearchNearTargetForEnemy(const Node& base, int ignoreEnemyIndex) const
{
    // Spawn numbers start at 1, so an index of 0 or less leaves nobody out.
    return SearchNearest(base, SkillSearchRange, {ignoreEnemyIndex});
}

MonsterCharManager* EnemyManager::SearchRandomTarget() const
{
    std::vector<MonsterCharManager*> live;
    for (const Ref<MonsterCharManager>& monster : m_EnemyCharList)
        if (!monster->isDie())
            live.push_back(monster.Get());
    // The upper bound is exclusive: three live monsters give 0, 1 or 2. With none alive the index
    // is not used.
    const int index = Random.Range(0, int(live.size()));
    return live.empty() ? nullptr : live[index];
}

MonsterCharManager* EnemyManager::SearchBossTarget() const
{
    // The whole pool is searched for a stage boss before a middle boss is considered, so the rank
    // outweighs the order of the slots.
    for (int rank : {MonsterCharManager::StageBoss, MonsterCharManager::MiddleBoss})
        for (const Ref<MonsterCharManager>& monster : m_EnemyCharList)
            if (!monster->isDie() && monster->m_isBoss == rank)
                return monster.Get();
    return SearchRandomTarget();
}

bool EnemyManager::isAllDie() const
{
    // An empty pool counts as all dead, and so does one whose slots are all disabled.
    return std::none_of(m_EnemyCharList.begin(), m_EnemyCharList.end(),
                        [](const auto& monster) { return monster->m_Enable && !monster->isDie(); });
}
