#pragma once

#include "game/shell/Countdown.h"
#include "game/shop/tracks/BracketListWindow.h"

struct XGetRewardTable;

// The steps of one collection gauge, and the daily reward of the step that the player has reached.
class XGetRewardWindow : public BracketListWindow
{
public:
    // On the gauge that it showed last.
    void OpenWindow() override;
    void OpenWindow(int xgrtIndex);
    void ClickRewardBtn();

    Ref<Label> m_TitleNameLabel, m_Text1Label, m_CurCntLabel;
    Ref<Gauge> m_Gauge;
    std::vector<Ref<InvenListSlot>> m_TodaySlot;

protected:
    std::vector<Bracket> ReadBrackets() const override;
    bool CanClaim() const override;
    void RedrawTexts() override;

private:
    const XGetRewardTable& Row() const;
    int PaidStep() const;

    int m_XGRTIndex = 0;
};

// A collection's gauge inside the window of what it counts. A tap opens its steps.
class XGetRewardGaugePanel : public Component
{
public:
    // Hides it for -1, which is no row.
    void SetData(int xgrtIndex);
    void UpdateWindow();
    void GetRewardBtn();

    int m_XGRTIndex = 0;
    Ref<Label> m_NameLabel, m_CurCntLabel;
    Ref<Gauge> m_Gauge;
    Ref<Node> m_GetAbleMarkObj;
    Countdown m_fUpdateLeftTime{.period = 0.5f};

    void OnEnable() override;
    void OnUpdate() override;
};

// A badge on the way to some gauges, lit while the daily reward of one that the player can reach is open.
class XGetRewardNoticeMark : public Component
{
public:
    // Watches one row, or none for -1.
    void SetData(int xgrtIndex);
    void UpdateWindow();

    std::vector<int> m_XGRTIndexList;
    Ref<Node> m_GetAbleMarkObj;
    Countdown m_fUpdateLeftTime{.period = 0.25f};

    void OnEnable() override;
    void OnUpdate() override;
};
