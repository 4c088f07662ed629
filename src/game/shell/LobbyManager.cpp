#include "game/shell/LobbyManager.h"

#include "game/net/LoginWindow.h"
#include "game/net/UserData.h"
#include "game/shell/Game.h"
#include "game/shell/Main.h"
#include "game/shell/MessageBoxManager.h"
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
        // That file may be the only key to an account, so no other is opened without asking.
        if (Device::IsIdDamaged())
            return Main::m_MessageBoxManager->Add_Message(
                GameMessageType::DamagedDeviceId,
                // Before the login no language has been chosen, so it says it in both.
                "기기 ID 파일이 손상되어 계정을 열 수 없습니다. 새 계정으로 시작할까요?\n"
                "The device id is damaged and cannot open your account. Start a new account?\n"
                "(DeviceId.damaged)");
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
