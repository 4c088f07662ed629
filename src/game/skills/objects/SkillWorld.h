#pragma once

#include "engine/scene/Component.h"

#include <string_view>

class MonsterCharManager;
class MyCharManager;

// What the active skills and the objects they leave share: the walk of the monster pool, the player, the depth
// step and the pushes.
namespace SkillWorld
{
MyCharManager& Player();
Vec3 PlayerPos();
// Whether the stage is exactly in play, as the skills' clocks need.
bool Playing();
// A 3-D sound at a battle position; a clip that the game lacks is silent.
void Sound(Vec3 position, std::string_view clip);
// The live monsters in pool order, the count read again at every step so that a kill that grows the pool is seen.
template <class F>
void ForEachLive(F&& visit);
size_t PoolSize();
MonsterCharManager* PoolAt(size_t index);
// The targets that every hit must leave alive in their stage: a black hole or a cull passes them over as bosses.
bool Spared(const MonsterCharManager& monster);
// After a throwing hit: a survivor to the rim of the circle, a fallen one far beyond it.
void ThrowOut(MonsterCharManager& monster, Vec3 centre, float rim, float distance);
// Every quarter second the depth follows the height (plus the lift), so that lower objects draw in front.
void SortStep(Node& node, float& timer, float lift = 0);
// One step of a chaser: a fixed distance each frame, times the battle's time scale.
void StepTowards(Node& node, Vec3 goal, float speed);
// Puts a copy of a template under a root at a point, without turn and at scale 1. Null when the template is unknown.
Node* Place(Node& root, std::string_view templateName, Vec3 position);
}

template <class F>
void SkillWorld::ForEachLive(F&& visit)
{
    for (size_t i = 0; i < PoolSize(); ++i)
        if (MonsterCharManager* monster = PoolAt(i))
            visit(*monster);
}
