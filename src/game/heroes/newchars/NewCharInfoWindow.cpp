/*
 * Runs the info window of one character and the pop-ups that raise its stars and development. The
 * pop-ups take their character from the info window when they open. A purchase or raise is written
 * through the character's Sel entries and then passed to Celebrate, which recomputes the stats and
 * redraws the info window. The development window builds on the completion notice and shares its
 * labels and its drawing of a finished step. The lists behind are redrawn when the info window
 * closes or a character changes sides.
 */
#include "game/heroes/newchars/NewCharInfoWindow.h"

#include "game/growth/items/InvenListSlot.h"
#include "game/heroes/newchars/MainNewCharWindow.h"
#include "game/heroes/newchars/NewCharGrowthWindows.h"
#include "game/heroes/newchars/NewCharRules.h"
#include "game/shell/Game.h"
#include "game/shell/HelpWindow.h"

#include <algorithm>

COMPONENT(NewCharInfoWindow, Window,
          FIELDS(m_Card, m_BPPointLabel, m_INTLabel, m_ATKxLabel, m_HPxLabel, m_GoldBonusLabel, m_CharExplainLabel,
                 m_LevelUpNeedExpLabel, m_CardNeedCnt, m_HavePanel, m_NoHavePanel, m_InDeckPanel, m_OutDeckPanel,
                 m_InfoOnlyObj, m_LevelUpEffectObj, m_NewCharGradeUpWindow, m_NewCharDevelopWindow,
                 m_NewCharDevelopCompleteWindow),
          HANDLERS(ClickBuyBtn, ClickCharLevelUp, ClickDeckInBtn, ClickDeckOutBtn, ClickDevelopBtn, ClickGradeUpBtn,
                   ClickHelpBtn));
COMPONENT(NewCharPopup, Window, FIELDS(m_Card));
COMPONENT(NewCharGradeUpWindow, NewCharPopup,
          FIELDS(m_HPUpLabel, m_ATKUpLabel, m_HPPerUpLabel, m_ATKPerUpLabel, m_SkillLevelUpLabel, m_GradeUpNeedCardCnt),
          HANDLERS(ClickLevelUp));
COMPONENT(NewCharDevelopCompleteWindow, NewCharPopup,
          FIELDS(m_TitleLabel, m_Complete_HPLabel, m_Complete_ATKLabel, m_Complete_INTLabel));
COMPONENT(NewCharDevelopWindow, NewCharDevelopCompleteWindow,
          FIELDS(m_IngRootObj, m_CompleteRootObj, m_NextBtnObj, m_PreBtnObj, m_LevelUpBtnObj, m_NeedDevelopPoint,
                 m_Gauge, m_ING_BUFLabel, m_ING_SuccessPerLabel, m_ING_NeedLvLabel),
          HANDLERS(ClickNextBtn, ClickPreBtn, ClickLevelUpBtn));

using NewChars::LevelsPerStep;

namespace
{
// Two decimals hold all that the figures have, and hide the noise of single precision.
std::string PercentRange(double least, double most)
{
    return Format("{0:0.##}% ~ {1:0.##}%", least, most);
}

std::string NextRaiseText(const NewCharDevelopTable& step, int raises)
{
    // The remainder within a step picks which bonus comes next: 0 and 1 raise the HP bounds, 2 and
    // 3 the ATK bounds, and 4 reaches the default, INT.
    switch (raises)
    {
    case 0: return Tr("HP 하한 +{0}%", step.m_iAddHPMin);
    case 1: return Tr("HP 상한 +{0}%", step.m_iAddHPMax);
    case 2: return Tr("ATK 하한 +{0}%", step.m_iAddATKMin);
    case 3: return Tr("ATK 상한 +{0}%", step.m_iAddATKMax);
    default: return Format("INT +{0}", step.m_iAddINT);
    }
}

// Empty once the character's level allows the step.
std::string NeedLevelText(const NewYongSaTable& character, const NewCharDevelopTable& step)
{
    // The needed level itself is enough: a step that needs 30 gives a text at 29 and none at 30.
    return character.m_Level < step.m_iNeedLv ? Tr("캐릭터 Lv. {0}에서 개발 가능", step.m_iNeedLv) : "";
}
}

