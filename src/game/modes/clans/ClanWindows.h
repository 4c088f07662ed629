#pragma once

#include "game/modes/dungeons/DunGeonWindow.h"
#include "game/net/ClanData.h"
#include "game/net/FriendData.h"
#include "game/shell/TabHostWindow.h"
#include "game/tables/Rows.h"

class AzitMapWindow;
class BtnNeedItem;
class TextInput;
class ScrollView;
class Slider;
class SlotPool;
struct GuildShopTable;

namespace ClanRules
{
constexpr int MostMembers = 15, MostApplicants = 20;
constexpr int64_t CreatePrice = 500000;
constexpr int IdleSeconds = 86400;
// The join limit's slider carries a ten-thousandth of the stage.
constexpr float LimitScale = 10000;
constexpr int UnlockStage = 30;

bool IsMaster();
// The slider's value as a stage: rounded to the nearest, so that 250, 500 and 1000 come back as they went.
int LimitOfSlider(float value);
}

// The player's clan: its figures, the notice, the master's join limit, donating and leaving.
class MyClanInfoWindow : public Window
{
public:
    Ref<Node> m_ShowInfo, m_HideInfo, m_MasterOnlyObj;
    Ref<Label> m_ClanNameLabel, m_ClanRankLabel, m_ClanMasterNickNameLabel, m_ClanLevelLabel, m_ClanMemberLabel,
        m_RegLimitStageLabel, m_ClanNoticeLabel, m_ClanHaveAzitNameLabel, m_ClanHaveAzitExplainLabel,
        m_FirstClanMasterNameLabel, m_ClanCreateDayLabel;
    Ref<Slider> m_RegLimitSlider;
    int m_RegLimitStageIndex = 0;
    bool m_ChangeRegLimitStageIndex = false, m_FirstChange = true;

    void OpenWindow() override;
    void CloseWindow() override;
    void UpdateWindow();
    void ChangeSlider();
    void ClickEditClanNotice();
    void ClickLeaveClanBtn();
    void ClickOpenCreateClanWindowBtn();
    void ClickGetClanGibuBtn();

    Task REQ_myclaninfo();
    Task REQ_leaveclan();
    std::string RES_myclaninfo(const std::string& result, const std::string& payload);
    std::string RES_leaveclan(const std::string& result, const std::string& payload);
    std::string RES_clangibu(const std::string& result, const std::string& payload);
    std::string RES_changeclaninfo(const std::string& result, const std::string& payload);

    void OnAwake() override;

protected:
    void RedrawTexts() override { UpdateWindow(); }

private:
    bool m_drawing = false;
};

// One clan of the directory.
class ClanListSlot : public Component
{
public:
    Ref<Label> m_RankingLabel, m_ClanLevel, m_ClanNameLabel, m_HaveCastleNameLabel, m_ClanMasterNameLabel,
        m_RegClanStageIndexLabel, m_MemberCntLabel;
    Ref<Node> m_JoinBtnRoot;
    ClanData m_pClanData;

    void SetData(const ClanData& clan);
    void ClickRegClan();
};

// The clans that were about in the last day, or those that a search found.
class ClanListWindow : public Window
{
public:
    Ref<SlotPool> m_Grid;
    Ref<ScrollView> m_UIScrollView;
    Ref<TextInput> m_SearchClanNameInput;
    Ref<Node> m_CreateClanBtnObj, m_EmptyObj;
    std::vector<ClanData> m_ClanList;

    void OpenWindow() override;
    void UpdateWindow();
    void ClickSearchClanBtn();
    void ClickCreateClanBtn();
    std::string RES_getclanlist(const std::string& result, const std::string& payload);
    std::string RES_searchclanlist(const std::string& result, const std::string& payload);
    std::string RES_addwantclanmember(const std::string& result, const std::string& payload);

    void OnUpdate() override;

private:
    float m_ScrollResetTime = 1e9f;
};

// Founding a clan, for rubies.
class CreateClanWindow : public Window
{
public:
    Ref<TextInput> m_ClanNameInput;
    Ref<BtnNeedItem> m_NeedJewelItem;

    void OpenWindow() override;
    void ClickCreateClanBtn();
    std::string RES_createclan(const std::string& result, const std::string& payload);
};

// The master's editor of the notice.
class ClanNoticeWindow : public Window
{
public:
    Ref<TextInput> m_Input;

    void ClickEditBtn();
    std::string RES_changeclannotice(const std::string& result, const std::string& payload);
};

// A member, with the master's expel button.
class ClanMemberListSlot : public Component
{
public:
    Ref<Label> m_FriendNameLabel, m_MaxStageName, m_AzitRatingLabel, m_ClanJoinDayLabel, m_LastConnectDayLabel,
        m_FollowerCntLabel;
    Ref<Node> m_OutBtnObj;
    std::shared_ptr<const FriendData> m_pFriendData;

    void SetData(std::shared_ptr<const FriendData> member);
    void ClickOutMemberBtn();
};

