/*
 * Runs the follow screen: the followed users, recommended users, the follow shop and the invite
 * codes. Requests go out through PHPServerLayer, and the RES_ methods apply the replies, changing
 * lists only from what the server sends back. FollowedListWindow holds the one list of followed
 * users, which the recommendations consult to leave those users out. Both list pages draw through
 * ShowEntries, which also schedules the scroll reset.
 */
#include "game/modes/follow/FollowWindows.h"

#include "game/growth/PooledRows.h"
#include "game/net/OtherUsers.h"
#include "game/net/PHPServerLayer.h"
#include "game/net/UserData.h"
#include "game/shell/Game.h"
#include "game/shell/MessageBoxManager.h"
#include "game/shell/widgets/BtnNeedItem.h"

COMPONENT(FriendListSlot, Component, FIELDS(m_FriendNameLabel, m_LastConnectDayLabel, m_FollowerCntLabel, m_BPLabel),
          HANDLERS(ClickVisitBtn, ClickGiftBtn, ClickMessageBtn));
COMPONENT(FollowedListSlot, FriendListSlot, HANDLERS(ClickAbandonBtn));
COMPONENT(FollowListSlot, FriendListSlot, HANDLERS(ClickAddFriendBtn));
COMPONENT(FriendListWindow, Window, FIELDS(m_Grid, m_UIScrollView), OPTIONAL_FIELDS(m_EmptyObj));
COMPONENT(FollowedListWindow, FriendListWindow, FIELDS(m_MaxFriendCntLabel));
COMPONENT(FollowListWindow, FriendListWindow);
COMPONENT(FollowDungeonWindow, DungeonCardWindow);
COMPONENT(FollowShopListSlot, Component, FIELDS(m_NameLabel, m_IconSprite, m_NeedStoneCntLabel), HANDLERS(ClickBuyBtn));
COMPONENT(FollowShopWindow, Window, FIELDS(m_Grid), HANDLERS(ClickTab0));
COMPONENT(MainFollowWindow, TabHostWindow, FIELDS(m_NPCTalkLabel, m_FollowedListWindow, m_FollowListWindow),
          HANDLERS(ClickTab0, ClickTab1, ClickTab2, ClickTab3));
COMPONENT(FriendCodeWindow, Window, FIELDS(m_MyCodeLabel, m_MessageInputLabel), HANDLERS(ClickSendMessage));

REPLY("removefriend", FollowedListWindow, RES_RemoveFriend);
REPLY("getrecommandfriendlist", FollowListWindow, RES_getrecommandfriendlist);
REPLY("addfriend", FollowListWindow, RES_AddFriend);
REPLY("recomfriend", FriendCodeWindow, RES_recomfriend);

namespace
{
// Idle is a wait so long that the scroll timer in effect does not fire.
constexpr float RequestDelay = 0.01f, ScrollResetDelay = 0.1f, Idle = 1e9f;
// Id, nickname, followers, battle info, last connection, highest stage.
constexpr std::string_view ProfileShape = "ttitii";

constexpr const char* GuideTexts[] = {
    "여기는 '팔로우 리스트' 창이에요! 당신이 팔로우한 모험가들의 리스트 입니다.",
    "여기는 '팔로우 하기' 창이에요! 현재 접속 중인 모험가들을 확인하고 마음에 드는 분을 팔로우할 수 있어요. ",
    "여기는 '팔로우 던전 입장' 창이에요! 팔로우한 모험가들과 함께 던전에 도전할 수 있어요.",
    "여기는 '팔로우 상점'이에요! 팔로우 던전에서 얻은 팔로우 코인으로 다양한 아이템을 구매할 수 있어요. 마음에 드는 걸 "
    "골라보세요!",
};

// The indexes follow the order of ProfileShape, so a change to one needs the same change to the
// other.
std::shared_ptr<FriendData> FromProfile(const Record& record)
{
    auto other = std::make_shared<FriendData>();
    other->m_UserID = record.Text(0);
    other->m_UserName = record.Text(1);
    other->m_iFollwerCnt = record.Int(2);
    OtherUsers::ReadBattleInfo(*other, record.Text(3));
    other->m_iLastConnectTime = record.Int(4);
    other->m_MaxClearStageIndex = record.Int(5);
    return other;
}

bool IsMe(const std::string& userId)
{
    return userId == Main::m_UserData->m_ID;
}

FollowedListWindow& FollowedWindow()
{
    return *Main::m_MainFollowWindow->m_FollowedListWindow;
}
}

