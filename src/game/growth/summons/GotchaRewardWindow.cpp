/*
 * Reveals a batch of summon results a few at a time and, while the automatic switch is on, buys
 * the next batch. OpenWindow draws the results and starts the UpdateList task, which at its end
 * sets m_repeatDue. OnUpdate turns that into BuyAgain, which pays and calls OpenWindow again.
 * While m_Showing is set, neither a purchase nor closing goes through.
 */
#include "game/growth/summons/GotchaRewardWindow.h"

#include "game/growth/summons/SummonShow.h"
#include "game/growth/summons/SummonWindow.h"
#include "game/heroes/collection/SummonCharSlot.h"
#include "game/shell/Game.h"
#include "game/shell/widgets/BtnNeedItem.h"
#include "game/shell/widgets/InvenItem.h"
#include "game/shop/missions/Missions.h"

COMPONENT(GotchaCharRewardWindow, Window, FIELDS(m_Grid));
COMPONENT(GotchaRewardWindow, Window,
          FIELDS(m_SlotList, m_AutoSummon, m_FastSummonToggle, m_Summon10NeedItem, m_Summon30NeedItem, m_NameLabel,
                 m_TicketItem, m_Show, m_GotchaCharRewardWindow),
          HANDLERS(ClickSummon10, ClickSummon30, CloseCharWindow));

namespace
{
constexpr size_t MaxHeroCards = 4, RevealedAtOnce = 3;
constexpr float RevealGap = 0.01f, RepeatGap = 1;
// The show must be over when the automatic repeat buys the next batch.
constexpr float RepeatPace = 0.25f;
constexpr float CellWidth = 120, CellHeight = 160;

// The reveal follows the battle's speed, but not its pause: the window covers that button and would never close.
Wait GameSeconds(float seconds)
{
    return Time::Scale() > 0 ? Seconds(seconds) : RealSeconds(seconds);
}
}

void GotchaCharRewardWindow::HideAll()
{
    m_count = 0;
    m_Grid->ShowNodes(0);
}

template <class Hero>
void GotchaCharRewardWindow::Add(const Hero& hero)
{
    // Heroes beyond the fourth get no card.
    if (m_count >= MaxHeroCards)
        return;
    Show();
    // Grows the grid by one and fills just the last card, so the earlier ones keep their heroes.
    m_Grid->Show<SummonCharSlot>(++m_count).back()->SetData(hero);
}

void GotchaCharRewardWindow::AddChar(const SkillYongSaTable& hero)
{
    Add(hero);
}

void GotchaCharRewardWindow::AddChar(const SuperSkillYongSaTable& hero)
{
    Add(hero);
}

void GotchaRewardWindow::OpenWindow(const SummonListTable& row, int count)
{
    // Ends a reveal that is still running, which would otherwise go on dealing from the list
    // replaced below.
    StopTasks();
    m_repeatDue = false;
    m_batchFrame = Time::Frame();
    m_pSMLT = &row;
    m_GotchaCharRewardWindow->HideAll();
    m_CreateList = Summons::DrawBatch(row, count);
    // The missions follow the order of the summon types up to Hero; later types are not counted.
    if (row.m_SummonItemType <= SummonType::Hero)
        Missions::Count(MissionType::Summon + row.m_SummonItemType);

    Show();
    m_NameLabel->SetCaption(row.m_Name[Language::Korean], row.m_Name[Language::English]);
    FitGrid();
    // The fast switch wins over the automatic one: pace 0 for fast, 0.25 for automatic alone, 1
    // for neither.
    m_Show->Play(m_CreateList, m_FastSummonToggle->Value() ? 0 : m_AutoSummon->Value() ? RepeatPace : 1);
    Start(UpdateList());
    UpdateBtn();
}

// Ten results are shown larger than thirty.
void GotchaRewardWindow::FitGrid()
{
    const bool small = m_CreateList.size() <= Summons::PartSize;
    Node& grid = m_SlotList->GetNode();
    // The small grid is 5 by 2 cells, 600 wide and 320 high before scaling; the large one is 10 by
    // 3, 1200 by 480.
    grid.style.columns = small ? 5 : 10;
    grid.style.width = CellWidth * grid.style.columns;
    grid.style.height = CellHeight * (small ? 2 : 3);
    grid.Relayout();
    grid.scale = small ? Vec3{1.4f, 1.4f, 1} : Vec3{1, 1, 1};
}

Task GotchaRewardWindow::UpdateList()
{
    m_Showing = true;
    m_SlotList->ShowNodes(0);
    for (size_t place = 0; place < m_CreateList.size(); ++place)
    {
        GotchaListSlot& slot = *m_SlotList->ShowNodes(place + 1).back()->Get<GotchaListSlot>();
        slot.SetData(m_CreateList[place]);
        m_Show->Deal(slot, place);
        // Pauses after the third, sixth and ninth result and so on. The switch is read each time,
        // so turning it on midway drops the remaining pauses.
        if ((place + 1) % RevealedAtOnce == 0 && !m_FastSummonToggle->Value())
            co_await GameSeconds(RevealGap);
    }
    if (m_AutoSummon->Value() && !m_FastSummonToggle->Value())
        co_await GameSeconds(RepeatGap);
    // Cleared before the repeat falls due, because BuyAgain refuses while it is set.
    m_Showing = false;
    m_repeatDue = m_AutoSummon->Value();
}

// The repeat waits for a frame of its own, by when the prices and the summon level have been refreshed.
void GotchaRewardWindow::OnUpdate()
{
    // A fast reveal has no pauses and can finish in the frame that opened it, so the frame number
    // holds the repeat back.
    if (!m_repeatDue || Time::Frame() == m_batchFrame)
        return;
    m_repeatDue = false;
    // The switch may have been turned off since the repeat fell due.
    if (!m_AutoSummon->Value())
        return;
    CloseCharWindow();
    if (m_iClickLastClickBtnIndex != -1)
        BuyAgain(m_iClickLastClickBtnIndex);
}

void GotchaRewardWindow::UpdateBtn()
{
    SummonListSlot::ShowPrice(*m_Summon10NeedItem, *m_pSMLT, 10);
    SummonListSlot::ShowPrice(*m_Summon30NeedItem, *m_pSMLT, 30);
    m_TicketItem->SetValue(m_pSMLT->m_NeedTicketINV, ToDouble(InvCount(m_pSMLT->m_NeedTicketINV)));
}

void GotchaRewardWindow::BuyAgain(int button)
{
    // Kept even if the press is refused below, so a press during a reveal changes which batch the
    // repeat buys.
    m_iClickLastClickBtnIndex = button;
    if (m_Showing || !m_pSMLT)
        return;
    const BtnNeedItem& cost = button == 0 ? *m_Summon10NeedItem : *m_Summon30NeedItem;
    // Running out of funds also ends the automatic repeat.
    if (!cost.EnoughValueCheck())
        return m_AutoSummon->SetValue(false);
    // Paid before OpenWindow, so that its UpdateBtn shows the tickets left after the purchase.
    cost.Pay();
    OpenWindow(*m_pSMLT, button == 0 ? 10 : 30);
    if (SummonListSlot* banner = SummonListSlot::Showing(*m_pSMLT))
        banner->UpdateWindow();
}

void GotchaRewardWindow::CloseWindow()
{
    // During a reveal this only stops the repeat, and the window stays open until it is closed
    // again afterwards.
    m_AutoSummon->SetValue(false);
    if (!m_Showing)
        Hide();
}
