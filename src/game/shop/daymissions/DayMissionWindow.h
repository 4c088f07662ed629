#pragma once

#include "game/shell/Window.h"

struct DayMissionTable;

// One day mission: its progress, its rubies and the button that takes them.
class DayMissionListSlot : public Component
{
public:
    void SetData(DayMissionTable& mission);
    void UpdateWindow();
    void ClickGetRewardBtn();

    DayMissionTable* m_pDay = nullptr;
    Ref<Label> m_MessageLabel, m_BtnJewelLabel, m_ProgressLabel;
    Ref<Sprite> m_IconSprite;
    Ref<Gauge> m_ProgressBar;
    Ref<Node> m_BtnObj, m_BtnBgObj, m_CompleteObj;
};

// The day's missions. Their progress comes from the server at login and goes back with every save; the game itself
// advances only the first, which counts the missions taken.
class DayMissionWindow : public Window
{
public:
    void OnStart() override;
    void OpenWindow() override;
    void CloseWindow() override;
    void SetMissionList();
    void UpdateWindow();
    void UpdateCompleteMissionCnt();
    // The mission with its count, as the server keeps them: "2,-1,0".
    static std::string CreateMissionState();
    void LoadDayMissionCntStateString(const std::string& state);
    // Nothing: the server counts the day missions from the saves.
    void AddMissionCnt(int, int) {}

    Ref<SlotPool> m_Grid;
    Ref<ScrollView> m_UIScrollView;
    Ref<Node> m_LobbyNoticeCntLabelRoot;
    int m_CompleteMissionCnt = 0;
    bool m_FirstOpen = true;

protected:
    void RedrawTexts() override;
};
