#pragma once

#include "engine/scene/Component.h"

struct StarDustTable;

// The HUD's counter of one star-dust buff.
class StarDustStageSlot : public Component
{
public:
    StarDustTable* m_pSTD = nullptr;
};
