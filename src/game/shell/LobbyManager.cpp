#include "game/shell/LobbyManager.h"

#include "game/net/LoginWindow.h"
#include "game/net/UserData.h"
#include "game/shell/Main.h"
#include "game/shop/events/StartPackWindow.h"
#include "game/stage/StageManager.h"
#include "platform/Device.h"

COMPONENT(LobbyManager, Component, FIELDS(m_FSMStartDelay));

void LobbyManager::SetState(GAMEROOMSTATE state)
{
    m_RoomState = state;
    m_ActiveOnce = true;
}

void LobbyManager::OnStart()
{
    Start(FSM());
}

Task LobbyManager::FSM()
{
    if (std::exchange(m_FSMStartDelay, false))
        co_await Seconds(0.1f);
    for (;;)
    {
        co_await EndOfFrame();
        // A faulty entry action must not end the machine.
        if (std::exchange(m_ActiveOnce, false))
            Guarded(this, [this] { EnterState(); });
    }
}

void LobbyManager::EnterState()
{
    switch (m_RoomState)
    {
    case GAMEROOMSTATE::NONE:
        Main::m_UserData->m_GoogleID = Device::UniqueId();
        SetState(GAMEROOMSTATE::TITLE);
        break;
    case GAMEROOMSTATE::TITLE: Main::m_LoginWindow->OpenWindow(); break;
    case GAMEROOMSTATE::LOBBY:
        Main::m_LoginWindow->CloseWindow();
        Main::m_StartPackWindow->PreOpen();
        Main::m_StageManager->SetState(STAGESTATE::NONE);
        SetState(GAMEROOMSTATE::STAGE);
        break;
    case GAMEROOMSTATE::STAGE: Main::m_StageManager->SetState(STAGESTATE::LOADING); break;
    }
}
