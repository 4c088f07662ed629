#pragma once

#include "game/heroes/newchars/NewCharCard.h"
#include "game/shell/Countdown.h"
#include "game/shell/TabHostWindow.h"

class InvenListSlot_NeedCnt;

// One offer of cards.
class NewCharPieceListSlot : public NewCharCard
{
public:
    void SetData(int slotIndex);
    void ClickScoutBtn();
    void ClickInDeckBtn();

    int m_SlotIndex = 0;
    Ref<Label> m_PieceCntLabel;
    Ref<InvenListSlot_NeedCnt> m_NeedCnt;
    Ref<Node> m_SoldOutObj;
};

// The pub's offers, with the time and the price of new ones.
class MainNewCharPieceWindow : public Window
{
public:
    void OpenWindow() override;
    void UpdateWindow();
    void UpdateReflashPanel();
    void ClickReflashBtn();

    Ref<SlotPool> m_Grid;
    Ref<Label> m_ReflashLeftTimeLabel, m_LeftReflashCntLabel;
    Ref<InvenListSlot_NeedCnt> m_ReflashNeedJewel;
    Countdown m_fUpdateTime;

    void OnUpdate() override;
};

// A character who can be scouted once, from a class rank on.
class NewCharScoutListSlot : public NewCharCard
{
public:
    void SetData(NewYongSaTable& character);
    void ClickBtn();
    void ClickLockObjScoutBtn();
    void ClickUnLockObjScoutBtn();

    Ref<Node> m_LockObj, m_SoldOutObj, m_UnLockObj, m_ScoutEffectObj;
    Ref<Label> m_LeftBuyCntLabel, m_NeedClassLabel;
    Ref<InvenListSlot_NeedCnt> m_NeedCnt;
};

// The characters to scout, by the class rank that they ask for; those who have been scouted come last.
class MainNewCharScoutWindow : public Window
{
public:
    void OpenWindow() override;

    Ref<SlotPool> m_Grid;
};

// The pub: its offers on one tab, and scouting on the other.
class MainNewCharPubWindow : public TabHostWindow
{
};
