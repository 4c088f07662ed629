/*
 * Shows rewards as a list of ranges, marks the range that the player's count falls in and scrolls
 * to it. The base window asks its subclass for the brackets and for whether anything can be
 * claimed, then fills the list and sets the marks from the answers. A tap on a line travels back
 * up to the window as a row number. The kill window pays each range once and works from a saved
 * copy of the kill total taken on opening, while the stage window pays the current range once a
 * day.
 */
#include "game/shop/tracks/BracketListWindow.h"

#include "game/growth/items/InvenListSlot.h"
#include "game/net/UserData.h"
#include "game/shell/Game.h"

COMPONENT(BracketSlot, Component, FIELDS(m_NameLabel, m_FocusFrameObj),
          OPTIONAL_FIELDS(m_BufLabel, m_InvenListSlot, m_Lane, m_GetAbleEffectObj, m_Gauge, m_GaugeLabel),
          HANDLERS(ClickRewardBtn));
COMPONENT(BracketListWindow, Window, FIELDS(m_List, m_GetRewardAbleMarkObj),
          OPTIONAL_FIELDS(m_TakenTodayObj, m_LobbyExistMarkObj));
COMPONENT(MonsterKillRewardWindow, BracketListWindow, FIELDS(m_MonKillCntLabel), HANDLERS(ClickGetAllBtn));
COMPONENT(StageClearRewardWindow, BracketListWindow, FIELDS(m_StageNameLabel, m_TodaySlot), HANDLERS(ClickRewardBtn));

namespace
{
// Leaves some context above the current row: row 5 puts row 3 on top, and rows 0 to 2 all scroll
// to the start.
constexpr int RowsAboveCurrent = 2;

ClaimState StateOf(const MonsterKillRewardTable& row, int64_t kills)
{
    // A range opens at its upper end: with 0 ~ 100, the reward is still locked at 99 kills and
    // open at 100.
    return ClaimStateOf(kills >= row.m_iMaxKillCnt, row.m_ServerGetState != 0);
}

// The list goes by the total that its window shows, not by the live one.
bool Take(MonsterKillRewardTable& row)
{
    if (StateOf(row, SelValue(Sel::KillCount)) != ClaimState::Open)
        return false;
    row.m_ServerGetState = 1;
    return true;
}
}

void BracketSlot::UpdateData(const CellData* data)
{
    const Bracket* bracket = ItemCellData::RecordOf<const Bracket>(data);
    if (!bracket)
        return;
    // Cells are reused for other rows as the list scrolls, so the row number is renewed with each
    // binding for ClickRewardBtn to pass on.
    m_row = static_cast<const ItemCellData*>(data)->m_Index;
    m_NameLabel->SetText(bracket->name);
    m_FocusFrameObj->SetActive(bracket->current && bracket->state != ClaimState::Taken);
    if (m_BufLabel)
        m_BufLabel->SetText(bracket->bonus);
    if (m_GetAbleEffectObj)
        m_GetAbleEffectObj->SetActive(bracket->state == ClaimState::Open);
    if (m_Lane)
        m_Lane->Show(bracket->rewards.at(0), bracket->state);
    if (m_Gauge)
    {
        m_Gauge->SetRatio(double(bracket->have), double(bracket->need));
        // The text stops at the goal: 150 of 100 reads "100 / 100".
        m_GaugeLabel->SetText(Format("{0} / {1}", std::min(bracket->have, bracket->need), bracket->need));
    }
    // The template sets the number of item slots. A bracket needs at least as many rewards, or
    // at() throws.
    for (size_t index = 0; index < m_InvenListSlot.size(); ++index)
        m_InvenListSlot[index]->SetData(bracket->rewards.at(index).item, bracket->rewards.at(index).count);
}

void BracketSlot::ClickRewardBtn()
{
    // Looking the window up through the base class lets the same line serve either window. One
    // that does not override ClaimBracket ignores the tap.
    GetNode().GetInParents<BracketListWindow>()->ClaimBracket(m_row);
}

void BracketListWindow::OpenWindow()
{
    Show();
    // UpdateList finds the current row, which SetScrollPos then needs.
    UpdateList();
    SetScrollPos();
}

void BracketListWindow::CloseWindow()
{
    if (!m_isVisible)
        return;
    UpdateLobbyNotice();
    Hide();
}

void BracketListWindow::UpdateLobbyNotice()
{
    const bool open = CanClaim();
    m_GetRewardAbleMarkObj->SetActive(open);
    if (m_TakenTodayObj)
        m_TakenTodayObj->SetActive(!open);
    if (m_LobbyExistMarkObj)
        m_LobbyExistMarkObj->SetActive(open);
}

void BracketListWindow::UpdateList()
{
    m_brackets = ReadBrackets();
    m_iCurPos = NoBracket;
    // Ranges include both ends, so neighbours such as 0 ~ 100 and 100 ~ 200 would both hold a
    // count of 100. The loop runs on to the end and keeps the later one.
    for (int row = 0; row < std::ssize(m_brackets); ++row)
        if (m_brackets[row].current)
            m_iCurPos = row;
    UpdateLobbyNotice();
    FillList(*m_List, m_brackets);
}

void BracketListWindow::SetScrollPos()
{
    // A count that no bracket holds has outgrown the list.
    const int row = m_iCurPos == NoBracket ? m_List->Count() : m_iCurPos;
    m_List->ScrollToRow(std::max(row - RowsAboveCurrent, 0));
}

