/*
 * Lets the player pick a normal stage, previews its area and drops, and loads it. The stage table
 * leads to an area row, which supplies the background, the monster and the drop group. Browsing
 * changes m_CurStageIndex only; the saved selection changes when the player enters.
 */
#include "game/stage/windows/StageChangeWindow.h"

#include "game/growth/items/InvenListSlot.h"
#include "game/shell/Game.h"
#include "game/stage/StageManager.h"

COMPONENT(StageChangeWindow, StagePickerWindow, HANDLERS(EnterStage));

namespace
{
const StageNameTable& AreaOf(int stage)
{
    return Tables().m_SNT[Tables().m_SST[stage].m_SNTIndex];
}
}

void StageChangeWindow::OpenWindow()
{
    OpenOnStage(SelValue(Sel::CurrentStage));
}

int StageChangeWindow::HighestStage() const
{
    return SelValue(Sel::HighestStage);
}

StagePickerWindow::Preview StageChangeWindow::Picked() const
{
    const StageNameTable& area = AreaOf(m_CurStageIndex);
    return {CommonFuctions::GetStageName(m_CurStageIndex), m_CurStageIndex, area.m_iBgIndex, area.m_iMonIndex};
}

void StageChangeWindow::UpdateDropItemList()
{
    std::vector<const InvenTable*> drops;
    // Going through the groups in the outer loop lists the area's own drops before those found
    // everywhere.
    for (const int group : {AreaOf(m_CurStageIndex).m_iDropINV, Inv::DropsEverywhere})
        for (const InvenTable& item : Tables().m_INV)
            if (item.m_iSNTDropIndex == group)
                drops.push_back(&item);
    const std::vector<InvenListSlot*> slots = m_Grid->Show<InvenListSlot>(drops.size());
    for (size_t index = 0; index < drops.size(); ++index)
        slots[index]->SetData(*drops[index], InvenListSlot::NameAsCount);
}

void StageChangeWindow::EnterStage()
{
    // The choice is stored and the manager's pending calls are cancelled before loading starts, so
    // the load finds the new stage selected and no delayed call of the old one runs into it.
    SelValue(Sel::CurrentStage) = m_CurStageIndex;
    Main::m_StageManager->CancelDelayedCalls();
    Main::m_StageManager->LodingNormalStage();
    CloseWindow();
}
