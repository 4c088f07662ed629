#include "game/shell/Window.h"

#include "engine/draw/Screen.h"
#include "game/shell/CommonFuctions.h"

COMPONENT(Window, Component, OPTIONAL_FIELDS(m_MainPanel, m_BGPanel, m_WindowPanel), HANDLERS(OpenWindow, CloseWindow));

namespace
{
constexpr float HideDelay = 0.5f;
int frontOrder = 0;

// Pop-ups inside a window are sorted too, and stay in front of it.
void BringToFront(Node& panel)
{
    if (!panel.Sorted())
        return;
    std::vector<Node*> sorted = panel.Subtree();
    std::erase_if(sorted, [&](Node* node) { return !node->Sorted() || node->SortLayer() != panel.SortLayer(); });
    std::stable_sort(sorted.begin() + 1, sorted.end(),
                     [](Node* a, Node* b) { return a->SortOrder() < b->SortOrder(); });
    for (Node* node : sorted)
        node->SetSorting(node->SortLayer(), ++frontOrder);
}
}

void Window::Show(bool effect)
{
    const bool open = m_isVisible && !m_closing && m_MainPanel->ActiveSelf();
    ++m_turn;
    m_closing = false;
    m_isVisible = true;
    // Opened again to redraw, it stays behind the pop-ups that were in front of it.
    if (!open || !m_redrawing)
        BringToFront(*m_MainPanel);
    if (effect && !open)
    {
        if (m_WindowPanel)
            CommonFuctions::ShowWindowEffect(*m_WindowPanel, m_BGPanel.Get(), *m_WindowPanel);
        // A page that opens in a shown window, as a tab does, stays clear until its large pictures are made, as an
        // opening window does, rather than hold up the frame that shows it.
        Screen::Prepare(*m_MainPanel);
    }
    m_MainPanel->SetActive(true);
}

void Window::OnLanguage()
{
    if (!m_isVisible || m_closing)
        return;
    m_redrawing = true;
    Guarded(this, [this] { RedrawTexts(); });
    m_redrawing = false;
}

void Window::Hide()
{
    ++m_turn;
    m_closing = false;
    m_isVisible = false;
    m_MainPanel->SetActive(false);
}

void Window::HideWithEffect()
{
    if (!m_isVisible)
        return;
    m_closing = true;
    if (m_WindowPanel)
        CommonFuctions::HideWindowEffect(*m_WindowPanel, m_BGPanel.Get(), *m_WindowPanel);
    // In a paused game the delay would never end, and the unseen backdrop would keep every tap from the pause button.
    Tween::Call(GetNode(), HideDelay, [this, turn = m_turn] {
        if (turn == m_turn)
            Hide();
    }).Unscaled(Time::Scale() == 0);
}