void MonsterKillRewardWindow::OpenWindow()
{
    // The total must be copied before the base window opens, because ReadBrackets and the claims
    // read this cell and not the live count.
    SelValue(Sel::KillCount) = ToInt(double(Main::m_UserData->m_KillMonCnt));
    m_MonKillCntLabel->SetText(Tr("현재 몬스터 제거수 : {0}", SelValue(Sel::KillCount)));
    BracketListWindow::OpenWindow();
}

void MonsterKillRewardWindow::RedrawTexts()
{
    m_MonKillCntLabel->SetText(Tr("현재 몬스터 제거수 : {0}", SelValue(Sel::KillCount)));
    BracketListWindow::RedrawTexts();
}

void MonsterKillRewardWindow::ClaimBracket(int row)
{
    // ReadBrackets makes one bracket for each table row in table order, so the list's row number
    // is also the table index.
    MonsterKillRewardTable& bracket = Tables().m_MKRT[row];
    if (!Take(bracket))
        return;
    // The row is already marked as taken here, so a repeated tap stops at Take. Redrawing without
    // reopening keeps the scroll position.
    Reward{bracket.m_iGetINVIndex, bracket.m_iGetRewardCnt}.Grant(Sel::RubyFromKills);
    UpdateList();
}

void MonsterKillRewardWindow::ClickGetAllBtn()
{
    // Every open row is marked and its count summed, so rows of 10 and 20 are paid as one grant of
    // 30.
    Reward sum{Inv::Ruby, 0};
    for (MonsterKillRewardTable& row : Tables().m_MKRT)
        if (Take(row))
            sum.count += row.m_iGetRewardCnt;
    sum.Grant(Sel::RubyFromKillClaimAll);
    // The base version is called on purpose: the override would copy the live total again, while
    // this redraws with the total already shown and scrolls back to the current row.
    BracketListWindow::OpenWindow();
}

void MonsterKillRewardWindow::OnUpdate()
{
    // While it is open, its list and its marks stay with the total that it shows.
    if (LoggedIn() && !m_isVisible && m_noticeRefresh.Due())
        UpdateLobbyNotice();
}

std::vector<Bracket> MonsterKillRewardWindow::ReadBrackets() const
{
    const int kills = SelValue(Sel::KillCount);
    std::vector<Bracket> brackets;
    for (const MonsterKillRewardTable& row : Tables().m_MKRT)
        brackets.push_back({.name = Format("{0} ~ {1}", row.m_iMinKillCnt, row.m_iMaxKillCnt),
                            .rewards = {{Inv::Ruby, row.m_iGetRewardCnt}},
                            .current = row.m_iMinKillCnt <= kills && kills <= row.m_iMaxKillCnt,
                            .state = StateOf(row, kills),
                            .have = kills,
                            .need = row.m_iMaxKillCnt});
    return brackets;
}

bool MonsterKillRewardWindow::CanClaim() const
{
    // Uses the live count, so the lobby mark can light up for a range reached since the window was
    // last opened.
    return std::ranges::any_of(Tables().m_MKRT, [](const MonsterKillRewardTable& row) {
        return StateOf(row, Main::m_UserData->m_KillMonCnt) == ClaimState::Open;
    });
}

void StageClearRewardWindow::OpenWindow()
{
    BracketListWindow::OpenWindow();
    // The saved stage can pass the last one, so the name is capped at the last stage.
    m_StageNameLabel->SetText(CommonFuctions::GetStageName(std::min(SelValue(Sel::HighestStage), Sst::LastStage)));
    // Relies on the base call above having set m_iCurPos. Outside all ranges the slot shows 0
    // rubies.
    m_TodaySlot->SetData(Inv::Ruby, m_iCurPos == NoBracket ? 0 : Tables().m_SCRT[m_iCurPos].m_iRewardRuby);
}

void StageClearRewardWindow::ClickRewardBtn()
{
    if (!CanClaim())
        return Toast("이미 받으셨습니다. 내일 다시 받으 실 수 있습니다.");
    // Leaves before the day is stamped, so a player outside all ranges does not use up the day's
    // claim.
    if (m_iCurPos == NoBracket)
        return;
    Reward{Inv::Ruby, Tables().m_SCRT[m_iCurPos].m_iRewardRuby}.Grant(Sel::RubyFromStageClear);
    StampToday(Sel::StageClearRewardDay);
    UpdateLobbyNotice();
}

std::vector<Bracket> StageClearRewardWindow::ReadBrackets() const
{
    const int stage = SelValue(Sel::HighestStage);
    std::vector<Bracket> brackets;
    // The state is left at its default of Locked, so no line shows as open or taken and the frame
    // stays on the current range after the claim. Claiming goes by the day stamp alone.
    for (const StageClearRewardTable& row : Tables().m_SCRT)
        brackets.push_back({.name = Format("{0} ~ {1}", CommonFuctions::GetStageName(row.m_iStartIndex),
                                           CommonFuctions::GetStageName(row.m_iEndIndex)),
                            .rewards = {{Inv::Ruby, row.m_iRewardRuby}},
                            .current = row.m_iStartIndex <= stage && stage <= row.m_iEndIndex});
    return brackets;
}

bool StageClearRewardWindow::CanClaim() const
{
    return !StampedToday(Sel::StageClearRewardDay);
}
