/*
 * Draws each plot of the town as woods, a building site or a standing building, and runs the timed
 * construction of a new one. MainTownWindow hands each table row to the icon at the row's index,
 * and the icon keeps a pointer to that row for later redraws and clicks. When construction ends,
 * the icon stores the level, has the row recomputed and calls UpdateTotal, which renews the town's
 * income before it redraws the plots. Townsfolk walk on unscaled time, and how many appear follows
 * the building that comes next.
 */
#include "game/heroes/town/MainTownWindow.h"

#include "engine/animation/Figure.h"
#include "game/battle/MyStat.h"
#include "game/heroes/newchars/NewCharRules.h"
#include "game/heroes/town/BuildingWindows.h"
#include "game/heroes/town/TownRules.h"
#include "game/shell/Game.h"

#include <algorithm>

COMPONENT(TownIcon, Component,
          FIELDS(m_WildObj, m_LockObj, m_UnLockObj, m_BuildAbleObj, m_GoldPanel, m_BuildingPanel, m_BuildIcon,
                 m_RisingIcon, m_LevelLabel, m_NameLabel, m_EmployLabel, m_PerGoldLabel, m_NeedClassLabel,
                 m_BuildingGauge),
          HANDLERS(ClickLockBtn, ClickBuildAbleBtn, ClickBtn));
COMPONENT(Townsfolk, Component, FIELDS(m_Figure, m_Range));
COMPONENT(MainTownWindow, Window,
          FIELDS(m_TownIcon, m_Townsfolk, m_PerGoldLabel, m_LockBuildingWindow, m_TownUpgradeWindow,
                 m_TownCharListWindow, m_BuildingLevelUpWindow, m_BuildingLevelUpCompleteWindow),
          HANDLERS(ClickGetGoldBtn));

namespace
{
constexpr float BuildSeconds = 3, PulseSeconds = 1.5f;
constexpr float StrollSpeed = 34, LongestStroll = 260;
constexpr int FirstTownsfolk = 3;

// A new building is a little smaller than its plot, and fills it at the top level.
Vec3 SizeAt(int level)
{
    // Level 1 gives 0.82, level 4 gives 0.91 and level 7 gives 1.
    const float size = Lerp(0.82f, 1.f, float(level - 1) / (Town::TopLevel - 1));
    return {size, size, 1};
}
}

void TownIcon::SetData(TownTable& building)
{
    m_pTOWN = &building;
    UpdateWindow();
}

void TownIcon::UpdateWindow()
{
    const TownTable& building = *m_pTOWN;
    const bool rankReached = SelValue(Sel::ClassRank) >= building.m_iOpenClassIndex;
    // The comparison is by address, so m_pTOWN must point at the row in the table and not at a
    // copy. A building with a level whose class rank is not reached counts as not standing and
    // shows woods.
    const bool next = Town::NextBuilding() == &building, stands = rankReached && building.m_iBuildingLevel >= 1;
    m_WildObj->SetActive(!next && !stands);
    m_LockObj->SetActive(next && !rankReached);
    if (next && !rankReached)
        m_NeedClassLabel->SetText(Town::NeedClassText(building.m_iOpenClassIndex));
    // During construction the level is still 0 and the plot is still the next one, so m_Building
    // alone tells the free site from the busy one.
    m_BuildAbleObj->SetActive(next && rankReached && !m_Building);
    m_BuildingPanel->SetActive(m_Building);
    m_UnLockObj->SetActive(stands);
    if (!stands)
        return;
    m_BuildIcon->SetSprite(Town::PictureAt(building, building.m_iBuildingLevel));
    m_BuildIcon->GetNode().scale = SizeAt(building.m_iBuildingLevel);
    m_LevelLabel->SetText(Format("Lv.{0}", building.m_iBuildingLevel));
    m_NameLabel->SetText(building.m_Name);
    m_PerGoldLabel->SetText(CommonFuctions::GetMoneyString(double(building.m_iBuildingGoldPerSec)));
    m_EmployLabel->SetText(Format("{0}", building.m_iEmployCnt));
}

void TownIcon::ClickLockBtn()
{
    Main::m_MainTownWindow->m_LockBuildingWindow->OpenWindow(*m_pTOWN);
}

void TownIcon::ClickBuildAbleBtn()
{
    // The exchange sets the flag and reads its old value in one step, so a second click during
    // construction starts no second set of tweens.
    if (std::exchange(m_Building, true))
        return;
    UpdateWindow();
    m_RisingIcon->SetSprite(Town::PictureAt(*m_pTOWN, 1));
    // The picture grows in height only: at a share of 0.5 its scale is 0.82 wide and 0.41 high.
    const auto rise = [this](float share) {
        m_BuildingGauge->SetValue(share);
        m_RisingIcon->GetNode().scale = {SizeAt(1).x, SizeAt(1).y * share, 1};
    };
    rise(0);
    Tween::Value(*m_BuildingPanel, 0, 1, BuildSeconds, rise).Unscaled();
    Tween::Call(GetNode(), BuildSeconds, [this] { BuildComplete(); });
    PlaySfx("Merge");
}

