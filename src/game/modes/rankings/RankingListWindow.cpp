/*
 * Fetches a ranking, turns the reply into rows and pays its weekly rubies. Opening shows the
 * window at once and starts the request; RES_ranking later takes record 0 as the player's own
 * standing and the rest as the list, and UpdateWindow fills the slots from both. What differs
 * between rankings comes from the RankingKind the window refers to, including the functions that
 * load and store the player's figures. A claim writes the server's current week into the kind's
 * claimRow, and the marks and the lobby badge are worked out from that value.
 */
#include "game/modes/rankings/RankingListWindow.h"

#include "game/modes/rankings/StageRankingRewardWindow.h"
#include "game/net/FriendData.h"
#include "game/net/PHPServerLayer.h"
#include "game/net/UserData.h"
#include "game/shell/Game.h"
#include "game/shell/widgets/BtnNeedItem.h"

COMPONENT(RankingSlot, Component, FIELDS(m_RankingLabel, m_UserNameLabel, m_WinPointLabel),
          OPTIONAL_FIELDS(m_RewardCnt, m_CharRoot, m_FaceSprite, m_VacantObj));
COMPONENT(RankingListWindow, Window, FIELDS(m_Grid, m_MyRankingSlot, m_TopRankingSlot, m_NoRankObj, m_NobodyObj),
          OPTIONAL_FIELDS(m_GetRewardAbleMarkObj, m_LobbyExistMarkObj), HANDLERS(ClickRewardBtn, ClickRewardInfoBtn));

COMPONENT(WeeklyRewardBadge, Component, FIELDS(m_Ranking));

namespace
{
using Score = RankingKind::Score;
// Longer names come from no client of ours.
constexpr size_t LongestNickName = 64;

std::optional<double> ReadScore(Score kind, const std::string& text)
{
    // Text that does not parse becomes -1 and is refused together with negative scores. A stage
    // beyond the last row of SST is refused too, because ScoreText looks its name up.
    const double score = kind == Score::Amount ? Parse<double>(text).value_or(-1) : Parse<int>(text).value_or(-1);
    if (score < 0 || (kind == Score::Stage && score > Sst::LastStage))
        return std::nullopt;
    return score;
}

std::optional<Appearance> ReadLook(const RankingKind& kind, const std::string& text)
{
    if (!kind.snapshots)
        return Appearance::Read(text);
    // The snapshot is loaded into a temporary record, of which only the look is kept.
    FriendData player;
    return UserData::LoadBattleInfo(player, text) ? std::optional(Appearance::Of(player)) : std::nullopt;
}

std::optional<RankingKind::Standing> ReadStanding(const RankingKind& kind, const Record& record)
{
    if (record.Size() < 2)
        return std::nullopt;
    // The player's own stage is known here, so the server's is not read.
    const std::optional<double> score = kind.score == Score::Stage ? 0 : ReadScore(Score::Amount, record.Text(0));
    const int rank = Parse<int>(record.Text(1)).value_or(-1);
    // Rank 0 passes, meaning no rank, while an unreadable rank becomes -1 and rejects the whole
    // standing. The caller then keeps the figures it had.
    return score && rank >= 0 ? std::optional(RankingKind::Standing{*score, rank}) : std::nullopt;
}
}

std::string RankingKind::ScoreText(double value) const
{
    // A score of zero, which is also what a bad value turns into, shows as an empty text.
    if (value == 0)
        return {};
    if (score == Score::Stage)
        return CommonFuctions::GetStageName(ToInt(value));
    return score == Score::Count ? std::to_string(ToInt(value)) : CommonFuctions::GetMoneyString(value);
}

