#pragma once

#include "game/modes/dungeons/DungeonRules.h"
#include "game/shell/Window.h"

class BtnNeedItem;
class InvenItem;

// Trades a ticket for a stage's drops without a fight, and adds up what was gained since it opened.
class SotangWindow : public Window
{
public:
    const DungeonTable* m_pDGT = nullptr;
    int m_CurStageIndex = 0;
    std::vector<DungeonRules::Drop> m_AddList;
    Ref<BtnNeedItem> m_SotangTicketNeedItem;
    Ref<InvenItem> m_OwnedTickets;
    Ref<SlotPool> m_Grid;
    Ref<Node> m_SotangEffect;

    using Window::OpenWindow;
    // Runs the first sweep at once.
    void OpenWindow(const DungeonTable& dungeon, int stage);
    void CloseWindow() override;
    void ClickSotangBtn();

private:
    void ShowGains();
};
