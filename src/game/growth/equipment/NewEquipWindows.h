#pragma once

#include "game/growth/equipment/NewEquipListSlot.h"
#include "game/growth/equipment/NewEquipManager.h"
#include "game/shell/ItemCellData.h"
#include "game/shell/Window.h"
#include "game/tables/Cells.h"

// An entry of the change list: a piece, and how it compares with the one that is worn.
class NewEquipListSlotInven : public RecordCell<NewEquipInvenData>
{
public:
    void SetData(NewEquipInvenData& piece) override;
    void UpdateUI();

    Ref<NewEquipListSlot> m_NewEquipListSlot;
    Ref<Node> m_UpObj, m_DownObj;
    Ref<Label> m_UpDownValueLabel;
};

// Lists the pieces of one body slot, and puts one on a hero or exchanges it for the one worn.
class NewEquipChangeWindow : public Window
{
public:
    using Window::OpenWindow;
    void OpenWindow(YSTTYPE wearerKind, int heroRow, int bodySlot, NewEquipInvenData* worn);
    void SetNextEquip(NewEquipInvenData* piece);
    void UpdateInfoPanel();
    void UpdateList();
    void ClickSetBtn();
    void ClickChangeBtn();

    Ref<RecyclingList> m_List;
    Ref<Label> m_EquipTypeLabel, m_EquipNameLabel, m_StatNameLabel, m_StatValueLabel, m_StatAddValueLabel,
        m_DisableBtnLabel;
    Ref<NewEquipListSlot> m_NewEquipListSlot_Cur, m_NewEquipListSlot_Next;
    Ref<Node> m_NextItemRoot, m_StatValueRoot, m_EmptyStatRoot, m_EmptyListObj;
    Ref<Node> m_DisableBtnObj, m_EquipSetBtnObj, m_EquipChangeBtnObj;
    Ref<Sprite> m_ArrowSprite;
    YSTTYPE m_YSTType = YSTTYPE::NONE;
    int m_YSTIndex = 0, m_EQPSlotType = 0;
    // The piece worn at the opening, the one shown as current, and the one picked to take its place.
    NewEquipInvenData *m_pOriEquip = nullptr, *m_pCurEquip = nullptr, *m_pNextEquip = nullptr;

protected:
    // Names the slot and the pieces again, and leaves the list where the player scrolled it.
    void RedrawTexts() override;

private:
    void Wear(NewEquipInvenData& piece, LocalText message);
};

// Describes a worn piece, and offers to change it or take it off.
class CurNewEquipInfoWindow : public Window
{
public:
    using Window::OpenWindow;
    void OpenWindow(NewEquipInvenData& piece);
    void UpdateWindow();
    void ClickChangeBtn();
    void ClickOutBtn();

    Ref<Label> m_EquipTypeLabel, m_EquipNameLabel, m_EquipExplainNameLabel, m_StatNameLabel, m_StatValueLabel;
    Ref<NewEquipListSlot> m_NewEquipListSlot_Cur;
    NewEquipInvenData* m_pCurItem = nullptr;

protected:
    void RedrawTexts() override
    {
        if (m_pCurItem)
            UpdateWindow();
    }
};
