/*
 * Prepares a run of one dungeon: the player picks a stage and decks, sees prices and drops, and
 * then enters, sweeps or changes the story option. OpenWindow stores the row in m_pDGT, which the
 * drawing methods read, so it must be set before they run. Entering checks and pays the ticket,
 * saves the picked stage and hands over either to the PvP manager or to StartStage.
 */
#include "game/modes/dungeons/DungeonEnterWindow.h"

#include "engine/animation/Figure.h"
#include "game/growth/items/InvenListSlot.h"
#include "game/modes/dungeons/DungeonRules.h"
#include "game/modes/dungeons/SotangWindow.h"
#include "game/modes/pvp/PvPManager.h"
#include "game/modes/story/MainStoryDungeonWindow.h"
#include "game/shell/Game.h"
#include "game/shell/widgets/BtnNeedItem.h"
#include "game/shell/widgets/InvenItem.h"
#include "game/shop/collections/XGetRewardWindow.h"
#include "game/shop/missions/Missions.h"
#include "game/shop/missions/NewMissionWindow.h"
#include "game/stage/StageManager.h"
#include "game/stage/StageWindow.h"
#include "game/stage/decks/StageDeckWindow.h"
#include "game/stage/hud/StageGodModPanel.h"

COMPONENT(DungeonEnterWindow, StagePickerWindow,
          FIELDS(m_DungeonNameLabel, m_TimeLimitLabel, m_Keeper, m_OwnedTickets, m_EnterTicketNeedItem,
                 m_SotangTicketNeedItem, m_StoryDungeonOptionResetTicketNeedItem, m_DeckWindow, m_NormalUI, m_PvPUI,
                 m_DPSUI, m_InfinityUI, m_GATEUI, m_StoryUI, m_EnterBtnObj, m_SotangBtnObj, m_StoryOptionChangeBtnObj,
                 m_SotangWindow, m_CollectionGauge),
          HANDLERS(ClickEnterBtn, ClickSotangBtn, ClickStoryOptionChangeBtn));

namespace
{
// The modes whose entry counts for a daily mission, each with its type of mission.
constexpr std::pair<int, int> ModeMissions[] = {{Dgt::PvP, MissionType::PvP},
                                                {Dgt::Infinity, MissionType::Infinity},
                                                {Dgt::Dps, MissionType::Dps},
                                                {Dgt::Follow, MissionType::Follow}};

// Decides both which block is shown and that the enter button is hidden on a click.
bool IsMatch(const DungeonTable& dungeon)
{
    return dungeon.m_Index == Dgt::PvP || dungeon.m_Index == Dgt::RandomPvP || dungeon.m_Index == Dgt::ClassPvP;
}

// Relies on the resource dungeons being the first rows and on their mission types following in the
// same order: row 2 counts for MissionType::Dungeon + 2.
void CountResourceMission(const DungeonTable& dungeon)
{
    if (dungeon.m_Index < Dgt::ResourceDungeonCount)
        Missions::Count(MissionType::Dungeon + dungeon.m_Index);
}

void CountModeMission(const DungeonTable& dungeon)
{
    for (const auto& [row, mission] : ModeMissions)
        if (row == dungeon.m_Index)
            Main::m_NewMissionWindow->AddMissionCnt(mission, 1);
}

// A negative row means that the dungeon stores no such value, and stage 0 stands in.
int StageIn(int selRow)
{
    return selRow < 0 ? 0 : SelValue(selRow);
}

// May be null while no chapter is chosen, so callers test it before use.
StoryDungeonTable* ChosenChapter()
{
    return Main::m_MainStoryDungeonWindow->m_StoryDungeonWindow->m_pSTDT;
}
}

// Without an argument the last shown dungeon opens again, or the first one if there was none.
void DungeonEnterWindow::OpenWindow()
{
    OpenWindow(m_pDGT ? *m_pDGT : Tables().m_DGT[Dgt::FirstDungeon]);
}