// The slot shares ownership of the entry, so its buttons still have a valid user after the list
// drops it. The player's own entry shows no last connection.
void FriendListSlot::SetData(std::shared_ptr<const FriendData> friendData)
{
    m_pFriendData = std::move(friendData);
    const FriendData& other = *m_pFriendData;
    m_LastConnectDayLabel->SetLiteral(
        IsMe(other.m_UserID) ? "" : CommonFuctions::GetLastConnectTimeString(other.m_iLastConnectTime));
    m_FriendNameLabel->SetLiteral(other.m_UserName);
    m_FollowerCntLabel->SetLiteral(Format("{0}", other.m_iFollwerCnt));
    // The shown power is a plain sum: 500 attack, 2000 health and 30 recovery give 2530.
    m_BPLabel->SetLiteral(
        Tr("전투력 : {0}", CommonFuctions::GetMoneyString(other.m_CurATK + other.m_MaxHP + other.m_HPRecSec)));
}

// Nothing is removed yet. The message box gets the user's id, and the request for this message
// type is the one that FollowedListWindow registers in OnAwake.
void FollowedListSlot::ClickAbandonBtn()
{
    MessageBoxManager& boxes = *Main::m_MessageBoxManager;
    boxes.Add_Message(GameMessageType::DeleteFriend,
                      TrEach("{0}님을 언팔로우 하시겠습니까?", m_pFriendData->m_UserName));
    boxes.m_DeleteFriendUserID = m_pFriendData->m_UserID;
}

// With 6 users followed the request goes out, with 7 only the toast appears. The count is the
// local one, which grows when the reply arrives and not on the click.
void FollowListSlot::ClickAddFriendBtn()
{
    if (FollowedWindow().m_FriendList.size() < size_t(MaxFollowed))
        Start(REQ_AddFriend(m_pFriendData->m_UserID));
    else
        Toast("7명이상 팔로우 할 수 없습니다.");
}

// The id is captured by value, since the fields may be built after this call has returned and the
// slot has been given another user.
Task FollowListSlot::REQ_AddFriend(std::string userId)
{
    return Main::m_PHPServerLayer->Send("addfriend", [userId] { return Fields{{"FriendID", userId}}; });
}

void FriendListWindow::OnUpdate()
{
    m_ScrollResetTime -= Time::Delta();
    if (m_ScrollResetTime > 0)
        return;
    m_ScrollResetTime = Idle;
    m_UIScrollView->ScrollToTop();
}

// Slots are matched to entries by index, so the pool must return at least as many slots as there
// are entries. The template is defined here, so only this file can instantiate it for a new slot
// type.
template <class Slot>
void FriendListWindow::ShowEntries(const std::vector<std::shared_ptr<const FriendData>>& shown)
{
    const std::vector<Slot*> slots = m_Grid->Show<Slot>(shown.size());
    for (size_t i = 0; i < shown.size(); ++i)
        slots[i]->SetData(shown[i]);
    if (m_EmptyObj)
        m_EmptyObj->SetActive(shown.empty());
    m_ScrollResetTime = ScrollResetDelay;
}

// The request function is copied into the tween and called only when the delay ends, so the Task
// is created at that moment. The callback uses this window, which must still exist then.
void FriendListWindow::SendSoon(std::function<Task()> request)
{
    Tween::Call(GetNode(), RequestDelay, [this, request] { Start(request()); });
}

// Registers the unfollow request for the confirmation box. The callback keeps a pointer to this
// window, so the window must live as long as the box can call it.
void FollowedListWindow::OnAwake()
{
    Main::m_MessageBoxManager->SetRequest(GameMessageType::DeleteFriend,
                                          [this](std::string userId) { return REQ_RemoveFriend(std::move(userId)); });
}

// The list as last known is drawn first, so the page has content while the fresh one is requested.
void FollowedListWindow::OpenWindow()
{
    UpdateWindow();
    Show();
    SendSoon([this] { return REQ_OtherUserInfo(); });
}

void FollowedListWindow::UpdateWindow()
{
    ShowEntries<FollowedListSlot>(m_FriendList);
    m_MaxFriendCntLabel->SetLiteral(Format("{0} / {1}", m_FriendList.size(), MaxFollowed));
}

