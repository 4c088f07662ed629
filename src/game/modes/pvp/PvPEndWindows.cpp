/*
 * Shows how a PvP match ended, once PvPManager has the server's answer to its end request. The
 * duel and the random match lead on to the next opponent while tickets last, by button or by
 * countdown; the class match pays its seat's rubies on opening and goes back to the normal stage
 * on closing.
 */
#include "game/modes/pvp/PvPEndWindows.h"

#include "game/battle/MyCharManager.h"
#include "game/growth/items/InvenListSlot.h"
#include "game/modes/dungeons/DungeonEnterWindow.h"
#include "game/modes/pvp/ClassPvPRankingWindow.h"
#include "game/net/UserData.h"
#include "game/shell/Game.h"
#include "game/shell/widgets/BtnNeedItem.h"
#include "game/stage/StageManager.h"

COMPONENT(PvPEndWindow, ResultWindow, FIELDS(m_WinRoot, m_LoseRoot, m_NeedTicketItem), HANDLERS(ClickNextorRetry));
COMPONENT(RandomPvPEndWindow, PvPEndWindow);
COMPONENT(ClassPvPEndWindow, Window, FIELDS(m_WinRoot, m_LoseRoot, m_InvenListSlot), HANDLERS(ClickClose));

void PvPEndWindow::OpenWindow(bool isWin)
{
    m_isWin = isWin;
    Main::m_MyCharManager->BattleEndIdleAni();
    // The item and its amount have to be set before EnoughValueCheck can judge them.
    m_NeedTicketItem->SetData(Inv::PvPTicket, 1);
    // The same after a win and after a loss: on while a ticket lasts.
    StartCountdown(m_NeedTicketItem->EnoughValueCheck(true));
    m_WinRoot->SetActive(isWin);
    m_LoseRoot->SetActive(!isWin);
    PlaySfx(isWin ? "Victory" : "Defeat");
    Show();
}

void PvPEndWindow::ClickNextorRetry()
{
    // The button and the countdown's PlayAgain both arrive here, so the ticket is checked again at
    // that moment; without one the window just closes.
    if (!m_NeedTicketItem->EnoughValueCheck())
        return ClickClose();
    CloseWindow();
    Main::m_DungeonEnterWindow->ClickEnterBtn();
}

std::string PvPEndWindow::CountdownText(int seconds) const
{
    return m_isWin ? Tr("{0}초뒤 자동으로 이동 합니다.", seconds) : Tr("{0}초뒤 자동으로 다시 합니다.", seconds);
}

void ClassPvPEndWindow::OpenWindow(bool isWin)
{
    m_isWin = isWin;
    Main::m_MyCharManager->BattleEndIdleAni();
    // Without a chosen seat there is no reward to pay, but the result still opens.
    if (const ClassRankingTable* seat = Main::m_ClassPvPRankingWindow->m_EnterCLRT)
    {
        m_InvenListSlot->SetData(Inv::Ruby, seat->m_AttackGetRuby);
        UserData& user = *Main::m_UserData;
        user.m_GetRubyMethod = Sel::RubyFromClassPvPAttack;
        user.AddInvenItem(Inv::Ruby, seat->m_AttackGetRuby, true);
    }
    m_WinRoot->SetActive(isWin);
    m_LoseRoot->SetActive(!isWin);
    PlaySfx(isWin ? "Victory" : "Defeat");
    Show();
}

void ClassPvPEndWindow::ClickClose()
{
    Tween::Cancel(GetNode());
    // A window already hidden is not hidden twice, while the return to the normal stage happens
    // either way.
    if (m_isVisible)
        Hide();
    Main::m_StageManager->LodingNormalStage();
}
