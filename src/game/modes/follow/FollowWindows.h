#pragma once

#include "game/modes/dungeons/DunGeonWindow.h"
#include "game/net/FriendData.h"
#include "game/shell/TabHostWindow.h"
#include "game/tables/Rows.h"

class BtnNeedItem;
class TextInput;
class ScrollView;
class SlotPool;
struct FollowShopTable;

// The most users a player follows.
constexpr int MaxFollowed = 7;

// One other player in a follow list, with the buttons of that list.
class FriendListSlot : public Component
{
public:
    Ref<Label> m_FriendNameLabel, m_LastConnectDayLabel, m_FollowerCntLabel, m_BPLabel;
    std::shared_ptr<const FriendData> m_pFriendData;

    void SetData(std::shared_ptr<const FriendData> friendData);
    // Visiting, gifts and messages come later: the buttons stand there, drawn disabled.
    void ClickVisitBtn() {}
    void ClickGiftBtn() {}
    void ClickMessageBtn() {}
};

// An entry of the followed users, with unfollow.
class FollowedListSlot : public FriendListSlot
{
public:
    void ClickAbandonBtn();
};

// An entry of the recommended users, with follow.
class FollowListSlot : public FriendListSlot
{
public:
    void ClickAddFriendBtn();
    Task REQ_AddFriend(std::string userId);
};

// A list page of the follow screen: its entries in a pool, and the scroll put back to the top after a redraw.
class FriendListWindow : public Window
{
public:
    Ref<SlotPool> m_Grid;
    Ref<ScrollView> m_UIScrollView;
    Ref<Node> m_EmptyObj;

    void OnUpdate() override;

protected:
    template <class Slot>
    void ShowEntries(const std::vector<std::shared_ptr<const FriendData>>& shown);
    // Sends the window's request on the next frames, once it is shown.
    void SendSoon(std::function<Task()> request);

private:
    float m_ScrollResetTime = 1e9f;
};

// The users that the player follows. The list lives for the whole run and is changed only by id.
class FollowedListWindow : public FriendListWindow
{
public:
    Ref<Label> m_MaxFriendCntLabel;
    FriendList m_FriendList;

    void OpenWindow() override;
    void UpdateWindow();
    // Replaces the entry of the same id, which moves to the end, or appends.
    void AddFriend(std::shared_ptr<const FriendData> friendData);
    void RemoveFriend(const std::string& userId);
    bool isFriend(const std::string& userId) const;
    // A reply to the whole list: it is the list now.
    void ReplaceAll(FriendList list);

    Task REQ_OtherUserInfo();
    Task REQ_RemoveFriend(std::string userId);
    std::string RES_RemoveFriend(const std::string& result, const std::string& payload);

    void OnAwake() override;
};

// Users that the server recommends, less those followed already.
class FollowListWindow : public FriendListWindow
{
public:
    FriendList m_SearchedFriendList;

    void OpenWindow() override;
    void UpdateWindow();

    Task GetRecomFriendList();
    std::string RES_getrecommandfriendlist(const std::string& result, const std::string& payload);
    std::string RES_AddFriend(const std::string& result, const std::string& payload);
};

// The follow dungeon's card.
class FollowDungeonWindow : public DungeonCardsOf<Dgt::Follow>
{
};

// An offer of the follow shop, paid in follow coins.
class FollowShopListSlot : public Component
{
public:
    Ref<Label> m_NameLabel;
    Ref<Sprite> m_IconSprite;
    Ref<BtnNeedItem> m_NeedStoneCntLabel;
    const FollowShopTable* m_pFLST = nullptr;

    void SetData(FollowShopTable& offer);
    void ClickBuyBtn();
};

// The follow shop: one tab of the offers on sale.
class FollowShopWindow : public Window
{
public:
    Ref<SlotPool> m_Grid;
    int m_LastClickTab = 0;
    bool m_FirstOpen = true;

    void OpenWindow() override;
    void ClickTab0();
    void UpdateWindow();

protected:
    // The goods' names follow the language.
    void RedrawTexts() override { UpdateWindow(); }
};

// The follow screen: the followed users, the recommendations, the follow dungeon and the follow shop.
class MainFollowWindow : public TabHostWindow
{
public:
    Ref<Label> m_NPCTalkLabel;
    Ref<FollowedListWindow> m_FollowedListWindow;
    Ref<FollowListWindow> m_FollowListWindow;

    void ClickTab0() { ClickTab(0); }
    void ClickTab1() { ClickTab(1); }
    void ClickTab2() { ClickTab(2); }
    void ClickTab3() { ClickTab(3); }

    // The followed users as last loaded, which fight beside the player in the follow dungeon.
    static const FriendList& Followed();

protected:
    void OpenTab(int tab) override;
};

// The player's own invite code, and the place to enter another player's once.
class FriendCodeWindow : public Window
{
public:
    Ref<Label> m_MyCodeLabel;
    Ref<TextInput> m_MessageInputLabel;

    void OpenWindow() override;
    void ClickSendMessage();
    Task REQ_recomfriend();
    std::string RES_recomfriend(const std::string& result, const std::string& payload);

protected:
    void RedrawTexts() override { OpenWindow(); }
};
