#pragma once

#include "game/shell/Window.h"

class InvenListSlot;
struct InvenTable;

// The bag: every owned item that is marked for it.
class InventoryWindow : public Window
{
public:
    void OpenWindow() override;
    void UpdateList();

    Ref<ScrollView> m_ScrollView;
    Ref<SlotPool> m_Grid;
    Ref<Node> m_EmptyObj;

protected:
    void RedrawTexts() override { OpenWindow(); }
};

// One content of a box, with the number of boxes that are to become it.
class InvenListSlot_Box : public Component
{
public:
    void SetData(InvenTable& content);
    void UpdateWindow();
    void ClickBtn_Plus();
    void ClickBtn_Minus();

    Ref<InvenListSlot> m_InvenListSlot;
    Ref<Label> m_OpenCntLabel;
    InvenTable* m_pINV = nullptr;
};

// Turns each box into one unit of the content that the player chooses.
class InventoryBoxWindow : public Window
{
public:
    using Window::OpenWindow;
    void OpenWindow(const InvenTable& box);
    void SetList();
    void UpdateWindow();
    void ClickPlusBtn(InvenTable& content);
    void ClickMinusBtn(InvenTable& content);
    void ClickOpenBtn();

    Ref<InvenListSlot> m_InvenListSlot;
    Ref<Label> m_NameLabel, m_HaveCntLabel, m_OpenCntLabel;
    Ref<SlotPool> m_Grid;
    const InvenTable* m_pINV = nullptr;
    // The boxes owned at the opening, and those assigned so far.
    int m_HaveCnt = 0, m_OpenCnt = 0;
    std::vector<InvenListSlot_Box*> m_InvenListSlot_Box;
};
