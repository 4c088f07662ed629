/*
 * Arranges the character window by tab and fills the panel with the player's figure. Gold and
 * level tabs show that panel beside the stats, the title tab shows it alone, and other tabs close
 * it. Tabs other than gold and level are also handed to the base window, and the enhancement
 * window opens for tabs up to the job one. The panel takes its data anew at each opening, with
 * separate updates for experience, figure, weapons and runes.
 */
#include "game/growth/character/MainCharWindow.h"

#include "game/battle/MyStat.h"
#include "game/growth/character/SimpleEnchantWindow.h"
#include "game/growth/character/StatLines.h"
#include "game/growth/items/InvenListSlot.h"
#include "game/net/CharModelBuilder.h"
#include "game/net/UserData.h"
#include "game/shell/Game.h"
#include "game/shell/Refusals.h"
#include "game/stage/decks/StageDeckWindow.h"

COMPONENT(MainCharLeftCharInfoPanel, Window,
          FIELDS(m_JobNameLabel, m_NickNameLabel, m_LevelLabel, m_ExpLabel, m_CharModelingRoot, m_ExpGauge,
                 m_WeaponStageDeckWindow, m_RuneStageDeckWindow));
COMPONENT(MainCharWindow, TabHostWindow,
          FIELDS(m_MainCharLeftCharInfoPanel, m_MainCharStatInfoPanel, m_SimpleEnchantWindow));

namespace
{
constexpr int FloatSwordStage = 1250, TitleStage = 10000;
// Beside the enhancement lists the figure makes room for the stat panel.
constexpr float BesideStatPanel = 246;
}

void MainCharLeftCharInfoPanel::OpenWindow()
{
    Show();
    UpdateWindow();
}

void MainCharLeftCharInfoPanel::UpdateWindow()
{
    m_NickNameLabel->SetLiteral(Main::m_UserData->m_NickName);
    UpdateExpGauge();
    const JobTable& job = Tables().m_JOB[SelValue(Sel::Job)];
    m_JobNameLabel->SetText(GradedName(job.m_Index, job.m_JobName.Get()));
    UpdateMyChar();
    UpdateWeaponList();
    UpdateDeckList();
}

void MainCharLeftCharInfoPanel::UpdateExpGauge()
{
    const int level = SelValue(Sel::PlayerLevel);
    // Levels share SST rows through integer division: with ten levels to a row, level 57 would
    // read row 5. Levels beyond the table use its last row.
    const auto need = double(Tables().m_SST[std::min(level / Sst::LevelsPerRow, Sst::LastStage)].m_NeedLevelUpExp);
    const double gathered = ToDouble(InvCount(Inv::Exp));
    m_LevelLabel->SetText(Format("Lv. {0}", level));
    m_ExpLabel->SetText(
        Format("{0} / {1}", CommonFuctions::GetMoneyString(gathered), CommonFuctions::GetMoneyString(need)));
    m_ExpGauge->SetRatio(gathered, need);
}

void MainCharLeftCharInfoPanel::UpdateMyChar()
{
    // The figure wears the player's own appearance, but without the floating swords.
    CharModelBuilder::Build(*m_CharModelingRoot, Appearance::Mine(), {.floatingSwords = false});
}

void MainCharLeftCharInfoPanel::UpdateWeaponList()
{
    m_WeaponStageDeckWindow->OpenWindow(Sel::WeaponPreset);
}

void MainCharLeftCharInfoPanel::UpdateDeckList()
{
    m_RuneStageDeckWindow->OpenWindow(Sel::RunePreset);
}

std::string MainCharWindow::TabRefusal(int tab) const
{
    // Tabs other than these two ask with stage 0.
    return StageRefusal(tab == FloatSwordTab ? FloatSwordStage : tab == TitleTab ? TitleStage : 0);
}

void MainCharWindow::OpenTab(int tab)
{
    const bool showsStats = tab == GoldTab || tab == LevelTab;
    if (showsStats || tab == TitleTab)
    {
        Main::m_MyStat->ShowBPAddWindow();
        // One panel serves all these tabs, so its place is set at each opening; otherwise the
        // title tab would keep the shift of 246 from the enhancement tabs.
        m_MainCharLeftCharInfoPanel->GetNode().position.x = showsStats ? BesideStatPanel : 0;
        m_MainCharLeftCharInfoPanel->OpenWindow();
    }
    else
        m_MainCharLeftCharInfoPanel->CloseWindow();

    // Gold and level tabs do without the base window's OpenTab, as their content is the stat panel
    // and the enhancement window.
    if (showsStats)
        m_MainCharStatInfoPanel->OpenWindow();
    else
    {
        m_MainCharStatInfoPanel->CloseWindow();
        TabHostWindow::OpenTab(tab);
    }
    // The cast needs the first tabs numbered like SimpleEnchantWindowType: gold 0, level 1, job 2.
    // The job tab therefore gets both the base window's tab and the enhancement window.
    if (tab <= JobTab)
        m_SimpleEnchantWindow->OpenWindow(SimpleEnchantWindowType(tab));
}
