#pragma once

#include "game/shell/Window.h"

// The gift of a new account.
class StartPackWindow : public Window
{
public:
    void PreOpen() {}
};
