#pragma once

#include "game/heroes/newchars/NewCharCard.h"
#include "game/shell/Window.h"

class InvenListSlot_NeedCnt;
struct TownTable;

// A window about one building.
class BuildingWindow : public Window
{
public:
    void OpenWindow(TownTable& building);
    // On the building shown last, or the town's first.
    void OpenWindow() override;
    virtual void UpdateWindow() = 0;
    void RedrawTexts() override { UpdateWindow(); }

    TownTable* m_pTOWN = nullptr;
};

// Names the class rank that the next building needs.
class LockBuildingWindow : public BuildingWindow
{
public:
    void UpdateWindow() override;

    Ref<Label> m_BuildingNameLabel, m_NeedClassLabel;
    Ref<Sprite> m_BuildSprite;
};

// One of a building's five places for a character.
class TownCharListSlot : public Component
{
public:
    void SetData(TownTable& building, int slotIndex);
    void ClickBtn();

    TownTable* m_pTOWN = nullptr;
    int m_iSlotIndex = 0;
    // The building level from which it is open.
    int m_iUnLockLevel = 1;
    Ref<Node> m_LockObj, m_UnLockObj, m_EmptyObj;
    Ref<Sprite> m_CharFaceSprite;
    Ref<Label> m_GetGoldPerSecLabel, m_OpenLevelLabel;
};

// A building's page: its output, its characters and its staff.
class TownUpgradeWindow : public BuildingWindow
{
public:
    void CloseWindow() override;
    void UpdateWindow() override;
    // Recomputes the building, and redraws.
    void UpdateBuilding();
    void ClickEmployBtn();
    void ClickLevelUpBtn();

    Ref<Label> m_TitleLabel, m_BuildingLevelLabel, m_BuildPerGoldLabel, m_CharGoldBonusLabel, m_MemberCntLabel;
    Ref<Sprite> m_BuildSprite;
    std::vector<Ref<TownCharListSlot>> m_TownCharListSlot;
    Ref<InvenListSlot_NeedCnt> m_NeedGold;
    Ref<Node> m_LevelUpBtnObj;
};

// An owned character, who can be sent to the slot that is being filled.
class TownExCharListSlot : public NewCharCard
{
public:
    void SetData(NewYongSaTable& character);
    void ClickBtn();
    void ClickExitBtn();

    Ref<Label> m_CharGoldBonusLabel, m_CurInBuildingNameLabel, m_INTLabel;
    Ref<Node> m_CharExitBtnObj;
};

// Every owned character, wherever it works, to choose one for a slot.
class TownCharListWindow : public BuildingWindow
{
public:
    using BuildingWindow::OpenWindow;
    void OpenWindow(TownTable& building, int slotIndex);
    void UpdateWindow() override;
    // Returns to the building's page after a character has come or gone.
    void Finish();

    int m_CurSlotIndexIndex = 0;
    Ref<SlotPool> m_Grid;
    Ref<Node> m_NobodyObj;
};

// Sets a building beside its next level, and raises it for gold and timber once it has the staff.
class BuildingLevelUpWindow : public BuildingWindow
{
public:
    void UpdateWindow() override;
    void ClickLevelUp();

    Ref<Label> m_BuildingNameLabel, m_CurMultipleXLabel, m_AfterMultipleXLabel, m_CurLevelLabel, m_AfterLevelLabel,
        m_NeedEmployCntLabel, m_NeedEmployCntLabel2;
    Ref<Sprite> m_CurBuildSprite, m_AfterBuildSprite;
    Ref<Gauge> m_NeedEmployGauge;
    Ref<InvenListSlot_NeedCnt> m_NeedTownLevelUpTicket, m_NeedLevelUpGold;
};

// Celebrates a building that has been built or raised.
class BuildingLevelUpCompleteWindow : public BuildingWindow
{
public:
    using BuildingWindow::OpenWindow;
    void OpenWindow(TownTable& building, bool upgrade);
    void UpdateWindow() override;

    Ref<Sprite> m_AfterBuildSprite;
    Ref<Label> m_BeforeGoldLabel, m_AfterGoldLabel, m_BeforeLevelLabel, m_AfterLevelLabel, m_MessageText;
    bool m_upgrade = false;
};
