/*
 * Shows the class PvP seats and pays the rubies they bring. OpenWindow ties each slot to its table
 * row, empties the holders and asks the server. The reply rebuilds m_RankingList, and UpdateWindow
 * hands the slots pointers into it, which must be dropped before the list is cleared. Tries and
 * claimed rewards live in SEL values, the daily ones compared with the server's day. An attack
 * leaves the chosen seat in m_EnterCLRT for the match and its result window.
 */
#include "game/modes/pvp/ClassPvPRankingWindow.h"

#include "game/modes/dungeons/DungeonEnterWindow.h"
#include "game/modes/rankings/StageRankingRewardWindow.h"
#include "game/net/CharModelBuilder.h"
#include "game/net/FriendData.h"
#include "game/net/PHPServerLayer.h"
#include "game/net/UserData.h"
#include "game/shell/Game.h"
#include "game/stage/StageManager.h"

COMPONENT(ClassPvPRankingSlot, Component,
          FIELDS(m_RankingLabel, m_UserNameLabel, m_WinPointLabel, m_CharRoot, m_EnterBPLabel, m_AttackRubyLabel,
                 m_TitleLabel, m_EnterBtnObj),
          HANDLERS(ClickAttackBtn));
COMPONENT(ClassPvPRankingWindow, Window,
          FIELDS(m_TopRankingSlot, m_ChairPointBtnObj, m_ChairPointLabel, m_WinPointLabel, m_TodayLeftCntLabel,
                 m_PvPBPLabel),
          HANDLERS(GetWinPointBtn, GetChairPointBtn, ClickRewardInfoBtn));
REPLY("classpvpranking", ClassPvPRankingWindow, RES_classpvpranking);

namespace
{
// From this maximum on, a band has no upper end in its label.
constexpr double OpenEnded = 90'000'000'000.0;
constexpr size_t LongestNickName = 64;

// Holds what of the record can be trusted: a bad value is dropped, but the seat keeps its place.
ClassPvPRankingData ReadSeat(const Record& record, int rank)
{
    // The rank is set before any check, so even a short record yields an entry, and entry n of the
    // list stays seat n.
    ClassPvPRankingData data{.m_Ranking = rank};
    if (record.Size() < 4)
        return data;
    data.m_UserID = record.Text(0);
    if (const std::string name = record.Text(1); name.size() <= LongestNickName)
        data.m_UserNickName = name;
    data.m_BPPoint = std::max(Parse<double>(record.Text(2)).value_or(0), 0.0);
    // The team is loaded into a throwaway just to test the text; UpdateChar loads it again to
    // build the model.
    FriendData team;
    if (UserData::LoadBattleInfo(team, record.Text(3)))
        data.m_PvPBattleInfo = record.Text(3);
    return data;
}
}

// Needs m_pCLRT, which OpenWindow sets before it asks for the ranking.
void ClassPvPRankingSlot::ShowSeat()
{
    const ClassRankingTable& seat = *m_pCLRT;
    const double least = double(seat.m_EnterMinBP), most = double(seat.m_EnterMaxBP);
    m_EnterBPLabel->SetText(most < OpenEnded ? Format("BP {0} ~ {1}", CommonFuctions::GetMoneyString(least),
                                                      CommonFuctions::GetMoneyString(most))
                                             : Format("BP {0} ~", CommonFuctions::GetMoneyString(least)));
    const double mine = Main::m_UserData->m_CurMyPvPBP;
    // The largest maximum stands for no end, which a double battle power may pass.
    const bool endless = seat.m_EnterMaxBP == std::numeric_limits<int64_t>::max();
    // Both ends belong to the band: with 1000 to 5000, a power of 5000 may enter and 5001 may not.
    m_EnterBtnObj->SetActive(least <= mine && (mine <= most || endless));
    m_TitleLabel->SetText(seat.m_Name.Get());
    m_AttackRubyLabel->SetText(Tr("공격시 {0} 루비", seat.m_AttackGetRuby));
}

