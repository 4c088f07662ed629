#pragma once

#include "engine/scene/Component.h"

class MonsterCharManager;
struct DungeonTable;
struct MonsterGroup;
struct QuestTable;
struct StoryDungeonTable;

// The pool of monsters, with a spawner for each kind of stage and the searches for a target.
class EnemyManager : public Component
{
public:
    // The boss of a territory war, as the clan last heard of it.
    struct TerritoryBoss
    {
        int azitIndex = 0;
        double maxHP = 0, leftHP = 0;
    };

    Ref<Node> m_Root, m_EnemyDotRoot;
    std::string m_EnemyCharPrefab, m_EnemyDotPrefab;

    // In creation order. A hit can make it grow, so whoever hits walks it by index.
    std::vector<Ref<MonsterCharManager>> m_EnemyCharList;
    int m_MaxMonCnt = 0, m_CurMonCnt = 0;

    MonsterCharManager& GetEmptyEnemyChar();
    void RemoveInstant();
    // The next of the waves' spawn points, or the one given; the round goes on from there.
    Vec3 GetNextMonSpawnPos(int fix = -1);

    // With `warmActivate` the monsters act at once instead of waiting to notice the player.
    void CreateNormalMonster(bool warmActivate = false);
    void CreateNormalBossMonster();
    void CreateSpecialBossMonster();
    void CreateRankingBossMonster();
    void CreateRankingBossMonster2() {}
    void CreateRubyDungeonMonster(bool warmActivate = false);
    // Twenty targets on one spot, which neither walk nor strike.
    void CreateRuby(bool warmActivate = false);
    void CreateDefenceTowerMonster(bool warmActivate = false);
    void CreateInfinityDungeonMonster(bool warmActivate = false);
    void CreateDPSMonster();
    void CreateGATEMonster();
    void CreateDungeon1_Monster(const DungeonTable& dungeon);
    void CreateDungeon2_Monster(const DungeonTable& dungeon);
    void CreateDungeon3_Monster(const DungeonTable& dungeon);
    void CreateDungeon4_Monster(const DungeonTable& dungeon);
    void CreateDungeon5_Monster(const DungeonTable& dungeon);
    void CreateDungeon6_Monster(const DungeonTable& dungeon);
    void CreateFollowDungeon_Monster(const DungeonTable& dungeon);
    void CreateClanDungeon_Monster(const DungeonTable& dungeon) { CreateFollowDungeon_Monster(dungeon); }
    void CreateAzitDungeon_Monster(const TerritoryBoss& boss);
    void CreateQuestDungeon_Monster(const QuestTable& quest);
    void CreateStoryDungeon_Monster(const StoryDungeonTable& chapter);

    // These give null when no live monster qualifies. Of two at the same distance the older slot wins.
    MonsterCharManager* SearchNearTarget(const Node& base, float range) const;
    MonsterCharManager* SearchNearTargetListPass(const Node& base, const std::vector<int>& passList) const;
    MonsterCharManager* SearchNearTargetForEnemy(const Node& base, int ignoreEnemyIndex) const;
    MonsterCharManager* SearchRandomTarget() const;
    MonsterCharManager* SearchBossTarget() const;
    bool isAllDie() const;

private:
    MonsterCharManager* SearchNearest(const Node& base, float range, const std::vector<int>& passList) const;
    void Spawn(std::initializer_list<MonsterGroup> groups);
    void SpawnDamageTarget(int dungeonRow);

    int m_SpawnMonsterIndexCnt = 0, m_LastMonSpawnPosListIndex = -1, iMonsterIndex = 0;
};
