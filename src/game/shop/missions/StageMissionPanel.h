#pragma once

#include "engine/scene/Component.h"

// The chain of stage missions on the HUD. It has no missions yet.
class StageMissionPanel : public Component
{
public:
    void AddMissionCnt(int, int = 1) {}
    void UpdateMissionPanel() {}
};
