/*
 * Compares the attack, health and regeneration parts of battle power with the reference kept in
 * UserData, and shows their summed change for two seconds. OpenWindow then makes the current
 * values the next reference, while OnUpdate counts the time down and hides the window.
 */
#include "game/battle/BPAddWindow.h"

#include "game/net/UserData.h"
#include "game/shell/Game.h"

COMPONENT(BPAddWindow, Window, FIELDS(m_BPAddLabel));

void BPAddWindow::OpenWindow()
{
    UserData& user = *Main::m_UserData;
    const double attack = user.m_CurMyBP_ATK - user.m_OldMyBP_ATK;
    const double health = user.m_CurMyBP_HP - user.m_OldMyBP_HP;
    const double regen = user.m_CurMyBP_HPRecv - user.m_OldMyBP_HPRecv;

    // The first measurement only becomes the reference.
    if (user.m_OldMyBP != 0)
    {
        if (attack == 0 && health == 0 && regen == 0)
            return;
        const double change = attack + health + regen;
        const LocalText text =
            TrEach(change > 0 ? "[F3D18C]전투력[-]  {0} [87E653](▲{1})[-]" : "[F3D18C]전투력[-]  {0} [E65353](▼{1})[-]",
                   CommonFuctions::GetMoneyString(user.m_CurMyBP), CommonFuctions::GetMoneyString(change));
        m_BPAddLabel->SetCaption(text[Language::Korean], text[Language::English]);
        // A further change while the window is up starts the two seconds again.
        m_fShowLeftTime = 2;
        Show();
    }
    // Total and parts are stored together, so the next difference counts from here.
    user.m_OldMyBP = user.m_CurMyBP;
    user.m_OldMyBP_ATK = user.m_CurMyBP_ATK;
    user.m_OldMyBP_HP = user.m_CurMyBP_HP;
    user.m_OldMyBP_HPRecv = user.m_CurMyBP_HPRecv;
}

void BPAddWindow::OnUpdate()
{
    if (!m_isVisible)
        return;
    m_fShowLeftTime -= Time::Delta();
    if (m_fShowLeftTime < 0)
        Hide();
}
