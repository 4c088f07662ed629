/*
 * Runs the skill screen, where the player browses skills, raises their levels and fills decks, and
 * two windows that only display skills. MySkillSettingWindow holds the shared state: the chosen
 * deck, the chosen skill and the list entry last clicked. A click on an entry goes through
 * ClickSkillSlot to UpdateSkillInfo, and the level, drop and deck-setting buttons then act on that
 * skill. Skill rows are table data changed in place, so a change shows only once the slots are
 * filled again. Deck edits go straight into the user data, but the chosen deck is stored there on
 * closing.
 */
#include "engine/widgets/Button.h"
#include "game/net/UserData.h"
#include "game/shell/Game.h"
#include "game/skills/MySkillSettingWindow.h"
#include "game/skills/active/ActiveSkill.h"
#include "game/stage/StageWindow.h"

COMPONENT(SkillListSlot, Component,
          FIELDS(m_UseMarkObj, m_SelectedFrameObj, m_Lockobj, m_RedBoxObj, m_CharFaceSprite, m_CharGradeSprite,
                 m_SkillNameLabel, m_LevelLabel, m_SkillIndexLabel, m_SkillListSlotType),
          HANDLERS(ClickBtn));
COMPONENT(SkillInfoSlot, Component,
          FIELDS(m_SkillIconSprite, m_SkillNameLabel, m_CurLevelLabel, m_CoolTimeLabel, m_SkillDescriptionLabel));
COMPONENT(SkillInfoSlot2, Component,
          FIELDS(m_SkillIconSprite, m_SkillNameLabel, m_SkillDescriptionLabel, m_EnchantLevelLabel));
COMPONENT(MySkillSettingWindow, Window,
          FIELDS(m_Grid, m_SlotPrefab, m_SkillList, m_DeckSlotToggle, m_SkillInfoSlot_Before, m_SkillInfoSlot_After,
                 m_SkinCntLabel),
          HANDLERS(OpenWindow, CloseWindow, ClickSlot, ClickSkillSetting, ClickSkillExtract, ClickLevelUpBtn,
                   ClickDropPerUpBtn, ClickInfoBtn, ClickDefaultInfoBtn));
COMPONENT(SkillInfoWindow, Window, FIELDS(m_SkillInfoSlot), HANDLERS(OpenWindow, CloseWindow));
COMPONENT(DefaultSkillWindow, Window, FIELDS(m_SkillInfoSlot), HANDLERS(OpenWindow, CloseWindow));

namespace
{
constexpr int ShownCells = 6, CellsPerDeck = 10;
const Color LitLine{1, 1, 1, 1}, FaintLine{82.f / 255, 184.f / 255, 1, 96.f / 255};

std::string NameOf(const SkillTable& skill)
{
    return skill.m_Name.Get();
}
}

// The index is the level less one, and one outside the values gives an empty text. A value of 150
// turns "{0:N0}%" into "150%": whatever stands between the 0 and the closing brace is dropped, not
// applied.
std::string MySkillSettingWindow::GetSkillExplainText(const SkillTable& skill, int index)
{
    if (index < 0 || index >= std::ssize(skill.m_StatValue))
        return {};
    const std::string format = skill.m_Description3.Get(), value = std::to_string(skill.m_StatValue[size_t(index)]);
    // Only the one argument is filled; any other brace stays as it is.
    std::string text;
    for (size_t i = 0; i < format.size();)
    {
        const size_t close = format.find('}', i);
        if (format.compare(i, 2, "{0") == 0 && close != std::string::npos &&
            (close == i + 2 || format[i + 2] == ':' || format[i + 2] == ','))
        {
            text += value;
            i = close + 1;
        }
        else
            text += format[i++];
    }
    return text;
}

// Copies the row's texts into the widgets, so it has to run again when the row or the language
// changes. The plus counts from the second level: level 1 shows the bare name, level 3 shows +2.
void SkillListSlot::SetData(SkillTable* skill)
{
    m_pSKT = skill;
    m_CharFaceSprite->SetSprite(skill->m_IconFileName);
    if (skill->m_RealLevel < 2)
    {
        m_SkillNameLabel->SetText(NameOf(*skill));
        m_LevelLabel->SetText("");
    }
    else
    {
        m_SkillNameLabel->SetText(Format("{0}", NameOf(*skill)));
        m_LevelLabel->SetText(Format("+{0}", skill->m_RealLevel - 1));
    }
    m_CharGradeSprite->SetSprite(CommonFuctions::GetGradeStar(skill->m_istar));
    m_RedBoxObj->SetActive(skill->m_isRedBoxSkill == 1);
    UpdateWindow();
}

