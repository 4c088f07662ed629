#pragma once

#include "game/shell/Countdown.h"
#include "game/shell/ItemCellData.h"
#include "game/shell/Window.h"
#include "game/shop/tracks/Milestone.h"

// A tab of a reward track, with the share of its milestones that are passed and a badge while any can be claimed.
class RewardTrackTab : public Component
{
public:
    void Show(const MilestoneTally& tally, bool chosen);

    Ref<Toggle> m_Toggle;
    Ref<Label> m_Label;
    Ref<Gauge> m_Gauge;
    Ref<Node> m_ExistMarkObj;
};

// The line of one milestone.
class RewardTrackSlot : public RecordCell<const Milestone>
{
public:
    void SetData(const Milestone& milestone) override;
    void ClickNormalRewardBtn() { Claim(Milestone::Normal); }
    void ClickPremiumRewardBtn() { Claim(Milestone::Premium); }

    Ref<Label> m_NameLabel;
    Ref<Sprite> m_Icon, m_BGSprite;
    std::vector<Ref<RewardLane>> m_Lanes;

private:
    void Claim(int track);

    std::optional<Milestone> m_milestone;
};

class RewardTrackWindow;

// The player's progress along one reward track, kept while its window need not be built: it looks for a milestone
// newly passed once a second and shows the badge on the HUD's button while any can be claimed. The window, once built,
// is handed what each count read.
class RewardTrack : public Component
{
public:
    // The SEL rows in which its rubies are tallied.
    struct RubySources
    {
        int normal = 0, premium = 0, claimAll = 0;
    };

    // Reads the player's progress again, and redraws the badge and the window if it is built.
    void Recount();
    void OnUpdate() override;

    virtual std::vector<Milestone> ReadMilestones() const = 0;
    virtual RubySources Sources() const = 0;

    Ref<Node> m_LobbyExistMarkObj;
    // Set by the window when it is built.
    Ref<RewardTrackWindow> m_Window;

protected:
    // Far cheaper than reading them all again: `known` holds, row by row, whether the last count found it passed.
    virtual bool PassedAnyOf(const std::vector<bool>& known) const = 0;

private:
    std::vector<bool> m_passed;
    Countdown m_progressCheck;
};

// The rewards for passing stages and dungeon steps.
class StageRewardTrack : public RewardTrack
{
public:
    std::vector<Milestone> ReadMilestones() const override;
    RubySources Sources() const override;

protected:
    bool PassedAnyOf(const std::vector<bool>& known) const override;
};

// The rewards for owning gear, jobs, costumes and companions.
class GetRewardTrack : public RewardTrack
{
public:
    std::vector<Milestone> ReadMilestones() const override;
    RubySources Sources() const override;

protected:
    bool PassedAnyOf(const std::vector<bool>& known) const override;
};

// The rewards for player levels.
class LevelRewardTrack : public RewardTrack
{
public:
    std::vector<Milestone> ReadMilestones() const override;
    RubySources Sources() const override;

protected:
    bool PassedAnyOf(const std::vector<bool>& known) const override;
};

// A list of milestones of its track. The scene decides whether it has tabs, sub tabs and a button that claims a whole
// tab.
class RewardTrackWindow : public Window
{
public:
    void OnAwake() override;
    void OpenWindow() override;
    void CloseWindow() override;
    // Reads the player's progress again, and redraws the badge and whatever is open.
    void Recount() { m_Track->Recount(); }
    // Shows the milestones that its track has just read.
    void ShowCount(std::vector<Milestone> milestones);
    void ClickTab(int tab);
    void ClickSubTab(int subTab);
    void ClickGetAllBtn();
    void Claim(const Milestone& milestone, int track);

    Ref<RewardTrack> m_Track;
    Ref<RecyclingList> m_List;
    Ref<Gauge> m_TotalTabGauge;
    Ref<Label> m_TotalTabGaugeLabel;
    std::vector<Ref<RewardTrackTab>> m_Tabs, m_SubTabs;
    Ref<Node> m_GetAllMarkObj;
    int m_LastClickMainTab = 0, m_LastClickSubTab = 0;

private:
    bool OnPage(const Milestone& milestone) const;
    MilestoneTally TallyOf(int tab, int subTab) const;
    void UpdateList();
    void UpdateTabs();
    void Redraw();

    std::vector<Milestone> m_milestones;
};

// The window of each track, by which the HUD's buttons and the registry know it.
class StageRewardWindow : public RewardTrackWindow
{
};
class GetRewardWindow : public RewardTrackWindow
{
};
class LevelRewardWindow : public RewardTrackWindow
{
};