// One who asks to join, with accept and refuse.
class WantClanMemberListSlot : public Component
{
public:
    Ref<Label> m_FriendNameLabel, m_MaxStageName, m_LastConnectDayLabel, m_FollowerCntLabel;
    std::shared_ptr<const FriendData> m_pFriendData;

    void SetData(std::shared_ptr<const FriendData> applicant);
    void ClickJoinOK();
    void ClickJoinNo();
};

// A list of other players of the clan: its entries in a pool and its count against the cap.
class ClanPeopleWindow : public Window
{
public:
    Ref<SlotPool> m_Grid;
    Ref<ScrollView> m_UIScrollView;
    Ref<Label> m_CountLabel;
    Ref<Node> m_EmptyObj;
    FriendList m_List;

    // Replaces the entry of the same id, which moves to the end, or appends.
    void Add(std::shared_ptr<const FriendData> other);
    void Remove(const std::string& userId);
    void OnUpdate() override;

protected:
    template <class Slot>
    void ShowEntries(int cap);
    void LoadSoon(FriendType type);

private:
    float m_ScrollResetTime = 1e9f;
};

// The members, who fight beside the player in the clan dungeon and the territory war.
class ClanMemberListWindow : public ClanPeopleWindow
{
public:
    void OpenWindow() override;
    void UpdateWindow();
    Task REQ_removeclanmember(std::string userId);
    std::string RES_removeclanmember(const std::string& result, const std::string& payload);

    void OnAwake() override;
};

// The master's applicants.
class WantClanMemberListWindow : public ClanPeopleWindow
{
public:
    void OpenWindow() override;
    void UpdateWindow();
    void ClickRemoveAll();
    std::string RES_addclanmember(const std::string& result, const std::string& payload);
    std::string RES_removewantclanmember(const std::string& result, const std::string& payload);
    std::string RES_removewantclanmemberall(const std::string& result, const std::string& payload);
};

// The clan dungeon's card; opening it loads the members who will fight in it.
class ClanDungeonWindow : public DungeonCardsOf<Dgt::Clan>
{
public:
    void OpenWindow() override;
};

// A timed effect of the clan shop.
class ClanShopListSlot : public Component
{
public:
    Ref<Label> m_NameLabel, m_LeftTimeLabel;
    Ref<Sprite> m_IconSprite;
    Ref<BtnNeedItem> m_NeedStoneCntLabel;
    const GuildShopTable* m_pGST = nullptr;
    float m_UpdateLeftTime = 1;

    void SetData(const GuildShopTable& offer);
    void UpdateLeftTime();
    void ClickBuyBtn();
    void OnUpdate() override;
};

// The clan shop: tab 0 for every clan, tabs 1 to 3 for the owners of a territory of their group.
class ClanShopWindow : public Window
{
public:
    Ref<SlotPool> m_Grid;
    std::vector<Ref<Node>> m_TabEnableObj, m_TabDisableObj;
    std::vector<Ref<Toggle>> m_TabBtn;
    int m_LastClickTab = 0;
    bool m_FirstOpen = true;

    void OpenWindow() override;
    void ClickTab0() { ClickTab(0); }
    void ClickTab1() { ClickTab(1); }
    void ClickTab2() { ClickTab(2); }
    void ClickTab3() { ClickTab(3); }
    void ClickTab1_Disable() { ClickLocked(); }
    void ClickTab2_Disable() { ClickLocked(); }
    void ClickTab3_Disable() { ClickLocked(); }
    void UpdateTabUI();
    void UpdateWindow();

    // The tab that the owned territory opens; 0 for none.
    static int OpenedTab(int ownedTerritory);

protected:
    // The offers' names follow the language.
    void RedrawTexts() override { UpdateWindow(); }

private:
    void ClickTab(int tab);
    void ClickLocked();
};

// The clan screen. Tabs 2 to 6 are the clan's and show only to a member.
class MainClanWindow : public TabHostWindow
{
public:
    Ref<Label> m_NPCTalkLabel;
    Ref<MyClanInfoWindow> m_MyClanInfoWindow;
    Ref<ClanListWindow> m_ClanListWindow;
    Ref<ClanMemberListWindow> m_ClanMemberListWindow;
    Ref<WantClanMemberListWindow> m_WantClanMemberListWindow;
    BuiltRef<ClanNoticeWindow> m_ClanNoticeWindow;
    BuiltRef<CreateClanWindow> m_CreateClanWindow;
    Ref<AzitMapWindow> m_AzitMapWindow;

    void OpenWindow() override;
    void CloseWindow() override;
    void ClickTab0() { ClickTab(0); }
    void ClickTab1() { ClickTab(1); }
    void ClickTab2() { ClickTab(2); }
    void ClickTab3() { ClickTab(3); }
    void ClickTab4() { ClickTab(4); }
    void ClickTab5() { ClickTab(5); }
    void ClickTab6() { ClickTab(6); }

    // The in-clan tabs show only to a member, and the applicants' tab only to the master.
    void ShowClanTabs();

    // The members of the last member query other than the player, who fight as its allies and fill the party damage
    // meter. Each call takes them afresh from that list.
    static const FriendList& Allies();

protected:
    void OpenTab(int tab) override;
};
