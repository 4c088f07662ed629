/*
 * Shows one preset of a deck kind and switches between presets. A click writes the row in use, and
 * UpdateDeckList then reads that row back, copies it to the save row and redraws the slots. Heroes
 * and weapons are also handed to the procs beside their slots, so changing a preset changes what
 * those procs are given.
 */
#include "game/stage/decks/StageDeckWindow.h"

#include "game/battle/DummyChar.h"
#include "game/growth/weapons/MyWeaponWindow.h"
#include "game/shell/Game.h"
#include "game/skills/procs/SkillSlot.h"
#include "game/stage/hud/NormalCharDamageSlot.h"

COMPONENT(StageLeftDeckSlot, Component, FIELDS(m_IconSprite, m_BGSprite), OPTIONAL_FIELDS(m_DummyChar));
COMPONENT(StageDeckWindow, Component, FIELDS(m_MainPanel, m_DeckToggleBtn),
          OPTIONAL_FIELDS(m_DeckSlot, m_WeaponSlot, m_SkillSlot), HANDLERS(ClickDeck));
COMPONENT(WeaponStageDeckWindow, StageDeckWindow);
COMPONENT(RuneStageDeckWindow, StageDeckWindow);
COMPONENT(FloatSwordStageDeckWindow, StageDeckWindow);
COMPONENT(SkillYongSaStageDeckWindow, StageDeckWindow);
COMPONENT(NecklaseStageDeckWindow, StageDeckWindow);
COMPONENT(YongSaStageDeckWindow, StageDeckWindow);
COMPONENT(SuperSkillYongSaStageDeckWindow, StageDeckWindow);

namespace
{
// Row 0 stands for an empty slot in the tables that pass through here. Weapons do not, as their
// row 0 is a real record.
template <class Record>
const Record* UnlessEmpty(const Table<Record>& table, int row)
{
    return row == 0 ? nullptr : &table[row];
}
}

void StageLeftDeckSlot::Show(std::string_view icon, int grade)
{
    m_IconSprite->SetSprite(icon);
    m_BGSprite->SetSprite(Tables().m_GRD[grade].m_IconBGFileName);
}

void StageLeftDeckSlot::ShowEmpty()
{
    m_IconSprite->SetSprite("empty");
    m_BGSprite->SetSprite("ui_frame_grade0");
}

// Slots without a companion ignore the call.
void StageLeftDeckSlot::SetFace(std::string_view faceFileName)
{
    if (!m_DummyChar)
        return;
    NormalCharDamageSlot& counter = *m_DummyChar->m_DPSCharDamageSlot;
    counter.SetActive(!faceFileName.empty());
    if (!faceFileName.empty())
        counter.Init(faceFileName);
}

// Until OpenWindow names another row, both indexes mean the row in use. The second copies the
// first, which relies on their order of declaration in the class.
StageDeckWindow::StageDeckWindow(DeckKind kind)
    : m_Kind(kind), m_DeckSelIndex(Decks::CurrentPresetRow(kind)), m_SaveDeckIndex(m_DeckSelIndex)
{
}

void StageDeckWindow::OpenWindow(int saveDeckIndex)
{
    m_SaveDeckIndex = saveDeckIndex;
    // A weapon choice goes into use only when its stage is loaded.
    if (m_Kind == DeckKind::Weapon)
        m_DeckSelIndex = saveDeckIndex;
    // A stored value out of range selects nothing, yet the panel still opens. Without the test,
    // the at() in UpdateDeckList could throw.
    if (const int preset = SelValue(saveDeckIndex); preset >= 0 && preset < Sel::PresetCount)
        ClickDeck(preset);
    m_MainPanel->SetActive(true);
    m_isVisible = true;
}

void StageDeckWindow::CloseWindow()
{
    // A hidden proc would stop firing.
    const bool staysOpen =
        m_Kind == DeckKind::Weapon || m_Kind == DeckKind::SkillHero || m_Kind == DeckKind::SuperSkillHero;
    // The kinds that stay open also keep m_isVisible true. For the others the exchange makes a
    // second close do nothing.
    if (!staysOpen && std::exchange(m_isVisible, false))
        m_MainPanel->SetActive(false);
}

