/*
 * Draws the enhancement lines of the gold, level and job tabs, and handles buying a level and
 * resetting a tab. A line's level lives in its BUF row, so slots, window and reset all work on the
 * same number. The window keeps the total level of the shown tab: UpdateWindow sums it anew, a
 * purchase adds one, and the slots read it to decide their locks. A purchase normally redraws just
 * its own row, and the whole list at certain steps. What was paid on the level and job tabs is
 * added up, because a reset gives it back.
 */
#include "game/growth/character/SimpleEnchantWindow.h"

#include "game/battle/MyStat.h"
#include "game/growth/PooledRows.h"
#include "game/growth/character/MainCharWindow.h"
#include "game/growth/character/StatLines.h"
#include "game/net/UserData.h"
#include "game/shell/Game.h"
#include "game/shell/widgets/BtnNeedItem.h"
#include "game/shell/widgets/InvenItem.h"
#include "game/shop/missions/Missions.h"

COMPONENT(SimpleEnchantListSlot, Component,
          FIELDS(m_NameLabel, m_LevelLabel, m_ValueLabel, m_MaxLevelLabel, m_UnLockLabel, m_BtnNeedItem, m_IconSprite,
                 m_LockPanel, m_EnchantEffectObj),
          HANDLERS(ClickEnchant));
COMPONENT(SimpleEnchantWindow, Window,
          FIELDS(m_UIScrollView, m_Grid, m_TotalLvLabel, m_OwnedItem, m_RewardPanel, m_TabResetWindowObj),
          HANDLERS(OpenResetWindow, ClickResetTab));
COMPONENT(EnchantResetWindow, Window, FIELDS(m_ReturnValueItem, m_NeedItem), HANDLERS(ClickConfirm));

namespace
{
constexpr double EffectGap = 0.15;
constexpr int RedrawEvery = 100;
// Marks an empty stat line column in the enhancement table.
constexpr int NoLine = -1;

std::string ValueText(const BuffTable& buff)
{
    const double now = Enhancement::ValueAt(buff, buff.m_iCurLevel);
    const double next = Enhancement::ValueAt(buff, SaturatingAdd(buff.m_iCurLevel, 1));
    // Percentages keep up to two decimals, while other values go through the shortened money
    // format.
    if (buff.m_isPercent == 1)
        return Format("{0:0.##}% ≫ [ffff00]{1:0.##}[-]%", now, next);
    return Format("{0} ≫ [ffff00]{1}[-]", CommonFuctions::GetMoneyString2(now), CommonFuctions::GetMoneyString2(next));
}
}

SimpleEnchantWindow& SimpleEnchantListSlot::Owner() const
{
    // Slots find their window through Main and not through the node tree, so they work for the
    // character window's list alone.
    return *Main::m_MainCharWindow->m_SimpleEnchantWindow;
}

void SimpleEnchantListSlot::SetData(const SimpleEnchantTable& line)
{
    // Both pointers must be set before UpdateWindow, which follows them without a null check.
    m_pSet = &line;
    m_pBUF = &Enhancement::BuffOf(line);
    GetNode().name = Format("Enchant{0}", line.m_Index);
    m_IconSprite->SetSprite(line.m_IconFileName);
    m_NameLabel->SetCaption(m_pBUF->m_ShowText[Language::Korean], m_pBUF->m_ShowText[Language::English]);
    m_MaxLevelLabel->SetText(Format("Lv.{0}", m_pBUF->m_MaxLevel));
    UpdateWindow();
}

