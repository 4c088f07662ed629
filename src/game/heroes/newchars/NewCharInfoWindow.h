#pragma once

#include "game/shell/Window.h"

class InvenListSlot_NeedCnt;
class NewCharCard;
class NewCharDevelopCompleteWindow;
class NewCharDevelopWindow;
class NewCharGradeUpWindow;
struct NewYongSaTable;

// One new character: its figures, and the buttons that unlock, raise and place it.
class NewCharInfoWindow : public Window
{
public:
    void OpenWindow(NewYongSaTable& character, bool viewOnly);
    // On the character shown last, or the first of the roster.
    void OpenWindow() override;
    void CloseWindow() override;
    void UpdateWindow();
    void RedrawTexts() override { UpdateWindow(); }
    void ClickBuyBtn();
    void ClickCharLevelUp();
    void ClickDeckInBtn();
    void ClickDeckOutBtn();
    void ClickDevelopBtn();
    void ClickGradeUpBtn();
    void ClickHelpBtn();

    NewYongSaTable* m_pNYST = nullptr;
    Ref<NewCharCard> m_Card;
    Ref<Label> m_BPPointLabel, m_INTLabel, m_ATKxLabel, m_HPxLabel, m_GoldBonusLabel, m_CharExplainLabel,
        m_LevelUpNeedExpLabel;
    Ref<InvenListSlot_NeedCnt> m_CardNeedCnt;
    Ref<Node> m_HavePanel, m_NoHavePanel, m_InDeckPanel, m_OutDeckPanel, m_InfoOnlyObj, m_LevelUpEffectObj;
    BuiltRef<NewCharGradeUpWindow> m_NewCharGradeUpWindow;
    BuiltRef<NewCharDevelopWindow> m_NewCharDevelopWindow;
    BuiltRef<NewCharDevelopCompleteWindow> m_NewCharDevelopCompleteWindow;

    // Redraws after the character has grown, with the effect and a sound.
    void Celebrate(std::string_view sound);
};
