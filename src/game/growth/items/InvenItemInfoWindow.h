#pragma once

#include "game/shell/Window.h"

struct InvenTable;

// The description of an item.
class InvenItemInfoWindow : public Window
{
public:
    using Window::OpenWindow;
    void OpenWindow(const InvenTable&) {}
};
