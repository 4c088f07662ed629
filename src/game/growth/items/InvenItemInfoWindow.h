/*
 * Shows one item's icon, name and explanation, and remembers the item so that a redraw can fill
 * the texts again.
 */
#pragma once

#include "game/shell/Window.h"

class InvenListSlot;
struct InvenTable;

// The description of an item.
class InvenItemInfoWindow : public Window
{
public:
    using Window::OpenWindow;
    void OpenWindow(const InvenTable& item);
    void RedrawTexts() override
    {
        if (m_pINV)
            OpenWindow(*m_pINV);
    }

    Ref<InvenListSlot> m_InvenListSlot;
    Ref<Label> m_NameLabel, m_ExplainLabel;
    const InvenTable* m_pINV = nullptr;
};
