#include "game/shell/LanguageSelectWindow.h"

#include "game/net/UserData.h"
#include "game/shell/Main.h"

COMPONENT(LanguageSelectWindow, Window, FIELDS(m_Btns), HANDLERS(Click));

void LanguageSelectWindow::OpenWindow()
{
    m_Btns.at(size_t(Language::Index()))->SetValue(true);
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
