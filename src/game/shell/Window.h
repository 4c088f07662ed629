#pragma once

#include "engine/Engine.h"

// The interface's sorting layers, from back to front. Scene files give them as numbers.
namespace UiLayer
{
constexpr int Loading = -10, Hud = 0, Title = 20, Windows = 30, Dialogue = 40, PowerSave = 50, MessageBox = 60,
              Floating = 70, Busy = 80;
}

// A window, or a page inside one: its own node stays active and its `m_MainPanel` is shown and hidden.
class Window : public Component
{
public:
    Ref<Node> m_MainPanel;
    // The dimmed background and the frame, which the open and close effects move. A page has neither.
    Ref<Node> m_BGPanel, m_WindowPanel;
    bool m_isVisible = false;

    virtual void OpenWindow() { Show(); }
    virtual void CloseWindow() { Hide(); }

    // Shows the panel in front of the other windows of its layer, with the open effect unless it is open already
    // or the window opens plainly.
    void Show(bool effect = true);
    void Hide();
    // Plays the close effect, and hides the panel half a second later unless the window is opened again.
    void HideWithEffect();

    // While it is shown, a change of language has it set again what its code wrote.
    void OnLanguage() override;

    // The window behind a registry entry whose class the caller need not know, built if it waits to be; null while
    // the entry is empty.
    static Window* Of(const RefBase& entry)
    {
        Window* window = dynamic_cast<Window*>(entry.GetObject());
        Scene::Ready(window);
        return window;
    }
    // Whether the window behind the entry is shown, without building one that waits to be: such a one never was.
    static bool IsShown(const RefBase& entry)
    {
        const auto* window = dynamic_cast<const Window*>(entry.GetObject());
        return window && window->m_isVisible;
    }
    // Whether the window behind the entry is there and built, for what only a built one shows.
    static bool IsBuilt(const RefBase& entry)
    {
        const auto* window = dynamic_cast<const Window*>(entry.GetObject());
        return window && !Scene::Waits(*window);
    }

protected:
    // By default nothing, since opening again may undo what the player picked or restart what it plays. A window whose
    // opening only fills it in opens again.
    virtual void RedrawTexts() {}

private:
    // Counts shows and hides, so that a delayed hide can tell that it was overtaken.
    int m_turn = 0;
    bool m_closing = false, m_redrawing = false;
};
