/*
 * Draws a collection page as two pools of cards, the cells of one preset and the list of items,
 * with the CollectionRules for the window's kind giving access to the cells. An insertion or
 * removal changes the cells through those rules and then goes through ClickTab, which redraws both
 * sides. The item cards are built on the first opening and afterwards only refreshed. The hero
 * screen's tab lock and its list of random options are handled here too.
 */
#include "game/heroes/collection/CollectionWindow.h"

#include "game/growth/PooledRows.h"
#include "game/growth/weapons/WeaponSkillUI.h"
#include "game/heroes/collection/CollectionCards.h"
#include "game/heroes/collection/MainYongsaWindow.h"
#include "game/shell/Game.h"

COMPONENT(CollectionWindow, Window, FIELDS(m_DeckGrid, m_Grid), HANDLERS(ClickTab));
COMPONENT(YongSaWindow, CollectionWindow);
COMPONENT(SkillYongSaWindow, CollectionWindow);
COMPONENT(SuperSkillYongSaWindow, CollectionWindow);
COMPONENT(FloatSwordWindow, CollectionWindow);
COMPONENT(YongSaRandomOptionWindow, Window, FIELDS(m_YongSaRandomBuffLine));
COMPONENT(MainYongsaWindow, TabHostWindow, FIELDS(m_YongSaRandomOptionWindow));

namespace
{
constexpr int SuperSkillTab = 2;
// The collection gauge that counts the owned skill heroes, and the count that opens that tab.
constexpr int SkillHeroGauge = 7, SkillHeroesNeeded = 15;
}

void CollectionWindow::OpenWindow()
{
    // The cards are kept in m_SlotList, so later openings skip the build and rely on the refresh
    // in ClickTab.
    if (m_SlotList.empty())
        FirstList();
    ClickTab(m_CurDeckIndex);
    Show();
}

void CollectionWindow::ClickTab(int preset)
{
    m_CurDeckIndex = preset;
    UpdateDeckList();
    UpdateYongSaList();
}

void CollectionWindow::InsertEmptyDeckSlot(int row)
{
    // A refused insertion leaves the page as it is, without redraw or sound.
    if (!CollectionRules::Of(m_kind).Insert(m_CurDeckIndex, row))
        return;
    ClickTab(m_CurDeckIndex);
    PlaySfx("Equip");
}

void CollectionWindow::OutDeckSlot(int slot)
{
    CollectionRules::Of(m_kind).Cell(m_CurDeckIndex, slot) = 0;
    ClickTab(m_CurDeckIndex);
}

void CollectionWindow::UpdateDeckList()
{
    const CollectionRules& rules = CollectionRules::Of(m_kind);
    // The fillable cells are shown even when empty; kept cells appear only up to the last one in
    // use. With 5 fillable and 3 kept cells, a hero in cell 6 gives shown = 7, so the empty cell 5
    // is drawn as well.
    int shown = rules.fillableCells;
    for (int kept = shown; kept < rules.fillableCells + rules.keptCells; ++kept)
        if (rules.Cell(m_CurDeckIndex, kept) != 0)
            shown = kept + 1;
    int slot = 0;
    for (DeckListSlot* card : m_DeckGrid->Show<DeckListSlot>(size_t(shown)))
    {
        card->GetNode().name = Format("Cell{0}", slot);
        card->m_SlotIndex = slot;
        card->SetData(rules.Cell(m_CurDeckIndex, slot++));
    }
}

void CollectionWindow::UpdateYongSaList()
{
    for (const Ref<YongSaListSlot>& card : m_SlotList)
        card->UpdateWindow();
}

YongSaListSlot* CollectionWindow::CardOf(int row) const
{
    for (const Ref<YongSaListSlot>& card : m_SlotList)
        if (card->Item().row == row)
            return card.Get();
    return nullptr;
}

void CollectionWindow::FirstList()
{
    const std::vector<CollectionItem> items = CollectionItem::All(m_kind);
    for (YongSaListSlot* card : m_Grid->Show<YongSaListSlot>(items.size()))
    {
        // The size before the push is the index of this card's item: 0 for the first card, 1 for
        // the second.
        card->SetData(items[m_SlotList.size()]);
        m_SlotList.push_back(card);
    }
}

void YongSaRandomOptionWindow::OpenWindow()
{
    // Row 0 is never drawn.
    const auto drawn = [](const TieredRandomBuff& option) { return option.m_Index > 0; };
    ShowRows<YongSaRandomBuffLine>(*m_YongSaRandomBuffLine, Tables().m_YSR, drawn);
    Show();
}

std::string MainYongsaWindow::TabRefusal(int tab) const
{
    // A count of 14 still locks the tab and 15 opens it.
    const bool locked = tab == SuperSkillTab && Tables().m_XGRT[SkillHeroGauge].m_CurCnt < SkillHeroesNeeded;
    return locked ? Tr("스킬동료를 모두 획득해야 열립니다.") : "";
}

void MainYongsaWindow::OpenTab(int tab)
{
    TabHostWindow::OpenTab(tab);
    // The count can rise while the screen is open, and a tab that opens must not keep its padlock.
    UpdateTabUI();
}
