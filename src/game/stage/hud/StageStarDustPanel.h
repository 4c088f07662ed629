#pragma once

#include "engine/scene/Component.h"

class StarDustStageSlot;

// The row of star-dust counters, one for each row of their table.
class StageStarDustPanel : public Component
{
public:
    std::vector<Ref<StarDustStageSlot>> m_StarDustStageSlot;
    bool m_isVisible = false;

    void OpenWindow();
    void UpdateCounters();

private:
    void BindRows();
};
