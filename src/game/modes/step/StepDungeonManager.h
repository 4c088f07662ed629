#pragma once

#include "engine/scene/Component.h"

// The stage's side of the step dungeon. No window starts a run yet, so there are no steps.
class StepDungeonManager : public Component
{
public:
    void ResetValue() {}
    Task REQ_EndStep() { co_return; }
};