void NewCharInfoWindow::OpenWindow(NewYongSaTable& character, bool viewOnly)
{
    m_pNYST = &character;
    m_InfoOnlyObj->SetActive(!viewOnly);
    m_LevelUpEffectObj->SetActive(false);
    UpdateWindow();
    Show();
}

void NewCharInfoWindow::OpenWindow()
{
    // Opened without a character, the window returns to the last one shown, or to the first of the
    // roster.
    OpenWindow(m_pNYST ? *m_pNYST : *NewChars::Roster().at(0), false);
}

void NewCharInfoWindow::CloseWindow()
{
    Hide();
    // The lists behind would go on showing the character as it was.
    if (MainNewCharWindow& formation = *Main::m_MainNewCharWindow; formation.m_isVisible)
    {
        formation.UpdateList();
        formation.m_NewCharInvenListWindow->UpdateList();
    }
}

void NewCharInfoWindow::UpdateWindow()
{
    const NewYongSaTable& character = *m_pNYST;
    m_Card->ShowCharacter(*m_pNYST);
    // Level 0 stands for a character not yet owned, so exactly one of these two panels shows.
    m_HavePanel->SetActive(character.m_Level != 0);
    m_NoHavePanel->SetActive(character.m_Level == 0);
    m_CardNeedCnt->SetData(character.m_Card_INV, NewChars::CardPrice(character));
    m_OutDeckPanel->SetActive(character.m_InDeck != 0);
    m_InDeckPanel->SetActive(character.m_InDeck == 0);

    m_CharExplainLabel->SetText(character.m_SkillExplain);
    m_BPPointLabel->SetText(Format("{0:0.##}", character.m_BP));
    m_INTLabel->SetText(Format("{0}", character.m_INT));
    // The stats are stored as factors: 0.5 and 1.25 are shown as "50% ~ 125%".
    m_ATKxLabel->SetText(PercentRange(character.m_ATKx_Min * 100, character.m_ATKx_Max * 100));
    m_HPxLabel->SetText(Format("{0:0.##}%", character.m_HPx * 100));
    m_GoldBonusLabel->SetText(Format("+{0}%", character.m_iGoldBonus));
    m_LevelUpNeedExpLabel->SetText(Format("{0} / {1}", CommonFuctions::GetMoneyString(character.m_NextNeedExp),
                                          CommonFuctions::GetMoneyString(InvCount(Inv::NewCharMaterial))));
}

void NewCharInfoWindow::Celebrate(std::string_view sound)
{
    // Must come before the redraw, which reads the character's own fields rather than the Sel
    // entries the callers have just written.
    m_pNYST->UpdateStat();
    UpdateWindow();
    m_LevelUpEffectObj->Restart();
    PlaySfx(sound);
}

void NewCharInfoWindow::ClickBuyBtn()
{
    // Nothing is paid or granted unless the cards suffice; the purchase then takes the character
    // from level 0 to 1.
    if (!m_CardNeedCnt->EnoughValueCheck(true))
        return;
    m_CardNeedCnt->Pay();
    SelValue(m_pNYST->m_Level_Sel) = 1;
    Celebrate("LevelUp");
}

void NewCharInfoWindow::ClickCharLevelUp()
{
    int& level = SelValue(m_pNYST->m_Level_Sel);
    level = SaturatingAdd(level, 1);
    Celebrate("Upgrade");
}

void NewCharInfoWindow::ClickDeckInBtn()
{
    // Plain Hide is enough because SetMember has already redrawn both lists. When it refuses, the
    // window stays open.
    if (Main::m_MainNewCharWindow->SetMember(*m_pNYST, true))
        Hide();
}

void NewCharInfoWindow::ClickDeckOutBtn()
{
    Main::m_MainNewCharWindow->SetMember(*m_pNYST, false);
    Hide();
}

void NewCharInfoWindow::ClickDevelopBtn()
{
    m_NewCharDevelopWindow->OpenWindow();
}

void NewCharInfoWindow::ClickGradeUpBtn()
{
    m_NewCharGradeUpWindow->OpenWindow();
}

