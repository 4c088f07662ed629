#pragma once

#include "engine/scene/Component.h"

struct DungeonTable;

// Holds the dungeon and the stage that the player chose.
class DungeonEnterWindow : public Component
{
public:
    DungeonTable* m_pDGT = nullptr;
    int m_CurStageIndex = 0;
};