void SkillListSlot::UpdateWindow()
{
    if (!m_pSKT)
        return;
    m_SkillIndexLabel->SetText(m_pSKT->m_CurSpawnLevel > 0 ? Tr("확률+{0}", m_pSKT->m_CurSpawnLevel) : "");
    m_Lockobj->SetActive(m_pSKT->m_RealLevel == 0);
}

void SkillListSlot::OnLanguage()
{
    if (m_pSKT)
        SetData(m_pSKT);
}

void SkillListSlot::ClickBtn()
{
    // The deck cells share this class, so the type decides whether a click selects a skill.
    if (m_SkillListSlotType == SkillListSlotType::SkillList)
        Main::m_MySkillSettingWindow->ClickSkillSlot(*this);
}

void SkillInfoSlot::SetData(SkillTable* skill)
{
    m_pSKT = skill;
    m_SkillNameLabel->SetText(Format("{0}", NameOf(*skill)));
    m_SkillIconSprite->SetSprite(skill->m_IconFileName);
    for (int i = 0; i < std::ssize(m_SkillDescriptionLabel); ++i)
    {
        Label& line = *m_SkillDescriptionLabel[size_t(i)];
        line.SetText(MySkillSettingWindow::GetSkillExplainText(*skill, i));
        // Line i describes level i + 1: at level 3 the line with index 2 is lit, and at level 0
        // none is.
        const bool current = i + 1 == skill->m_CurLevel;
        line.color = current ? LitLine : FaintLine;
        line.outline = current ? 1.5f : 0;
    }
    m_CurLevelLabel->SetText(skill->m_CurLevel <= 0 ? Tr("레벨 : 배우지 않음.")
                                                    : Tr("레벨 : Lv.{0}", skill->m_CurLevel));
    m_CoolTimeLabel->SetText(Tr("쿨타임 : {0}", skill->GetCoolTime()));
}

void SkillInfoSlot2::SetData_Before(SkillTable* skill)
{
    m_pSKT = skill;
    const int level = skill->m_RealLevel;
    m_SkillIconSprite->SetSprite(skill->m_IconFileName);
    m_EnchantLevelLabel->SetActive(level >= 2);
    if (level == 0)
        m_SkillNameLabel->SetText(Format("{0} [{1}]", NameOf(*skill), Tr("미보유")));
    else
        m_SkillNameLabel->SetText(Format("{0}", NameOf(*skill)));
    if (level >= 2)
        m_EnchantLevelLabel->SetText(Format("+{0}", level - 1));
    // Level 3 reads index 2; a skill not yet owned previews the value of level 1.
    m_SkillDescriptionLabel->SetText(MySkillSettingWindow::GetSkillExplainText(*skill, std::max(level - 1, 0)));
}

// Previews the level after the current one. At level 3 the label reads +3 and the value comes from
// index 3, which belongs to level 4.
void SkillInfoSlot2::SetData_After(SkillTable* skill)
{
    m_pSKT = skill;
    const int level = skill->m_RealLevel;
    m_SkillNameLabel->SetText(Format("{0}", NameOf(*skill)));
    m_EnchantLevelLabel->SetActive(level > 0);
    if (level > 0)
        m_EnchantLevelLabel->SetText(Format("+{0}", level));
    m_SkillIconSprite->SetSprite(skill->m_IconFileName);
    m_SkillDescriptionLabel->SetText(MySkillSettingWindow::GetSkillExplainText(*skill, level));
}

// Returns a reference into the user data, so assigning to it edits the player's deck directly.
// Cell 3 of deck 2 is element 23. The cell must stay below CellsPerDeck, or it lands in the next
// deck.
int& MySkillSettingWindow::Cell(int cell) const
{
    return Main::m_UserData->m_SkillDeckList[size_t(CellsPerDeck * m_SelectDeckIndex + cell)];
}

