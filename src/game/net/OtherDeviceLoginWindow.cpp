/*
 * Trades an id and a code for the sign-in id of an account, then logs in with it through the guest
 * path of LoginWindow. The pair is filled in from a file on opening and saved once the server has
 * accepted it. Both requests go to the address that url already holds, since this path does not
 * set it.
 */
#include "game/net/OtherDeviceLoginWindow.h"

#include "game/net/LoginWindow.h"
#include "game/net/PHPServerLayer.h"
#include "game/shell/FileIO.h"
#include "game/shell/Game.h"

COMPONENT(OtherDeviceLoginWindow, Window, FIELDS(m_idInputLabel, m_codeInputLabel), HANDLERS(ClickLogin));
REPLY("getsecuritycode", OtherDeviceLoginWindow, RES_getsecuritycode);

void OtherDeviceLoginWindow::OpenWindow()
{
    LoadCodeFile();
    Show();
}

void OtherDeviceLoginWindow::LoadCodeFile()
{
    const std::string line = FileIO::readStringFromFile("Code").value_or("");
    if (line.empty())
        return;
    // The file holds the id, a comma and the code. A line without a comma fills in the id alone.
    const Record parts(line, ',');
    m_idInputLabel->SetText(parts.Text(0));
    if (parts.Size() > 1)
        m_codeInputLabel->SetText(parts.Text(1));
}

void OtherDeviceLoginWindow::SaveCode() const
{
    FileIO::writeStringToFile(m_idInputLabel->Text() + "," + m_codeInputLabel->Text(), "Code");
}

void OtherDeviceLoginWindow::ClickLogin()
{
    if (!m_idInputLabel->Text().empty() && !m_codeInputLabel->Text().empty())
        Start(REQ_getsecuritycode());
}

Task OtherDeviceLoginWindow::REQ_getsecuritycode()
{
    return Main::m_PHPServerLayer->Send("getsecuritycode", [this] {
        return Fields{{"id", m_idInputLabel->Text()}, {"code", m_codeInputLabel->Text()}};
    });
}

std::string OtherDeviceLoginWindow::RES_getsecuritycode(const std::string& result, const std::string& payload)
{
    if (result == "0")
        ShowNotice("error");
    if (result == "2")
        ShowNotice("id 와 code 가 매칭되지 않습니다. The ID and code do not match");
    if (result != "1")
        return result;
    for (const Record& record : Records(payload, "it"))
    {
        // The second field is the sign-in id. The link was freed before this handler ran, so the
        // login can be posted from here.
        Main::m_LoginWindow->ClickGuestLoginEx(record.Text(1));
        Hide();
        SaveCode();
    }
    return result;
}
