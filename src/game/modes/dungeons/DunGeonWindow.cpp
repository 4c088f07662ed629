/*
 * Lists dungeons as cards, and a click on a card opens the entry window for its table row. One
 * base window does the filling from a run of neighbouring m_DGT rows, and the concrete windows
 * differ in their first row and count. The step dungeon's window adds a button that pays and loads
 * the stage itself.
 */
#include "game/modes/dungeons/DunGeonWindow.h"

#include "engine/animation/Figure.h"
#include "game/growth/items/InvenListSlot.h"
#include "game/modes/dungeons/DungeonEnterWindow.h"
#include "game/modes/dungeons/DungeonRules.h"
#include "game/shell/Game.h"
#include "game/shell/widgets/BtnNeedItem.h"
#include "game/shell/widgets/InvenItem.h"
#include "game/shop/collections/XGetRewardWindow.h"
#include "game/stage/StageManager.h"

COMPONENT(DunGeonListSlot, Component,
          FIELDS(m_NameLabel, m_MsgLabel, m_InvenItem, m_DropItemSlot, m_CollectionMark, m_IconSprite, m_Monster),
          HANDLERS(ClickBtn));
COMPONENT(DungeonCardWindow, Window, FIELDS(m_DunGeonListSlot));
COMPONENT(DunGeonWindow, DungeonCardWindow);
COMPONENT(DPSDungeonWindow, DungeonCardWindow);
COMPONENT(InfinityDungeonWindow, DungeonCardWindow);
COMPONENT(PvPDungeonWindow, DungeonCardWindow);
COMPONENT(RandomPvPDungeonWindow, DungeonCardWindow);
COMPONENT(StepDungeonWindow, DungeonCardWindow, FIELDS(m_BtnNeedItem), HANDLERS(ClickBtn));

void DunGeonListSlot::SetData(DungeonTable& dungeon)
{
    m_pDGT = &dungeon;
    m_CollectionMark->SetData(dungeon.m_iXGRTIndex);
    m_NameLabel->SetText(dungeon.m_DungeonName.Get());
    m_MsgLabel->SetText(ErrorList::GetErrorText(dungeon.m_Msg[0]));
    m_IconSprite->SetSprite(Tables().m_BMT[dungeon.m_BgIndex].m_ThumbnailFileName);
    // The card shows what its next run fights.
    const int stage = dungeon.m_CurStage_Sel < 0 ? 0 : SelValue(dungeon.m_CurStage_Sel);
    m_Monster->SetFigure(Tables().m_MON[DungeonRules::ShownMonster(dungeon, stage)].m_ModelingFileName);
    if (DungeonRules::HasTicket(dungeon))
        m_InvenItem->SetValue(dungeon.m_NeedTicketINV, ToDouble(InvCount(dungeon.m_NeedTicketINV)));

    // The card is filled again on each opening and drops may leave places empty, so all slots are
    // hidden before the used ones are shown.
    for (const Ref<InvenListSlot>& slot : m_DropItemSlot)
        slot->SetActive(false);
    for (const DungeonRules::Drop& drop : DungeonRules::Drops(dungeon, 0))
    {
        // A drop names its own slot, so gaps are possible; at() throws if the place lies beyond
        // the card's slots.
        InvenListSlot& slot = *m_DropItemSlot.at(size_t(drop.place));
        slot.SetActive(true);
        slot.SetData(Tables().m_INV[drop.item], InvenListSlot::NoCount);
    }
}

void DunGeonListSlot::ClickBtn()
{
    Main::m_DungeonEnterWindow->OpenWindow(*m_pDGT);
}

void DungeonCardWindow::OpenWindow()
{
    // The rows must be adjacent in the table: a first row of 3 with a count of 2 shows rows 3 and
    // 4.
    int row = m_firstRow;
    for (DunGeonListSlot* card : m_DunGeonListSlot->Show<DunGeonListSlot>(size_t(m_count)))
        card->SetData(Tables().m_DGT[row++]);
    Show();
}

void StepDungeonWindow::OpenWindow()
{
    m_BtnNeedItem->SetData(Inv::StepTicket, 1);
    DungeonCardWindow::OpenWindow();
}

void StepDungeonWindow::ClickBtn()
{
    // A start during another run would drop that run unreported.
    if (Main::m_StageManager->m_StageType != StageType::Normal)
        return Toast("던전이 진행중입니다.");
    if (!m_BtnNeedItem->EnoughValueCheck())
        return;
    // Paid only after both the stage and the price test have passed, so a refused click costs
    // nothing.
    m_BtnNeedItem->Pay();
    Window::Of(Main::m_MainStepRankingWindow)->CloseWindow();
    Main::m_StageManager->LoadStage(StageType::StepDungeon);
}
