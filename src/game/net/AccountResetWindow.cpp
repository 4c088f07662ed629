/*
 * Sends the request to erase an account once both consent toggles are on, and closes the game when
 * the server reports success. Any other result leaves the game running, and the result is handed
 * back in either case.
 */
#include "game/net/AccountResetWindow.h"

#include "game/net/PHPServerLayer.h"
#include "game/net/UserData.h"
#include "game/shell/Game.h"

COMPONENT(AccountResetWindow, Window, FIELDS(m_ResetPassToggle, m_ResetPassToggle2), HANDLERS(ClickResetBtn));
REPLY("resetdata", AccountResetWindow, RES_resetdata);

void AccountResetWindow::ClickResetBtn()
{
    if (m_ResetPassToggle->Value() && m_ResetPassToggle2->Value())
        Start(REQ_resetdata());
    else
        ShowNotice(TrEach("동의 버튼을 체크하서야 초기화 됩니다."));
}

Task AccountResetWindow::REQ_resetdata()
{
    // The two codes are read when this function is called to build the request, not stored at the
    // tap.
    return Main::m_PHPServerLayer->Send("resetdata", [] {
        return Fields{{"id", Main::m_UserData->m_RecomCode}, {"code", Main::m_UserData->m_Code}};
    });
}

std::string AccountResetWindow::RES_resetdata(const std::string& result, const std::string&)
{
    if (PHPServerLayer::Succeeded(result))
    {
        // Quitting saves a player who is logged in, which would bring back what was just erased.
        Main::m_UserData->m_isLoginEnd = false;
        Scene::Quit();
    }
    else if (result == "3")
        ShowNotice("코드가 다릅니다.");
    return result;
}