// Removing first keeps ids unique: adding B to A, B, C gives A, C, B. The parameter holds its own
// share of the entry, so the id passed to RemoveFriend stays valid even if the same object is
// erased from the list.
void FollowedListWindow::AddFriend(std::shared_ptr<const FriendData> friendData)
{
    RemoveFriend(friendData->m_UserID);
    m_FriendList.push_back(std::move(friendData));
}

// Erasing one match is enough, because AddFriend lets no id in twice. An unknown id changes
// nothing.
void FollowedListWindow::RemoveFriend(const std::string& userId)
{
    const auto found = std::find_if(m_FriendList.begin(), m_FriendList.end(),
                                    [&](const auto& entry) { return entry->m_UserID == userId; });
    if (found != m_FriendList.end())
        m_FriendList.erase(found);
}

bool FollowedListWindow::isFriend(const std::string& userId) const
{
    return std::any_of(m_FriendList.begin(), m_FriendList.end(),
                       [&](const auto& entry) { return entry->m_UserID == userId; });
}

// Going through AddFriend means that an id repeated in the reply ends up once, with its last data.
// The pages are not redrawn here.
void FollowedListWindow::ReplaceAll(FriendList list)
{
    m_FriendList.clear();
    for (auto& entry : list)
        AddFriend(std::move(entry));
}

Task FollowedListWindow::REQ_OtherUserInfo()
{
    return OtherUsers::Ask("", FriendType::Friend);
}

Task FollowedListWindow::REQ_RemoveFriend(std::string userId)
{
    return Main::m_PHPServerLayer->Send("removefriend", [userId] { return Fields{{"FriendID", userId}}; });
}

std::string FollowedListWindow::RES_RemoveFriend(const std::string& result, const std::string& payload)
{
    if (!PHPServerLayer::Succeeded(result))
        return result;
    // The second field is the id to remove; the first is not used. On a failed result the list
    // stays as it was.
    for (const Record& record : Records(payload, "tt"))
        RemoveFriend(record.Text(1));
    UpdateWindow();
    return result;
}

void FollowListWindow::OpenWindow()
{
    Show();
    SendSoon([this] { return GetRecomFriendList(); });
}

// Followed users are filtered out of the drawing but remain in m_SearchedFriendList. Someone
// followed and then unfollowed can so appear again on a redraw, without a new request.
void FollowListWindow::UpdateWindow()
{
    FriendList shown;
    for (const auto& entry : m_SearchedFriendList)
        if (!FollowedWindow().isFriend(entry->m_UserID))
            shown.push_back(entry);
    ShowEntries<FollowListSlot>(shown);
}

Task FollowListWindow::GetRecomFriendList()
{
    return Main::m_PHPServerLayer->Send("getrecommandfriendlist");
}

std::string FollowListWindow::RES_getrecommandfriendlist(const std::string& result, const std::string& payload)
{
    // This result is handled before the success test: it empties the page, while other failures
    // leave the earlier recommendations in place.
    if (result == "-2")
    {
        m_SearchedFriendList.clear();
        UpdateWindow();
        return result;
    }
    if (!PHPServerLayer::Succeeded(result))
        return result;
    const std::vector<Record> records = Records(payload, ProfileShape);
    m_SearchedFriendList.clear();
    // The player and the users already followed are dropped before a profile is built.
    // UpdateWindow filters again because the followed list can change later.
    for (const Record& record : records)
        if (!IsMe(record.Text(0)) && !FollowedWindow().isFriend(record.Text(0)))
            m_SearchedFriendList.push_back(FromProfile(record));
    UpdateWindow();
    return result;
}

// The reply carries the whole profile, so the new entry needs no second request. Only this page is
// redrawn, to take the user out of it; the followed page redraws when it opens.
std::string FollowListWindow::RES_AddFriend(const std::string& result, const std::string& payload)
{
    if (!PHPServerLayer::Succeeded(result))
        return result;
    for (const Record& record : Records(payload, ProfileShape))
    {
        const std::shared_ptr<FriendData> followed = FromProfile(record);
        FollowedWindow().AddFriend(followed);
        Toast("{0}님을 팔로우 하였습니다.", followed->m_UserName);
    }
    UpdateWindow();
    return result;
}

