#pragma once

#include "game/shell/Window.h"

// The pop-up that lists the items just obtained.
class GetItemInfoWindow : public Window
{
public:
    using Window::OpenWindow;
    void OpenWindow(int /*invRow*/, int64_t /*count*/) { Show(); }
};
