#include "game/stage/hud/StageStarDustPanel.h"

#include "game/growth/stardust/StarDustStageSlot.h"
#include "game/shell/Game.h"

COMPONENT(StageStarDustPanel, Component, OPTIONAL_FIELDS(m_StarDustStageSlot));

void StageStarDustPanel::OpenWindow()
{
    for (size_t row = 0; row < m_StarDustStageSlot.size(); ++row)
        m_StarDustStageSlot[row]->m_pSTD = &Tables().m_STD[int(row)];
    m_isVisible = true;
}
