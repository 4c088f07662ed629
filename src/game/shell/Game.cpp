#include "game/shell/Game.h"

#include "game/net/UserData.h"
#include "game/shell/MessageBoxManager.h"
#include "game/shell/MessageTextManager.h"
#include "game/shell/SFXManager.h"

namespace
{
bool Stamp(int selRow, int stamp)
{
    return std::exchange(SelValue(selRow), stamp) != stamp;
}
}

bool LoggedIn()
{
    return Main::m_UserData && Main::m_UserData->m_isLoginEnd;
}

int ServerSeconds()
{
    return ToInt(Main::m_ServerTime);
}

bool StampedToday(int selRow)
{
    return SelValue(selRow) == Main::m_UserData->m_iServerYMD;
}

bool StampToday(int selRow)
{
    return Stamp(selRow, Main::m_UserData->m_iServerYMD);
}

bool StampThisWeek(int selRow)
{
    return Stamp(selRow, Main::m_UserData->m_iWeek);
}

LocalText AsWritten(std::string text)
{
    LocalText both;
    both[Language::Korean] = text;
    both[Language::English] = std::move(text);
    return both;
}

void ToastText(LocalText text)
{
    Main::m_MessageTextManager->AddMessage(std::move(text));
}

void ShowNotice(LocalText text)
{
    Main::m_MessageBoxManager->Add_Message(GameMessageType::NorMessage, std::move(text));
}

void PlaySfx(std::string_view clip)
{
    Main::m_SFXManager->PlaySound(clip);
}
