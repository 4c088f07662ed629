#pragma once

#include "engine/scene/Component.h"

// The stage's side of a PvP match. No window starts one yet, so there are no teams.
class PvPManager : public Component
{
public:
    int m_isWin = 0;

    void ClickEnterPvPBtn() {}
    void ClickEnterRandomPvPBtn() {}
    void ClickEnterClassPvPBtn() {}
    void SpawnPvPChar() {}
    void PvPBattleEndIdleAni() {}
    // The player's team has strictly more health left.
    bool isHPMyWin() const { return false; }
    Task REQ_EndPvP() { co_return; }
    Task REQ_EndRandomPvP() { co_return; }
    Task REQ_EndClassPvP() { co_return; }
};
