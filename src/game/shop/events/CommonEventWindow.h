#pragma once

#include "game/shell/Countdown.h"
#include "game/shell/TabHostWindow.h"

// The event hub: the two attendance cards and the starter pack.
class CommonEventWindow : public TabHostWindow
{
public:
    // A new day may begin at any time, and the pages get no steps while the hub is shut.
    void OnUpdate() override;

private:
    Countdown m_noticeRefresh;
};

// A page of the hub with one button that takes its reward. The button and the marks show while the reward waits.
class EventPage : public Window
{
public:
    void OpenWindow() override;
    void ClickGetBtn();
    void UpdateLobbyNotice();

    Ref<Node> m_BtnObj;
    // What stands in the button's place.
    Ref<Node> m_TakenObj;
    std::vector<Ref<Node>> m_LobbyExistMarkObj;

protected:
    virtual bool RewardWaits() const = 0;
    // It tests the claim itself.
    virtual void Take() = 0;
    virtual void UpdateList() = 0;
};

// Seven heaps of rubies, once for each account.
class StarterPackWindow : public EventPage
{
public:
    Ref<SlotPool> m_SlotList;

private:
    bool RewardWaits() const override;
    void Take() override;
    void UpdateList() override;
};
