/*
 * Moves a timed mode through three states: ready, active and refilling. ClickActiveGodMode leaves
 * the ready state, and OnUpdate counts one timer down while the mode is active and up again during
 * the refill. When the refill is over and the toggle is on, the mode starts again after a short
 * delay. SetMode switches the flag, the buff, the stats and the effects together.
 */
#include "game/stage/hud/StageGodModPanel.h"

#include "game/battle/MyStat.h"
#include "game/net/UserData.h"
#include "game/shell/Game.h"

COMPONENT(StageGodModPanel, Component, FIELDS(m_Gauge, m_GodModeEffectObj, m_GodBuffEffectObj, m_GodModeToggle),
          HANDLERS(ClickActiveGodMode, ClickAuto));

namespace
{
constexpr float BaseCoolSeconds = 10, AutoDelay = 0.5f;
}

void StageGodModPanel::OnStart()
{
    m_GodModeEffectObj->SetActive(Main::m_UserData->m_GodmodeActive);
    m_Gauge->SetValue(0);
}

void StageGodModPanel::UpdateWindow()
{
    m_GodModeToggle->SetValue(SelValue(Sel::AutoGodMode) == 1);
    if (m_GodModeToggle->Value())
        ClickActiveGodMode();
}

// Does nothing while the mode is active or refilling, so a delayed automatic start has no effect
// if a press came first. The refill's length is fixed here: a buff of 3000 gives 10 - 3 = 7
// seconds, and a later change of the buff counts from the next start.
void StageGodModPanel::ClickActiveGodMode()
{
    if (Main::m_UserData->m_GodmodeActive || m_ReFill)
        return;
    // The buff is in milliseconds.
    m_fCoolTime = BaseCoolSeconds + float(Tables().m_BUF[Buf::GodCool].m_CurValue / -1000);
    m_GoldModeLeftTime = ActiveSeconds;
    PlaySfx("RPG3_WindMagic_Cast04");
    SetMode(true);
}

void StageGodModPanel::ClickAuto()
{
    ClickActiveGodMode();
    SelValue(Sel::AutoGodMode) = m_GodModeToggle->Value();
}

void StageGodModPanel::SetMode(bool on)
{
    MyStat& stat = *Main::m_MyStat;
    Main::m_UserData->m_GodmodeActive = on;
    on ? stat.SetActiveBuff(BuffWindow::GodMode) : stat.SetUnActiveBuff(BuffWindow::GodMode);
    // Comes after the flag and the buff are changed, so that the new stats take them into account.
    stat.CalcuateCharStat_NewTable();
    m_GodModeEffectObj->SetActive(on);
    m_GodBuffEffectObj->SetActive(on);
}

void StageGodModPanel::OnUpdate()
{
    if (Main::m_UserData->m_GodmodeActive)
    {
        m_GoldModeLeftTime -= Time::Delta();
        if (!(m_GoldModeLeftTime < 0))
            return m_Gauge->SetRatio(m_GoldModeLeftTime, ActiveSeconds);
        // The timer has just passed below zero, so the refill can count up from there without a
        // reset.
        m_ReFill = true;
        SetMode(false);
    }
    else if (m_ReFill)
    {
        m_GoldModeLeftTime += Time::Delta();
        if (!(m_GoldModeLeftTime > m_fCoolTime))
            return m_Gauge->SetRatio(m_GoldModeLeftTime, m_fCoolTime);
        m_ReFill = false;
        m_GoldModeLeftTime = ActiveSeconds;
        if (m_GodModeToggle->Value())
            Tween::Call(GetNode(), AutoDelay, [this] { ClickActiveGodMode(); });
    }
}
