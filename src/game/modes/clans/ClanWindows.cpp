/*
 * Runs the clan screens: the player's own clan, the list of clans to join, founding, members,
 * applicants and the shop. Requests go out by name through PHPServerLayer, and the REPLY lines
 * route each answer to a RES method, which changes the local data and redraws. UserData holds the
 * player's clan, and an m_MyClanIndex of -1 means none; tabs, the join button and the guide's
 * words depend on it. The myclaninfo reply fills in the security code and the master's id, so
 * master rights show only after it has arrived.
 */
#include "game/modes/clans/ClanWindows.h"

#include "game/modes/clans/TerritoryWindows.h"

#include "game/growth/PooledRows.h"
#include "game/net/OtherUsers.h"
#include "game/net/PHPServerLayer.h"
#include "game/net/UserData.h"
#include "game/shell/Game.h"
#include "game/shell/MessageBoxManager.h"
#include "game/shell/widgets/BtnNeedItem.h"

#include <cmath>

COMPONENT(MyClanInfoWindow, Window,
          FIELDS(m_ShowInfo, m_HideInfo, m_MasterOnlyObj, m_ClanNameLabel, m_ClanRankLabel, m_ClanMasterNickNameLabel,
                 m_ClanLevelLabel, m_ClanMemberLabel, m_RegLimitStageLabel, m_ClanNoticeLabel, m_ClanHaveAzitNameLabel,
                 m_ClanHaveAzitExplainLabel, m_FirstClanMasterNameLabel, m_ClanCreateDayLabel, m_RegLimitSlider),
          HANDLERS(ChangeSlider, ClickEditClanNotice, ClickLeaveClanBtn, ClickOpenCreateClanWindowBtn,
                   ClickGetClanGibuBtn));
COMPONENT(ClanListSlot, Component,
          FIELDS(m_RankingLabel, m_ClanLevel, m_ClanNameLabel, m_HaveCastleNameLabel, m_ClanMasterNameLabel,
                 m_RegClanStageIndexLabel, m_MemberCntLabel, m_JoinBtnRoot),
          HANDLERS(ClickRegClan));
COMPONENT(ClanListWindow, Window, FIELDS(m_Grid, m_UIScrollView, m_SearchClanNameInput, m_CreateClanBtnObj, m_EmptyObj),
          HANDLERS(ClickSearchClanBtn, ClickCreateClanBtn));
COMPONENT(CreateClanWindow, Window, FIELDS(m_ClanNameInput, m_NeedJewelItem), HANDLERS(ClickCreateClanBtn));
COMPONENT(ClanNoticeWindow, Window, FIELDS(m_Input), HANDLERS(ClickEditBtn));
COMPONENT(ClanMemberListSlot, Component,
          FIELDS(m_FriendNameLabel, m_MaxStageName, m_AzitRatingLabel, m_ClanJoinDayLabel, m_LastConnectDayLabel,
                 m_FollowerCntLabel, m_OutBtnObj),
          HANDLERS(ClickOutMemberBtn));
COMPONENT(WantClanMemberListSlot, Component,
          FIELDS(m_FriendNameLabel, m_MaxStageName, m_LastConnectDayLabel, m_FollowerCntLabel),
          HANDLERS(ClickJoinOK, ClickJoinNo));
COMPONENT(ClanPeopleWindow, Window, FIELDS(m_Grid, m_UIScrollView, m_CountLabel), OPTIONAL_FIELDS(m_EmptyObj));
COMPONENT(ClanMemberListWindow, ClanPeopleWindow);
COMPONENT(WantClanMemberListWindow, ClanPeopleWindow, HANDLERS(ClickRemoveAll));
COMPONENT(ClanDungeonWindow, DungeonCardWindow);
COMPONENT(ClanShopListSlot, Component, FIELDS(m_NameLabel, m_LeftTimeLabel, m_IconSprite, m_NeedStoneCntLabel),
          HANDLERS(ClickBuyBtn));
COMPONENT(ClanShopWindow, Window, FIELDS(m_Grid, m_TabEnableObj, m_TabDisableObj, m_TabBtn),
          HANDLERS(ClickTab0, ClickTab1, ClickTab2, ClickTab3, ClickTab1_Disable, ClickTab2_Disable,
                   ClickTab3_Disable));
COMPONENT(MainClanWindow, TabHostWindow,
          FIELDS(m_NPCTalkLabel, m_MyClanInfoWindow, m_ClanListWindow, m_ClanMemberListWindow,
                 m_WantClanMemberListWindow, m_ClanNoticeWindow, m_CreateClanWindow, m_AzitMapWindow),
          HANDLERS(ClickTab0, ClickTab1, ClickTab2, ClickTab3, ClickTab4, ClickTab5, ClickTab6));

REPLY("myclaninfo", MyClanInfoWindow, RES_myclaninfo);
REPLY("leaveclan", MyClanInfoWindow, RES_leaveclan);
REPLY("clangibu", MyClanInfoWindow, RES_clangibu);
// The name must match the one given to Send letter for letter, including the capital I.
REPLY("changeclanInfo", MyClanInfoWindow, RES_changeclaninfo);
REPLY("getclanlist", ClanListWindow, RES_getclanlist);
REPLY("searchclanlist", ClanListWindow, RES_searchclanlist);
REPLY("addwantclanmember", ClanListWindow, RES_addwantclanmember);
REPLY("createclan", CreateClanWindow, RES_createclan);
REPLY("changeclannotice", ClanNoticeWindow, RES_changeclannotice);
REPLY("removeclanmember", ClanMemberListWindow, RES_removeclanmember);
REPLY("addclanmember", WantClanMemberListWindow, RES_addclanmember);
REPLY("removewantclanmember", WantClanMemberListWindow, RES_removewantclanmember);
REPLY("removewantclanmemberall", WantClanMemberListWindow, RES_removewantclanmemberall);

