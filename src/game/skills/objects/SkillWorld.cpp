/*
 * Gives the active skills a shared way to reach the battle managers through Main's static
 * pointers, and a few moves for nodes. ForEachLive walks PoolSize and PoolAt, both of which read
 * the manager's list afresh at each step. No state is kept here, so the caller owns the timer that
 * SortStep counts down.
 */
#include "game/skills/objects/SkillWorld.h"

#include "game/battle/Battlefield.h"
#include "game/battle/EnemyManager.h"
#include "game/battle/MonsterCharManager.h"
#include "game/battle/MyCharManager.h"
#include "game/shell/Game.h"
#include "game/shell/SFXManager.h"
#include "game/stage/StageManager.h"

MyCharManager& SkillWorld::Player()
{
    return *Main::m_MyCharManager;
}

Vec3 SkillWorld::PlayerPos()
{
    return Player().GetNode().position;
}

bool SkillWorld::Playing()
{
    return Main::m_StageManager->m_StageState == STAGESTATE::PLAYING;
}

void SkillWorld::Sound(Vec3 position, std::string_view clip)
{
    Main::m_SFXManager->Play3DSound(position, clip);
}

size_t SkillWorld::PoolSize()
{
    return Main::m_EnemyManager->m_EnemyCharList.size();
}

// Null stands for an empty slot as well as a dead monster. The index is not checked, so it must be
// below PoolSize.
MonsterCharManager* SkillWorld::PoolAt(size_t index)
{
    MonsterCharManager* monster = Main::m_EnemyManager->m_EnemyCharList[index].Get();
    return monster && !monster->isDie() ? monster : nullptr;
}

// In the three listed stage types each monster is spared, whatever its rank.
bool SkillWorld::Spared(const MonsterCharManager& monster)
{
    const StageType type = Main::m_StageManager->m_StageType;
    return monster.m_isBoss >= MonsterCharManager::StageBoss || type == StageType::DPSDungeon ||
           type == StageType::GATEDungeon || type == StageType::AzitBattle;
}

void SkillWorld::ThrowOut(MonsterCharManager& monster, Vec3 centre, float rim, float distance)
{
    Node& node = monster.GetNode();
    const Vec3 offset{node.position.x - centre.x, node.position.y - centre.y, 0};
    const float d = offset.Length();
    const Vec3 u = offset.Normalized();
    const bool survives = monster.m_Stat->m_CurHP > 0;
    // With rim 200, a survivor 60 from the centre moves out by 140, and one at 250 is drawn back
    // by 50. A fallen one moves the full distance from where it stands.
    const Vec3 to = node.position + u * (survives ? rim - d : distance);
    Tween::Move(node, {to.x, to.y, 0}, survives ? 0.5f : 1.5f).Ease(Ease::OutQuint);
}

void SkillWorld::SortStep(Node& node, float& timer, float lift)
{
    timer -= Time::Delta();
    if (timer > 0)
        return;
    // A full reset, so time overshot in a long frame is dropped.
    timer = 0.25f;
    node.position.z = node.position.y + lift;
    Battlefield::SortByDepth(node);
}

void SkillWorld::StepTowards(Node& node, Vec3 goal, float speed)
{
    const Vec3 u = Vec3{goal.x - node.position.x, goal.y - node.position.y, 0}.Normalized();
    node.position += u * speed * Time::Scale();
}

Node* SkillWorld::Place(Node& root, std::string_view templateName, Vec3 position)
{
    if (templateName.empty())
        return nullptr;
    Node& copy = root.Instantiate(templateName);
    copy.position = position;
    copy.rotation = 0;
    copy.scale = {1, 1, 1};
    return &copy;
}
