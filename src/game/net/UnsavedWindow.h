#pragma once

#include "game/shell/Window.h"

#include <functional>

// Tells a player who is leaving that the last save failed, and offers another try.
class UnsavedWindow : public Window
{
public:
    // Only meaningful once the game has closed, which saves.
    static bool LastSaveFailed();

    // Runs frames until the player has answered, or until `frame` returns false.
    bool AskToRetry(const std::function<bool()>& frame);
    void ClickRetry();

private:
    bool m_retry = false;
};
