/*
 * Draws a page of mergeable rows and carries out level-ups and merges from it. A tap on a card of
 * the grid selects its row, which the side panel then shows with its costs. The panel's buttons
 * change the tables and call the page's UpdateList, which refills the cards and refreshes the
 * panel. Cards and panel find their page through the node's parents, so they must sit beneath it.
 */
#include "game/growth/merging/MergeWindow.h"

#include "game/growth/items/InvenListSlot.h"
#include "game/shell/Game.h"
#include "game/shell/widgets/BtnNeedItem.h"

COMPONENT(MergeCard, Component, FIELDS(m_IconSprite, m_BgSprite, m_LevelLabel, m_isInven),
          OPTIONAL_FIELDS(m_NameLabel, m_CurCardCntLabel, m_CardGauge, m_FullBarObj, m_UseMarkObj, m_LockObj,
                          m_SelectFrameObj, m_MergeEffectObj),
          HANDLERS(ClickBtn));
COMPONENT(MergePanel, Component,
          FIELDS(m_InfoSlot, m_LevelUpNeedItem, m_MergeNeedItem, m_MergeBtnObj, m_LevelupEffectObj),
          OPTIONAL_FIELDS(m_MergeNeedItem2, m_NotOwnedObj), HANDLERS(ClickLevelUpBtn, ClickMergeBtn));
COMPONENT(MergeWindow, Window, FIELDS(m_Grid, m_RightUI, m_MergeAllEffectObj, m_MergeAllBadge),
          HANDLERS(ClickMergeAllBtn, ClickTitle));

namespace
{
const Color NotOwnedTint = Color::Hex(0xbcbcbc);
constexpr double LevelUpEffectPause = 0.25;
}

void MergeCard::ShowRow(int row)
{
    m_Row = row;
    UpdateWindow();
}

void MergeCard::ClickBtn()
{
    if (m_isInven)
        GetNode().GetInParents<MergeWindow>()->Select(m_Row);
}

void MergeCard::OnEnable()
{
    if (m_MergeEffectObj)
        m_MergeEffectObj->SetActive(false);
}

void MergeCard::ShowCopies(const MergeCollection::Entry& entry)
{
    // With 12 copies the text reads 12/5 and the full bar shows, as one merge needs 5.
    const int copies = ToInt(entry.copies.m_iValue);
    m_CurCardCntLabel->SetText(Format("{0}/{1}", copies, MergeCollection::CopiesPerMerge));
    m_CardGauge->SetRatio(copies, MergeCollection::CopiesPerMerge);
    m_FullBarObj->SetActive(copies >= MergeCollection::CopiesPerMerge);
}

void MergeCard::ShowLevelled(const MergeCollection::Entry& entry, std::string_view icon, int grade,
                             std::string_view name)
{
    ShowOnFrame(*m_IconSprite, *m_BgSprite, icon, grade);
    if (m_NameLabel)
        m_NameLabel->SetText(GradedName(grade, name));
    // The first level only means that it is owned.
    m_LevelLabel->SetText(entry.level > 1 ? Format("Lv.{0}", entry.level - 1) : "");
    // A card with m_isInven set must have the count label, gauge, full bar and lock, which are
    // optional for other looks.
    if (!m_isInven)
        return;
    ShowCopies(entry);
    // Set in both cases, because the same card can be given another row and would otherwise stay
    // grey.
    m_IconSprite->tint = entry.level == 0 ? NotOwnedTint : Color{};
    m_LockObj->SetActive(entry.level == 0);
}

MergeWindow& MergePanel::Page() const
{
    return *GetNode().GetInParents<MergeWindow>();
}

MergeCollection::Entry MergePanel::Shown() const
{
    return Page().m_Rules.at(m_Row);
}

void MergePanel::OnEnable()
{
    m_LevelupEffectObj->SetActive(false);
}

void MergePanel::ShowRow(int row)
{
    // Must come first, because Shown reads m_Row.
    m_Row = row;
    const MergeCollection::Entry entry = Shown();
    m_InfoSlot->ShowRow(row);
    m_LevelUpNeedItem->SetData(entry.copies.m_Index, 1);
    m_MergeNeedItem->SetData(entry.copies.m_Index, MergeCollection::CopiesPerMerge);
    if (m_MergeNeedItem2)
        m_MergeNeedItem2->SetData(Inv::GearMergeStone, Page().m_Rules.stonesPerMerge);
    m_MergeBtnObj->SetActive(entry.target != MergeCollection::NoTarget);
    if (m_NotOwnedObj)
        m_NotOwnedObj->SetActive(entry.level == 0);
    UpdateWindow();
}

