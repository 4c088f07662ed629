#pragma once

#include "game/shell/Window.h"

class BuildingLevelUpCompleteWindow;
class BuildingLevelUpWindow;
class Figure;
class LockBuildingWindow;
class TownCharListWindow;
class TownUpgradeWindow;
struct TownTable;

// One plot of the town: woods, the next building's site, or the building with its rising gold.
class TownIcon : public Component
{
public:
    void SetData(TownTable& building);
    void UpdateWindow();
    void ClickLockBtn();
    void ClickBuildAbleBtn();
    void BuildComplete();
    void ClickBtn();
    void ShowGoldEffect();

    TownTable* m_pTOWN = nullptr;
    Ref<Node> m_WildObj, m_LockObj, m_UnLockObj, m_BuildAbleObj, m_GoldPanel, m_BuildingPanel;
    Ref<Sprite> m_BuildIcon, m_RisingIcon;
    Ref<Label> m_LevelLabel, m_NameLabel, m_EmployLabel, m_PerGoldLabel;
    // What opens the next plot, said on the plot itself.
    Ref<Label> m_NeedClassLabel;
    Ref<Gauge> m_BuildingGauge;
    bool m_Building = false;
    float timer = 0;

    void OnUpdate() override;
};

// Someone who strolls up and down a street of the town, and rests in between.
class Townsfolk : public Component
{
public:
    Ref<Figure> m_Figure;
    // How far the street runs to either side of the middle.
    float m_Range = 480;

    void OnUpdate() override;

private:
    float m_goal = 0, m_rest = 0;
    bool m_walking = false;
};

// The town as a place, with its income and the button that collects it.
class MainTownWindow : public Window
{
public:
    void OpenWindow() override;
    void RedrawTexts() override { UpdateWindow(); }
    void UpdateWindow();
    // Sums the buildings' output anew, and redraws.
    void UpdateTotal();
    void ClickGetGoldBtn();

    std::vector<Ref<TownIcon>> m_TownIcon;
    std::vector<Ref<Townsfolk>> m_Townsfolk;
    Ref<Label> m_PerGoldLabel;
    BuiltRef<LockBuildingWindow> m_LockBuildingWindow;
    BuiltRef<TownUpgradeWindow> m_TownUpgradeWindow;
    BuiltRef<TownCharListWindow> m_TownCharListWindow;
    BuiltRef<BuildingLevelUpWindow> m_BuildingLevelUpWindow;
    BuiltRef<BuildingLevelUpCompleteWindow> m_BuildingLevelUpCompleteWindow;

private:
    void UpdateTownsfolk();
};
