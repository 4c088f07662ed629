#pragma once

#include "game/heroes/newchars/NewCharCard.h"
#include "game/shell/Window.h"

// One place of the formation: filled, free or locked.
class NewCharDeckListSlot : public NewCharCard
{
public:
    // Null is a free place.
    void SetData(NewYongSaTable* character);
    void SetLock();
    void ClickBtn();

    Ref<Node> m_UnLockObj, m_EmptyObj, m_LockObj;
    Ref<Label> m_OpensAtLabel;
};

// A character outside the formation, with its level or the cards gathered towards it.
class NewCharInvenListSlot : public NewCharCard
{
public:
    void SetData(NewYongSaTable& character);
    void ClickBtn();
    void ClickInDeckBtn();

    Ref<Node> m_UnLockObj, m_LockObj, m_InDeckBtnObj;
    Ref<Gauge> m_CardGauge;
    Ref<Label> m_CardCntLabel;
};

// The characters outside the formation, strongest first.
class NewCharInvenListWindow : public Window
{
public:
    void OpenWindow() override;
    void UpdateList();

    Ref<SlotPool> m_Grid;
    // The next owned character to be drawn offers the put-in button, and clears this.
    bool m_ShowInDeckBtn = false;
};

// The formation of new characters, beside the list of the others.
class MainNewCharWindow : public Window
{
public:
    void OpenWindow() override;
    void UpdateList();
    // Moves a character in or out, and redraws both sides. False when there is no room.
    bool SetMember(NewYongSaTable& character, bool member);

    Ref<SlotPool> m_Grid;
    Ref<NewCharInvenListWindow> m_NewCharInvenListWindow;
    Ref<Label> m_DeckBPLabel, m_DeckInCharCntLabel;

protected:
    // Both sides, where the player left them.
    void RedrawTexts() override;
};
