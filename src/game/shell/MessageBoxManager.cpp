#include "game/shell/MessageBoxManager.h"

#include "game/shell/Game.h"
#include "game/shell/LobbyManager.h"
#include "game/shell/OptionWindow.h"
#include "platform/Device.h"

COMPONENT(MessageBoxManager, Window, FIELDS(m_Exp, m_YesBtn, m_NoBtn, m_OKBtn),
          HANDLERS(ClickYes, ClickNo, MsgAddExitGame));

namespace
{
// The quit gives the pause notice, which saves, and then waits for the save's reply.
void SaveAndQuit()
{
    Scene::Quit();
    Log::Info("application end");
}

void OpenStoreAndQuit()
{
    Main::m_OptionWindow->ClickUpdateBtn();
    Scene::Quit();
}

// The damaged file goes aside, and the lobby starts again with a new account.
void StartWithNewDeviceId()
{
    Device::SetDamagedIdAside();
    Main::m_LobbyManager->SetState(GAMEROOMSTATE::NONE);
}

struct BoxKind
{
    bool question = false;
    void (*yes)() = nullptr;
    void (*no)() = nullptr;
    std::string MessageBoxManager::*subject = nullptr;
};

// In the order of GameMessageType.
constexpr BoxKind Kinds[] = {
    {},
    {.question = true, .yes = SaveAndQuit},
    {.yes = SaveAndQuit},
    {.yes = OpenStoreAndQuit},
    {.question = true, .subject = &MessageBoxManager::m_BanChatUserID},
    {.question = true, .subject = &MessageBoxManager::m_OutMemberUserID},
    {.question = true, .subject = &MessageBoxManager::m_DeleteFriendUserID},
    {.question = true},
    {.question = true, .yes = StartWithNewDeviceId, .no = Scene::Quit},
};
static_assert(std::size(Kinds) == size_t(GameMessageType::DamagedDeviceId) + 1);
}

void MessageBoxManager::Add_Message(GameMessageType type, LocalText text, int tempIndex0)
{
    m_YesNoWindows.push_back({type, std::move(text), tempIndex0});
}

void MessageBoxManager::Add_Message(GameMessageType type, std::string text, int tempIndex0)
{
    Add_Message(type, AsWritten(std::move(text)), tempIndex0);
}

void MessageBoxManager::MsgAddExitGame()
{
    Add_Message(GameMessageType::ExitGame, TrEach("게임을 종료하시겠습니까? "));
}

void MessageBoxManager::RedrawTexts()
{
    if (isShow)
        m_Exp->SetLiteral(m_CurWindowInfo.exp.Get());
}

void MessageBoxManager::SetRequest(GameMessageType type, Request request)
{
    m_requests[type] = std::move(request);
}

void MessageBoxManager::OnUpdate()
{
    if (isShow || m_YesNoWindows.empty())
        return;
    m_CurWindowInfo = std::move(m_YesNoWindows.front());
    m_YesNoWindows.pop_front();
    ShowMessage(true);
}

void MessageBoxManager::ShowMessage(bool show)
{
    isShow = show;
    if (!show)
    {
        Hide();
        return;
    }
    Show();
    m_Exp->SetLiteral(m_CurWindowInfo.exp.Get());
    const bool question = Kinds[size_t(m_CurWindowInfo.WindowType)].question;
    m_YesBtn->SetActive(question);
    m_NoBtn->SetActive(question);
    m_OKBtn->SetActive(!question);
}

void MessageBoxManager::ClickYes()
{
    const BoxKind& kind = Kinds[size_t(m_CurWindowInfo.WindowType)];
    if (kind.yes)
        kind.yes();
    else if (const auto request = m_requests.find(m_CurWindowInfo.WindowType); request != m_requests.end())
        Start(request->second(kind.subject ? this->*kind.subject : ""));
    ShowMessage(false);
}

void MessageBoxManager::ClickNo()
{
    if (const BoxKind& kind = Kinds[size_t(m_CurWindowInfo.WindowType)]; kind.no)
        kind.no();
    ShowMessage(false);
}
