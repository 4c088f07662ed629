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

// A list of milestones. The scene decides whether it has tabs, sub tabs and a button that claims a whole tab.
class RewardTrackWindow : public Window
{
public:
    // The SEL rows in which its rubies are tallied.
    struct RubySources
    {
        int normal = 0, premium = 0, claimAll = 0;
    };

    void OpenWindow() override;
    void CloseWindow() override;
    // Reads the player's progress again, and redraws the badge and whatever is open.
    void Recount();
    void ClickTab(int tab);
    void ClickSubTab(int subTab);
    void ClickGetAllBtn();
    void Claim(const Milestone& milestone, int track);

    Ref<RecyclingList> m_List;
    Ref<Gauge> m_TotalTabGauge;
    Ref<Label> m_TotalTabGaugeLabel;
    std::vector<Ref<RewardTrackTab>> m_Tabs, m_SubTabs;
    Ref<Node> m_LobbyExistMarkObj, m_GetAllMarkObj;
    int m_LastClickMainTab = 0, m_LastClickSubTab = 0;

    void OnUpdate() override;

protected:
    virtual std::vector<Milestone> ReadMilestones() const = 0;
    // Far cheaper than reading them all again.
    virtual bool PassedAnyOf(const std::vector<Milestone>& known) const = 0;
    virtual RubySources Sources() const = 0;

private:
    bool OnPage(const Milestone& milestone) const;
    MilestoneTally TallyOf(int tab, int subTab) const;
    void UpdateList();
    void UpdateTabs();
    void Redraw();

    std::vector<Milestone> m_milestones;
    Countdown m_progressCheck;
};

// The rewards for passing stages and dungeon steps.
class StageRewardWindow : public RewardTrackWindow
{
public:
    void UpdateSRT() { Recount(); }

protected:
    std::vector<Milestone> ReadMilestones() const override;
    bool PassedAnyOf(const std::vector<Milestone>& known) const override;
    RubySources Sources() const override;
};

// The rewards for owning gear, jobs, costumes and companions.
class GetRewardWindow : public RewardTrackWindow
{
public:
    void UpdateGRT() { Recount(); }

protected:
    std::vector<Milestone> ReadMilestones() const override;
    bool PassedAnyOf(const std::vector<Milestone>& known) const override;
    RubySources Sources() const override;
};

// The rewards for player levels.
class LevelRewardWindow : public RewardTrackWindow
{
public:
    void UpdateLobbyNotice() { Recount(); }

protected:
    std::vector<Milestone> ReadMilestones() const override;
    bool PassedAnyOf(const std::vector<Milestone>& known) const override;
    RubySources Sources() const override;
};
