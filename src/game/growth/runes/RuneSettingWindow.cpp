/*
 * Runs the rune page: a list of runes, a panel for the chosen one and the cells of the preset
 * being arranged. Cell maps the preset in m_CurDeckIndex and a cell number to a stored value.
 * Putting a rune in or taking it out writes that value and calls UpdateList, which redraws the
 * cards, their in-use marks and the cells together. Merging and levelling come from the base
 * classes under the rules of MergeCollection::Runes.
 */
#include "game/battle/MyStat.h"
#include "game/growth/items/InvenListSlot.h"
#include "game/growth/merging/MergeWindow.h"
#include "game/shell/Game.h"
#include "game/shell/TabHostWindow.h"

// The rune tab of the gear screen: the settings and the rune summon.
class MainRuneWindow : public TabHostWindow
{
};

// The card of a rune, with its bonus in place of a level.
class RuneListSlot : public MergeCard
{
public:
    void UpdateWindow() override;

    Ref<Label> m_GradeLabel;
};

// One of the six cells of a rune preset.
class RuneDeckListSlot : public RuneListSlot
{
public:
    // Row 0 is an empty cell.
    void SetData(int runeRow);
    void ClickOutBtn();

    Ref<Node> m_ShowRoot, m_HideRoot;
    // Also the offset within the preset that Cell adds, so it must stay below RuneDeckStride; a
    // larger one would reach into the next preset.
    int m_SlotIndex = 0;
};

// The chosen rune; hidden until there is one.
class RuneRightUI : public MergePanel
{
public:
    void UpdateWindow() override;
    void ClickSettingBtn();

    Ref<Label> m_LevelUpBtnLabel;
    Ref<Node> m_NoChoiceObj;
};

// The owned runes, and the preset that is being arranged, which need not be the one in play.
class RuneSettingWindow : public MergeWindow
{
public:
    RuneSettingWindow() : MergeWindow(MergeCollection::Runes) {}

    void OpenWindow() override;
    void UpdateList() override;
    void ClickPreset(int preset);
    bool isExistDeckList(int runeRow) const { return FindCell(runeRow) != nullptr; }
    void InsertEmptyDeckSlot(int runeRow);
    void OutDeckSlot(int cell);

    std::vector<Ref<RuneDeckListSlot>> m_RuneDeckListSlot;
    Ref<Node> m_EmptyListObj;
    int m_CurDeckIndex = 0;

protected:
    // Starts at 1 because row 0 stands for an empty cell.
    std::vector<int> Rows() const override { return RowsFrom(1, Tables().m_RNT.size()); }
    bool Listed(int row) const override;

private:
    // Presets lie one after another, RuneDeckStride values apart: cell 3 of preset 2 is at
    // RuneDeck + 2 * RuneDeckStride + 3. It returns a reference, so assigning to it changes the
    // preset.
    int& Cell(int cell) const { return SelValue(Sel::RuneDeck + Sel::RuneDeckStride * m_CurDeckIndex + cell); }
    int* FindCell(int runeRow) const;
};

COMPONENT(MainRuneWindow, TabHostWindow);
COMPONENT(RuneListSlot, MergeCard, OPTIONAL_FIELDS(m_GradeLabel));
COMPONENT(RuneDeckListSlot, RuneListSlot, FIELDS(m_ShowRoot, m_HideRoot, m_SlotIndex), HANDLERS(ClickOutBtn));
COMPONENT(RuneRightUI, MergePanel, FIELDS(m_LevelUpBtnLabel, m_NoChoiceObj), HANDLERS(ClickSettingBtn));
COMPONENT(RuneSettingWindow, MergeWindow, FIELDS(m_RuneDeckListSlot, m_EmptyListObj), HANDLERS(ClickPreset));

namespace
{
constexpr int NoRune = 0;

RuneSettingWindow& SettingsOf(const Component& part)
{
    return *part.GetNode().GetInParents<RuneSettingWindow>();
}

std::string BonusText(const RuneTable& rune)
{
    switch (rune.m_BUFIndex)
    {
    case Buf::RuneAttack: return Tr("공격력 {0}%", rune.m_DefaulfBufValue);
    case Buf::RuneHP: return Tr("체력 {0}%", rune.m_DefaulfBufValue);
    case Buf::RuneRegen: return Tr("회복력 {0}%", rune.m_DefaulfBufValue);
    // A rune with another buff gets an empty bonus label.
    default: return {};
    }
}
}

