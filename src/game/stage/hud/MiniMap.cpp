/*
 * Once a second, copies the positions of the player, the monsters and six companions to map dots
 * at a thirtieth of their size, then shifts the dots' parent so that the player stays in the
 * middle from left to right.
 */
#include "game/stage/hud/MiniMap.h"

#include "engine/scene/Binding.h"
#include "game/battle/DummyChar.h"
#include "game/battle/EnemyManager.h"
#include "game/battle/MonsterCharManager.h"
#include "game/battle/MyCharManager.h"
#include "game/shell/Main.h"

COMPONENT(MiniMap, Component, FIELDS(m_PlayerDot, m_AllyDot, m_DotRoot));

namespace
{
constexpr float UnitsPerDot = 30;
constexpr size_t DotsPerDeck = 2;

void Place(Node& dot, const Component& fighter, bool shown)
{
    dot.SetActive(shown);
    dot.position = fighter.GetNode().position.XY() / UnitsPerDot;
}
}

void MiniMap::OnUpdate()
{
    m_UpdateTime -= Time::Delta();
    if (m_UpdateTime > 0)
        return;
    m_UpdateTime = 1;

    const MyCharManager& player = *Main::m_MyCharManager;
    Place(*m_PlayerDot, player, true);
    // A player at x = 600 gets a dot at 20 and the parent goes to -20, so the dot shows at 0.
    m_DotRoot->position.x = -m_PlayerDot->position.x;
    for (const auto& monster : Main::m_EnemyManager->m_EnemyCharList)
        Place(*monster->m_MiniMapDotObj, *monster, !monster->m_isDie && monster->m_Enable);

    size_t dot = 0;
    // The deck order fixes which dot belongs to whom: 0 and 1, 2 and 3, 4 and 5. m_AllyDot needs
    // six entries, or at() throws.
    for (const auto* deck : {&player.m_StatYongSa, &player.m_SkillYongSa, &player.m_SuperSkillYongSa})
        for (size_t slot = 0; slot < DotsPerDeck; ++slot)
            Place(*m_AllyDot.at(dot++), *deck->at(slot), deck->at(slot)->m_Enable);
}