void MergePanel::ShowLevelUpEffect()
{
    // Rapid level-ups restart the effect only when more than a quarter of a second has passed
    // since its last start. The starting value of -1 lets the first one through.
    if (Time::Now() - fLastShowLevelUpEffectTime <= LevelUpEffectPause)
        return;
    fLastShowLevelUpEffectTime = Time::Now();
    m_LevelupEffectObj->Restart();
}

void MergePanel::ClickLevelUpBtn()
{
    LevelUp();
}

void MergePanel::ClickMergeBtn()
{
    Merge();
}

bool MergePanel::LevelUp()
{
    // A reference to the table's own level, so the addition below is the level-up itself.
    int& level = Shown().level;
    // Runes leave needsOwning off, so a rune at level 0 can be raised here, while gear and
    // artifacts must be owned first.
    if ((level == 0 && Page().m_Rules.needsOwning) || !m_LevelUpNeedItem->EnoughValueCheck())
        return false;
    m_LevelUpNeedItem->Pay();
    level = SaturatingAdd(level, 1);
    Page().UpdateList();
    ShowLevelUpEffect();
    PlaySfx("Upgrade");
    return true;
}

bool MergePanel::Merge()
{
    const MergeCollection::Entry entry = Shown();
    if (entry.target == MergeCollection::NoTarget || (entry.level == 0 && Page().m_Rules.needsOwning))
        return false;
    // Both costs are checked before anything is spent, so a refusal leaves copies and stones as
    // they were.
    if (!m_MergeNeedItem->EnoughValueCheck() || (m_MergeNeedItem2 && !m_MergeNeedItem2->EnoughValueCheck()))
        return false;
    Page().m_Rules.Merge(m_Row);
    Page().UpdateList();
    // Comes after UpdateList, which refills m_SlotList and gives the cards their rows; FlashCard
    // searches that list.
    Page().FlashCard(entry.target);
    PlaySfx("Merge");
    return true;
}

std::vector<int> MergeWindow::RowsFrom(int first, int end)
{
    std::vector<int> rows;
    for (int row = first; row < end; ++row)
        rows.push_back(row);
    return rows;
}

void MergeWindow::UpdateList()
{
    std::vector<int> rows = Rows();
    // Looks at the full set of rows before the unlisted ones are erased, because MergeAll works
    // over the same full set.
    m_MergeAllBadge->SetActive(std::ranges::any_of(rows, [this](int row) { return m_Rules.PossibleMerges(row) > 0; }));
    std::erase_if(rows, [this](int row) { return !Listed(row); });
    m_SlotList = m_Grid->Show<MergeCard>(rows.size());
    for (size_t i = 0; i < rows.size(); ++i)
        m_SlotList[i]->ShowRow(rows[i]);
    // The panel's row is -1 until a card is chosen, and until then the panel is left alone.
    if (m_RightUI->m_Row >= 0)
        Select(m_RightUI->m_Row);
}

void MergeWindow::Select(int row)
{
    // Goes over all the cards so that the frame leaves the one chosen before. A row without a card
    // still reaches the panel.
    for (MergeCard* card : m_SlotList)
        card->m_SelectFrameObj->SetActive(card->m_Row == row);
    m_RightUI->ShowRow(row);
}

void MergeWindow::FlashCard(int row)
{
    // A row that has no card at the moment is passed over.
    for (MergeCard* card : m_SlotList)
        if (card->m_Row == row)
            card->m_MergeEffectObj->Restart();
}

BigInt MergeWindow::MergeAll()
{
    const MergeCollection::Outcome outcome = m_Rules.MergeAll(Rows());
    // Redraws before the effects start: the rune page's OpenWindow hides the merge-all effect, so
    // restarting it earlier would be undone.
    OpenWindow();
    for (const int row : outcome.grownRows)
        FlashCard(row);
    if (outcome.merges > 0)
    {
        m_MergeAllEffectObj->Restart();
        PlaySfx("Merge");
    }
    return outcome.merges;
}

void MergeWindow::ClickMergeAllBtn()
{
    Toast("{0}개 합성되었습니다.", MergeAll());
}