void DungeonEnterWindow::OpenWindow(DungeonTable& dungeon)
{
    if (Main::m_StageManager->m_StageType != StageType::Normal)
        return Toast("던전이 진행중입니다.");
    m_pDGT = &dungeon;
    // ClickEnterBtn hides this button for matches, so each opening has to bring it back.
    m_EnterBtnObj->SetActive(true);
    ShowNames();
    m_Keeper->SetFigure(Tables().m_MON[dungeon.m_MonIndex].m_ModelingFileName);
    m_Keeper->SetActive(DungeonRules::HasAreaMonsters(dungeon));
    m_CollectionGauge->SetData(dungeon.m_iXGRTIndex);
    ShowTickets();
    OpenOnStage(StageIn(dungeon.m_CurStage_Sel));
    for (const Ref<StageDeckWindow>& picker : m_DeckWindow)
        picker->OpenWindow(dungeon);
    ShowBlock();
}

void DungeonEnterWindow::RedrawTexts()
{
    // A redraw can be asked for before any dungeon was opened.
    if (!m_pDGT)
        return;
    ShowNames();
    m_CollectionGauge->SetData(m_pDGT->m_iXGRTIndex);
    ShowTickets();
    RedrawPick();
    for (const Ref<StageDeckWindow>& picker : m_DeckWindow)
        if (picker->m_isVisible)
            picker->UpdateDeckList();
}

void DungeonEnterWindow::ShowNames()
{
    m_DungeonNameLabel->SetText(m_pDGT->m_DungeonName.Get());
    m_TimeLimitLabel->SetText(Tr("{0}초", m_pDGT->m_DungeonValue));
}

void DungeonEnterWindow::ShowTickets()
{
    const bool hasTicket = DungeonRules::HasTicket(*m_pDGT);
    m_EnterTicketNeedItem->SetActive(hasTicket);
    m_OwnedTickets->SetActive(hasTicket);
    // The sweep price may keep old data here, but ShowBlock hides its button for a dungeon without
    // a ticket.
    if (!hasTicket)
        return;
    for (const auto& price : {m_EnterTicketNeedItem, m_SotangTicketNeedItem, m_StoryDungeonOptionResetTicketNeedItem})
        price->SetData(m_pDGT->m_NeedTicketINV, DungeonRules::TicketsToEnter(*m_pDGT));
    m_OwnedTickets->SetValue(m_pDGT->m_NeedTicketINV, ToDouble(InvCount(m_pDGT->m_NeedTicketINV)));
}

void DungeonEnterWindow::ShowBlock()
{
    const int row = m_pDGT->m_Index;
    const std::pair<Node&, bool> modes[] = {{*m_PvPUI, IsMatch(*m_pDGT)},
                                            {*m_DPSUI, row == Dgt::Dps},
                                            {*m_InfinityUI, row == Dgt::Infinity},
                                            {*m_GATEUI, row == Dgt::Gate},
                                            {*m_StoryUI, row == Dgt::Story}};
    // Stays true only if none of the special modes claims the row, so exactly these rows lose the
    // normal block.
    bool normal = true;
    for (const auto& [block, shown] : modes)
    {
        block.SetActive(shown);
        normal = normal && !shown;
    }
    m_NormalUI->SetActive(normal);
    // Sweeping needs a normal dungeon with a ticket and at least one drop on stage 0.
    m_SotangBtnObj->SetActive(normal && DungeonRules::HasTicket(*m_pDGT) && !DungeonRules::Drops(*m_pDGT, 0).empty());
    m_StoryOptionChangeBtnObj->SetActive(row == Dgt::Story && ChosenChapter() &&
                                         SelValue(ChosenChapter()->m_BufIndex_Sel) != 0);
}

int DungeonEnterWindow::HighestStage() const
{
    return StageIn(m_pDGT->m_MaxStage_Sel);
}

StagePickerWindow::Preview DungeonEnterWindow::Picked() const
{
    // Stages count from 0 inside and from 1 on screen, so index 0 reads as stage 1. The saturating
    // add keeps the largest index from wrapping to a negative number.
    return {Tr("{0} {1}단계", m_pDGT->m_DungeonName.Get(), SaturatingAdd(m_CurStageIndex, 1)),
            DungeonRules::StageRow(m_CurStageIndex), m_pDGT->m_BgIndex,
            DungeonRules::ShownMonster(*m_pDGT, m_CurStageIndex)};
}