void RuneListSlot::UpdateWindow()
{
    const RuneTable& rune = Tables().m_RNT[m_Row];
    ShowOnFrame(*m_IconSprite, *m_BgSprite, rune.m_IconFileName, rune.m_GradeIndex);
    m_LevelLabel->SetText(BonusText(rune));
    if (m_NameLabel)
        m_NameLabel->SetText(rune.m_Name);
    if (m_GradeLabel)
        m_GradeLabel->SetText(CommonFuctions::GradeColorText(rune.m_GradeIndex));
    if (!m_isInven)
        return;
    ShowCopies(MergeCollection::Runes.at(m_Row));
    // The mark depends on the preset being arranged, so a change of preset has to redraw the cards
    // as well as the cells.
    m_UseMarkObj->SetActive(SettingsOf(*this).isExistDeckList(m_Row));
}

void RuneDeckListSlot::SetData(int runeRow)
{
    m_ShowRoot->SetActive(runeRow != NoRune);
    m_HideRoot->SetActive(runeRow == NoRune);
    // An empty cell skips the drawing, and m_Row keeps the rune that was shown before.
    if (runeRow != NoRune)
        ShowRow(runeRow);
}

void RuneDeckListSlot::ClickOutBtn()
{
    SettingsOf(*this).OutDeckSlot(m_SlotIndex);
    Main::m_MyStat->ShowBPAddWindow();
}

void RuneRightUI::UpdateWindow()
{
    // Reached at the end of MergePanel::ShowRow, by when m_Row holds the chosen row.
    SetActive(true);
    m_NoChoiceObj->SetActive(false);
    m_LevelUpBtnLabel->SetText(Tr("효율 +{0}%", Tables().m_RNT[m_Row].m_iLevelUpPer));
}

void RuneRightUI::ClickSettingBtn()
{
    // Tests the level and not the copies: a rune can be listed for its copies while still at level
    // 0, and then it cannot be placed.
    if (Shown().level == 0)
        return;
    SettingsOf(*this).InsertEmptyDeckSlot(m_Row);
    Main::m_MyStat->ShowBPAddWindow();
}

bool RuneSettingWindow::Listed(int row) const
{
    const MergeCollection::Entry rune = m_Rules.at(row);
    // A rune stays listed after its last copy is spent, as long as it has a level.
    return rune.copies.m_iValue > 0 || rune.level > 0;
}

// Searches from the front and returns the first match, or null. Given NoRune, it finds the first
// empty cell.
int* RuneSettingWindow::FindCell(int runeRow) const
{
    for (int cell = 0; cell < Sel::RuneDeckStride; ++cell)
        if (Cell(cell) == runeRow)
            return &Cell(cell);
    return nullptr;
}

void RuneSettingWindow::OpenWindow()
{
    UpdateList();
    // MergeAll also comes through here and restarts this effect afterwards.
    m_MergeAllEffectObj->SetActive(false);
    Show();
}

void RuneSettingWindow::UpdateList()
{
    // Must run first, because it fills the m_SlotList that the next line tests.
    MergeWindow::UpdateList();
    m_EmptyListObj->SetActive(m_SlotList.empty());
    // Each slot is matched by its own m_SlotIndex, so the order of the slots in the vector does
    // not matter.
    for (const auto& slot : m_RuneDeckListSlot)
        slot->SetData(Cell(slot->m_SlotIndex));
}

void RuneSettingWindow::ClickPreset(int preset)
{
    // Set before the redraw, since both the cells and the in-use marks are read through it.
    m_CurDeckIndex = preset;
    UpdateList();
}

void RuneSettingWindow::InsertEmptyDeckSlot(int runeRow)
{
    // Refuses when the preset is full or already holds the rune. With cells 4, 0, 7, 0, rune 9
    // goes into the second.
    int* empty = FindCell(NoRune);
    if (!empty || isExistDeckList(runeRow))
        return;
    *empty = runeRow;
    UpdateList();
    PlaySfx("Equip");
}

void RuneSettingWindow::OutDeckSlot(int cell)
{
    // The later cells do not move up, so the gap remains until an insert fills it.
    Cell(cell) = NoRune;
    UpdateList();
}
