/*
 * Steps through the introduction pages, then hands over to the title screen if nobody is logged
 * in. Opening and clicking share ClickBtn, which advances m_CurShowIndex and shows that page
 * alone.
 */
#include "game/net/IntroWindow.h"

#include "game/net/LoginWindow.h"
#include "game/shell/FileIO.h"
#include "game/shell/Game.h"

COMPONENT(IntroWindow, Window, FIELDS(m_Intros), HANDLERS(ClickBtn));

void IntroWindow::OpenWindow()
{
    // One before the first page, because ClickBtn increments before it looks: -1 becomes 0.
    m_CurShowIndex = -1;
    ClickBtn();
    Show();
}

bool IntroWindow::OpenFirst()
{
    if (!m_isIntroShowed)
        OpenWindow();
    return !m_isIntroShowed;
}

void IntroWindow::ClickBtn()
{
    if (size_t(++m_CurShowIndex) < m_Intros.size())
    {
        for (size_t page = 0; page < m_Intros.size(); ++page)
            m_Intros[page]->SetActive(page == size_t(m_CurShowIndex));
        return;
    }
    if (!LoggedIn())
        Main::m_LoginWindow->OpenWindow();
    SaveIntroShowState();
    Hide();
}

void IntroWindow::LoadIntroShowStateFile()
{
    m_isIntroShowed = !FileIO::readStringFromFile("IntroShow").value_or("").empty();
}

void IntroWindow::SaveIntroShowState()
{
    FileIO::writeStringToFile("1", "IntroShow");
}