void MySkillSettingWindow::OpenWindow()
{
    if (m_isVisible)
        return;
    // The stored deck is read on the first opening only; later ones keep the last choice.
    // ClickSkillDeck has to come before the toggle, since it clamps the index that picks it.
    if (std::exchange(m_FirstOpenWindow, false))
    {
        m_SelectDeckIndex = Main::m_UserData->m_SelectedSkillDeckIndex;
        ClickSkillDeck(m_SelectDeckIndex);
        m_DeckSlotToggle[size_t(m_SelectDeckIndex)]->SetValue(true, false);
    }
    UpdateSkillList();
    Show();
}

void MySkillSettingWindow::CloseWindow()
{
    if (!m_isVisible)
        return;
    Main::m_UserData->m_SelectedSkillDeckIndex = m_SelectDeckIndex;
    HideWithEffect();
    Main::m_MyStageSkillManager->UpdateWindow();
}

void MySkillSettingWindow::RedrawTexts()
{
    ClickSkillDeck(m_SelectDeckIndex);
    UpdateSkillList();
    if (m_pCurSKT)
        UpdateSkillInfo(m_pCurSKT);
}

void MySkillSettingWindow::ClearList()
{
    for (const Ref<SkillListSlot>& entry : m_SlotList)
        if (std::exchange(entry->m_isUse, false))
            entry->GetNode().SetActive(false);
}

// Hands out the first free entry and makes a new one only when all are taken, so the pool grows to
// the longest list shown. An entry becomes free again through ClearList.
SkillListSlot& MySkillSettingWindow::GetEmptySlot()
{
    for (const Ref<SkillListSlot>& entry : m_SlotList)
        if (!entry->m_isUse)
        {
            entry->m_isUse = true;
            entry->GetNode().SetActive(true);
            return *entry;
        }
    SkillListSlot* entry = m_Grid->Instantiate(m_SlotPrefab).GetInChildren<SkillListSlot>();
    if (!entry)
        throw std::logic_error("The skill list's template has no entry");
    entry->m_isUse = true;
    entry->GetNode().SetActive(true);
    m_SlotList.push_back(entry);
    return *entry;
}

void MySkillSettingWindow::UpdateSkillList()
{
    ClearList();
    int total = 0, owned = 0;
    for (SkillTable& skill : Tables().m_SKT)
    {
        if (skill.m_isUse == 0)
            continue;
        ++total;
        owned += skill.m_RealLevel > 0;
        SkillListSlot& entry = GetEmptySlot();
        entry.SetData(&skill);
        entry.m_UseMarkObj->SetActive(false);
        // The frame belongs to the entry, not to the skill. Entries are handed out in table order,
        // so a skill gets its old entry back as long as the same rows are in use.
        entry.m_SelectedFrameObj->SetActive(m_LastClickSkillListSlot.Get() == &entry);
        // Only the very first fill selects a skill by itself, the first one listed.
        if (std::exchange(m_FirstUpdate, false))
            ClickSkillSlot(entry);
    }
    m_SkinCntLabel->SetText(Format("{0} / {1}", owned, total));
}

void MySkillSettingWindow::ClickSkillSlot(SkillListSlot& entry)
{
    if (SkillListSlot* last = m_LastClickSkillListSlot.Get())
        last->m_SelectedFrameObj->SetActive(false);
    m_LastClickSkillListSlot = &entry;
    entry.m_SelectedFrameObj->SetActive(true);
    UpdateSkillInfo(entry.m_pSKT);
}

void MySkillSettingWindow::UpdateSkillInfo(SkillTable* skill)
{
    m_pCurSKT = skill;
    m_SkillInfoSlot_Before->SetData_Before(skill);
    // Only levels 1 to 4 have a next level to preview; a skill not owned, or at level 5, hides the
    // second panel.
    const bool growing = skill->m_RealLevel >= 1 && skill->m_RealLevel <= 4;
    m_SkillInfoSlot_After->GetNode().SetActive(growing);
    if (growing)
        m_SkillInfoSlot_After->SetData_After(skill);
}

