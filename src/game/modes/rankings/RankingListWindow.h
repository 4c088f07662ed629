#pragma once

#include "game/net/CharModelBuilder.h"
#include "game/shell/ItemCellData.h"
#include "game/shell/Window.h"
#include "platform/Wire.h"

class BtnNeedItem;
class UserData;

// What sets one ranking apart from the others.
struct RankingKind
{
    enum class Score
    {
        // Any number, shown as a money text.
        Amount,
        // A whole number in plain digits.
        Count,
        // A row of SST, shown by its name.
        Stage
    };
    struct Standing
    {
        double score = 0;
        int rank = 0;
    };
    static constexpr int NoReward = -1;

    const char* request;
    Score score;
    // The SEL rows of the week of the last claim, and of the rubies claimed.
    int claimRow = NoReward, tallyRow = NoReward;
    // A listed player's look comes as a battle snapshot, not as a costume list.
    bool snapshots = false;
    // A claim is taken even when it pays nothing.
    bool claimsNothing = false;
    // Where the player's own figures are kept.
    Standing (*load)(const UserData&);
    void (*store)(UserData&, Standing);

    std::string ScoreText(double value) const;
    // Whether the player has this week's reward still to claim.
    bool Unclaimed() const;
    // The ranking of the request; null for none.
    static const RankingKind* Named(std::string_view request);
};

// The HUD's badge of a weekly ranking, shown while its reward is to be claimed, whether or not the ranking's window is
// built.
class WeeklyRewardBadge : public Component
{
public:
    void UpdateLobbyNotice();

    // The ranking's request.
    std::string m_Ranking;
};

// One player of a ranking. Rank 0 is no rank.
struct RankingData
{
    const RankingKind* kind = nullptr;
    int m_Ranking = 0;
    std::string m_UserID, m_UserNickName;
    double m_Score = 0;
    // None for a look that was unreadable or out of range: then there is no preview.
    std::optional<Appearance> m_Appearance;

    static RankingData Read(const RankingKind& kind, const Record& record, int rank);
};

// The weekly rubies of the first band that holds the rank; 0 when none does.
int RankingReward(int rank);

// A row of a ranking, the player's own row, or a place on the podium.
class RankingSlot : public RecordCell<const RankingData>
{
public:
    Ref<Label> m_RankingLabel, m_UserNameLabel, m_WinPointLabel;
    Ref<BtnNeedItem> m_RewardCnt;
    Ref<Node> m_CharRoot;
    Ref<Sprite> m_FaceSprite;
    // What stands on a place of the podium that nobody holds.
    Ref<Node> m_VacantObj;

    void SetData(const RankingData& data) override;
    // Empties a place of the podium, which still shows its number.
    void Clear(int place);
};

// A ranking that the server keeps: asked for at every opening, with a reward once a week.
class RankingListWindow : public Window
{
public:
    Ref<RecyclingList> m_Grid;
    Ref<RankingSlot> m_MyRankingSlot;
    std::vector<Ref<RankingSlot>> m_TopRankingSlot;
    // A ranking without a reward has neither mark.
    Ref<Node> m_GetRewardAbleMarkObj, m_LobbyExistMarkObj;
    Ref<Node> m_NoRankObj, m_NobodyObj;
    std::vector<RankingData> m_RankingList;

    void OpenWindow() override;
    void CloseWindow() override;
    void UpdateWindow();
    void ClearTopRanker();
    void UpdateLobbyNotice();
    void ClickRewardBtn();
    void ClickRewardInfoBtn();

    Task Req_Ranking();
    std::string RES_ranking(const std::string& result, const std::string& payload);

protected:
    explicit RankingListWindow(const RankingKind& kind) : m_kind(kind) {}

    // What the request carries besides the player's id.
    virtual Fields RequestMembers() const { return {}; }

private:
    bool Unclaimed() const;
    void ShowClaimMark();

    const RankingKind& m_kind;
    // Until a reply has told the player's rank, the reward is unknown.
    bool m_rankKnown = false;
};
