/*
 * Holds the caller in a frame loop until the window is hidden, then returns whether retry was
 * clicked.
 */
#include "game/net/UnsavedWindow.h"

#include "game/net/PHPServerLayer.h"
#include "game/net/UserData.h"
#include "game/shell/Game.h"

COMPONENT(UnsavedWindow, Window, HANDLERS(ClickRetry));

bool UnsavedWindow::LastSaveFailed()
{
    return LoggedIn() && !Main::m_UserData->Saved();
}

bool UnsavedWindow::AskToRetry(const std::function<bool()>& frame)
{
    if (Main::m_PHPServerLayer->m_keyRefused)
        return false;
    // Cleared first, since an earlier call may have left it true.
    m_retry = false;
    Show();
    while (m_isVisible)
        if (!frame())
            Hide();
    return m_retry;
}

void UnsavedWindow::ClickRetry()
{
    m_retry = true;
    Hide();
}