namespace
{
// Idle parks a countdown. A float near 1e9 has steps of 64, so subtracting a frame's time leaves
// it unchanged until a redraw sets a new delay.
constexpr float LoadDelay = 0.1f, ScrollResetDelay = 0.1f, Idle = 1e9f;
constexpr Color Yellow{1, 1, 0, 1}, White{1, 1, 1, 1};
// Index, name, security code, create day, level, rank, members, master id, master nick, war id, registered
// territory, left HP, max HP, attackers, owned territory, notice, join limit, founder.
constexpr std::string_view MyClanShape = "tttttttttttllitttt";
// Index, name, create day, level, rank, members, last connection, master nick, owned territory, join limit.
constexpr std::string_view ListedShape = "ittiiiitii";

constexpr const char* GuideTexts[] = {
    "이곳이 우리 길드의 심장입니다. 함께하는 모든 이들의 힘이 모여 위대한 역사를 써 내려갈 수 있죠.",
    "다른 길드들이 어떤 활동을 하는지 궁금하시다면, 여기서 살펴보세요",
    "이게 우리 길드의 소중한 동료들이에요. 각자의 개성이 모여 강력한 힘을 발휘하죠",
    "길드 던전에 도전할 준비가 되셨나요? 모두의 힘을 모아야만 이곳의 비밀을 풀 수 있을 거예요",
    "길드 상점에 오신 걸 환영해요. 길드 활동을 통해 모은 포인트로 특별한 아이템을 얻을 수 있답니다!",
    "길드 점령전 참여로! 우리 영토를 넓히고 명성을 떨칠 절호의 기회예요. 모두의 힘을 믿고 나아가요!",
    "가입을 희망하는 모험자들이에요. 신중하게 선택해, 우리 길드의 미래를 함께할 동료를 찾아봅시다.",
};
constexpr const char* NoClanGuideTexts[] = {
    "아직 길드에 가입하지 않으셨네요. 동료들과 함께라면 모험이 더 즐거워질 거예요. 가입을 고민해보세요!",
    "여기 모험자들이 함께하는 다양한 길드들이 있어요. 당신에게 어울리는 길드를 찾아보세요!",
};

MainClanWindow& Screen()
{
    return *Main::m_MainClanWindow;
}

ClanData& MyClan()
{
    return Main::m_UserData->m_MyClanData;
}

bool IsMe(const std::string& userId)
{
    return userId == Main::m_UserData->m_ID;
}

ClanData ClanOfRecord(const Record& record)
{
    // The field numbers follow MyClanShape, so a field added there shifts the numbers here. Int is
    // also used on fields marked t.
    ClanData clan;
    clan.m_ClanIndex = record.Int(0);
    clan.m_ClanName = record.Text(1);
    clan.m_ClanSecurityCode = record.Int(2);
    clan.m_ClanCreateDay = record.Text(3);
    clan.m_ClanLevel = record.Int(4);
    clan.m_ClanRanking = record.Int(5);
    clan.m_MemberCnt = record.Int(6);
    clan.m_MasterUserID = record.Text(7);
    clan.m_MasterUserNickName = record.Text(8);
    clan.m_CurRegAzitBattleUniqueIndex = record.Int(9);
    clan.m_CurRegAttackAzitIndex = record.Int(10);
    // Hit points arrive as 64-bit integers and are kept as doubles, which are exact up to 2^53.
    clan.m_CurRegAttackAzitLeftHP = double(record.Int64(11));
    clan.m_CurRegAttackAzitMaxHP = double(record.Int64(12));
    clan.m_CurRegAzitAttackMemberCnt = record.Int(13);
    clan.m_HaveAzitIndex = record.Int(14);
    clan.m_ClanNotice = record.Text(15);
    clan.m_RegLimitStageIndex = record.Int(16);
    clan.m_FirstClanMasterName = record.Text(17);
    return clan;
}

ClanData ListedClan(const Record& record)
{
    // The list carries no security code, master id or notice, so those members keep their
    // defaults. The field numbers follow ListedShape.
    ClanData clan;
    clan.m_ClanIndex = record.Int(0);
    clan.m_ClanName = record.Text(1);
    clan.m_ClanCreateDay = record.Text(2);
    clan.m_ClanLevel = record.Int(3);
    clan.m_ClanRanking = record.Int(4);
    clan.m_MemberCnt = record.Int(5);
    clan.m_iLastConnectTime = record.Int(6);
    clan.m_MasterUserNickName = record.Text(7);
    clan.m_HaveAzitIndex = record.Int(8);
    clan.m_RegLimitStageIndex = record.Int(9);
    return clan;
}

// The territory's name in the player's language, or "-" for none or a number that is no row.
std::string TerritoryName(int territory)
{
    const auto& rows = Tables().m_AZT;
    return territory >= 0 && territory < rows.size() ? rows[territory].m_Name.Get() : "-";
}

Fields ClanKeys()
{
    return {{"ClanIndex", Main::m_UserData->m_MyClanIndex}, {"ClanSecurityCode", MyClan().m_ClanSecurityCode}};
}

Task SendWithClan(std::string name, Fields extra = {})
{
    // The clan's keys are read when the layer calls the lambda and not when the button is clicked.
    // The extra fields are captured by value, because the caller's copy is gone by then.
    return Main::m_PHPServerLayer->Send(std::move(name), [extra] {
        Fields fields = ClanKeys();
        fields.insert(fields.end(), extra.begin(), extra.end());
        return std::optional(fields);
    });
}
}

