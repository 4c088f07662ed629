/*
 * Shows the accessories of a chosen preset as cards, rerolls their option lines for stones and
 * raises their grade. The progress sits in SEL cells: one for the grade, and two runs of cells,
 * offset by the line's number, for the option rows and their values. A card reads those cells,
 * prices a reroll from its open, unlocked lines and has each such line draw for itself. Locks live
 * in the toggles alone, so SetData drops them. SetData must come before drawing or clicks, which
 * go through m_NLT.
 */
#include "game/battle/MyStat.h"
#include "game/growth/OptionRoll.h"
#include "game/growth/PooledRows.h"
#include "game/growth/items/InvenListSlot.h"
#include "game/growth/summons/SeededDraw.h"
#include "game/shell/widgets/BtnNeedItem.h"

// One option line of an accessory. Its number is also the grade that opens it.
class AccOptionList : public Component
{
public:
    void SetData(const NecklaceTable& accessory);
    void UpdateWindow();
    void ClickLockBtn();
    void OptionChange();
    bool Rerolls() const;

    Ref<Label> m_BuffLabel, m_OpensAtLabel;
    Ref<Node> m_LockObj, m_NoOptionObj;
    Ref<Toggle> m_OptionLockToggle;
    Ref<Gauge> m_Gauge;
    const NecklaceTable* m_NLT = nullptr;
    int m_iGrade = 0;

private:
    bool IsOpen() const { return m_iGrade <= SelValue(m_NLT->m_Grade_Sel); }
};

// An accessory with its eight lines, its reroll and its grade-up.
class AccSlotList : public Component
{
public:
    // Clears the locks.
    void SetData(const NecklaceTable& accessory);
    void UpdateWindow();
    void UpdateNeedStone();
    void ClickOptionChangeBtn();
    void ClickGradeUpBtn();

    Ref<Sprite> m_IconSprite, m_BGSprite;
    Ref<Label> m_NameLabel;
    std::vector<Ref<AccOptionList>> m_AccOptionList;
    Ref<BtnNeedItem> m_OptionChangeNeedItem, m_GradeUpNeedItem;
    Ref<Node> m_GradeUpBtnObj, m_ChangeEffectObj;
    const NecklaceTable* m_NLT = nullptr;

    // Enabling the card hides the effect, which then stays off until Celebrate restarts it.
    void OnEnable() override { m_ChangeEffectObj->SetActive(false); }

private:
    int& Grade() const { return SelValue(m_NLT->m_Grade_Sel); }
    void Celebrate(LocalText message, std::string_view sound);
};

// The accessories of one preset, which need not be the one in play.
class AccOptionWindow : public Window
{
public:
    void OpenWindow() override;
    void ClickPreset(int preset);
    void UpdateDeckList();

    Ref<SlotPool> m_Grid;
    int m_CurDeckIndex = 0;
};

COMPONENT(AccOptionList, Component,
          FIELDS(m_BuffLabel, m_OpensAtLabel, m_LockObj, m_NoOptionObj, m_OptionLockToggle, m_Gauge, m_iGrade),
          HANDLERS(ClickLockBtn));
COMPONENT(AccSlotList, Component,
          FIELDS(m_IconSprite, m_BGSprite, m_NameLabel, m_AccOptionList, m_OptionChangeNeedItem, m_GradeUpNeedItem,
                 m_GradeUpBtnObj, m_ChangeEffectObj),
          HANDLERS(ClickOptionChangeBtn, ClickGradeUpBtn));
COMPONENT(AccOptionWindow, Window, FIELDS(m_Grid), HANDLERS(ClickPreset));

namespace
{
// NoOption is 0, so JER row 0 can't stand for a drawn option; the candidates begin at row 2.
constexpr int HighestGrade = 7, RerollBasePrice = 100, NoOption = 0;
// The JER rows of attack, health and recovery.
const std::vector<int> Candidates{2, 10, 18};

std::string WithGradeTag(int grade, std::string_view text)
{
    const GradeTable& row = Tables().m_GRD[grade];
    return Format("[{0}][{1}] {2}", row.m_GradeColorCode, row.m_GradeText.Get(), text);
}
}

void AccOptionList::SetData(const NecklaceTable& accessory)
{
    m_NLT = &accessory;
    m_OptionLockToggle->SetValue(false);
    UpdateWindow();
}

bool AccOptionList::Rerolls() const
{
    // An open line without an option counts as well, so a reroll can give it one.
    return IsOpen() && !m_OptionLockToggle->Value();
}