RankingData RankingData::Read(const RankingKind& kind, const Record& record, int rank)
{
    // A row that is short or holds a bad value keeps its place, since the place is the rank, and loses only that value.
    RankingData data{&kind, rank};
    if (record.Size() < 4)
        return data;
    // The fields come in the order id, name, score, look. A name of 64 bytes is kept and one of 65
    // is left empty, as size() counts bytes and not letters.
    data.m_UserID = record.Text(0);
    if (const std::string name = record.Text(1); name.size() <= LongestNickName)
        data.m_UserNickName = name;
    data.m_Score = ReadScore(kind.score, record.Text(2)).value_or(0);
    data.m_Appearance = ReadLook(kind, record.Text(3));
    return data;
}

int RankingReward(int rank)
{
    // Both ends of a band belong to it: a band from 2 to 10 pays rank 2 and rank 10 alike. If
    // bands overlap, the earlier row wins.
    for (const StageRankingRewardTable& band : Tables().m_SRRT)
        if (band.m_iRankingMin <= rank && rank <= band.m_iRankingMax)
            return band.m_iRewardRuby;
    return 0;
}

void RankingSlot::SetData(const RankingData& data)
{
    m_RankingLabel->SetText(data.m_Ranking == 0 ? "" : std::to_string(data.m_Ranking));
    m_UserNameLabel->SetLiteral(data.m_UserNickName);
    // Yellow marks the player by nickname, not by id. The player's own slot is filled with that
    // same nickname and so is yellow as well.
    m_UserNameLabel->color = Color::Hex(data.m_UserNickName == Main::m_UserData->m_NickName ? 0xffff00 : 0xffffff);
    m_WinPointLabel->SetText(data.kind->ScoreText(data.m_Score));
    if (m_RewardCnt)
    {
        // The amount set here is more than display, since ClickRewardBtn pays what the own slot's
        // m_RewardCnt holds.
        m_RewardCnt->SetActive(data.kind->claimRow != RankingKind::NoReward);
        m_RewardCnt->SetData(Inv::Ruby, RankingReward(data.m_Ranking));
    }
    if (m_FaceSprite)
        m_FaceSprite->SetSprite(data.m_Appearance ? "face:" + data.m_Appearance->BodyName() : "empty");
    // Slots are filled again for other players, so without a look the former model has to be
    // removed.
    if (m_CharRoot && data.m_Appearance)
        CharModelBuilder::Build(*m_CharRoot, *data.m_Appearance);
    else if (m_CharRoot)
        m_CharRoot->DestroyChildren();
    if (m_VacantObj)
        m_VacantObj->SetActive(false);
}

void RankingSlot::Clear(int place)
{
    m_CharRoot->DestroyChildren();
    for (const Ref<Label>& label : {m_UserNameLabel, m_WinPointLabel})
        label->SetText({});
    // The place keeps its number while nobody holds it.
    m_RankingLabel->SetText(std::to_string(place));
    if (m_VacantObj)
        m_VacantObj->SetActive(true);
    // An empty place promises no reward.
    if (m_RewardCnt)
        m_RewardCnt->SetActive(false);
}

void RankingListWindow::OpenWindow()
{
    Show();
    ShowClaimMark();
    // The podium is emptied before the request goes out, so that it does not show earlier holders
    // while the reply is awaited.
    ClearTopRanker();
    Start(Req_Ranking());
}

void RankingListWindow::CloseWindow()
{
    UpdateLobbyNotice();
    Hide();
}

Task RankingListWindow::Req_Ranking()
{
    // RequestMembers is virtual and called through this, so a derived window can add fields
    // without replacing the request.
    return Main::m_PHPServerLayer->Send(m_kind.request, [this] { return RequestMembers(); });
}

std::string RankingListWindow::RES_ranking(const std::string& result, const std::string& payload)
{
    // A failed reply changes nothing: the stored standing, the list and m_rankKnown stay as they
    // were.
    if (!PHPServerLayer::Succeeded(result))
        return result;
    const std::vector<Record> records = Records(payload);
    // An unreadable own record skips the store and leaves m_rankKnown alone, but the list behind
    // it is still read.
    if (const auto own = records.empty() ? std::nullopt : ReadStanding(m_kind, records[0]))
    {
        m_kind.store(*Main::m_UserData, *own);
        m_rankKnown = true;
    }
    // The cells point into the records.
    m_Grid->Clear();
    m_RankingList.clear();
    // Record 0 was the player's own, so the index of a record is its rank: record 3 holds rank 3.
    for (size_t rank = 1; rank < records.size(); ++rank)
        m_RankingList.push_back(RankingData::Read(m_kind, records[rank], int(rank)));
    UpdateWindow();
    return result;
}

