#include "game/stage/windows/FadingWindow.h"

void FadingWindow::ShowOpaque()
{
    // The fade of the last closing would hide it again.
    Tween::Cancel(*m_MainPanel);
    m_MainPanel->alpha = 1;
    m_MainPanel->SetActive(true);
    m_isVisible = true;
}

void FadingWindow::CloseWindow()
{
    if (std::exchange(m_isVisible, false))
        Tween::Alpha(*m_MainPanel, 0, 1).OnComplete([this] { m_MainPanel->SetActive(false); });
}
