#include "game/shop/missions/StageMissionPanel.h"

#include "engine/scene/Binding.h"

COMPONENT(StageMissionPanel, Component, HANDLERS(UpdateMissionPanel));