// The slot keeps a pointer to the row for ClickBuyBtn, so the row must outlive the slot's use of
// it.
void FollowShopListSlot::SetData(FollowShopTable& offer)
{
    m_pFLST = &offer;
    // The item's own name, in the player's language.
    m_NameLabel->SetText(Tables().m_INV[offer.m_iGetINVIndex].m_Name.Get());
    m_IconSprite->SetSprite(offer.m_IconFileName);
    m_NeedStoneCntLabel->SetData(Inv::FollowCoin, offer.m_iNeedFollowCoinCnt);
}

void FollowShopListSlot::ClickBuyBtn()
{
    if (!m_NeedStoneCntLabel->EnoughValueCheck())
        return;
    Toast("{0} 을 구매하였습니다", Tables().m_INV[m_pFLST->m_iGetINVIndex].m_Name);
    UserData& user = *Main::m_UserData;
    user.AddInvenItem(m_pFLST->m_iGetINVIndex, m_pFLST->m_iGetCnt, false);
    // The price is paid by adding a negative amount: an offer at 30 coins adds -30. The check at
    // the top is what keeps a player without enough coins from getting here.
    user.AddInvenItem(Inv::FollowCoin, -int64_t(m_pFLST->m_iNeedFollowCoinCnt), false);
    PlaySfx("Purchase");
}

// Only the first opening fills the grid. Later ones show the rows already there, which a tab click
// or a change of language redraws.
void FollowShopWindow::OpenWindow()
{
    if (std::exchange(m_FirstOpen, false))
        ClickTab0();
    Show();
}

void FollowShopWindow::ClickTab0()
{
    m_LastClickTab = 0;
    UpdateWindow();
}

void FollowShopWindow::UpdateWindow()
{
    // Offers with m_iUse at 0 are left out of the shop.
    ShowRows<FollowShopListSlot>(*m_Grid, Tables().m_FLST,
                                 [](const FollowShopTable& offer) { return offer.m_iUse != 0; });
}

// Before the screen exists this returns a shared empty list, so callers can loop over the result
// without a check. It is a reference to the live list, so a loop over it must not add or remove
// users.
const FriendList& MainFollowWindow::Followed()
{
    static const FriendList nobody;
    return Main::m_MainFollowWindow ? Main::m_MainFollowWindow->m_FollowedListWindow->m_FriendList : nobody;
}

void MainFollowWindow::OpenTab(int tab)
{
    TabHostWindow::OpenTab(tab);
    // A tab without a guide text leaves the previous one standing. The texts are in tab order, so
    // a new tab needs its text at the same index.
    if (tab >= 0 && size_t(tab) < std::size(GuideTexts))
        m_NPCTalkLabel->SetText(Tr(GuideTexts[tab]));
}

void FriendCodeWindow::OpenWindow()
{
    m_MyCodeLabel->SetLiteral(Tr("내 초대 코드 : {0}", Main::m_UserData->m_RecomCode));
    Show();
}

// An empty input sends nothing and gives no message.
void FriendCodeWindow::ClickSendMessage()
{
    if (!m_MessageInputLabel->Text().empty())
        Start(REQ_recomfriend());
}

Task FriendCodeWindow::REQ_recomfriend()
{
    // The code is read as the request goes, as it was typed.
    return Main::m_PHPServerLayer->Send("recomfriend", [this] {
        return Fields{{"RecomCode", m_MessageInputLabel->Text()}};
    });
}

std::string FriendCodeWindow::RES_recomfriend(const std::string& result, const std::string& payload)
{
    static const std::map<std::string, const char*, std::less<>> refusals = {
        {"3", "이미 추천하였습니다. 한번만 추천 가능합니다."},
        {"5", "자신을 추천할 수 없습니다."},
        {"6", "추천대상이 없습니다."}};
    // A known refusal shows its own notice, and the result still goes through the success test
    // below. For example, "5" tells players that they can't recommend themselves.
    if (const auto refusal = refusals.find(result); refusal != refusals.end())
        ShowNotice(TrEach(refusal->second));
    if (!PHPServerLayer::Succeeded(result))
        return result;
    // Only the presence of a record counts, not its content. A success without records shows no
    // notice and leaves the window open.
    for ([[maybe_unused]] const Record& record : Records(payload))
    {
        ShowNotice(TrEach("추천 보상을 받았습니다. 우편함을 확인해 주세요."));
        CloseWindow();
    }
    return result;
}
