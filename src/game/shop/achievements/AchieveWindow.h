#pragma once

#include "game/shell/ItemCellData.h"
#include "game/shell/Window.h"

struct AchieveTable;

// One achievement in one of its two tracks, which behave alike.
class AchieveListSlot : public RecordCell<AchieveTable>
{
public:
    void SetData(AchieveTable& achievement) override;
    void UpdateWindow();
    void ClickGetRewardBtn();

    AchieveTable* m_pACV = nullptr;
    Ref<Label> m_MissionLabel, m_CurValueLabel, m_RewardRubyCntLabel;
    Ref<Gauge> m_Gauge;
    Ref<Node> m_GetRewardBtnObj, m_CompleteObj;
    int m_Reward = 0;

protected:
    explicit AchieveListSlot(bool premium) : m_premium(premium) {}

private:
    bool m_premium;
};

class AchieveNormalListSlot : public AchieveListSlot
{
public:
    AchieveNormalListSlot() : AchieveListSlot(false) {}
};

class AchievePremiumListSlot : public AchieveListSlot
{
public:
    AchievePremiumListSlot() : AchieveListSlot(true) {}
};

// The achievements, counted from the same actions as the daily and weekly missions, in a normal and a premium track.
// Their counts and taken marks are kept in selected-value rows of their own, so they are saved.
class AchieveWindow : public Window
{
public:
    void OpenWindow() override;
    void CloseWindow() override;
    void UpdateA();
    void UpdateB();
    void ClickCompleteOnlyBtn();
    void UpdateAchievementCnt();
    // Counts `count` actions of a mission type for every achievement of that type, in both tracks.
    void AddAchieveCnt(int type, int count);

    Ref<RecyclingList> m_GridA, m_GridB;
    Ref<Toggle> m_CompleteOnlyToggle;
    Ref<Node> m_LobbyCntObj;
    Ref<Label> m_LobbyCntLabel;

protected:
    void RedrawTexts() override;
};

namespace Achievements
{
// A track's count: -1 once it is taken. The selected-value rows hold it.
int& CountOf(const AchieveTable& achievement, bool premium);
bool CanTake(const AchieveTable& achievement, bool premium);
}
