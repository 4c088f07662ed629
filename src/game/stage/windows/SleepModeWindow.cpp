/*
 * Opening the power-save screen turns off the battle camera, makes the HUD transparent and starts
 * a new tally of kills and gains; closing undoes the first two. Kills and items are reported
 * through AddMonKillCnt and AddItem, which update the tally and redraw the gains list only if it
 * is shown. The labels refresh about once a second. Sliding the lock nearly to its end closes the
 * screen.
 */
#include "game/stage/windows/SleepModeWindow.h"

#include "engine/animation/Figure.h"
#include "engine/draw/Camera.h"
#include "game/growth/items/InvenListSlot.h"
#include "game/net/CharModelBuilder.h"
#include "game/shell/Game.h"
#include "game/stage/StageWindow.h"
#include "game/stage/hud/StageTopPanel.h"
#include "platform/Device.h"

#include <algorithm>
#include <ctime>

COMPONENT(SleepModeWindow, Window,
          FIELDS(m_BattleCamera, m_StageNameLabel, m_BatteryLevelLabel, m_CurTimeLabel, m_SleepTimeLabel,
                 m_UnLockSlider, m_CharRoot),
          HANDLERS(ChangeValue, ClickInvenBtn));
COMPONENT(SleepModeGetItemInfoWindow, Window, FIELDS(m_InvenListSlot, m_MonKillCntLabel));

namespace
{
// Short of 1, so the knob need not reach the very end.
constexpr float UnlockShare = 0.95f;

std::string LocalClock()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return Format("{0:D2}:{1:D2}", local.tm_hour, local.tm_min);
}
}

void SleepModeWindow::OpenWindow()
{
    ShowOpaque();
    // The last unlock left this false, so it is armed again for each opening.
    m_UnLockOnce = true;
    m_SleepModeTime = 0;
    m_BattleCamera->SetEnabled(false);
    // The HUD stays active, since its procs and timers are part of the battle, but it need not be drawn.
    Main::m_StageWindow->GetNode().alpha = 0;
    m_CharRoot->SetActive(true);
    m_UnLockSlider->SetValue(0);
    UpdateMyChar();
    UpdateUI();
    // Reset together with the gains list, so both cover the same stretch of battle.
    m_MonKillCnt = 0;
    Main::m_SleepModeGetItemInfoWindow->ResetItem();
}

void SleepModeWindow::AddMonKillCnt()
{
    m_MonKillCnt = SaturatingAdd(m_MonKillCnt, 1);
    // The list of gains waits to be built until the screen first opens.
    if (Window::IsShown(Main::m_SleepModeGetItemInfoWindow))
        Main::m_SleepModeGetItemInfoWindow->UpdateWindow();
}

void SleepModeWindow::CloseWindow()
{
    if (!m_isVisible)
        return;
    // The camera and HUD come back as the fade starts, so the battle is already drawn behind the
    // fading screen.
    FadingWindow::CloseWindow();
    m_CharRoot->SetActive(false);
    m_BattleCamera->SetEnabled(true);
    Main::m_StageWindow->GetNode().alpha = 1;
}

void SleepModeWindow::ChangeValue()
{
    // A drag can report several values past the threshold; the exchange lets only the first one
    // close the window. It runs only past the threshold, so smaller values do not use it up.
    if (m_UnLockSlider->Value() > UnlockShare && std::exchange(m_UnLockOnce, false))
        CloseWindow();
}

void SleepModeWindow::ClickInvenBtn()
{
    Main::m_SleepModeGetItemInfoWindow->OpenWindow();
}

void SleepModeWindow::UpdateUI()
{
    // Copied from the top bar instead of worked out here, so it is only as fresh as that label.
    m_StageNameLabel->SetText(Main::m_StageWindow->m_StageTopPanel->m_StageNameLabel->Text());
    m_BatteryLevelLabel->SetText(Format("{0:N0}%", Device::BatteryLevel() * 100));
    m_CurTimeLabel->SetText(LocalClock());
    m_SleepTimeLabel->SetText(CommonFuctions::GetLeftTimeText2(ToInt(m_SleepModeTime)));
}

void SleepModeWindow::UpdateMyChar()
{
    // The animation is skipped if no figure comes back.
    if (Figure* body = CharModelBuilder::Build(*m_CharRoot, Appearance::Mine(), {.floatingSwords = false}))
        body->Play("run");
}

void SleepModeWindow::OnUpdate()
{
    if (!m_isVisible)
        return;
    m_SleepModeTime += Time::Delta();
    fUpdateTime -= Time::Delta();
    if (fUpdateTime < 0)
    {
        fUpdateTime = 1;
        UpdateUI();
    }
}

void SleepModeGetItemInfoWindow::OpenWindow()
{
    // UpdateWindow returns early while the window is not visible, so showing comes first.
    Show();
    UpdateWindow();
}

void SleepModeGetItemInfoWindow::ResetItem()
{
    // Only the list is emptied. The amounts left in the table rows are zeroed by AddItem when an
    // item is next gained.
    m_AddList.clear();
}

void SleepModeGetItemInfoWindow::AddItem(int row, int64_t count)
{
    InvenTable& item = Tables().m_INV[row];
    // The row's address identifies the item. The first gain drops the amount of an earlier
    // session, and later ones add up: 3 and then 5 give one entry of 8.
    if (std::ranges::find(m_AddList, &item) == m_AddList.end())
    {
        item.m_iShowAddValue = 0;
        m_AddList.push_back(&item);
    }
    item.m_iShowAddValue = SaturatingAdd(item.m_iShowAddValue, count);
    UpdateWindow();
}

void SleepModeGetItemInfoWindow::UpdateWindow()
{
    if (!m_isVisible)
        return;
    m_MonKillCntLabel->SetText(Tr("몬스터 처치 : {0}", Main::m_SleepModeWindow->m_MonKillCnt));
    // The number of slots is fixed here, so with three gains the first three slots show and the
    // rest hide; gains beyond the last slot stay in the list undrawn.
    for (size_t index = 0; index < m_InvenListSlot.size(); ++index)
    {
        m_InvenListSlot[index]->SetActive(index < m_AddList.size());
        if (index < m_AddList.size())
            m_InvenListSlot[index]->SetData(*m_AddList[index], m_AddList[index]->m_iShowAddValue);
    }
}
