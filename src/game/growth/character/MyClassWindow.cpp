/*
 * Shows the player's class rank with its figures from m_CLS and raises the rank once both needs
 * are met. MyClassWindow runs the check and the raise, and opens the other two windows, which
 * compare the current rank with the one after it. The three windows read Sel::ClassRank afresh at
 * each draw and keep no copy of it. That makes the order in the grade-up handler matter: the
 * completion window has to draw before the rank moves.
 */
#include "game/net/CharModelBuilder.h"
#include "game/net/UserData.h"
#include "game/shell/Game.h"
#include "game/shell/widgets/ClassNamePad.h"
#include "game/shell/widgets/InvenItem.h"

namespace
{
constexpr int LastRank = 29;

// Labels are matched to figures by position, so the list needs at least five entries in this
// order; at() throws if it is shorter. A rank past the last one has no row to read, and all its
// labels say "Max".
void ShowFigures(const std::vector<Ref<Label>>& labels, int rank)
{
    if (rank > LastRank)
    {
        for (const auto& label : labels)
            label->SetText("Max");
        return;
    }
    const ClassTable& row = Tables().m_CLS[rank];
    const std::string figures[] = {Format("{0}%", row.m_fGoldBonus), Tr("{0}분", row.m_OffLineBonusMin),
                                   Format("{0}", row.m_iDailyRuby), Format("{0}", row.m_iMaxEmploy),
                                   Format("{0}", row.m_YSTMaxLevel)};
    for (size_t i = 0; i < std::size(figures); ++i)
        labels.at(i)->SetText(figures[i]);
}
}

// The figures of the player's rank beside those of the next.
class MyClassUpWindow : public Window
{
public:
    void OpenWindow() override
    {
        Show();
        UpdateWindow();
    }

    void RedrawTexts() override { UpdateWindow(); }

    virtual void UpdateWindow()
    {
        ShowFigures(m_BeforeLabel, SelValue(Sel::ClassRank));
        // At rank 29 this asks for rank 30, which ShowFigures turns into "Max".
        ShowFigures(m_AfterLabel, SelValue(Sel::ClassRank) + 1);
    }

    std::vector<Ref<Label>> m_BeforeLabel, m_AfterLabel;
};

// Celebrates a rank-up. It is opened just before the rank moves.
class MyClassUPCompleteWindow : public MyClassUpWindow
{
public:
    void UpdateWindow() override
    {
        // The rank is still the old one when the window opens, so one is added to show the rank
        // being reached. Going from 4 to 5, the pad shows 5 and the columns show 4 and 5.
        m_ClassNamePad->SetData(std::min(SelValue(Sel::ClassRank) + 1, LastRank));
        MyClassUpWindow::UpdateWindow();
    }

    Ref<ClassNamePad> m_ClassNamePad;
};

// The player's class rank, and the honour and town income that the next one asks for.
class MyClassWindow : public Window
{
public:
    void OpenWindow() override
    {
        Show();
        CharModelBuilder::Build(*m_CharRoot, Appearance::Mine(), {.floatingSwords = false});
        UpdateWindow();
    }

    void RedrawTexts() override { UpdateWindow(); }

    void UpdateWindow()
    {
        const int rank = SelValue(Sel::ClassRank);
        m_UserNickNameLabel->SetLiteral(Main::m_UserData->m_NickName);
        m_ClassNamePad->SetData(rank);
        // At the last rank the player's own row stands in, which keeps the index inside the table.
        // The gauges filled from it are overwritten below.
        const ClassTable& next = Tables().m_CLS[std::min(rank + 1, LastRank)];
        m_HonorGauge->SetValue(Inv::Honor, next.m_iNeedHonor);
        m_GoldGauge->SetValue(Inv::TownGoldPerSec, next.m_iNeedGold);
        if (rank >= LastRank)
            for (const auto& gauge : {m_HonorGauge, m_GoldGauge})
            {
                gauge->m_Gauge->SetValue(1);
                gauge->m_Label->SetText("Max");
            }
        ShowFigures(m_BeforeLabel, rank);
    }

    void ClickGradeUpBtn()
    {
        if (SelValue(Sel::ClassRank) >= LastRank)
            return ToastText("최대레벨 입니다.");
        // Sets the gauges again before they are asked, so that the check uses the needs of the
        // present rank. Honour and income are thresholds here: this handler deducts neither.
        UpdateWindow();
        if (!m_HonorGauge->EnoughValueCheck() || !m_GoldGauge->EnoughValueCheck())
            return;
        m_MyClassUPCompleteWindow->OpenWindow();
        ++SelValue(Sel::ClassRank);
        UpdateWindow();
        PlaySfx("LevelUp");
    }

    void ClickClassBonusInfoBtn() { m_MyClassUpWindow->OpenWindow(); }

    Ref<Label> m_UserNickNameLabel;
    Ref<Node> m_CharRoot;
    Ref<ClassNamePad> m_ClassNamePad;
    Ref<InvenItemGauge> m_HonorGauge, m_GoldGauge;
    std::vector<Ref<Label>> m_BeforeLabel;
    BuiltRef<MyClassUpWindow> m_MyClassUpWindow;
    BuiltRef<MyClassUPCompleteWindow> m_MyClassUPCompleteWindow;
};

COMPONENT(MyClassUpWindow, Window, FIELDS(m_BeforeLabel, m_AfterLabel));
COMPONENT(MyClassUPCompleteWindow, MyClassUpWindow, FIELDS(m_ClassNamePad));
COMPONENT(MyClassWindow, Window,
          FIELDS(m_UserNickNameLabel, m_CharRoot, m_ClassNamePad, m_HonorGauge, m_GoldGauge, m_BeforeLabel,
                 m_MyClassUpWindow, m_MyClassUPCompleteWindow),
          HANDLERS(ClickGradeUpBtn, ClickClassBonusInfoBtn));
