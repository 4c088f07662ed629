/*
 * Shows how a run ended, pays a dungeon's drops, and leads on to another run or back to the normal
 * stage. The base window owns the countdown, and its subclasses supply the PlayAgain and
 * CountdownText that it calls. DungeonEndWindow takes its data from the entered dungeon and
 * restarts through the enter window. The ranked windows share one flow, and each describes its run
 * through LastRun. Tickets have to be set on the need item before a countdown starts, because the
 * ticket check decides what the countdown does.
 */
#include "game/modes/dungeons/ResultWindows.h"

#include "game/battle/MyCharManager.h"
#include "game/growth/items/InvenListSlot.h"
#include "game/modes/dungeons/DungeonEnterWindow.h"
#include "game/modes/dungeons/DungeonRules.h"
#include "game/net/UserData.h"
#include "game/shell/Game.h"
#include "game/shell/widgets/BtnNeedItem.h"
#include "game/shop/adverts/AdmobRewardAds.h"
#include "game/stage/StageManager.h"

COMPONENT(ResultWindow, Window, OPTIONAL_FIELDS(m_LeftTimeLabel), HANDLERS(ClickClose));
COMPONENT(DungeonEndWindow, ResultWindow,
          FIELDS(m_WinRoot, m_LoseRoot, m_DungeonNameLabel, m_BtnLabel, m_NeedTicketItem, m_RewardItem),
          HANDLERS(ClickNextorRetry));
COMPONENT(RankedResultWindow, ResultWindow, FIELDS(m_RankLabel, m_MaxLabel, m_LastLabel, m_BtnNeedItem),
          HANDLERS(ClickRestart));
COMPONENT(DPSEndWindow, RankedResultWindow);
COMPONENT(InfinityEndWindow, RankedResultWindow);
COMPONENT(GATEEndWindow, RankedResultWindow);
COMPONENT(StepEndWindow, RankedResultWindow, HANDLERS(ClickAdsTicket));

namespace
{
constexpr float CountdownSeconds = 5, LabelPeriod = 0.3f;
}

// Two clocks run side by side: the tween performs the action, while m_fLeftTime only feeds the
// label. Cancelling first keeps an earlier countdown on this node from firing as well.
void ResultWindow::StartCountdown(bool playsAgain)
{
    m_fLeftTime = CountdownSeconds;
    // Zero makes the next update write the label at once instead of after a full LabelPeriod.
    m_fUpdateTime = 0;
    Tween::Cancel(GetNode());
    Tween::Call(GetNode(), CountdownSeconds, [this, playsAgain] { playsAgain ? PlayAgain() : ClickClose(); });
}

// The cancel matters when the player leaves early: a pending tween would otherwise still restart
// or load a stage behind the hidden window.
void ResultWindow::CloseWindow()
{
    Tween::Cancel(GetNode());
    Hide();
}

void ResultWindow::ClickClose()
{
    CloseWindow();
    Main::m_StageManager->LodingNormalStage();
}

void ResultWindow::OnUpdate()
{
    if (!m_isVisible || !m_LeftTimeLabel)
        return;
    // The time left falls every frame, but the text is rewritten only about every 0.3 seconds. The
    // floor of 0 hides a frame that overshoots the end.
    m_fLeftTime -= Time::Delta();
    m_fUpdateTime -= Time::Delta();
    if (m_fUpdateTime > 0)
        return;
    m_fUpdateTime = LabelPeriod;
    m_LeftTimeLabel->SetText(CountdownText(std::max(ToInt(m_fLeftTime), 0)));
}

// Drops are added to the inventory here, so each call pays once more. Call it once per finished
// run.
void DungeonEndWindow::OpenWindow(bool isWin)
{
    m_isWin = isWin;
    Main::m_MyCharManager->BattleEndIdleAni();
    const DungeonTable& dungeon = StageManager::EnteredDungeon();
    // Named now, in both languages: the win has already moved the dungeon on to its next step.
    const LocalText title = InEachLanguage(StageManager::DungeonStageTitle);
    m_DungeonNameLabel->SetCaption(title[Language::Korean], title[Language::English]);
    m_NeedTicketItem->SetActive(DungeonRules::HasTicket(dungeon));
    // CanPlayAgain below asks this item whether the ticket is owned, so it must hold this
    // dungeon's ticket before the countdown starts.
    if (DungeonRules::HasTicket(dungeon))
        m_NeedTicketItem->SetData(dungeon.m_NeedTicketINV, 1);
    StartCountdown(CanPlayAgain());

    m_WinRoot->SetActive(isWin);
    m_LoseRoot->SetActive(!isWin);
    // The window is reused, so a slot filled by an earlier run would stay visible if this dungeon
    // has fewer drops.
    for (const Ref<InvenListSlot>& slot : m_RewardItem)
        slot->SetActive(false);
    // A negative m_CurStage_Sel means there is no selection to read, and stage 0 is used.
    const int stage = dungeon.m_CurStage_Sel < 0 ? 0 : SelValue(dungeon.m_CurStage_Sel);
    for (const DungeonRules::Drop& drop : DungeonRules::Drops(dungeon, stage))
    {
        // The slot follows the drop's place, not its order in the list. A place without a slot
        // makes at() throw.
        InvenListSlot& slot = *m_RewardItem.at(size_t(drop.place));
        slot.SetActive(true);
        slot.SetData(Tables().m_INV[drop.item], drop.amount);
        Main::m_UserData->AddInvenItem(drop.item, drop.amount, false);
    }
    RedrawTexts();
    PlaySfx(isWin ? "Victory" : "Defeat");
    Show();
}

