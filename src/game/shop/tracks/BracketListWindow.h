#pragma once

#include "game/shell/Countdown.h"
#include "game/shell/ItemCellData.h"
#include "game/shell/Window.h"
#include "game/shop/tracks/Reward.h"

// One range of a count, as its line shows it.
struct Bracket
{
    std::string name, bonus;
    std::vector<Reward> rewards;
    // It holds the player's count.
    bool current = false;
    ClaimState state = ClaimState::Locked;
    // How far the count has come towards the claim, for a line that has a gauge.
    int64_t have = 0, need = 0;
};

// The line of one bracket. Its template has either items alone or a lane with a claim button of its own.
class BracketSlot : public ListCell
{
public:
    void UpdateData(const CellData* data) override;
    void ClickRewardBtn();

    Ref<Label> m_NameLabel, m_BufLabel, m_GaugeLabel;
    Ref<Gauge> m_Gauge;
    std::vector<Ref<InvenListSlot>> m_InvenListSlot;
    Ref<RewardLane> m_Lane;
    Ref<Node> m_FocusFrameObj, m_GetAbleEffectObj;

private:
    int m_row = -1;
};

// A list of brackets that opens on the one that the player is in.
class BracketListWindow : public Window
{
public:
    static constexpr int NoBracket = -1;

    void OpenWindow() override;
    void CloseWindow() override;
    // Sets the marks that say that something can be claimed.
    void UpdateLobbyNotice();
    virtual void ClaimBracket(int /*row*/) {}

    Ref<RecyclingList> m_List;
    Ref<Node> m_GetRewardAbleMarkObj, m_TakenTodayObj, m_LobbyExistMarkObj;
    // The last row of the list that holds the player's count.
    int m_iCurPos = NoBracket;

protected:
    virtual std::vector<Bracket> ReadBrackets() const = 0;
    virtual bool CanClaim() const = 0;
    // Leaves the list scrolled where it is.
    void UpdateList();
    void RedrawTexts() override { UpdateList(); }

private:
    void SetScrollPos();

    std::vector<Bracket> m_brackets;
};

// The rewards for the total of monsters killed, each claimed once.
class MonsterKillRewardWindow : public BracketListWindow
{
public:
    void OpenWindow() override;
    void ClaimBracket(int row) override;
    void ClickGetAllBtn();

    Ref<Label> m_MonKillCntLabel;

    void OnUpdate() override;

protected:
    // With the total that it shows, not the one that it would show if opened now.
    void RedrawTexts() override;

    std::vector<Bracket> ReadBrackets() const override;
    bool CanClaim() const override;

private:
    Countdown m_noticeRefresh;
};

// The daily rubies for the bracket of the highest stage.
class StageClearRewardWindow : public BracketListWindow
{
public:
    void OpenWindow() override;
    void ClickRewardBtn();

    Ref<Label> m_StageNameLabel;
    Ref<InvenListSlot> m_TodaySlot;

protected:
    std::vector<Bracket> ReadBrackets() const override;
    bool CanClaim() const override;
};
