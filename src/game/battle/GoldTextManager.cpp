/*
 * Shows short floating lines for currency changes and enchant results. Each call takes a text from
 * the pool, fills its label and starts it with a fixed motion.
 */
#include "game/battle/GoldTextManager.h"

#include "engine/Engine.h"

COMPONENT(GoldTextManager, FloatingTextPool);
COMPONENT(EnchantUpValueTextManager, FloatingTextPool);

namespace
{
constexpr int RestartOrder = 101, LastOrder = 32000;
}

// Numbering can start over here because no older text is left on screen to be covered.
void GoldTextManager::Disable()
{
    FloatingTextPool::Disable();
    m_PanelSortCnt = RestartOrder;
}

void GoldTextManager::AddGoldText(const std::string& text, Color color)
{
    FloatingText& line = Take();
    line.m_Label->SetText(text);
    line.m_Label->color = color;
    // Each new text is drawn over the earlier ones. After 32000 the count goes back to 101.
    if (++m_PanelSortCnt > LastOrder)
        m_PanelSortCnt = RestartOrder;
    line.GetNode().SetSorting(0, m_PanelSortCnt);
    // The text has finished rising when it starts to fade, at a quarter of a second.
    line.Begin({.rise = 25,
                .riseSeconds = 0.25f,
                .riseEase = Ease::Linear,
                .fromScale = 1.5f,
                .toScale = 1,
                .fadeStart = 0.25f,
                .lifeSeconds = 2,
                .unscaled = true});
}

void EnchantUpValueTextManager::AddText(const std::string& message)
{
    FloatingText& line = Take();
    line.m_Label->SetText(message);
    // The line rises for two seconds, rests for one and fades in the last half second, without
    // changing size.
    line.Begin({.rise = 66,
                .riseSeconds = 2,
                .riseEase = Ease::OutQuart,
                .fromScale = 1,
                .toScale = 1,
                .fadeStart = 3,
                .lifeSeconds = 3.5f,
                .unscaled = true});
}
