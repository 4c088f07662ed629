/*
 * Counts achievements, lists them in two tracks and pays their rubies. The selected-value rows
 * hold the counts: CountOf returns a reference into them, which AddAchieveCnt raises and
 * ClickGetRewardBtn sets to -1 when it pays. After either change Pull copies the counts into the
 * record, and UpdateAchievementCnt redraws the lobby badge, which counts the normal track alone.
 */
#include "game/shop/achievements/AchieveWindow.h"

#include "game/net/UserData.h"
#include "game/shell/Game.h"
#include "game/shell/MoveTrailManager.h"

COMPONENT(AchieveListSlot, ListCell,
          FIELDS(m_MissionLabel, m_CurValueLabel, m_RewardRubyCntLabel, m_Gauge, m_GetRewardBtnObj, m_CompleteObj),
          HANDLERS(ClickGetRewardBtn));
COMPONENT(AchieveNormalListSlot, AchieveListSlot);
COMPONENT(AchievePremiumListSlot, AchieveListSlot);
COMPONENT(AchieveWindow, Window, FIELDS(m_GridA, m_GridB, m_CompleteOnlyToggle, m_LobbyCntObj, m_LobbyCntLabel),
          HANDLERS(ClickCompleteOnlyBtn, UpdateAchievementCnt));

namespace
{
constexpr int Taken = -1, TrailLabels = 2;

// The record's own fields follow the rows, which the save carries.
void Pull(AchieveTable& achievement)
{
    achievement.m_CurNormalSuccessCnt = Achievements::CountOf(achievement, false);
    achievement.m_CurPremiumSuccessCnt = Achievements::CountOf(achievement, true);
}

void Fill(RecyclingList& list, bool premium, bool completeOnly)
{
    for (AchieveTable& achievement : Tables().m_ACV)
        Pull(achievement);
    // With completeOnly set, just the rewards that can be taken now are listed, so taken rows drop
    // out along with unfinished ones.
    FillList(list, Tables().m_ACV, [&](const AchieveTable& achievement) {
        return !completeOnly || Achievements::CanTake(achievement, premium);
    });
    list.ScrollToTop();
}
}

int& Achievements::CountOf(const AchieveTable& achievement, bool premium)
{
    // Each achievement has two neighbouring cells: index 3 uses offset 6 for normal and 7 for
    // premium. Changing an m_Index would therefore point it at another achievement's saved counts.
    return SelValue(Sel::AchieveCounts + 2 * achievement.m_Index + int(premium));
}

bool Achievements::CanTake(const AchieveTable& achievement, bool premium)
{
    const int count = CountOf(achievement, premium);
    return count != Taken && count >= achievement.m_NeedSuccessCnt;
}

void AchieveListSlot::SetData(AchieveTable& achievement)
{
    m_pACV = &achievement;
    UpdateWindow();
}

void AchieveListSlot::UpdateWindow()
{
    const AchieveTable& achievement = *m_pACV;
    const int count = Achievements::CountOf(achievement, m_premium), goal = achievement.m_NeedSuccessCnt;
    m_Reward = m_premium ? achievement.m_PremiumReward : achievement.m_NormalReward;
    m_RewardRubyCntLabel->SetText(Format("{0:N0}", m_Reward));
    m_MissionLabel->SetText(achievement.m_Description.Get());
    const bool taken = count == Taken;
    m_CompleteObj->SetActive(taken);
    m_GetRewardBtnObj->SetActive(!taken && count >= goal);
    // A taken track no longer has a count of its own, so the goal stands in for it: a goal of 10
    // reads "10/10" and not "-1/10".
    m_CurValueLabel->SetText(Format("{0}/{1}", taken ? goal : count, goal));
    // A goal of 0 is reached from the start, so its gauge is full.
    m_Gauge->SetValue(taken || count >= goal ? 1 : double(count) / goal);
}

void AchieveListSlot::ClickGetRewardBtn()
{
    // Held by reference, so that marking it as taken below writes straight into the saved row.
    int& count = Achievements::CountOf(*m_pACV, m_premium);
    // Tested again here, so a click that arrives after the reward was taken pays nothing.
    if (count == Taken || count < m_pACV->m_NeedSuccessCnt)
        return;
    Main::m_MoveTrailManager_Jewel->Show(TrailLabels, m_Reward, m_GetRewardBtnObj->WorldPosition());
    // The rubies that fly to the counter are granted too.
    Main::m_UserData->m_GetRubyMethod = 0;
    Main::m_UserData->AddInvenItem(Inv::Ruby, m_Reward, false);
    // From here on CanTake refuses this track and AddAchieveCnt passes over it.
    count = Taken;
    Pull(*m_pACV);
    PlaySfx("Claim");
    UpdateWindow();
    Main::m_AchieveWindow->UpdateAchievementCnt();
}

void AchieveWindow::OpenWindow()
{
    UpdateA();
    UpdateB();
    Show();
}

void AchieveWindow::CloseWindow()
{
    if (m_isVisible)
        HideWithEffect();
}

void AchieveWindow::UpdateA()
{
    Fill(*m_GridA, false, m_CompleteOnlyToggle->Value());
}

void AchieveWindow::UpdateB()
{
    Fill(*m_GridB, true, m_CompleteOnlyToggle->Value());
}

void AchieveWindow::ClickCompleteOnlyBtn()
{
    UpdateA();
    UpdateB();
}

void AchieveWindow::RedrawTexts()
{
    // Fill is not used here, as its ScrollToTop would send both lists back to the top.
    m_GridA->Refresh();
    m_GridB->Refresh();
}

void AchieveWindow::UpdateAchievementCnt()
{
    int claimable = 0;
    for (const AchieveTable& achievement : Tables().m_ACV)
        claimable += Achievements::CanTake(achievement, false);
    m_LobbyCntLabel->SetText(Format("{0}", claimable));
    m_LobbyCntObj->SetActive(claimable > 0);
}

void AchieveWindow::AddAchieveCnt(int type, int count)
{
    for (AchieveTable& achievement : Tables().m_ACV)
    {
        if (achievement.m_MissionTypeIndex != type)
            continue;
        // A taken track has to stay at -1: adding 1 would make it 0 and let the reward be earned
        // again. The tracks are tested apart, since one may be taken while the other still counts.
        for (const bool premium : {false, true})
            if (int& track = Achievements::CountOf(achievement, premium); track != Taken)
                track = SaturatingAdd(track, count);
        Pull(achievement);
    }
    UpdateAchievementCnt();
}