void DungeonEnterWindow::UpdateDropItemList()
{
    const std::vector<DungeonRules::Drop> drops = DungeonRules::Drops(*m_pDGT, m_CurStageIndex);
    const std::vector<InvenListSlot*> slots = m_Grid->Show<InvenListSlot>(drops.size());
    for (size_t index = 0; index < drops.size(); ++index)
        slots[index]->SetData(Tables().m_INV[drops[index].item], drops[index].amount);
}

void DungeonEnterWindow::ClickEnterBtn()
{
    if (!m_pDGT)
        return;
    const DungeonTable& dungeon = *m_pDGT;
    if (IsMatch(dungeon))
        m_EnterBtnObj->SetActive(false);
    const bool hasTicket = DungeonRules::HasTicket(dungeon);
    // Tested before anything is counted, paid or saved, so a lack of tickets leaves missions and
    // stage choice unchanged.
    if (hasTicket && !m_EnterTicketNeedItem->EnoughValueCheck())
        return;
    CountResourceMission(dungeon);
    CountModeMission(dungeon);
    if (hasTicket)
        m_EnterTicketNeedItem->Pay();
    Decks::UsePresetsOf(dungeon);
    // OpenWindow reads this value back, so the next visit starts on the same stage. A negative row
    // has no place to store it.
    if (dungeon.m_CurStage_Sel >= 0)
        SelValue(dungeon.m_CurStage_Sel) = m_CurStageIndex;
    Main::m_StageManager->CancelDelayedCalls();

    // Matches go to the PvP manager and skip StartStage, so the closing of windows and the reset
    // there don't happen for them.
    switch (dungeon.m_Index)
    {
    case Dgt::PvP: return Main::m_PvPManager->ClickEnterPvPBtn();
    case Dgt::RandomPvP: return Main::m_PvPManager->ClickEnterRandomPvPBtn();
    case Dgt::ClassPvP: return Main::m_PvPManager->ClickEnterClassPvPBtn();
    default: return StartStage();
    }
}

void DungeonEnterWindow::StartStage()
{
    Main::m_StageManager->LoadStage(StageType(m_pDGT->m_DungeonStageType));
    CloseWindow();
    const RefBase* const openers[] = {
        &Main::m_DunGeonWindow,          &Main::m_MainFollowWindow,          &Main::m_MainClanWindow,
        &Main::m_MainDPSRankingWindow,   &Main::m_MainInfinityDungeonWindow, &Main::m_MainStepRankingWindow,
        &Main::m_MainStoryDungeonWindow, &Main::m_MainClassGateRankingWindow};
    // One that waits to be built was never opened.
    for (const RefBase* opener : openers)
        if (Window::IsShown(*opener))
            Window::Of(*opener)->CloseWindow();

    // Each run started here begins with the full ActiveSeconds and no refill, whatever the
    // previous run left behind.
    StageGodModPanel& berserker = *Main::m_StageWindow->m_StageGodModPanel;
    berserker.m_GoldModeLeftTime = StageGodModPanel::ActiveSeconds;
    berserker.m_ReFill = false;
}

void DungeonEnterWindow::ClickSotangBtn()
{
    if (!m_pDGT || !DungeonRules::HasTicket(*m_pDGT))
        return;
    CountResourceMission(*m_pDGT);
    // Only checks the price and passes on the dungeon and picked stage; nothing is paid in this
    // method.
    if (m_SotangTicketNeedItem->EnoughValueCheck())
        m_SotangWindow->OpenWindow(*m_pDGT, m_CurStageIndex);
}

void DungeonEnterWindow::ClickStoryOptionChangeBtn()
{
    if (!ChosenChapter() || !m_StoryDungeonOptionResetTicketNeedItem->EnoughValueCheck())
        return;
    // The price is taken before the selection opens, not when an option is picked.
    m_StoryDungeonOptionResetTicketNeedItem->Pay();
    Main::m_StoryDungeonOptionSelectWindow->OpenWindow(*ChosenChapter());
}
