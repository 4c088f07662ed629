/*
 * Drives the event hub's pages and their lobby marks. The hub polls each page on a timer, while a
 * page's opening or a tap on its button refreshes it at once.
 */
#include "game/shop/events/CommonEventWindow.h"

#include "game/growth/items/InvenListSlot.h"
#include "game/net/UserData.h"
#include "game/shell/Game.h"

COMPONENT(CommonEventWindow, TabHostWindow);
COMPONENT(EventPage, Window, FIELDS(m_BtnObj, m_TakenObj, m_LobbyExistMarkObj), HANDLERS(ClickGetBtn));
COMPONENT(StarterPackWindow, EventPage, FIELDS(m_SlotList));

namespace
{
constexpr int StarterHeaps = 7, RubiesInHeap = 200000;
}

void CommonEventWindow::OnUpdate()
{
    if (!LoggedIn() || !m_noticeRefresh.Due())
        return;
    // The cast to a reference throws std::bad_cast on a mismatch, so each tab of the hub has to be
    // an EventPage.
    for (const Ref<Window>& page : m_TabWindows)
        dynamic_cast<EventPage&>(*page).UpdateLobbyNotice();
}

void EventPage::OpenWindow()
{
    Show();
    UpdateList();
    UpdateLobbyNotice();
}

void EventPage::ClickGetBtn()
{
    // The sound is decided before Take, which changes the answer.
    if (RewardWaits())
        PlaySfx("Claim");
    Take();
    UpdateLobbyNotice();
}

void EventPage::UpdateLobbyNotice()
{
    const bool waits = RewardWaits();
    // The button still holds the previous answer here, so the list is redrawn only when the answer
    // changes.
    if (m_isVisible && waits != m_BtnObj->ActiveSelf())
        UpdateList();
    m_BtnObj->SetActive(waits);
    m_TakenObj->SetActive(!waits);
    for (const Ref<Node>& mark : m_LobbyExistMarkObj)
        mark->SetActive(waits);
}

bool StarterPackWindow::RewardWaits() const
{
    return SelValue(Sel::StarterPackTaken) != 1;
}

void StarterPackWindow::Take()
{
    // The mark is set in the same step that tests it, before the seven heaps, 1400000 rubies in
    // all, are added.
    if (std::exchange(SelValue(Sel::StarterPackTaken), 1) == 1)
        return;
    Main::m_UserData->m_GetRubyMethod = Sel::RubyFromStarterPack;
    for (int heap = 0; heap < StarterHeaps; ++heap)
        Main::m_UserData->AddInvenItem(Inv::Ruby, RubiesInHeap);
}

void StarterPackWindow::UpdateList()
{
    for (InvenListSlot* slot : m_SlotList->Show<InvenListSlot>(StarterHeaps))
        slot->SetData(Inv::Ruby, RubiesInHeap);
}
