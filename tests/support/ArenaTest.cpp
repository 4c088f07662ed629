#include "support/ArenaTest.h"

#include "engine/physics/Physics.h"

void ArenaTest::SetUp()
{
    GameTest::SetUp();
    Run("signin");
    Player().SetEnabled(false);
    Enter(StageType::LAB);
}

void ArenaTest::Enter(StageType type)
{
    Stage().CancelDelayedCalls();
    Stage().LoadStage(type);
    Run("until state PLAYING");
    Stat().m_CriPer = -1;
}

void ArenaTest::Steps(int count)
{
    for (int i = 0; i < count; ++i)
        Scene::Step();
}

MonsterCharManager& ArenaTest::Dummy(Vec3 position, double hp)
{
    MonsterCharManager& monster = Enemies().GetEmptyEnemyChar();
    monster.Spawn_Monster(0, 1, hp);
    monster.GetNode().position = position;
    monster.m_CircleCollider2D->SetEnabled(false);
    monster.m_MoveSpeed = monster.m_AttackRange = monster.m_AutoDetectEnemyRange = 0;
    monster.m_MobRewardStageIndex = monster.m_isBoss = 0;
    return monster;
}