void MySkillSettingWindow::ClickSkillDeck(int deck)
{
    m_SelectDeckIndex = std::clamp(deck, 0, 6);
    for (int c = 0; c < ShownCells; ++c)
    {
        SkillListSlot& entry = *m_SkillList[size_t(c)];
        const int value = Cell(c);
        // A negative cell is empty. An index that the table does not find is treated alike, and
        // the slot is hidden.
        SkillTable* skill = value >= 0 ? Tables().Find_SKT_Table(value) : nullptr;
        entry.GetNode().SetActive(skill);
        if (skill)
            entry.SetData(skill);
    }
}

// Puts the chosen skill into a cell of the open deck, replacing what was there. A skill whose
// m_CurLevel is 0 is refused, and so is one that a shown cell already holds, even if it is the
// clicked cell.
void MySkillSettingWindow::ClickSkillSettingBtn(int cell)
{
    if (!m_pCurSKT)
        return;
    if (m_pCurSKT->m_CurLevel == 0)
        return Toast("장비 강화시 낮은 확률로 스킬을 획득하실 수 있습니다.");
    // The four cells that the HUD does not show hold nothing of the player's.
    for (int c = 0; c < ShownCells; ++c)
        if (Cell(c) == m_pCurSKT->m_Index)
            return Toast("스킬을 중복해서 사용하실 수 없습니다.");
    Cell(cell) = m_pCurSKT->m_Index;
    m_SkillList[size_t(cell)]->SetData(m_pCurSKT);
    m_SkillList[size_t(cell)]->GetNode().SetActive(true);
    UpdateSkillList();
}

void MySkillSettingWindow::ClickSkillExtractBtn(int cell)
{
    Cell(cell) = -1;
    m_SkillList[size_t(cell)]->GetNode().SetActive(false);
    UpdateSkillList();
}

void MySkillSettingWindow::ClickLevelUpBtn()
{
    if (!m_pCurSKT)
        return;
    if (m_pCurSKT->m_RealLevel > 4)
        return Toast("최대레벨입니다");
    Toast("강화되었습니다.");
    m_pCurSKT->m_RealLevel += 1;
    // Both levels must move together: the list and the two comparison panels read m_RealLevel,
    // while SkillInfoSlot and the check in ClickSkillSettingBtn read m_CurLevel.
    m_pCurSKT->m_CurLevel = m_pCurSKT->m_RealLevel;
    if (SkillListSlot* entry = m_LastClickSkillListSlot.Get())
    {
        entry->SetData(m_pCurSKT);
        entry->UpdateWindow();
    }
    UpdateSkillInfo(m_pCurSKT);
}

void MySkillSettingWindow::ClickDropPerUpBtn()
{
    if (!m_pCurSKT)
        return;
    m_pCurSKT->m_CurSpawnLevel += 1;
    if (SkillListSlot* entry = m_LastClickSkillListSlot.Get())
        entry->UpdateWindow();
}

void MySkillSettingWindow::ClickInfoBtn()
{
    Main::m_SkillInfoWindow->OpenWindow();
}

void MySkillSettingWindow::ClickDefaultInfoBtn()
{
    Main::m_DefaultSkillWindow->OpenWindow();
}

void SkillInfoWindow::UpdateWindow()
{
    for (size_t i = 0; i < m_SkillInfoSlot.size(); ++i)
        m_SkillInfoSlot[i]->SetData(&Tables().m_SKT[int(i)]);
}

void SkillInfoWindow::OpenWindow()
{
    if (m_isVisible)
        return;
    UpdateWindow();
    Show();
}

void SkillInfoWindow::CloseWindow()
{
    if (m_isVisible)
        Hide();
}

void DefaultSkillWindow::UpdateWindow()
{
    // The slots show consecutive rows from 77 on, so slot 2 shows row 79. Adding a slot in the
    // scene needs a row for it in the table.
    for (size_t i = 0; i < m_SkillInfoSlot.size(); ++i)
        m_SkillInfoSlot[i]->SetData(&Tables().m_SKT[77 + int(i)]);
}

void DefaultSkillWindow::OpenWindow()
{
    UpdateWindow();
    Show();
}

void DefaultSkillWindow::CloseWindow()
{
    if (m_isVisible)
        Hide();
}
