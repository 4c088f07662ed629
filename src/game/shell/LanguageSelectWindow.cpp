#include "game/shell/LanguageSelectWindow.h"

#include "game/net/UserData.h"
#include "game/shell/CommonFuctions.h"
#include "game/shell/Main.h"

COMPONENT(LanguageSelectWindow, Window, FIELDS(m_Btns), HANDLERS(Click));

void LanguageSelectWindow::OpenWindow()
{
    m_Btns.at(size_t(Language::Index()))->SetValue(true);
    // Unlike other windows, it plays its entrance again when it is opened while it is open.
    if (m_isVisible && m_WindowPanel)
        CommonFuctions::ShowWindowEffect(*m_WindowPanel, m_BGPanel.Get(), *m_WindowPanel);
    Show();
}

void LanguageSelectWindow::CloseWindow()
{
    HideWithEffect();
}

void LanguageSelectWindow::Click(int slot)
{
    Language::SetIndex(slot);
    Main::m_UserData->m_SelectedLanguageIndex = Language::Index();
}
