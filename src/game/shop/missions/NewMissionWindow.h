#pragma once

#include "game/shell/Countdown.h"
#include "game/shell/Window.h"

class InvenListSlot;
struct NewMissionRewardTable;
struct NewMissionTable;

// One mission of the list, with the way to it and the button that takes its points.
class NewMissionSlot : public Component
{
public:
    void SetData(const NewMissionTable& mission);
    void ClickRewardBtn();
    void ClickGoBtn();

    const NewMissionTable* m_pNMST = nullptr;
    Ref<Label> m_TitleName, m_GetStateLabel;
    Ref<Sprite> m_MissionSprite;
    Ref<InvenListSlot> m_InvenListSlot;
    Ref<Gauge> m_Gauge;
    Ref<Node> m_RewardCompleteObj, m_GetBtnObj, m_GobtnObj;
};

// A box that opens at a number of points.
class NewMissionRewardSlot : public Component
{
public:
    void SetData(const NewMissionRewardTable& box);
    void ClickRewardBtn();

    const NewMissionRewardTable* m_pNMRT = nullptr;
    Ref<Sprite> m_IconSprite;
    Ref<Label> m_NeedPointLabel;
    Ref<Node> m_ReadyObj, m_OpenedObj, m_ClaimEffectObj;
};

// The daily and weekly missions, and the boxes that their points open.
class NewMissionWindow : public Window
{
public:
    // Every call counts one action, whatever the second argument. The window need not be open.
    void AddMissionCnt(int type, int = 1);

    void OpenWindow() override;
    void ClickTab(int tab);
    void UpdateWindow();
    void OpenRewardInfoWindow(const NewMissionRewardTable& box);
    void CloseRewardInfoWindow();

    Ref<ScrollView> m_UIScrollView;
    Ref<SlotPool> m_SlotList, m_NewMissionRewardSlot;
    Ref<Label> m_LeftTimeLabel, m_CurPointLabel, m_TitleLabel;
    Ref<Sprite> m_PointSprite;
    Ref<Gauge> m_PointGauge;
    Ref<Node> m_RewardInfoWindowPanel;
    std::vector<Ref<InvenListSlot>> m_RewardInfoWindow_ItemSlot;
    Ref<Node> m_LobbyExistMarkObj;
    std::vector<Ref<Node>> m_TabMarkObj;
    int m_CurTabIndex = 0;
    Countdown m_fUpdateLeftTimeLabelTime{.period = 0.9f};
    // The save that fetches the next day or week has not been sent yet.
    bool m_UpdateOnce = true;

    void OnUpdate() override;

private:
    void UpdateLeftTimeLabel();
    void UpdateLobbyNotice();

protected:
    void RedrawTexts() override { OpenWindow(); }
};
