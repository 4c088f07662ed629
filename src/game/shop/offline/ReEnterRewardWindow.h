#pragma once

#include "game/shell/Countdown.h"
#include "game/shell/Window.h"
#include "game/shop/offline/OfflineReward.h"

// The HUD's gauge of the time that the offline reward has gathered.
class OffLineRewardPanel : public Component
{
public:
    void UpdateWindow();
    void ClickBtn();

    Ref<Gauge> m_Gauge;
    Ref<Label> m_PercentLabel;
    Ref<Node> m_GetAbleMarkObj;
    Countdown m_fUpdateTime{.period = 1};

    void OnUpdate() override;
};

// Lists what the offline reward has gathered, and claims it.
class ReEnterRewardWindow : public Window
{
public:
    // Draws the reward and shows it, if there is one yet.
    void PreOpen();
    void OpenWindow() override;
    void GetRewardBtn();
    void RedrawTexts() override { UpdateList(); }

    Ref<SlotPool> m_Grid;
    Ref<Label> m_PassTimeLabel;
    Ref<Gauge> m_Gauge;

    void OnLateUpdate() override;

private:
    void PreGetReward();
    void UpdatePassTime();
    void UpdateList();

    std::optional<OfflineReward> m_shown;
};