// Null is allowed: it empties the holder's labels and model, while the seat's own row is still
// drawn. The pointer is kept, not a copy, so the data must outlive its use by the slot.
void ClassPvPRankingSlot::SetData(const ClassPvPRankingData* data)
{
    m_pRankingData = data;
    m_RankingLabel->SetText(data && data->m_Ranking != 0 ? std::to_string(data->m_Ranking) : "");
    m_UserNameLabel->SetLiteral(data ? data->m_UserNickName : "");
    m_UserNameLabel->color =
        Color::Hex(data && data->m_UserNickName == Main::m_UserData->m_NickName ? 0xffff00 : 0xffffff);
    m_WinPointLabel->SetText(data && data->m_BPPoint != 0 ? CommonFuctions::GetMoneyString(data->m_BPPoint) : "");
    ShowSeat();
    UpdateChar();
}

void ClassPvPRankingSlot::UpdateChar()
{
    // Without this, each redraw would add another model beside the last one.
    m_CharRoot->DestroyChildren();
    FriendData holder;
    if (m_pRankingData && UserData::LoadBattleInfo(holder, m_pRankingData->m_PvPBattleInfo))
        CharModelBuilder::Build(*m_CharRoot, Appearance::Of(holder), {.floatingSwords = false});
}

void ClassPvPRankingSlot::ClickAttackBtn()
{
    // A seat that the last reply left without a holder has nobody to attack.
    if (!m_pRankingData || m_pRankingData->m_UserID.empty())
        return;
    if (Main::m_StageManager->m_StageType != StageType::Normal)
        return Toast("던전이 진행중입니다.");
    if (m_pRankingData->m_UserID == Main::m_UserData->m_ID)
        return Toast("자신은 공격할수 없습니다.");
    // PvPManager sends this seat's index with the match and ClassPvPEndWindow pays its attack
    // reward, so it is set before the entry window opens.
    Main::m_ClassPvPRankingWindow->m_EnterCLRT = m_pCLRT;
    // A reference to the stored value, so the decrement below needs no write back.
    int& tries = SelValue(Sel::ClassPvPTriesLeft);
    if (tries <= 0)
        return Toast("오늘 시도횟수를 모두 사용하였습니다.");
    --tries;
    Main::m_DungeonEnterWindow->OpenWindow(Tables().m_DGT[Dgt::ClassPvP]);
}

void ClassPvPRankingWindow::OpenWindow()
{
    Show();
    if (std::exchange(m_FirstOpen, false))
        for (int seat = 0; seat < SeatCount; ++seat)
            m_TopRankingSlot.at(size_t(seat))->m_pCLRT = &Tables().m_CLRT[seat];
    m_isExistMySeatIndex = -1;
    ClearTopRanker();
    Start(Req_Ranking());
}

Task ClassPvPRankingWindow::Req_Ranking()
{
    return Main::m_PHPServerLayer->Send("classpvpranking");
}

std::string ClassPvPRankingWindow::RES_classpvpranking(const std::string& result, const std::string& payload)
{
    if (!PHPServerLayer::Succeeded(result))
        return result;
    const std::vector<Record> records = Records(payload);
    // The slots point into the records.
    for (const Ref<ClassPvPRankingSlot>& slot : m_TopRankingSlot)
        slot->m_pRankingData = nullptr;
    // Destroys what the slots pointed to, which is why their pointers were reset first.
    m_RankingList.clear();
    m_isExistMySeatIndex = -1;
    UserData& user = *Main::m_UserData;
    // Record 0 is the player's own and records 1 to 7 are the seats, hence the <=. Further records
    // are ignored, which keeps the index in UpdateWindow within the seven slots.
    for (size_t index = 0; index < records.size() && index <= size_t(SeatCount); ++index)
    {
        if (index == 0)
        {
            if (records[0].Size() >= 2)
                user.m_iMyTotalWinPvPPoint = std::max(Parse<int>(records[0].Text(1)).value_or(0), 0);
            continue;
        }
        // push_back may move the entries, so no slot gets a pointer until the loop is done.
        m_RankingList.push_back(ReadSeat(records[index], int(index)));
        // Record 3 is seat 2, which is also its row in m_CLRT. The test for an empty ID keeps a
        // vacant seat from matching a player whose own ID is empty.
        if (!m_RankingList.back().m_UserID.empty() && m_RankingList.back().m_UserID == user.m_ID)
            m_isExistMySeatIndex = int(index) - 1;
    }
    UpdateWindow();
    return result;
}

