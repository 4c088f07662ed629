#pragma once

#include "game/shell/Window.h"

class BtnNeedItem;
class InvenItem;
struct LabTable;

// One research, grey until the highest stage reaches it.
class LabIcon : public Component
{
public:
    void SetData(const LabTable& research);
    void ClickBtn();

    const LabTable* m_pLAB = nullptr;
    Ref<Sprite> m_BuildIcon, m_NeedItemIcon;
    Ref<Label> m_LevelLabel, m_NameLabel, m_ExplainLabel, m_UnLockFloorLabel;
    Ref<Node> m_LockObj;
    Ref<Gauge> m_LevelGauge;
};

// Every research of the lab.
class MainLabWindow : public Window
{
public:
    void OpenWindow() override;
    void UpdateWindow();
    void RedrawTexts() override { UpdateWindow(); }

    Ref<SlotPool> m_Grid;
};

// Raises one research by a level, always at the same price.
class LabUpgradeWindow : public Window
{
public:
    void OpenWindow(const LabTable& research);
    // On the research shown last, or the lab's first.
    void OpenWindow() override;
    void UpdateWindow();
    void RedrawTexts() override { UpdateWindow(); }
    void ClickLevelUpBtn();

    const LabTable* m_pLAB = nullptr;
    Ref<InvenItem> m_InvenItem;
    Ref<LabIcon> m_LabIcon;
    Ref<Label> m_BeforeLevelLabel, m_AfterLevelLabel, m_StatNameLabel, m_StatValueLabel, m_AddStatValueLabel;
    // The price is also the button.
    Ref<BtnNeedItem> m_NeedItem;
    Ref<Node> m_LevelUpEffectObj;
};