void AccOptionList::UpdateWindow()
{
    // A closed line reads as NoOption whatever its cell holds. That hides the toggle and the gauge
    // and returns before a JER row is looked up.
    const int kind = IsOpen() ? SelValue(m_NLT->m_Index_Sel + m_iGrade) : NoOption;
    m_LockObj->SetActive(!IsOpen());
    m_OpensAtLabel->SetText(CommonFuctions::GradeColorText(m_iGrade));
    m_NoOptionObj->SetActive(IsOpen() && kind == NoOption);
    m_OptionLockToggle->SetActive(kind != NoOption);
    m_Gauge->SetActive(kind != NoOption);
    if (kind == NoOption)
        return m_BuffLabel->SetText({});

    const JewelEquipRandomBuff& option = Tables().m_JER[kind];
    const int value = SelValue(m_NLT->m_Value_Sel + m_iGrade);
    m_BuffLabel->SetText(WithGradeTag(
        m_iGrade, CommonFuctions::GetBuffTextAndValueType1_CustomValue(Tables().m_BUF[option.m_BufIndex], value)));
    // A full gauge is the highest value of the line's own tier, so 30 where the highest is 40
    // fills three quarters.
    m_Gauge->SetRatio(value, option.m_iMaxValue[m_iGrade]);
}

void AccOptionList::ClickLockBtn()
{
    AccSlotList& accessory = *GetNode().GetInParents<AccSlotList>();
    if (std::ranges::none_of(accessory.m_AccOptionList, [](const auto& line) { return line->Rerolls(); }))
    {
        m_OptionLockToggle->SetValue(false);
        Toast("모두 잠글수는 없습니다.");
    }
    accessory.UpdateNeedStone();
}

void AccOptionList::OptionChange()
{
    int& counter = SelValue(Sel::AccessoryOptionDraws);
    // The generator is made from the counter before it advances. Accessories share the counter, so
    // a draw on one moves the seed for the next draw on another.
    Rng draw = SeededDraw(counter);
    counter = SaturatingAdd(counter, 1);
    RollOption(draw, Tables().m_JER, Candidates, m_iGrade, m_NLT->m_Index_Sel + m_iGrade,
               m_NLT->m_Value_Sel + m_iGrade);
    UpdateWindow();
}

void AccSlotList::SetData(const NecklaceTable& accessory)
{
    m_NLT = &accessory;
    // The lines get their row first, because pricing the reroll asks each of them whether it is
    // open.
    for (const auto& line : m_AccOptionList)
        line->SetData(accessory);
    UpdateWindow();
}

void AccSlotList::UpdateWindow()
{
    ShowOnFrame(*m_IconSprite, *m_BGSprite, m_NLT->m_IconFileName, Grade());
    m_NameLabel->SetText(WithGradeTag(Grade(), m_NLT->m_Name.Get()));
    m_GradeUpBtnObj->SetActive(Grade() < HighestGrade);
    // The price belongs to the grade being left: going from 3 to 4 costs what GRD row 3 says.
    m_GradeUpNeedItem->SetData(Inv::AccessoryGradeStone, Tables().m_GRD[Grade()].m_NecklaceGradeUpNeedStone);
    for (const auto& line : m_AccOptionList)
        line->UpdateWindow();
    UpdateNeedStone();
}

void AccSlotList::UpdateNeedStone()
{
    int64_t price = RerollBasePrice;
    for (const auto& line : m_AccOptionList)
        if (line->Rerolls())
            price += Tables().m_GRD[line->m_iGrade].m_NecklaceOptionChangeNeedStone;
    m_OptionChangeNeedItem->SetData(Inv::AccessoryOptionStone, price);
}

void AccSlotList::ClickOptionChangeBtn()
{
    if (!m_OptionChangeNeedItem->EnoughValueCheck())
        return;
    m_OptionChangeNeedItem->Pay();
    for (const auto& line : m_AccOptionList)
        if (line->Rerolls())
            line->OptionChange();
    // The price needs no new sum here, since it follows from the grade and the locks and a reroll
    // changes neither.
    Celebrate(TrEach("옵션이 변경되었습니다."), "Upgrade");
}

void AccSlotList::ClickGradeUpBtn()
{
    if (Grade() >= HighestGrade || !m_GradeUpNeedItem->EnoughValueCheck())
        return;
    m_GradeUpNeedItem->Pay();
    m_AccOptionList.at(++Grade())->OptionChange();
    UpdateWindow();
    Celebrate(TrEach("승급되었습니다."), "LevelUp");
}

void AccSlotList::Celebrate(LocalText message, std::string_view sound)
{
    ToastText(std::move(message));
    m_ChangeEffectObj->Restart();
    PlaySfx(sound);
    Main::m_MyStat->ShowBPAddWindow();
}

void AccOptionWindow::OpenWindow()
{
    UpdateDeckList();
    Show();
}

void AccOptionWindow::ClickPreset(int preset)
{
    m_CurDeckIndex = preset;
    UpdateDeckList();
}

void AccOptionWindow::UpdateDeckList()
{
    const auto inPreset = [this](const NecklaceTable& accessory) { return accessory.m_DeckIndex == m_CurDeckIndex; };
    // Filling the pool calls SetData on each card, so switching the preset or reopening the window
    // clears the locks.
    ShowRows<AccSlotList>(*m_Grid, Tables().m_NLT, inPreset);
}