void SimpleEnchantListSlot::UpdateWindow()
{
    m_LevelLabel->SetText(Format("{0}", m_pBUF->m_iCurLevel));
    m_ValueLabel->SetText(ValueText(*m_pBUF));

    const auto lock = Enhancement::Lock(*m_pSet, Owner().m_iTotalLv);
    m_LockPanel->SetActive(lock.has_value());
    // A lock without text still shows the panel, but leaves the label as it was.
    if (lock && !lock->empty())
        m_UnLockLabel->SetText(*lock);

    // After a reset the price must replace "Max", though it may be the one that was drawn last.
    m_BtnNeedItem->m_LastNeedCnt = -1;
    if (const auto price = Enhancement::Price(*m_pSet))
        m_BtnNeedItem->SetData(m_pBUF->m_iNeedType, *price);
    // The automatic redraw is switched off at the top level before "Max" is written, and comes
    // back on when a reset lowers the level.
    m_BtnNeedItem->m_AutoUpdateValue = m_pBUF->m_iCurLevel < m_pBUF->m_MaxLevel;
    if (!m_BtnNeedItem->m_AutoUpdateValue)
        m_BtnNeedItem->m_Label->SetText("Max");

    // This has to come last and after the window's own SetActive(true), otherwise an unlisted line
    // would show again.
    if (!Enhancement::IsListed(*m_pSet))
        SetActive(false);
}

void SimpleEnchantListSlot::ClickEnchant()
{
    const auto tab = SimpleEnchantWindowType(m_pSet->m_iType);
    if (tab != SimpleEnchantWindowType::Job)
        Missions::Count(tab == SimpleEnchantWindowType::Gold ? MissionType::GoldEnhance : MissionType::LevelEnhance);
    if (m_pBUF->m_iCurLevel >= m_pBUF->m_MaxLevel)
        return Toast("최대레벨입니다");
    if (!m_BtnNeedItem->EnoughValueCheck())
        return;

    // The price is copied first, because UpdateWindow below puts the price of the next level into
    // the button.
    const int64_t price = m_BtnNeedItem->m_NeedCnt;
    ++m_pBUF->m_iCurLevel;
    // Enhancement stays out of the spending totals.
    Tables().m_INV[m_pBUF->m_iNeedType].m_iValue -= price;
    ShowEnhantEffect();
    // Gold is left out because its tab has no reset. The sum stops at the integer limit instead of
    // wrapping round.
    if (tab != SimpleEnchantWindowType::Gold)
        Enhancement::Paid(tab) = SaturatingAdd(Enhancement::Paid(tab), ToInt(double(price)));
    UpdateWindow();

    SimpleEnchantWindow& window = Owner();
    ++window.m_iTotalLv;
    window.UpdateTotalLvLabel();
    window.m_OwnedItem->UpdateWindow();
    // A full redraw happens when the total or this line's level reaches a multiple of 100, or when
    // the purchase opens another line. A total going from 299 to 300 redraws the list; from 300 to
    // 301 just this row has changed.
    if (window.m_iTotalLv % RedrawEvery == 0 || m_pBUF->m_iCurLevel % RedrawEvery == 0 ||
        Enhancement::JustOpenedAnother(*m_pSet))
        window.UpdateWindow();

    // A line without a first stat line ends here, so the second column counts only when the first
    // is filled.
    if (m_pSet->m_UpdateStatLine == NoLine)
        return;
    Main::m_MyStat->ShowBPAddWindow();
    for (const int line : {m_pSet->m_UpdateStatLine, m_pSet->m_UpdateStatLine2})
        if (line != NoLine)
            Main::m_MainCharWindow->m_MainCharStatInfoPanel->UpdateLine(line);
}

void SimpleEnchantListSlot::ClickReset()
{
    m_pBUF->m_iCurLevel = 0;
}

void SimpleEnchantListSlot::ShowEnhantEffect()
{
    // Limits the effect and its sound, not the purchase. With taps at 0.00, 0.10 and 0.20 after a
    // pause, the first and third play, yet all three can raise the level. The start value of -1
    // lets the first tap through.
    if (Time::UnscaledNow() - fLastShowEnchantEffectTime < EffectGap)
        return;
    fLastShowEnchantEffectTime = Time::UnscaledNow();
    m_EnchantEffectObj->Restart();
    PlaySfx("Upgrade");
}

int SimpleEnchantWindow::Currency() const
{
    // Indexed by the tab type, so the order must follow the enum and a new type needs an entry
    // here.
    constexpr int Items[] = {Inv::Gold, Inv::LevelPoint, Inv::JobStone};
    return Items[int(m_SimpleEnchantWindowType)];
}