void StageDeckWindow::ClickDeck(int preset)
{
    // Must come before the redraw, which takes the preset from this row and not from an argument.
    SelValue(m_DeckSelIndex) = preset;
    UpdateDeckList();
}

void StageDeckWindow::UpdateDeckList()
{
    const int preset = SelValue(m_DeckSelIndex);
    m_DeckToggleBtn.at(preset)->SetValue(true);
    // Keeps the choice for the stage. If preset 2 is clicked in a dungeon's picker, the row in use
    // and the dungeon's row both hold 2; a weapon picker has one row for both.
    SelValue(m_SaveDeckIndex) = preset;
    // Cleared first, because the code below draws icons for filled slots and skips the empty ones.
    for (const auto& slot : m_DeckSlot)
        slot->ShowEmpty();
    if (m_Kind == DeckKind::Accessory)
        return ShowAccessories(preset);
    if (m_Kind == DeckKind::Weapon)
        return ShowWeapons(preset);
    for (size_t index = 0; index < m_DeckSlot.size(); ++index)
        ShowSlot(index, Decks::RowInSlot(m_Kind, preset, int(index)));
}

template <class Proc, class Row>
void StageDeckWindow::BindProc(size_t index, const Row* row)
{
    // A picker may have fewer procs than slots, or none. The cast to a reference throws if the
    // proc is of another type than the deck kind calls for.
    if (index < m_SkillSlot.size())
        dynamic_cast<Proc&>(*m_SkillSlot[index]).SetData(row);
}

template <class Proc, class Hero>
void StageDeckWindow::ShowHero(size_t index, const Hero* hero)
{
    // For a null hero the icon stays cleared, the empty face hides the damage counter, and the
    // proc is given null in place of the former hero.
    if (hero)
        m_DeckSlot[index]->Show(hero->m_IconFileName, SelValue(hero->m_GradeSelIndex));
    m_DeckSlot[index]->SetFace(hero ? hero->m_IconFileName : std::string());
    BindProc<Proc>(index, hero);
}

void StageDeckWindow::ShowSlot(size_t index, int row)
{
    const GameTableManager& tables = Tables();
    StageLeftDeckSlot& slot = *m_DeckSlot[index];
    switch (m_Kind)
    {
    case DeckKind::Rune:
        if (const RuneTable* rune = UnlessEmpty(tables.m_RNT, row))
            slot.Show(rune->m_IconFileName, rune->m_GradeIndex);
        return;
    case DeckKind::FloatSword:
        if (const FloatingSwordTable* sword = UnlessEmpty(tables.m_FST, row))
            slot.Show(sword->m_IconFileName, SelValue(sword->m_GradeSelIndex));
        return;
    case DeckKind::SkillHero: return ShowHero<SkillSlot_Yongsa>(index, UnlessEmpty(tables.m_SYST, row));
    case DeckKind::StatHero: return ShowHero<SkillSlot_BuffYongsa>(index, UnlessEmpty(tables.m_YST, row));
    case DeckKind::SuperSkillHero: return ShowHero<SkillSlot_SuperSkillYongsa>(index, UnlessEmpty(tables.m_SSYST, row));
    // UpdateDeckList returns before reaching ShowSlot for these two; they are listed to keep the
    // switch complete.
    case DeckKind::Weapon:
    case DeckKind::Accessory: return;
    }
}

void StageDeckWindow::ShowWeapons(int preset)
{
    for (size_t index = 0; index < m_WeaponSlot.size(); ++index)
    {
        const WeaponTable& weapon = Tables().m_WPT[Decks::RowInSlot(m_Kind, preset, int(index))];
        m_WeaponSlot[index]->SetData(&weapon);
        BindProc<SkillSlot_Weapon>(index, &weapon);
    }
}

void StageDeckWindow::ShowAccessories(int preset)
{
    // Accessories carry their preset number themselves, so the whole table is walked and matches
    // fill the slots in table order. More matches than slots would make at() throw.
    size_t next = 0;
    for (const NecklaceTable& accessory : Tables().m_NLT)
        if (accessory.m_DeckIndex == preset)
            m_DeckSlot.at(next++)->Show(accessory.m_IconFileName, SelValue(accessory.m_Grade_Sel));
}
