#pragma once

#include "engine/Engine.h"

// One stat effect with its value at its current level; hidden while it has no row.
class CommonBuffLine : public Component
{
public:
    void UpdateWindow();

    Ref<Label> m_BuffLabel;
    int m_BuffIndex = -1;
};
