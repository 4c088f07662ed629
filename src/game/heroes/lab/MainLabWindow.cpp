/*
 * Lists the lab's research and raises it one level at a time. A LabTable row holds the texts,
 * price and unlock stage, while the level and its effect live in the BuffTable row it points to,
 * so both windows read progress through BuffOf. Clicking an unlocked icon opens the upgrade
 * window, which keeps a pointer to the row and, after a raise, redraws itself and the list.
 */
#include "game/heroes/lab/MainLabWindow.h"

#include "game/battle/MyStat.h"
#include "game/growth/PooledRows.h"
#include "game/shell/Game.h"
#include "game/shell/widgets/BtnNeedItem.h"
#include "game/shell/widgets/InvenItem.h"

COMPONENT(LabIcon, Component,
          FIELDS(m_BuildIcon, m_NeedItemIcon, m_LevelLabel, m_NameLabel, m_ExplainLabel, m_UnLockFloorLabel, m_LockObj,
                 m_LevelGauge),
          HANDLERS(ClickBtn));
COMPONENT(MainLabWindow, Window, FIELDS(m_Grid));
COMPONENT(LabUpgradeWindow, Window,
          FIELDS(m_InvenItem, m_LabIcon, m_BeforeLevelLabel, m_AfterLevelLabel, m_StatNameLabel, m_StatValueLabel,
                 m_AddStatValueLabel, m_NeedItem, m_LevelUpEffectObj),
          HANDLERS(ClickLevelUpBtn));

namespace
{
constexpr int TopLevel = 30;

// Reaching the unlock stage exactly is enough: a floor of 50 is locked at 49 and open at 50.
bool IsLocked(const LabTable& research)
{
    return SelValue(Sel::HighestStage) < research.m_iUnLockFloor;
}

// Hands out the table's own row, so a level changed through this reference is the one that every
// icon shows.
BuffTable& BuffOf(const LabTable& research)
{
    return Tables().m_BUF[research.m_iBUFIndex];
}
}

void LabIcon::SetData(const LabTable& research)
{
    m_pLAB = &research;
    GetNode().name = Format("Research{0}", research.m_Index);
    const bool locked = IsLocked(research);
    m_LockObj->SetActive(locked);
    m_UnLockFloorLabel->SetText(locked ? CommonFuctions::GetStageName(research.m_iUnLockFloor) : "");
    m_BuildIcon->tint = locked ? Color::Hex(0x808080) : Color{};
    m_BuildIcon->SetSprite(research.m_IconFileName);
    m_NameLabel->SetText(research.m_NameText);
    m_ExplainLabel->SetText(research.m_ExplainText);
    m_LevelLabel->SetText(Format("Lv.{0}", BuffOf(research).m_iCurLevel));
    // Level 15 fills half the gauge, since the ratio is taken against TopLevel.
    m_LevelGauge->SetRatio(BuffOf(research).m_iCurLevel, TopLevel);
    m_LevelGauge->SetActive(!locked);
    m_NeedItemIcon->SetSprite(Tables().m_INV[research.m_iNeedINVIndex].m_IconFileName);
}

void LabIcon::ClickBtn()
{
    if (!IsLocked(*m_pLAB))
        Main::m_LabUpgradeWindow->OpenWindow(*m_pLAB);
}

void MainLabWindow::OpenWindow()
{
    UpdateWindow();
    Show();
}

void MainLabWindow::UpdateWindow()
{
    ShowRows<LabIcon>(*m_Grid, Tables().m_LAB);
}

void LabUpgradeWindow::OpenWindow(const LabTable& research)
{
    m_pLAB = &research;
    // Hides the effect left over from an earlier raise, which may have been on another research.
    m_LevelUpEffectObj->SetActive(false);
    UpdateWindow();
    Show();
}

void LabUpgradeWindow::OpenWindow()
{
    OpenWindow(m_pLAB ? *m_pLAB : Tables().m_LAB[0]);
}

void LabUpgradeWindow::UpdateWindow()
{
    const LabTable& research = *m_pLAB;
    const BuffTable& buff = BuffOf(research);
    const bool atTop = buff.m_iCurLevel >= TopLevel;
    m_LabIcon->SetData(research);
    m_InvenItem->SetValue(research.m_iNeedINVIndex, ToDouble(InvCount(research.m_iNeedINVIndex)));
    m_StatNameLabel->SetText(research.m_StatText);
    m_BeforeLevelLabel->SetText(Format("Lv.{0}", buff.m_iCurLevel));
    m_StatValueLabel->SetText(Format("{0:0.##}%", buff.m_CurValue));
    // At level 30 there is no next level, so dashes replace the preview and the price button is
    // hidden.
    m_AfterLevelLabel->SetText(atTop ? "-" : Format("Lv.{0}", buff.m_iCurLevel + 1));
    m_AddStatValueLabel->SetText(atTop ? "-" : Format("+{0}%", buff.m_fPerLevelUp));
    m_NeedItem->SetActive(!atTop);
    m_NeedItem->SetData(research.m_iNeedINVIndex, research.m_iNeedINVCnt);
}

void LabUpgradeWindow::ClickLevelUpBtn()
{
    // Both refusals, for the price and for the top level, come before the level or the stock
    // changes.
    if (!m_NeedItem->EnoughValueCheck())
        return;
    // A reference into the buff table: the increment below is the upgrade itself, not a change to
    // a copy.
    int& level = BuffOf(*m_pLAB).m_iCurLevel;
    if (level >= TopLevel)
        return Toast("최대 레벨입니다.");
    ++level;
    Toast("강화 되었습니다.");
    Main::m_MyStat->ShowBPAddWindow();
    m_NeedItem->Pay();
    // Redrawn after the payment, so that the stock shown is what remains; the list behind shows
    // the new level too.
    UpdateWindow();
    Main::m_MainLabWindow->UpdateWindow();
    m_LevelUpEffectObj->Restart();
    PlaySfx("Upgrade");
}
