#pragma once

#include "game/shell/Countdown.h"
#include "game/shell/Window.h"

class InvenListSlot;
struct PlayTimeRewardTable;

// The card of one online reward, which counts down to its claim button.
class OnlineRewardSlot : public Component
{
public:
    void SetData(const PlayTimeRewardTable& row);
    void UpdateBtnState();
    void ClickRewardBtn();

    const PlayTimeRewardTable* m_pPTR = nullptr;
    Ref<Label> m_NeedTimeLabel, m_LeftTimeLabel;
    std::vector<Ref<InvenListSlot>> m_InvenListSlot;
    Ref<Node> m_GetBtnObj, m_ingPanel, m_RewardCompleteObj;
    Ref<Gauge> m_LeftTimeGauge;
    Countdown m_LeftTimeUpdateTime{.period = 1, .left = 1};

    void OnUpdate() override;
};

// The rewards for the minutes played on this server day.
class OnlineRewardWindow : public Window
{
public:
    void OpenWindow() override;
    void CloseWindow() override;
    void UpdateLobbyNotice();

    Ref<SlotPool> m_Grid;
    Ref<Node> m_LobbyExistMarkObj;

    void OnUpdate() override;

private:
    void RedrawTexts() override { ShowSlots(); }
    void ShowSlots();

    Countdown m_noticeRefresh;
};