void NewCharInfoWindow::ClickHelpBtn()
{
    Main::m_HelpWindow->OpenWindow();
}

void NewCharPopup::OpenWindow()
{
    NewCharInfoWindow& info = *Main::m_NewCharInfoWindow;
    // The info window must hold a character before the pop-up copies its pointer, and opening it
    // falls back to the last or first one.
    if (!info.m_isVisible)
        info.OpenWindow();
    m_pNYST = info.m_pNYST;
    m_Card->ShowCharacter(*m_pNYST);
    UpdateWindow();
    Show();
}

void NewCharPopup::RedrawTexts()
{
    // The texts can be redrawn before the pop-up was ever opened, when it has no character yet.
    if (!m_pNYST)
        return;
    m_Card->ShowCharacter(*m_pNYST);
    UpdateWindow();
}

void NewCharGradeUpWindow::UpdateWindow()
{
    // Column 0 shows the present star and column 1 the next. For a character with 2 stars these
    // are the rows of 2 and 3, and the price comes from row 3.
    for (int next : {0, 1})
    {
        const NewCharGradeUpTable star = Tables().GetNCGUT(m_pNYST->m_StarLevel + next, m_pNYST->m_iGrade);
        m_HPUpLabel.at(next)->SetText(PercentRange(star.m_iMinHP, star.m_iMaxHP));
        m_ATKUpLabel.at(next)->SetText(PercentRange(star.m_iMinATK, star.m_iMaxATK));
        m_HPPerUpLabel.at(next)->SetText(Format("{0}%", star.m_HPPer));
        m_ATKPerUpLabel.at(next)->SetText(Format("{0}%", star.m_ATKPer));
        m_SkillLevelUpLabel.at(next)->SetText(Format(next ? "+{0}" : "{0}", star.m_AddSkillLv));
        if (next)
            m_GradeUpNeedCardCnt->SetData(m_pNYST->m_Card_INV, star.m_iNeedCardCnt);
    }
}

void NewCharGradeUpWindow::ClickLevelUp()
{
    // A reference into the saved value, so the increment after the payment is the raise itself.
    int& stars = SelValue(m_pNYST->m_StarLevel_Sel);
    if (stars >= NewChars::TopStar)
        return Toast("최대 레벨 입니다.");
    if (!m_GradeUpNeedCardCnt->EnoughValueCheck(true))
        return;
    m_GradeUpNeedCardCnt->Pay();
    ++stars;
    // The pop-up closes first, leaving the info window to show the new figures and the effect.
    CloseWindow();
    Main::m_NewCharInfoWindow->Celebrate("LevelUp");
}

void NewCharDevelopCompleteWindow::UpdateWindow()
{
    // The division counts finished steps, so one less is the index of the latest. Two finished
    // steps give index 1; with none finished, the -1 is clamped to the first row.
    ShowFinishedStep(std::clamp(m_pNYST->m_DevelopLevel / LevelsPerStep - 1, 0, Tables().m_NCDT.size() - 1));
}

void NewCharDevelopCompleteWindow::ShowFinishedStep(int step)
{
    // GetNCDT is asked by development level, not by step, hence the multiplication back to the
    // step's first level.
    const NewCharDevelopTable row = Tables().GetNCDT(step * LevelsPerStep, m_pNYST->m_iGrade);
    m_TitleLabel->SetText(row.m_Name);
    m_Complete_HPLabel->SetText(PercentRange(row.m_iAddHPMin, row.m_iAddHPMax));
    m_Complete_ATKLabel->SetText(PercentRange(row.m_iAddATKMin, row.m_iAddATKMax));
    m_Complete_INTLabel->SetText(Format("{0}", row.m_iAddINT));
}

int NewCharDevelopWindow::Step() const
{
    // Serves both as the number of finished steps and as the index of the current one. Once all
    // are finished it lies one past the table's last row.
    return m_pNYST->m_DevelopLevel / LevelsPerStep;
}

int NewCharDevelopWindow::LastShownStep() const
{
    return std::min(Step(), Tables().m_NCDT.size() - 1);
}

