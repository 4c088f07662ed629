/*
 * Binds each slot to the star-dust table row of the same index, on opening and again before every
 * counter update, so the table needs at least as many rows as there are slots.
 */
#include "game/stage/hud/StageStarDustPanel.h"

#include "game/growth/stardust/StarDustStageSlot.h"
#include "game/shell/Game.h"

COMPONENT(StageStarDustPanel, Component, FIELDS(m_StarDustStageSlot));

void StageStarDustPanel::BindRows()
{
    for (size_t row = 0; row < m_StarDustStageSlot.size(); ++row)
        m_StarDustStageSlot[row]->SetData(Tables().m_STD[int(row)]);
}

void StageStarDustPanel::OpenWindow()
{
    BindRows();
    m_isVisible = true;
}

void StageStarDustPanel::UpdateCounters()
{
    BindRows();
    for (const auto& counter : m_StarDustStageSlot)
        counter->UpdateTime();
}