bool ClanRules::IsMaster()
{
    // Before the clan's data has arrived the master's id is empty. The first test keeps an empty
    // id from matching a user id that is empty too.
    return !MyClan().m_MasterUserID.empty() && MyClan().m_MasterUserID == Main::m_UserData->m_ID;
}

int ClanRules::LimitOfSlider(float value)
{
    // Rounds because a float can lie just under a whole stage, and cutting it off would lose one.
    // The clamp keeps the result between 0 and LimitScale.
    return int(std::lround(std::clamp(double(value), 0.0, 1.0) * LimitScale));
}

void MyClanInfoWindow::OnAwake()
{
    // The leave button only puts up a message box; this is the request that belongs to that type
    // of message. The text handed over is not needed here.
    Main::m_MessageBoxManager->SetRequest(GameMessageType::LeaveClan, [this](std::string) { return REQ_leaveclan(); });
}

void MyClanInfoWindow::OpenWindow()
{
    // Neither panel shows until the reply tells whether the player has a clan.
    m_ShowInfo->SetActive(false);
    m_HideInfo->SetActive(false);
    Tween::Call(GetNode(), LoadDelay, [this] { Start(REQ_myclaninfo()); });
    m_ChangeRegLimitStageIndex = false;
    Show();
}

void MyClanInfoWindow::CloseWindow()
{
    // The limit is sent once on closing and not at each move of the slider. The exchange clears
    // the flag, so a second close sends nothing.
    if (std::exchange(m_ChangeRegLimitStageIndex, false))
        Start(Main::m_PHPServerLayer->Send("changeclanInfo", [this] {
            return Fields{{"ClanIndex", Main::m_UserData->m_MyClanIndex},
                          {"RegLimitStageIndex", m_RegLimitStageIndex},
                          {"ClanSecurityCode", MyClan().m_ClanSecurityCode}};
        }));
    Hide();
}

Task MyClanInfoWindow::REQ_myclaninfo()
{
    return Main::m_PHPServerLayer->Send("myclaninfo", [] {
        return Fields{{"ClanIndex", Main::m_UserData->m_MyClanIndex}};
    });
}

Task MyClanInfoWindow::REQ_leaveclan()
{
    return Main::m_PHPServerLayer->Send("leaveclan", [] {
        return Fields{{"ClanIndex", Main::m_UserData->m_MyClanIndex}};
    });
}

std::string MyClanInfoWindow::RES_myclaninfo(const std::string& result, const std::string& payload)
{
    UserData& user = *Main::m_UserData;
    // These codes get their own handling first. The common check below then ends the method for a
    // result that is no success, so the records are read only after a good reply.
    if (result == "2")
    {
        m_ShowInfo->SetActive(false);
        m_HideInfo->SetActive(true);
    }
    else if (result == "4")
    {
        ShowNotice(TrEach("탈퇴당하였습니다."));
        // The player was removed from the clan, so the local clan data goes before the redraw,
        // which hides the master's controls.
        user.ResetClanInfo();
        UpdateWindow();
    }
    else if (result == "-2")
        ShowNotice(TrEach("길드가 삭제되었거나 없습니다."));
    if (!PHPServerLayer::Succeeded(result))
        return result;
    for (const Record& record : Records(payload, MyClanShape))
    {
        user.m_MyClanData = ClanOfRecord(record);
        // The old index is still in place here, and -1 means that the player had no clan until
        // now. The assignment below must stay after this test, or the welcome would never show; it
        // also keeps the welcome from coming twice.
        if (user.m_MyClanIndex == -1 && user.m_MyClanData.m_ClanIndex != -1)
            ShowNotice(TrEach("길드에 가입되었습니다."));
        user.m_MyClanIndex = user.m_MyClanData.m_ClanIndex;
        user.m_MyClanName = user.m_MyClanData.m_ClanName;
    }
    m_ShowInfo->SetActive(true);
    m_HideInfo->SetActive(false);
    UpdateWindow();
    return result;
}

void MyClanInfoWindow::UpdateWindow()
{
    const ClanData& clan = MyClan();
    m_ClanNameLabel->SetLiteral(Tr("길드 이름 : {0}", clan.m_ClanName));
    m_ClanRankLabel->SetLiteral(Tr("길드 랭킹 : {0}위", clan.m_ClanRanking));
    m_ClanMasterNickNameLabel->SetLiteral(Tr("길드장 : {0}", clan.m_MasterUserNickName));
    m_ClanMasterNickNameLabel->color = ClanRules::IsMaster() ? Yellow : White;
    m_ClanLevelLabel->SetLiteral(Tr("길드 레벨 : Lv.{0}", clan.m_ClanLevel));
    m_ClanMemberLabel->SetLiteral(Tr("길드 인원 : {0} / 15", clan.m_MemberCnt));
    m_RegLimitStageLabel->SetLiteral(Tr("가입 레벨 : {0}", CommonFuctions::GetStageName(clan.m_RegLimitStageIndex)));
    m_ClanNoticeLabel->SetLiteral(Tr("길드 공지 : {0}", clan.m_ClanNotice));
    // Guards the lookup of the explanation, since an index outside the table means that the clan
    // owns no territory. TerritoryName makes the same test for itself.
    const bool owns = clan.m_HaveAzitIndex >= 0 && clan.m_HaveAzitIndex < Tables().m_AZT.size();
    m_ClanHaveAzitNameLabel->SetLiteral(TerritoryName(clan.m_HaveAzitIndex));
    m_ClanHaveAzitExplainLabel->SetLiteral(owns ? Tables().m_AZT[clan.m_HaveAzitIndex].m_Explain.Get() : "");
    m_FirstClanMasterNameLabel->SetLiteral(Tr("초대 길드장 : {0}", clan.m_FirstClanMasterName));
    m_ClanCreateDayLabel->SetLiteral(Tr("창설일 : {0}", clan.m_ClanCreateDay));

    const bool master = ClanRules::IsMaster() && Main::m_UserData->m_MyClanIndex != -1;
    m_MasterOnlyObj->SetActive(master);
    // Tab 6 holds the applicants and is for the master. ShowClanTabs may have run before the
    // master's id was known, so the tab is set again here.
    if (Screen().m_TabBtn.size() > 6)
        Screen().m_TabBtn[6]->SetActive(master);
    if (master)
    {
        // Setting the value raises the change, which must not count as the player's.
        m_drawing = true;
        // The slider runs from 0 to 1, so a limit of 2500 stands at 0.25. LimitOfSlider turns the
        // position back into a stage.
        m_RegLimitSlider->SetValue(float(clan.m_RegLimitStageIndex) * 0.0001f);
        m_drawing = false;
        m_RegLimitStageIndex = clan.m_RegLimitStageIndex;
    }
}