void TownIcon::BuildComplete()
{
    m_Building = false;
    // The level is stored before UpdateStat, so that the recomputation and the redraw after it
    // work from the new level.
    SelValue(m_pTOWN->m_iLevel_SEL) = 1;
    m_pTOWN->UpdateStat();
    UpdateWindow();
    // The next site appears, and the gold starts to flow.
    Main::m_MainTownWindow->UpdateTotal();
    Main::m_MainTownWindow->m_BuildingLevelUpCompleteWindow->OpenWindow(*m_pTOWN, false);
}

void TownIcon::ClickBtn()
{
    Main::m_MainTownWindow->m_TownUpgradeWindow->OpenWindow(*m_pTOWN);
}

void TownIcon::ShowGoldEffect()
{
    // The last pulse left the panel raised and transparent, so place and alpha are reset first.
    // The move ends after 1.2 seconds and the fade after 0.7 + 0.3 = 1 second, both within the
    // pulse of 1.5 seconds.
    m_GoldPanel->position = {};
    m_GoldPanel->alpha = 1;
    Tween::MoveY(*m_GoldPanel, 20, 1.2f).Ease(Ease::OutCubic);
    Tween::Alpha(*m_GoldPanel, 0, 0.3f).Delay(0.7f);
}

void TownIcon::OnUpdate()
{
    timer += Time::Delta();
    if (timer < PulseSeconds)
        return;
    // Time beyond the pulse is dropped, so a long frame gives one effect and not several in a row.
    timer = 0;
    ShowGoldEffect();
}

void Townsfolk::OnUpdate()
{
    float& x = GetNode().position.x;
    const float seconds = Time::UnscaledDelta();
    if (m_walking)
    {
        // The step is clamped both ways, so a walker cannot pass the goal: in 0.1 seconds it moves
        // at most 3.4 units.
        x += std::clamp(m_goal - x, -StrollSpeed * seconds, StrollSpeed * seconds);
        if (std::abs(m_goal - x) > 1)
            return;
        m_rest = CosmeticRandom.Range(1.f, 4.f);
    }
    else
    {
        // m_rest starts at 0, so the first update picks a goal at once.
        if ((m_rest -= seconds) > 0)
            return;
        // The goal stays on the street and within one stroll: from x = 400 with a range of 480 it
        // lies between 140 and 480.
        m_goal = CosmeticRandom.Range(std::max(x - LongestStroll, -m_Range), std::min(x + LongestStroll, m_Range));
        GetNode().mirror = m_goal < x;
    }
    m_walking = !m_walking;
    m_Figure->Play(m_walking ? "run" : "idle");
}

void MainTownWindow::OpenWindow()
{
    Show();
    UpdateTotal();
}

void MainTownWindow::UpdateWindow()
{
    for (TownTable& building : Tables().m_TOWN)
        m_TownIcon.at(building.m_Index)->SetData(building);
    m_PerGoldLabel->SetText(CommonFuctions::GetMoneyString(Tables().m_BUF[Buf::TownGoldPerSec].m_fDefaultValue));
    UpdateTownsfolk();
}

void MainTownWindow::UpdateTotal()
{
    // Comes before the redraw, which reads the income from the m_BUF table.
    Main::m_MyStat->Update_TownStat();
    UpdateWindow();
}

void MainTownWindow::ClickGetGoldBtn()
{
    Town::CollectGold();
}

// Every building draws one more into the streets, the player's own characters first.
void MainTownWindow::UpdateTownsfolk()
{
    std::vector<NewYongSaTable*> folk = NewChars::Roster();
    // The partition is stable, so both groups keep the roster's order and a redraw does not
    // shuffle the faces.
    std::ranges::stable_partition(folk, [](const NewYongSaTable* character) { return character->m_Level > 0; });
    const TownTable* next = Town::NextBuilding();
    // If the next building has index 2, 3 + 2 = 5 people show. The cap at folk.size() keeps
    // folk[i] in range below.
    const size_t about =
        std::min(folk.size(), size_t(FirstTownsfolk + (next ? next->m_Index : Tables().m_TOWN.size())));
    for (size_t i = 0; i < m_Townsfolk.size(); ++i)
    {
        m_Townsfolk[i]->SetActive(i < about);
        // The test of i comes first because it guards folk[i]. A figure that already shows the
        // right model is left alone, so a redraw does not set it again.
        if (Figure& figure = *m_Townsfolk[i]->m_Figure; i < about && figure.figure != folk[i]->m_ModelFileName)
            figure.SetFigure(folk[i]->m_ModelFileName);
    }
}