void NewCharDevelopWindow::OpenWindow()
{
    // The redraw brings this back to the current step.
    m_ShowDevelopIndex = Tables().m_NCDT.size();
    NewCharPopup::OpenWindow();
}

void NewCharDevelopWindow::UpdateWindow()
{
    // The arrow handlers and OpenWindow change the index without checking it, so every redraw has
    // to bring it into range before it is used.
    m_ShowDevelopIndex = std::clamp(m_ShowDevelopIndex, 0, LastShownStep());
    // With Step() at 3, pages 0 to 2 are finished and page 3 is in progress. When the whole table
    // is done, its last page counts as finished too.
    const bool finished = m_ShowDevelopIndex < Step();
    m_PreBtnObj->SetActive(m_ShowDevelopIndex > 0);
    m_NextBtnObj->SetActive(m_ShowDevelopIndex < LastShownStep());
    // Raising is offered only on the furthest page, so leafing back cannot raise an old step.
    m_LevelUpBtnObj->SetActive(m_ShowDevelopIndex == LastShownStep());
    m_IngRootObj->SetActive(!finished);
    m_CompleteRootObj->SetActive(finished);
    m_Card->ShowCharacter(*m_pNYST);
    if (!finished)
        return ShowCurrentStep();
    m_Gauge->SetValue(1);
    ShowFinishedStep(m_ShowDevelopIndex);
}

void NewCharDevelopWindow::ShowCurrentStep()
{
    const NewCharDevelopTable step = Tables().GetNCDT(m_pNYST->m_DevelopLevel, m_pNYST->m_iGrade);
    const int raises = m_pNYST->m_DevelopLevel % LevelsPerStep;
    m_TitleLabel->SetText(step.m_Name);
    // Two raises out of five fill two fifths of the gauge.
    m_Gauge->SetRatio(raises, NewChars::RaisesPerStep);
    // ClickLevelUpBtn checks and pays what is set here, so this must follow each raise.
    m_NeedDevelopPoint->SetData(Inv::DevelopPoint, step.m_iNeedDevelopPoint);
    m_ING_BUFLabel->SetText(NextRaiseText(step, raises));
    m_ING_NeedLvLabel->SetText(NeedLevelText(*m_pNYST, step));
    m_ING_SuccessPerLabel->SetText(Format("{0}%", step.m_iSuccessPercent));
}

void NewCharDevelopWindow::ClickNextBtn()
{
    ++m_ShowDevelopIndex;
    UpdateWindow();
}

void NewCharDevelopWindow::ClickPreBtn()
{
    --m_ShowDevelopIndex;
    UpdateWindow();
}

void NewCharDevelopWindow::ClickLevelUpBtn()
{
    // Both are read before the raise, because the step is compared again afterwards to see whether
    // it was completed.
    const int step = Step(), level = m_pNYST->m_DevelopLevel;
    // Refuses when the table has no row for the step, or when the remainder lies past the step's
    // last raise.
    if (!Tables().m_NCDT.Has(step) || level % LevelsPerStep >= NewChars::RaisesPerStep)
        return Toast("최대 레벨 입니다.");
    if (const std::string tooLow = NeedLevelText(*m_pNYST, Tables().m_NCDT[step]); !tooLow.empty())
        return ToastText(InEachLanguage([&] { return NeedLevelText(*m_pNYST, Tables().m_NCDT[step]); }));
    if (!m_NeedDevelopPoint->EnoughValueCheck(true))
        return;
    m_NeedDevelopPoint->Pay();
    SelValue(m_pNYST->m_DevelopLevel_Sel) = NewChars::NextDevelopLevel(level);

    NewCharInfoWindow& info = *Main::m_NewCharInfoWindow;
    info.Celebrate("Upgrade");
    // Step reads m_DevelopLevel while the raise went to the Sel entry, so this comparison relies
    // on Celebrate having updated the stats first.
    if (Step() == step)
        return UpdateWindow();
    CloseWindow();
    // The level now lies in the following step, so the notice's own count leads back to the step
    // just completed.
    info.m_NewCharDevelopCompleteWindow->OpenWindow();
    PlaySfx("LevelUp");
}