void ClassPvPRankingWindow::UpdateWindow()
{
    UpdateRightBtn();
    // A reply with five seats would otherwise leave the old names and models in the last two
    // slots.
    ClearTopRanker();
    for (size_t seat = 0; seat < m_RankingList.size(); ++seat)
        m_TopRankingSlot.at(seat)->SetData(&m_RankingList[seat]);
}

void ClassPvPRankingWindow::ClearTopRanker()
{
    for (const Ref<ClassPvPRankingSlot>& slot : m_TopRankingSlot)
    {
        slot->m_CharRoot->DestroyChildren();
        for (const Ref<Label>& label : {slot->m_UserNameLabel, slot->m_RankingLabel, slot->m_WinPointLabel})
            label->SetText({});
        slot->m_pRankingData = nullptr;
        // The row is null until the first OpenWindow, and a redraw before that has no seat to
        // show.
        if (slot->m_pCLRT)
            slot->ShowSeat();
    }
}

void ClassPvPRankingWindow::UpdateRightBtn()
{
    const UserData& user = *Main::m_UserData;
    m_PvPBPLabel->SetText(Tr("현재 PvP BP {0}", CommonFuctions::GetMoneyString(user.m_CurMyPvPBP)));
    // Any change of the server's day, not just a later one, restores the ten tries. This has to
    // come before the label below reads the count.
    if (SelValue(Sel::ClassPvPTriesDay) != user.m_iServerYMD)
    {
        SelValue(Sel::ClassPvPTriesDay) = user.m_iServerYMD;
        SelValue(Sel::ClassPvPTriesLeft) = DailyTries;
    }
    // The 10 is part of the text, so a change to DailyTries has to be made here too.
    m_TodayLeftCntLabel->SetText(Tr("남은 시도 횟수 {0} / 10", SelValue(Sel::ClassPvPTriesLeft)));
    m_WinPointLabel->SetText(std::to_string(user.m_iMyTotalWinPvPPoint - SelValue(Sel::ClassPvPPointsClaimed)));
    m_ChairPointBtnObj->SetActive(m_isExistMySeatIndex >= 0);
    if (m_isExistMySeatIndex < 0)
        return;
    const bool collected = SelValue(Sel::ClassPvPSeatRewardDay) == user.m_iServerYMD;
    m_ChairPointLabel->SetText(collected ? "0" : std::to_string(Tables().m_CLRT[m_isExistMySeatIndex].m_DayRuby));
}

void ClassPvPRankingWindow::GetWinPointBtn()
{
    UserData& user = *Main::m_UserData;
    // With a total of 120 and 90 already claimed, 30 rubies are paid and the claimed value becomes
    // 120, so a second press finds 0 and stops.
    const int amount = user.m_iMyTotalWinPvPPoint - SelValue(Sel::ClassPvPPointsClaimed);
    if (amount < 1)
        return;
    SelValue(Sel::ClassPvPPointsClaimed) = user.m_iMyTotalWinPvPPoint;
    user.m_GetRubyMethod = Sel::RubyFromClassPvPPoints;
    user.AddInvenItem(Inv::Ruby, amount, true);
    PlaySfx("Claim");
    UpdateRightBtn();
}

void ClassPvPRankingWindow::GetChairPointBtn()
{
    UserData& user = *Main::m_UserData;
    if (m_isExistMySeatIndex < 0)
        m_ChairPointBtnObj->SetActive(false);
    else if (SelValue(Sel::ClassPvPSeatRewardDay) == user.m_iServerYMD)
        Toast("오늘 이미 받았습니다.");
    else
    {
        // From here on a press on the same server day ends in the toast above, and UpdateRightBtn
        // shows the reward as 0.
        SelValue(Sel::ClassPvPSeatRewardDay) = user.m_iServerYMD;
        user.m_GetRubyMethod = Sel::RubyFromClassPvPSeat;
        user.AddInvenItem(Inv::Ruby, Tables().m_CLRT[m_isExistMySeatIndex].m_DayRuby, true);
        PlaySfx("Claim");
    }
    UpdateRightBtn();
}

void ClassPvPRankingWindow::ClickRewardInfoBtn()
{
    Main::m_StageRankingRewardWindow->OpenWindow(Main::m_UserData->m_iMyPvPRanking);
}