void MyClanInfoWindow::ChangeSlider()
{
    if (m_drawing)
        return;
    // As long as the highest stage is 0, the limit stays 0 wherever the slider stands.
    const int chosen = SelValue(Sel::HighestStage) == 0 ? 0 : ClanRules::LimitOfSlider(m_RegLimitSlider->Value());
    // Kept before the tests below, so that closing the window sends the last position once a
    // change has been noted.
    m_RegLimitStageIndex = chosen;
    m_RegLimitStageLabel->SetLiteral(Tr("가입 레벨 : {0}", CommonFuctions::GetStageName(chosen)));
    if (chosen == MyClan().m_RegLimitStageIndex)
        return;
    if (std::exchange(m_FirstChange, false))
        return;
    m_ChangeRegLimitStageIndex = true;
}

void MyClanInfoWindow::ClickEditClanNotice()
{
    if (!ClanRules::IsMaster())
    {
        ShowNotice(TrEach("길드장만 수정 가능합니다."));
        return;
    }
    Screen().m_ClanNoticeWindow->Show();
}

void MyClanInfoWindow::ClickLeaveClanBtn()
{
    Main::m_MessageBoxManager->Add_Message(GameMessageType::LeaveClan, TrEach("길드를 탈퇴 하겠습니까?"));
}

std::string MyClanInfoWindow::RES_leaveclan(const std::string& result, const std::string&)
{
    // The clan's master cannot leave while there are other members; the code gets its own notice
    // before the common check.
    if (result == "4")
        ShowNotice(TrEach("길드장은 길드원이 있으면 탈퇴가 않됩니다."));
    if (!PHPServerLayer::Succeeded(result))
        return result;
    // Must come before the hub opens again, as its tabs and the guide's words depend on whether
    // the player has a clan.
    Main::m_UserData->ResetClanInfo();
    ShowNotice(TrEach("탈퇴 되었습니다."));
    // The tabs from 2 on are hidden without a clan, so the hub must not return to one of them.
    Screen().m_iClickLastTab = 0;
    Screen().OpenWindow();
    return result;
}

void MyClanInfoWindow::ClickOpenCreateClanWindowBtn()
{
    Screen().m_CreateClanWindow->OpenWindow();
}

void MyClanInfoWindow::ClickGetClanGibuBtn()
{
    Start(Main::m_PHPServerLayer->Send("clangibu", [] {
        return Fields{{"ClanIndex", Main::m_UserData->m_MyClanIndex}};
    }));
}

std::string MyClanInfoWindow::RES_clangibu(const std::string& result, const std::string& payload)
{
    if (result == "5")
        ShowNotice(TrEach("더이상 기부 할 수 없습니다."));
    if (!PHPServerLayer::Succeeded(result))
        return result;
    for (const Record& record : Records(payload, "tlii"))
    {
        // The clan's level comes with the donation, so the tab shows it at once.
        MyClan().m_ClanLevel = record.Int(2);
        Toast("길드에 기부하였습니다.");
    }
    PlaySfx("Purchase");
    UpdateWindow();
    return result;
}

std::string MyClanInfoWindow::RES_changeclaninfo(const std::string& result, const std::string&)
{
    PHPServerLayer::Succeeded(result);
    return result;
}

void ClanListSlot::SetData(const ClanData& clan)
{
    // The slot keeps a copy, so a click still has its clan after a new reply has refilled
    // m_ClanList.
    m_pClanData = clan;
    m_RankingLabel->SetLiteral(Format("{0}", clan.m_ClanRanking));
    m_ClanLevel->SetLiteral(Format("Lv.{0}", clan.m_ClanLevel));
    m_ClanNameLabel->SetLiteral(clan.m_ClanName);
    m_HaveCastleNameLabel->SetLiteral(TerritoryName(clan.m_HaveAzitIndex));
    m_ClanMasterNameLabel->SetLiteral(Tr("길드장 : {0}", clan.m_MasterUserNickName));
    m_RegClanStageIndexLabel->SetLiteral(
        Tr("가입 레벨 : {0}", CommonFuctions::GetStageName(clan.m_RegLimitStageIndex)));
    m_MemberCntLabel->SetLiteral(Format("{0} / {1}", clan.m_MemberCnt, ClanRules::MostMembers));
    // The button needs a player without a clan whose current stage has reached the limit: with a
    // limit of 300, stage 299 hides it and stage 300 shows it.
    m_JoinBtnRoot->SetActive(Main::m_UserData->m_MyClanIndex == -1 &&
                             SelValue(Sel::CurrentStage) >= clan.m_RegLimitStageIndex);
}

