#pragma once

#include "engine/scene/Component.h"

// Owns the running tasks and resumes them when their waits are over.
class TaskRunner
{
public:
    static void Start(Component& owner, Task task);
    static void Stop(const Component& owner);
    static void Step(bool endOfFrame);
    static void Clear();
    static size_t Count();

    struct Running;

private:
    static void Resume(Running& running);
};
