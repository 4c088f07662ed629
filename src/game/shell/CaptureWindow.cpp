/*
 * Takes the picture at the end of a frame and keeps it in m_screenShot, from which saving and
 * sharing write their files. Until a first capture has finished, both buttons do nothing.
 */
#include "game/shell/CaptureWindow.h"

#include "engine/draw/Screen.h"
#include "game/shell/Game.h"
#include "platform/Files.h"

#include <ctime>

COMPONENT(CaptureWindow, Window, FIELDS(_uitextureScreenshot), OPTIONAL_FIELDS(m_Flash),
          HANDLERS(CaptureScreen, ClickSaveBtn, ClickShareBtn));
COMPONENT(DateCaptureWindow, CaptureWindow);

namespace
{
std::string LocalTimeStamp()
{
    const std::time_t now = std::time(nullptr);
    // The text has 19 characters, such as 2024-03-05-17-08-09, so it fits. Dashes stand in the
    // time as well because Windows allows no colon in a file name.
    char text[32];
    return {text, std::strftime(text, sizeof text, "%Y-%m-%d-%H-%M-%S", std::localtime(&now))};
}
}

void CaptureWindow::CaptureScreen()
{
    nowCapturing = true;
    Start(Capture());
}

Task CaptureWindow::Capture()
{
    co_await EndOfFrame();
    // The picture is of the game, not of this window.
    const float alpha = std::exchange(m_MainPanel->alpha, 0.f);
    m_screenShot = Screen::Capture();
    m_MainPanel->alpha = alpha;
    _uitextureScreenshot->SetImage(m_screenShot);
    if (m_Flash)
    {
        m_Flash->Show();
        m_Flash->Hide();
    }
    nowCapturing = false;
}

void CaptureWindow::ClickSaveBtn()
{
    if (!m_screenShot)
        return;
    const std::string name = Format(FileNamePattern(), LocalTimeStamp());
    Screen::SavePng(*m_screenShot, Files::DataFolder() / name);
    ShowNotice(TrEach("{0} 저장됨", name));
}

void CaptureWindow::ClickShareBtn()
{
    if (!m_screenShot)
        return;
    const auto cache = Files::DataFolder() / "cache";
    std::filesystem::create_directories(cache);
    // The name is fixed, so each share copy overwrites the one before.
    m_filePath = (cache / "shared img.png").string();
    Screen::SavePng(*m_screenShot, m_filePath);
}