void ClanListSlot::ClickRegClan()
{
    // Only the number goes into the lambda. The request stays tied to the clicked clan even if the
    // slot shows another one by then.
    const int clan = m_pClanData.m_ClanIndex;
    Start(Main::m_PHPServerLayer->Send("addwantclanmember", [clan] { return Fields{{"WantClanIndex", clan}}; }));
}

void ClanListWindow::OpenWindow()
{
    Show();
    Tween::Call(GetNode(), LoadDelay, [this] { Start(Main::m_PHPServerLayer->Send("getclanlist")); });
    m_CreateClanBtnObj->SetActive(Main::m_UserData->m_MyClanIndex == -1);
}

void ClanListWindow::UpdateWindow()
{
    const std::vector<ClanListSlot*> slots = m_Grid->Show<ClanListSlot>(m_ClanList.size());
    for (size_t i = 0; i < slots.size(); ++i)
        slots[i]->SetData(m_ClanList[i]);
    m_EmptyObj->SetActive(m_ClanList.empty());
    // The list returns to its top a tenth of a second later, when OnUpdate has run the delay down.
    m_ScrollResetTime = ScrollResetDelay;
}

void ClanListWindow::OnUpdate()
{
    m_ScrollResetTime -= Time::Delta();
    if (m_ScrollResetTime > 0)
        return;
    // Parks the countdown, so the player can scroll freely until the next redraw.
    m_ScrollResetTime = Idle;
    m_UIScrollView->ScrollToTop();
}

void ClanListWindow::ClickSearchClanBtn()
{
    const std::string text = m_SearchClanNameInput->Text();
    if (text.empty())
        return;
    // The text is captured by value, so later typing does not change this search.
    Start(Main::m_PHPServerLayer->Send("searchclanlist", [text] { return Fields{{"ClanName", text}}; }));
}

void ClanListWindow::ClickCreateClanBtn()
{
    Screen().m_CreateClanWindow->OpenWindow();
}

std::string ClanListWindow::RES_getclanlist(const std::string& result, const std::string& payload)
{
    // This code empties the list and brings up the empty sign. Without the branch the clans of the
    // previous answer would stay on the screen.
    if (result == "-2")
    {
        m_ClanList.clear();
        UpdateWindow();
        return result;
    }
    if (!PHPServerLayer::Succeeded(result))
        return result;
    const std::vector<Record> records = Records(payload, ListedShape);
    m_ClanList.clear();
    for (const Record& record : records)
    {
        ClanData clan = ListedClan(record);
        // Clans without a connection for longer than IdleSeconds are left out. Both times are in
        // seconds, and the cast drops the fraction: an age of 59.9 counts as 59.
        if (int(Main::m_ServerTime - double(clan.m_iLastConnectTime)) <= ClanRules::IdleSeconds)
            m_ClanList.push_back(std::move(clan));
    }
    UpdateWindow();
    return result;
}

std::string ClanListWindow::RES_searchclanlist(const std::string& result, const std::string& payload)
{
    // A search result replaces the whole list and passes the same filter, so an idle clan is not
    // found by its name either.
    return RES_getclanlist(result, payload);
}

std::string ClanListWindow::RES_addwantclanmember(const std::string& result, const std::string& payload)
{
    if (result == "12")
        ShowNotice(TrEach("길드에 빈자리가 없습니다"));
    else if (result == "13")
        ShowNotice(TrEach("가입요청 대기열이 가득 찼습니다."));
    if (!PHPServerLayer::Succeeded(result))
        return result;
    for (const Record& record : Records(payload, "t"))
        ShowNotice(TrEach("{0} 길드에 가입을 요청하였습니다.", record.Text(0)));
    UpdateWindow();
    return result;
}

void CreateClanWindow::OpenWindow()
{
    // The price is set at each opening; both the check before the request and the payment after
    // the reply use it.
    m_NeedJewelItem->SetData(Inv::Ruby, ClanRules::CreatePrice);
    Show();
}

void CreateClanWindow::ClickCreateClanBtn()
{
    const std::string name = m_ClanNameInput->Text();
    // This checks the rubies but takes none. They are paid in RES_createclan, so a refused request
    // costs nothing.
    if (name.empty() || !m_NeedJewelItem->EnoughValueCheck(true))
        return;
    if (CommonFuctions::isContainBadMent(name))
    {
        ShowNotice(TrEach("부적절한 언어가 포함되어 있습니다."));
        return;
    }
    Start(Main::m_PHPServerLayer->Send("createclan", [name] {
        return Fields{{"UserNickName", Main::m_UserData->m_NickName}, {"ClanName", name}};
    }));
}

std::string CreateClanWindow::RES_createclan(const std::string& result, const std::string& payload)
{
    if (!PHPServerLayer::Succeeded(result))
        return result;
    UserData& user = *Main::m_UserData;
    for (const Record& record : Records(payload, "i"))
    {
        // The index comes from the reply's record, so an answer without records founds nothing and
        // takes no rubies.
        user.m_MyClanIndex = record.Int(0);
        ShowNotice(TrEach("길드가 생성 되었습니다."));
        Hide();
        user.AddInvenItem(m_NeedJewelItem->m_InvType, -m_NeedJewelItem->m_NeedCnt, true);
    }
    // The reply carries just the clan's number, so the info window loads the rest. The index is
    // already set at that point, which keeps the notice of having joined from showing as well.
    if (user.m_MyClanIndex != -1)
        Screen().m_MyClanInfoWindow->OpenWindow();
    return result;
}

