#pragma once

#include "engine/scene/Time.h"

// A polling timer on scaled frame time: `if (m_refresh.Due()) UpdateWindow();` once a frame.
struct Countdown
{
    float period = 1;
    // Seconds until it is first due.
    float left = 0;

    bool Due()
    {
        left -= Time::Delta();
        if (!(left < 0))
            return false;
        left = period;
        return true;
    }
};