void SimpleEnchantWindow::OpenWindow(SimpleEnchantWindowType type)
{
    // The type is set first because UpdateWindow and Currency both read it.
    m_SimpleEnchantWindowType = type;
    for (size_t tab = 0; tab < m_RewardPanel.size(); ++tab)
        m_RewardPanel[tab]->SetActive(tab == size_t(type));
    // The rows of all tabs are built together on the first opening. Later openings and tab changes
    // just show or hide them.
    if (m_SlotList.empty())
        SetMissionList();
    UpdateWindow();
    m_OwnedItem->SetValue(Currency(), ToDouble(InvCount(Currency())));
    m_UIScrollView->ScrollToTop();
    Show();
}

void SimpleEnchantWindow::SetMissionList()
{
    const auto used = [](const SimpleEnchantTable& line) { return line.m_isUse != 0; };
    m_SlotList = ShowRows<SimpleEnchantListSlot>(*m_Grid, Tables().m_SET, used);
}

void SimpleEnchantWindow::UpdateWindow()
{
    // A line is drawn before its level is added, so a lock on the total counts only the lines above it.
    m_iTotalLv = 0;
    for (SimpleEnchantListSlot* slot : m_SlotList)
    {
        const bool ofThisTab = slot->m_pSet->m_iType == int(m_SimpleEnchantWindowType);
        slot->SetActive(ofThisTab);
        if (!ofThisTab)
            continue;
        slot->UpdateWindow();
        m_iTotalLv = SaturatingAdd(m_iTotalLv, slot->m_pBUF->m_iCurLevel);
    }
    UpdateTotalLvLabel();
}

void SimpleEnchantWindow::UpdateTotalLvLabel()
{
    switch (m_SimpleEnchantWindowType)
    {
    case SimpleEnchantWindowType::Gold: return m_TotalLvLabel->SetText(Tr("강화 종합 레벨 Lv.{0}", m_iTotalLv));
    case SimpleEnchantWindowType::Level: return m_TotalLvLabel->SetText(Tr("레벨강화 종합 레벨 Lv.{0}", m_iTotalLv));
    case SimpleEnchantWindowType::Job: return m_TotalLvLabel->SetText(Tr("광전사모드 종합 레벨 Lv.{0}", m_iTotalLv));
    }
}

void SimpleEnchantWindow::OpenResetWindow()
{
    const int paid = Enhancement::Paid(m_SimpleEnchantWindowType);
    // Gold has no reset, and a tab on which nothing was paid has nothing to return.
    if (m_SimpleEnchantWindowType == SimpleEnchantWindowType::Gold || paid <= 0)
        return;
    EnchantResetWindow& reset = *m_TabResetWindowObj;
    reset.m_NeedItem->SetData(Inv::Ruby, Enhancement::ResetPrice(m_SimpleEnchantWindowType));
    reset.m_ReturnValueItem->SetValue(Currency(), paid);
    reset.OpenWindow();
}

void SimpleEnchantWindow::ClickResetTab()
{
    BtnNeedItem& price = *m_TabResetWindowObj->m_NeedItem;
    if (!price.EnoughValueCheck())
        return;
    // The paid sum is taken and zeroed in one step, so the same payment cannot be refunded twice.
    // With 120 paid, 120 of the tab's currency comes back and the record stands at 0.
    Main::m_UserData->AddInvenItem(Currency(), std::exchange(Enhancement::Paid(m_SimpleEnchantWindowType), 0));
    price.Pay();
    // Goes through the table and not the slots, so lines that are not in use drop to 0 as well.
    for (const SimpleEnchantTable& line : Tables().m_SET)
        if (line.m_iType == int(m_SimpleEnchantWindowType))
            Enhancement::BuffOf(line).m_iCurLevel = 0;
    // Must follow the loop, since it sums the total and works out locks and prices from the
    // levels.
    UpdateWindow();
    Main::m_MyStat->ShowBPAddWindow();
    Main::m_MainCharWindow->m_MainCharStatInfoPanel->UpdateWindow();
    m_TabResetWindowObj->CloseWindow();
}

void EnchantResetWindow::ClickConfirm()
{
    Main::m_MainCharWindow->m_SimpleEnchantWindow->ClickResetTab();
}