void DungeonEndWindow::RedrawTexts()
{
    m_BtnLabel->SetText(m_isWin ? Tr("다음 도전") : Tr("다시 도전"));
}

// A dungeon without a ticket can be repeated freely. With no dungeon chosen in the enter window
// the answer is false, which turns both the button and the countdown into a close.
bool DungeonEndWindow::CanPlayAgain() const
{
    const DungeonTable* dungeon = Main::m_DungeonEnterWindow->m_pDGT;
    return dungeon && (!DungeonRules::HasTicket(*dungeon) || m_NeedTicketItem->EnoughValueCheck());
}

// The tickets are checked again on the click, since the count may have changed after the window
// opened.
void DungeonEndWindow::ClickNextorRetry()
{
    if (!CanPlayAgain())
        return ClickClose();
    CloseWindow();
    Main::m_DungeonEnterWindow->ClickEnterBtn();
}

std::string DungeonEndWindow::CountdownText(int seconds) const
{
    return m_isWin ? Tr("{0}초뒤 자동으로 이동 합니다.", seconds) : Tr("{0}초뒤 자동으로 다시 합니다.", seconds);
}

// The ticket is set before the countdown asks for it. A run whose restartsByItself is false starts
// no countdown, and its window waits for a click.
void RankedResultWindow::OpenWindow()
{
    const Run run = LastRun();
    m_BtnNeedItem->SetData(run.ticket, 1);
    const LocalText rank = TrEach("{0}위", run.rank);
    m_RankLabel->SetCaption(rank[Language::Korean], rank[Language::English]);
    m_MaxLabel->SetText(CommonFuctions::GetMoneyString(run.best));
    m_LastLabel->SetText(CommonFuctions::GetMoneyString(run.last));
    PlaySfx("Victory");
    Show();
    if (run.restartsByItself)
        StartCountdown(m_BtnNeedItem->EnoughValueCheck());
}

// The countdown stops even when the ticket is lacking, so the window then stays open until the
// player closes it.
void RankedResultWindow::ClickRestart()
{
    Tween::Cancel(GetNode());
    if (!m_BtnNeedItem->EnoughValueCheck())
        return;
    m_BtnNeedItem->Pay();
    CloseWindow();
    Main::m_StageManager->LoadStage(LastRun().type);
}

std::string RankedResultWindow::CountdownText(int seconds) const
{
    return Format("{0}초뒤 다시 시작합니다.", seconds);
}

// The values fill Run by position: type, ticket, restartsByItself, rank, best, last. A new field
// in Run must be added to each LastRun in the same place.
RankedResultWindow::Run DPSEndWindow::LastRun() const
{
    const UserData& user = *Main::m_UserData;
    return {StageType::DPSDungeon, Inv::DpsTicket, true, user.m_iMyDPSRanking, user.m_iMyDPS_Max, user.m_iMyDPS_Cur};
}

RankedResultWindow::Run InfinityEndWindow::LastRun() const
{
    const UserData& user = *Main::m_UserData;
    const double best = user.m_iMyInfinityFloor_Max, last = user.m_iMyInfinityFloor_Last;
    return {StageType::InfinityDungeon, Inv::InfinityTicket, true, user.m_iMyInfinityRanking, best, last};
}

RankedResultWindow::Run GATEEndWindow::LastRun() const
{
    const UserData& user = *Main::m_UserData;
    return {StageType::GATEDungeon, Inv::GateTicket, false, user.m_iMyDPSRanking, user.m_iMyDPS_Max, user.m_iMyDPS_Cur};
}

RankedResultWindow::Run StepEndWindow::LastRun() const
{
    const UserData& user = *Main::m_UserData;
    const double best = user.m_iMyStep_Max, last = user.m_iMyStep_Cur;
    return {StageType::StepDungeon, Inv::StepTicket, false, user.m_iMyStepRanking, best, last};
}

// The counter rises on the click, before the advert is asked for, so it counts requests and not
// adverts watched to the end.
void StepEndWindow::ClickAdsTicket()
{
    SelValue(Sel::StepResultAdverts) = SaturatingAdd(SelValue(Sel::StepResultAdverts), 1);
    Main::m_AdmobRewardAds->ShowRewardAds(AdsType::StepTicket);
}