void ClanNoticeWindow::ClickEditBtn()
{
    const std::string text = m_Input->Text();
    if (text.empty())
        return;
    if (CommonFuctions::isContainBadMent(text))
    {
        ShowNotice(TrEach("부적절한 언어가 포함되어 있습니다."));
        return;
    }
    Start(SendWithClan("changeclannotice", {{"Message", text}}));
}

std::string ClanNoticeWindow::RES_changeclannotice(const std::string& result, const std::string& payload)
{
    if (!PHPServerLayer::Succeeded(result))
        return result;
    for (const Record& record : Records(payload, "t"))
    {
        ShowNotice(TrEach("길드 공지가 변경되었습니다."));
        Screen().m_MyClanInfoWindow->m_ClanNoticeLabel->SetLiteral(record.Text(0));
        Hide();
    }
    return result;
}

void ClanMemberListSlot::SetData(std::shared_ptr<const FriendData> member)
{
    // The slot shares ownership of the entry, so a click still has its member after the list was
    // cleared or refilled.
    m_pFriendData = std::move(member);
    const FriendData& other = *m_pFriendData;
    // The master sees the button on the other members but not on the own line.
    m_OutBtnObj->SetActive(ClanRules::IsMaster() && !IsMe(other.m_UserID));
    m_FriendNameLabel->SetLiteral(other.m_UserName);
    m_FriendNameLabel->color = other.m_UserName == Main::m_UserData->m_NickName ? Yellow : White;
    m_MaxStageName->SetLiteral(CommonFuctions::GetStageName(other.m_MaxClearStageIndex));
    m_AzitRatingLabel->SetLiteral(Tr("점령전 참여 : {0} ({1})",
                                     CommonFuctions::GetMoneyString(other.m_AzitBattleMaxAttackPoint),
                                     other.m_CurAzitBattleEnterCnt));
    m_ClanJoinDayLabel->SetLiteral(Tr("가입일 : {0}", other.m_ClanJoinDay));
    // The player's own line shows no last connection.
    m_LastConnectDayLabel->SetLiteral(
        IsMe(other.m_UserID) ? "" : CommonFuctions::GetLastConnectTimeString(other.m_iLastConnectTime));
    m_FollowerCntLabel->SetLiteral(Format("{0}", other.m_iFollwerCnt));
}

void ClanMemberListSlot::ClickOutMemberBtn()
{
    MessageBoxManager& boxes = *Main::m_MessageBoxManager;
    // Shown as it is: the name is the player's own text.
    boxes.Add_Message(GameMessageType::DeleteMember,
                      Format("{0} 님을 멤버에서 탈퇴 시키겠습니까?", m_pFriendData->m_UserName));
    // The box keeps the id beside the message, because the request that ClanMemberListWindow sets
    // for DeleteMember takes a user id, and the text shows just a name.
    boxes.m_OutMemberUserID = m_pFriendData->m_UserID;
}

void WantClanMemberListSlot::SetData(std::shared_ptr<const FriendData> applicant)
{
    m_pFriendData = std::move(applicant);
    const FriendData& other = *m_pFriendData;
    m_LastConnectDayLabel->SetLiteral(
        IsMe(other.m_UserID) ? "" : CommonFuctions::GetLastConnectTimeString(other.m_iLastConnectTime));
    m_FriendNameLabel->SetLiteral(other.m_UserName);
    m_MaxStageName->SetLiteral(CommonFuctions::GetStageName(other.m_MaxClearStageIndex));
    m_FollowerCntLabel->SetLiteral(Format("{0}", other.m_iFollwerCnt));
}

void WantClanMemberListSlot::ClickJoinOK()
{
    // This counts the members loaded so far, which can be fewer than the clan has. The server's
    // code 12 answers for a full clan in that case.
    if (Screen().m_ClanMemberListWindow->m_List.size() >= size_t(ClanRules::MostMembers))
    {
        Toast("15명이상 가입시킬 수 없습니다.");
        return;
    }
    Start(SendWithClan("addclanmember", {{"AddMemberID", m_pFriendData->m_UserID}}));
}

void WantClanMemberListSlot::ClickJoinNo()
{
    Start(SendWithClan("removewantclanmember", {{"RemoveWantMemberID", m_pFriendData->m_UserID}}));
}

void ClanPeopleWindow::Add(std::shared_ptr<const FriendData> other)
{
    // Removing first keeps an id unique in the list. A person who arrives again gets the newer
    // data and moves to the end.
    Remove(other->m_UserID);
    m_List.push_back(std::move(other));
}

void ClanPeopleWindow::Remove(const std::string& userId)
{
    const auto found =
        std::find_if(m_List.begin(), m_List.end(), [&](const auto& entry) { return entry->m_UserID == userId; });
    // An id that is not in the list changes nothing. One match is enough, since Add keeps ids
    // unique.
    if (found != m_List.end())
        m_List.erase(found);
}

void ClanPeopleWindow::OnUpdate()
{
    m_ScrollResetTime -= Time::Delta();
    if (m_ScrollResetTime > 0)
        return;
    m_ScrollResetTime = Idle;
    m_UIScrollView->ScrollToTop();
}

// Slot needs a SetData that takes a shared entry. The derived windows choose the slot type and the
// cap, which is only shown here and does not shorten the list.
template <class Slot>
void ClanPeopleWindow::ShowEntries(int cap)
{
    const std::vector<Slot*> slots = m_Grid->Show<Slot>(m_List.size());
    for (size_t i = 0; i < slots.size(); ++i)
        slots[i]->SetData(m_List[i]);
    m_CountLabel->SetLiteral(Format("{0} / {1}", m_List.size(), cap));
    // The empty sign is an optional field, so a window may lack it.
    if (m_EmptyObj)
        m_EmptyObj->SetActive(m_List.empty());
    m_ScrollResetTime = ScrollResetDelay;
}

