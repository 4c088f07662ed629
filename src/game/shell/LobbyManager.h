#pragma once

#include "engine/scene/Component.h"

enum class GAMEROOMSTATE
{
    NONE,
    TITLE,
    LOBBY,
    STAGE
};

// The room state machine, which leads from the title screen into play and reloads the stage on every entry.
class LobbyManager : public Component
{
public:
    // The state's entry action runs at the end of the frame, also when it is the current state.
    void SetState(GAMEROOMSTATE state);
    GAMEROOMSTATE GetState() const { return m_RoomState; }

    GAMEROOMSTATE m_RoomState = GAMEROOMSTATE::NONE;
    bool m_ActiveOnce = true;
    bool m_FSMStartDelay = false;

    void OnStart() override;

private:
    Task FSM();
    void EnterState();
};
