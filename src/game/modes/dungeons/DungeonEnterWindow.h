#pragma once

#include "game/stage/windows/StagePickerWindow.h"

class BtnNeedItem;
class Figure;
class InvenItem;
class SotangWindow;
class StageDeckWindow;
class XGetRewardGaugePanel;
struct DungeonTable;

// The way into every dungeon and mode. It goes on holding the chosen row and stage while the dungeon runs.
class DungeonEnterWindow : public StagePickerWindow
{
public:
    DungeonEnterWindow() : StagePickerWindow(LongStep) {}

    DungeonTable* m_pDGT = nullptr;
    Ref<Label> m_DungeonNameLabel, m_TimeLimitLabel;
    // The figure of the dungeon's card, looming behind the monster of the chosen stage.
    Ref<Figure> m_Keeper;
    Ref<InvenItem> m_OwnedTickets;
    Ref<BtnNeedItem> m_EnterTicketNeedItem, m_SotangTicketNeedItem, m_StoryDungeonOptionResetTicketNeedItem;
    std::vector<Ref<StageDeckWindow>> m_DeckWindow;
    Ref<Node> m_NormalUI, m_PvPUI, m_DPSUI, m_InfinityUI, m_GATEUI, m_StoryUI;
    Ref<Node> m_EnterBtnObj, m_SotangBtnObj, m_StoryOptionChangeBtnObj;
    BuiltRef<SotangWindow> m_SotangWindow;
    Ref<XGetRewardGaugePanel> m_CollectionGauge;

    void OpenWindow(DungeonTable& dungeon);
    // On the dungeon it showed last, or else the first.
    void OpenWindow() override;
    // Keeps the picked stage and decks.
    void RedrawTexts() override;
    void ClickEnterBtn();
    void ClickSotangBtn();
    void ClickStoryOptionChangeBtn();

private:
    static constexpr int LongStep = 10;

    int HighestStage() const override;
    Preview Picked() const override;
    void UpdateDropItemList() override;
    void ShowNames();
    void ShowTickets();
    void ShowBlock();
    void StartStage();
};