void RankingListWindow::UpdateWindow()
{
    const UserData& user = *Main::m_UserData;
    const RankingKind::Standing own = m_kind.load(user);
    // The own row is built from the stored figures, not from the reply, so it can be drawn even
    // when the reply had no readable standing.
    m_MyRankingSlot->SetData({&m_kind, own.rank, user.m_ID, user.m_NickName, own.score, Appearance::Mine()});
    m_NoRankObj->SetActive(own.rank == 0);

    // Clearing first leaves the surplus places vacant: with two players and three places, the
    // third keeps its number and no holder.
    ClearTopRanker();
    for (size_t place = 0; place < std::min(m_TopRankingSlot.size(), m_RankingList.size()); ++place)
        m_TopRankingSlot[place]->SetData(m_RankingList[place]);
    FillList(*m_Grid, m_RankingList);
    m_Grid->ScrollToTop();
    m_NobodyObj->SetActive(m_RankingList.empty());
}

void RankingListWindow::ClearTopRanker()
{
    for (size_t place = 0; place < m_TopRankingSlot.size(); ++place)
        m_TopRankingSlot[place]->Clear(int(place) + 1);
}

bool RankingKind::Unclaimed() const
{
    // Any difference counts as unclaimed, not just a later week. With 12 stored and the server at
    // 13 the reward is open; the claim stores 13 and closes it.
    return claimRow != NoReward && SelValue(claimRow) != Main::m_UserData->m_iServerMondayCnt;
}

bool RankingListWindow::Unclaimed() const
{
    return m_kind.Unclaimed();
}

void WeeklyRewardBadge::UpdateLobbyNotice()
{
    // m_Ranking must equal the request of a listed kind, because Named returns null for others and
    // the result is dereferenced here.
    SetActive(RankingKind::Named(m_Ranking)->Unclaimed());
}

void RankingListWindow::ShowClaimMark()
{
    if (m_GetRewardAbleMarkObj)
        m_GetRewardAbleMarkObj->SetActive(Unclaimed());
}

void RankingListWindow::UpdateLobbyNotice()
{
    if (m_LobbyExistMarkObj)
        m_LobbyExistMarkObj->SetActive(Unclaimed());
}

void RankingListWindow::ClickRewardBtn()
{
    const int64_t rubies = m_MyRankingSlot->m_RewardCnt->m_NeedCnt;
    // No rubies normally means no claim. A kind with claimsNothing accepts a claim of 0, but not
    // before a reply has told the rank, since until then 0 may just mean unknown and would use up
    // the week.
    if (rubies == 0 && !(m_kind.claimsNothing && m_rankKnown))
        return Toast("진행을 해야 보상을 받을수 있습니다.");
    if (!Unclaimed())
        return Toast("이미 받으셨습니다. 다음주 월요일날 이후 받으실 수 있습니다.");

    UserData& user = *Main::m_UserData;
    user.m_GetRubyMethod = m_kind.tallyRow;
    user.AddInvenItem(Inv::Ruby, rubies, true);
    // The week must be written before the marks are refreshed, as both compare it with the
    // server's.
    SelValue(m_kind.claimRow) = user.m_iServerMondayCnt;
    PlaySfx("Claim");
    ShowClaimMark();
    UpdateLobbyNotice();
}

void RankingListWindow::ClickRewardInfoBtn()
{
    Main::m_StageRankingRewardWindow->OpenWindow(m_kind.load(*Main::m_UserData).rank);
}
