/*
 * Sends the typed text to the server, unless it is empty, and closes the window on a fitting
 * reply.
 */
#include "game/shell/SendMessageWindow.h"

#include "game/net/PHPServerLayer.h"
#include "game/shell/Main.h"

COMPONENT(SendMessageWindow, Window, FIELDS(m_MessageInputLabel), HANDLERS(ClickSendMessage));
REPLY("sendmessage", SendMessageWindow, RES_sendmessage);

void SendMessageWindow::ClickSendMessage()
{
    if (!m_MessageInputLabel->Text().empty())
        Start(REQ_sendmessage());
}

Task SendMessageWindow::REQ_sendmessage()
{
    return Main::m_PHPServerLayer->Send("sendmessage", [this] {
        return Fields{{"Message", m_MessageInputLabel->Text()}};
    });
}

std::string SendMessageWindow::RES_sendmessage(const std::string& result, const std::string& payload)
{
    // A success whose payload has no '&' leaves the window open; the result is returned unchanged
    // in either case.
    if (PHPServerLayer::Succeeded(result) && payload.find('&') != payload.npos)
        CloseWindow();
    return result;
}