void ClanPeopleWindow::LoadSoon(FriendType type)
{
    // The wait is tied to this window's node. The answer comes later still, so the window opens
    // with the list that OpenWindow has just cleared.
    Tween::Call(GetNode(), LoadDelay, [this, type] { Start(OtherUsers::Ask("", type)); });
}

void ClanMemberListWindow::OnAwake()
{
    // Add_Message for DeleteMember only asks the player; this request removes the member whose id
    // it is given.
    Main::m_MessageBoxManager->SetRequest(
        GameMessageType::DeleteMember, [this](std::string userId) { return REQ_removeclanmember(std::move(userId)); });
}

void ClanMemberListWindow::OpenWindow()
{
    // Add merges new entries into the list but drops nobody, so without this people who have left
    // would stay in it.
    m_List.clear();
    LoadSoon(FriendType::ClanMember);
    Show();
}

void ClanMemberListWindow::UpdateWindow()
{
    ShowEntries<ClanMemberListSlot>(ClanRules::MostMembers);
}

Task ClanMemberListWindow::REQ_removeclanmember(std::string userId)
{
    return SendWithClan("removeclanmember", {{"RemoveMemberID", userId}});
}

std::string ClanMemberListWindow::RES_removeclanmember(const std::string& result, const std::string& payload)
{
    if (!PHPServerLayer::Succeeded(result))
        return result;
    for (const Record& record : Records(payload, "t"))
    {
        // The server names the member who was removed, so the list changes by the answer and not
        // by the click.
        Remove(record.Text(0));
        ShowNotice(TrEach("탈퇴시켰습니다."));
    }
    UpdateWindow();
    return result;
}

void WantClanMemberListWindow::OpenWindow()
{
    // Applicants who were taken in or turned away since the last opening must not stay, and Add
    // would not drop them.
    m_List.clear();
    LoadSoon(FriendType::ClanWantJoinUser);
    Show();
}

void WantClanMemberListWindow::UpdateWindow()
{
    ShowEntries<WantClanMemberListSlot>(ClanRules::MostApplicants);
}

void WantClanMemberListWindow::ClickRemoveAll()
{
    Start(SendWithClan("removewantclanmemberall"));
}

std::string WantClanMemberListWindow::RES_addclanmember(const std::string& result, const std::string& payload)
{
    if (result == "12")
        ShowNotice(TrEach("길드에 빈자리가 없습니다"));
    if (!PHPServerLayer::Succeeded(result))
        return result;
    for (const Record& record : Records(payload, "t"))
    {
        // The person moves from one list to the other. The record holds just the id, so the full
        // entry is asked for as a clan member.
        Remove(record.Text(0));
        Start(OtherUsers::Ask(record.Text(0), FriendType::ClanMember));
        ShowNotice(TrEach("멤버로 추가 되었습니다."));
    }
    UpdateWindow();
    return result;
}

std::string WantClanMemberListWindow::RES_removewantclanmember(const std::string& result, const std::string& payload)
{
    if (!PHPServerLayer::Succeeded(result))
        return result;
    for (const Record& record : Records(payload, "t"))
        Remove(record.Text(0));
    UpdateWindow();
    return result;
}

std::string WantClanMemberListWindow::RES_removewantclanmemberall(const std::string& result, const std::string& payload)
{
    if (!PHPServerLayer::Succeeded(result))
        return result;
    // The record's content is not used. Its presence confirms the removal, and an answer without
    // records keeps the list.
    for ([[maybe_unused]] const Record& record : Records(payload, "i"))
    {
        m_List.clear();
        ShowNotice(TrEach("가입요청을 모두 삭제하였습니다."));
    }
    UpdateWindow();
    return result;
}

void ClanDungeonWindow::OpenWindow()
{
    // Members are asked for here too, so that they can be known without a visit to the member tab.
    Tween::Call(GetNode(), LoadDelay, [this] { Start(OtherUsers::Ask("", FriendType::ClanMember)); });
    DungeonCardWindow::OpenWindow();
}

void ClanShopListSlot::SetData(const GuildShopTable& offer)
{
    m_pGST = &offer;
    m_NameLabel->SetText(offer.m_Name.Get());
    m_IconSprite->SetSprite(offer.m_IconFileName);
    // A slot can be given another offer while its countdown runs. Zero makes the label change at
    // once and not up to a second later.
    m_UpdateLeftTime = 0;
    UpdateLeftTime();
    m_NeedStoneCntLabel->SetData(Inv::ClanCoin, offer.m_iNeedGuildCoinCnt);
}

void ClanShopListSlot::OnUpdate()
{
    // A slot without an offer has no end time to read.
    if (m_pGST)
        UpdateLeftTime();
}

void ClanShopListSlot::UpdateLeftTime()
{
    m_UpdateLeftTime -= Time::Delta();
    if (m_UpdateLeftTime > 0)
        return;
    // The text changes once a second, although OnUpdate calls this method each frame.
    m_UpdateLeftTime = 1;
    // The end is an absolute server time: an end of 1000 at time 940 leaves 60 seconds. Zero or
    // less means that the offer is not active and shows no text.
    const int left = int(SelValue(m_pGST->m_iEndTimeSel) - Main::m_ServerTime);
    m_LeftTimeLabel->SetLiteral(left <= 0 ? "" : CommonFuctions::GetLeftTimeText(left));
}

