#pragma once

#include "engine/scene/Component.h"

// Keeps the counts of the collection gauges (XGRT) up with what the player has gathered.
class CollectionCounts : public Component
{
public:
    // After the first call, at most once in two seconds.
    void UpdateAllXGRTCnt();

private:
    bool m_FirstPass = true;
    double fLastUpdateGRTTime = 0;
};
