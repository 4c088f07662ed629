/*
 * Starts a signed-in test on a stage of its choice. A Play call first stores what the stage is to
 * read, then loads it and runs the game until its state is PLAYING.
 */
#pragma once

#include "game/battle/MyCharManager.h"
#include "game/modes/dungeons/DungeonEnterWindow.h"
#include "game/shell/Game.h"
#include "game/stage/StageManager.h"
#include "game/stage/StageWindow.h"
#include "support/GameTest.h"

// A signed-in game whose player stands still, so that only the test ends a stage.
class StageTest : public GameTest
{
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        Run("signin");
        Main::m_MyCharManager->SetEnabled(false);
    }

    static StageManager& Stage() { return *Main::m_StageManager; }
    static StageWindow& Hud() { return *Main::m_StageWindow; }
    static std::string State() { return std::string(StateName(Stage().m_StageState)); }
    void Wait(float seconds) { Run(Format("wait {0}", seconds)); }

    void Play(StageType type)
    {
        // Comes before the load, so that a call still pending from the previous stage cannot act
        // on the new one.
        Stage().CancelDelayedCalls();
        Stage().LoadStage(type);
        Run("until state PLAYING 5");
    }

    void PlayNormal(int stage)
    {
        // Stored before Play, which loads the stage at once.
        SelValue(Sel::CurrentStage) = stage;
        Play(StageType::Normal);
    }

    void PlayDungeon(int row)
    {
        Main::m_DungeonEnterWindow->m_pDGT = &Tables().m_DGT[row];
        Play(StageType(Tables().m_DGT[row].m_DungeonStageType));
    }
};