void ClanShopListSlot::ClickBuyBtn()
{
    if (!m_NeedStoneCntLabel->EnoughValueCheck())
        return;
    Toast("{0} 구매하여 활성화 됩니다.", m_pGST->m_Name);
    const double end = SelValue(m_pGST->m_iEndTimeSel), now = Main::m_ServerTime;
    const double added = double(m_pGST->m_iMin) * 60;
    // Time that is still running is extended, and an expired offer starts from now. With 10
    // minutes at time 940, an end of 1000 becomes 1600, while an end of 900 becomes 1540. Server
    // time can have a fraction, which is cut off for the stored whole number.
    SelValue(m_pGST->m_iEndTimeSel) = int(now < end ? end + added : std::trunc(now + added));
    Main::m_UserData->AddInvenItem(Inv::ClanCoin, -int64_t(m_pGST->m_iNeedGuildCoinCnt), false);
    PlaySfx("Purchase");
    // Lets the next update show the new end time without waiting out the second.
    m_UpdateLeftTime = 0;
}

int ClanShopWindow::OpenedTab(int ownedTerritory)
{
    // Territories 0 to 2 open tab 1, 3 to 5 open tab 2 and 6 opens tab 3. Other numbers, such as
    // that of a clan without a territory, give 0, which opens none of these three.
    if (ownedTerritory >= 0 && ownedTerritory <= 2)
        return 1;
    if (ownedTerritory >= 3 && ownedTerritory <= 5)
        return 2;
    return ownedTerritory == 6 ? 3 : 0;
}

void ClanShopWindow::OpenWindow()
{
    // The first opening chooses tab 0 and fills the grid. Later ones keep the tab that was chosen
    // last.
    if (std::exchange(m_FirstOpen, false))
        ClickTab(0);
    Show();
}

void ClanShopWindow::ClickTab(int tab)
{
    m_LastClickTab = tab;
    UpdateWindow();
}

void ClanShopWindow::ClickLocked()
{
    Toast("점령길드만 입장가능 합니다.");
}

void ClanShopWindow::UpdateTabUI()
{
    const int opened = OpenedTab(MyClan().m_HaveAzitIndex);
    // Tab 0 needs no territory and is left out. A higher territory does not open the lower tabs:
    // the owner of territory 6 gets tab 3 but not 1 or 2.
    for (int tab = 1; tab <= 3; ++tab)
    {
        // Both lists begin with tab 1, so tab 1 is entry 0. The tests below allow for lists
        // shorter than three.
        const size_t i = size_t(tab - 1);
        if (i < m_TabEnableObj.size())
            m_TabEnableObj[i]->SetActive(tab == opened);
        if (i < m_TabDisableObj.size())
            m_TabDisableObj[i]->SetActive(tab != opened);
    }
    for (size_t i = 0; i < m_TabBtn.size(); ++i)
        m_TabBtn[i]->SetValue(int(i) == m_LastClickTab, false);
}

void ClanShopWindow::UpdateWindow()
{
    UpdateTabUI();
    const int tab = m_LastClickTab;
    ShowRows<ClanShopListSlot>(*m_Grid, Tables().m_GST, [tab](const GuildShopTable& offer) {
        // An offer shows on the tab whose number equals its shop grade, and an m_iUse of 0 takes
        // it out of the shop.
        return offer.m_iUse != 0 && offer.m_iShopGrade == tab;
    });
}

void MainClanWindow::ShowClanTabs()
{
    const bool member = Main::m_UserData->m_MyClanIndex != -1;
    // Tabs 0 and 1, the own clan and the clan list, stay as they are for players without a clan.
    // The rest need a clan, and tab 6 needs its master.
    for (size_t tab = 2; tab < m_TabBtn.size(); ++tab)
        m_TabBtn[tab]->SetActive(member && (tab != 6 || ClanRules::IsMaster()));
}

void MainClanWindow::OpenWindow()
{
    ShowClanTabs();
    TabHostWindow::OpenWindow();
}

void MainClanWindow::CloseWindow()
{
    // Closing a hub that is not open does nothing, so the info window below is not closed along
    // with it.
    if (!m_isVisible)
        return;
    // Closed by its own method, because that is what sends a changed join limit.
    m_MyClanInfoWindow->CloseWindow();
    TabHostWindow::CloseWindow();
}

void MainClanWindow::OpenTab(int tab)
{
    TabHostWindow::OpenTab(tab);
    const bool clanless = Main::m_UserData->m_MyClanIndex == -1;
    // Players without a clan have their own words for tabs 0 and 1. A tab with no text in either
    // list leaves the guide's last words standing.
    if (clanless && tab >= 0 && size_t(tab) < std::size(NoClanGuideTexts))
        m_NPCTalkLabel->SetText(Tr(NoClanGuideTexts[tab]));
    else if (tab >= 0 && size_t(tab) < std::size(GuideTexts))
        m_NPCTalkLabel->SetText(Tr(GuideTexts[tab]));
}

const FriendList& MainClanWindow::Allies()
{
    // The same list serves each call and is cleared first, so a caller that needs the allies
    // beyond the next call must copy them. Copied entries share ownership and stay valid after the
    // member list changes.
    static FriendList allies;
    allies.clear();
    // Without the clan window there are no allies, and the caller gets an empty list.
    if (!Main::m_MainClanWindow)
        return allies;
    // The player is told apart by nickname here and left out, so the list holds the other loaded
    // members.
    for (const auto& member : Main::m_MainClanWindow->m_ClanMemberListWindow->m_List)
        if (member && member->m_UserName != Main::m_UserData->m_NickName)
            allies.push_back(member);
    return allies;
}
