#pragma once

#include "game/stage/windows/FadingWindow.h"

class Camera;
class InvenListSlot;
struct InvenTable;

// The power-save screen: the battle goes on, and almost nothing is drawn.
class SleepModeWindow : public FadingWindow
{
public:
    Ref<Camera> m_BattleCamera;
    Ref<Label> m_StageNameLabel, m_BatteryLevelLabel, m_CurTimeLabel, m_SleepTimeLabel;
    Ref<Slider> m_UnLockSlider;
    Ref<Node> m_CharRoot;
    bool m_UnLockOnce = true;
    float m_SleepModeTime = 0, fUpdateTime = 1;
    // The monsters killed since the screen last opened, which the list of its gains shows.
    int m_MonKillCnt = 0;

    void OpenWindow() override;
    void CloseWindow() override;
    void AddMonKillCnt();
    void ChangeValue();
    void ClickInvenBtn();
    void UpdateUI();
    void UpdateMyChar();

    void OnUpdate() override;

protected:
    void RedrawTexts() override { UpdateUI(); }
};

// What the battle has earned since the power-save screen opened.
class SleepModeGetItemInfoWindow : public Window
{
public:
    std::vector<Ref<InvenListSlot>> m_InvenListSlot;
    Ref<Label> m_MonKillCntLabel;
    // In the order of their first gain; each row's m_iShowAddValue holds the amount.
    std::vector<InvenTable*> m_AddList;

    void OpenWindow() override;
    void ResetItem();
    void AddItem(int row, int64_t count);
    void UpdateWindow();

protected:
    void RedrawTexts() override { UpdateWindow(); }
};
