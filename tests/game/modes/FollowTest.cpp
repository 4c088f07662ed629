#include "game/battle/FollowChar.h"
#include "game/battle/MyCharManager.h"
#include "game/modes/follow/FollowWindows.h"
#include "game/net/PHPServerLayer.h"
#include "game/net/UserData.h"
#include "game/shell/Game.h"
#include "support/GameTest.h"

namespace
{
class FollowLists : public GameTest
{
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        Run("signin\nset sel 0 250\nopen MainFollowWindow\nwait 1");
        snapshot = UserData::CreateBattleInfo();
    }

    static FollowedListWindow& Followed() { return *Main::m_MainFollowWindow->m_FollowedListWindow; }
    static FollowListWindow& Recommended() { return *Main::m_MainFollowWindow->m_FollowListWindow; }

    static std::vector<std::string> Ids(const FriendList& list)
    {
        std::vector<std::string> ids;
        for (const auto& entry : list)
            ids.push_back(entry->m_UserID);
        return ids;
    }

    // A record of the follow replies: id, nickname, followers, battle info, last connection, highest stage.
    std::string Profile(const std::string& id, const std::string& info = "") const
    {
        return Format("{0}`Name{0}`3`{1}`0`120&", id, info.empty() ? snapshot : info);
    }

    std::string snapshot;
};
}

TEST_F(FollowLists, TheWholeListReplacesWhatIsHeldAndAFollowReplacesByIdAndTheCapHolds)
{
    // A user unfollowed on another device is not in the server's whole list, and stops being followed here.
    auto stale = std::make_shared<FriendData>();
    stale->m_UserID = "U999999";
    Followed().AddFriend(stale);
    Run("call MainFollowWindow::ClickTab1\nwait 1\ncall MainFollowWindow::ClickTab0\nwait 1");
    EXPECT_TRUE(Followed().m_FriendList.empty());
    EXPECT_EQ(Followed().m_MaxFriendCntLabel->Text(), "0 / 7");

    // One follow reply with the same user twice, and one more: each is held once, the last arrival at the end.
    Main::m_PHPServerLayer->Dispatch("addfriend?1&" + Profile("U7") + Profile("U8") + Profile("U7"));
    EXPECT_EQ(Ids(Followed().m_FriendList), (std::vector<std::string>{"U8", "U7"}));

    // A snapshot that is not sound is kept off the field, but its user can still be unfollowed.
    for (const std::string& bad :
         std::vector<std::string>{"1,2,3", snapshot + ",9", "nan" + snapshot.substr(snapshot.find(',')),
                                  "-5" + snapshot.substr(snapshot.find(','))})
    {
        Main::m_PHPServerLayer->Dispatch("addfriend?1&" + Profile("U9", bad));
        ASSERT_EQ(Followed().m_FriendList.size(), 3u) << bad;
        EXPECT_FALSE(Followed().m_FriendList.back()->m_BattleInfoLoaded) << bad;
        EXPECT_EQ(Followed().m_FriendList.back()->m_CurATK, 0) << bad;
    }
    EXPECT_TRUE(Followed().m_FriendList.front()->m_BattleInfoLoaded);
    Main::m_MyCharManager->SpawnFollowMemberChar(Followed().m_FriendList);
    EXPECT_TRUE(Main::m_MyCharManager->m_FollowChar[0]->m_Enable);
    EXPECT_FALSE(Main::m_MyCharManager->m_FollowChar[2]->m_Enable);

    Main::m_PHPServerLayer->Dispatch("removefriend?1&x`U8&");
    EXPECT_EQ(Ids(Followed().m_FriendList), (std::vector<std::string>{"U7", "U9"}));

    // At seven the follow button asks nothing of the server.
    for (const char* id : {"U1", "U2", "U3", "U4", "U5"})
        Main::m_PHPServerLayer->Dispatch("addfriend?1&" + Profile(id));
    ASSERT_EQ(Followed().m_FriendList.size(), 7u);
    Main::m_PHPServerLayer->Dispatch("getrecommandfriendlist?1&" + Profile("U20") + Profile("U7") +
                                     Profile(Main::m_UserData->m_ID));
    EXPECT_EQ(Ids(Recommended().m_SearchedFriendList), std::vector<std::string>{"U20"});
    Run("call MainFollowWindow::ClickTab1\nwait 0.5");
    Main::m_PHPServerLayer->Dispatch("getrecommandfriendlist?1&" + Profile("U20"));
    Run("tap ClickAddFriendBtn\nexpect text \"You cannot follow more than 7 players.\"\nwait 1");
    EXPECT_EQ(Followed().m_FriendList.size(), 7u);
    Main::m_PHPServerLayer->Dispatch("getrecommandfriendlist?-2&");
    EXPECT_TRUE(Recommended().m_SearchedFriendList.empty());
}
