#pragma once

#include "game/shell/Window.h"

class InvenListSlot_NeedCnt;
class NewCharCard;
struct NewYongSaTable;

// A pop-up of the info window, about that window's character.
class NewCharPopup : public Window
{
public:
    void OpenWindow() override;
    // Keeps the character and, in development, the step being leafed through.
    void RedrawTexts() override;
    virtual void UpdateWindow() = 0;

    NewYongSaTable* m_pNYST = nullptr;
    Ref<NewCharCard> m_Card;
};

// Raises a character's stars for its cards.
class NewCharGradeUpWindow : public NewCharPopup
{
public:
    void UpdateWindow() override;
    void ClickLevelUp();

    // Each holds the current value and then the next.
    std::vector<Ref<Label>> m_HPUpLabel, m_ATKUpLabel, m_HPPerUpLabel, m_ATKPerUpLabel, m_SkillLevelUpLabel;
    Ref<InvenListSlot_NeedCnt> m_GradeUpNeedCardCnt;
};

// The notice of what a finished step of development has given.
class NewCharDevelopCompleteWindow : public NewCharPopup
{
public:
    void UpdateWindow() override;

    Ref<Label> m_TitleLabel, m_Complete_HPLabel, m_Complete_ATKLabel, m_Complete_INTLabel;

protected:
    void ShowFinishedStep(int step);
};

// Develops a character, five raises to a step, and leafs back through the finished steps.
class NewCharDevelopWindow : public NewCharDevelopCompleteWindow
{
public:
    void OpenWindow() override;
    void UpdateWindow() override;
    void ClickNextBtn();
    void ClickPreBtn();
    void ClickLevelUpBtn();

    int m_ShowDevelopIndex = 0;
    Ref<Node> m_IngRootObj, m_CompleteRootObj, m_NextBtnObj, m_PreBtnObj, m_LevelUpBtnObj;
    Ref<InvenListSlot_NeedCnt> m_NeedDevelopPoint;
    Ref<Gauge> m_Gauge;
    Ref<Label> m_ING_BUFLabel, m_ING_SuccessPerLabel, m_ING_NeedLvLabel;

private:
    int Step() const;
    // The current step, or the table's last once that is finished.
    int LastShownStep() const;
    void ShowCurrentStep();
};
