#pragma once

#include "game/shell/Window.h"

struct InvenTable;

// The pop-up that lists the items just obtained, and sums further gains while it stays open.
class GetItemInfoWindow : public Window
{
public:
    using Window::OpenWindow;
    void OpenWindow(int invRow, int64_t count);
    void CloseWindow() override;
    void RedrawTexts() override { ShowSlots(); }

    Ref<SlotPool> m_Grid;
    Ref<ScrollView> m_UIScrollView;
    int m_MaxColumns = 1;
    // More rows than this scroll.
    float m_MaxRows = 1;
    float m_SlotWidth = 0, m_SlotHeight = 0;
    // In the order of their first gain.
    std::vector<InvenTable*> m_AddList;

private:
    void ShowSlots();
};
