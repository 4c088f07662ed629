#pragma once

#include "game/battle/EnemyManager.h"
#include "game/battle/MonsterCharManager.h"
#include "game/battle/MyCharManager.h"
#include "game/battle/MyStat.h"
#include "game/net/UserData.h"
#include "game/shell/Game.h"
#include "game/stage/StageManager.h"
#include "support/GameTest.h"

// An empty field in play, with a player at the origin who does nothing and never strikes a critical.
class ArenaTest : public GameTest
{
protected:
    void SetUp() override;

    static MyCharManager& Player() { return *Main::m_MyCharManager; }
    static MyStat& Stat() { return *Main::m_MyStat; }
    static EnemyManager& Enemies() { return *Main::m_EnemyManager; }
    static StageManager& Stage() { return *Main::m_StageManager; }

    void Enter(StageType type);
    static void Steps(int count);
    // A monster that neither walks, attacks nor gets pushed.
    static MonsterCharManager& Dummy(Vec3 position, double hp = 1e6);
};
