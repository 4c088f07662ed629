#include "game/net/OtherUsers.h"

#include "game/modes/clans/ClanWindows.h"
#include "game/modes/follow/FollowWindows.h"
#include "game/net/PHPServerLayer.h"
#include "game/net/UserData.h"
#include "game/shell/Game.h"

REPLY("otheruserinfo", PHPServerLayer, RES_OtherUserInfo);

namespace
{
// Id, nickname, clan name, clan join day, followers, battle info, last connection, highest stage, best war attack,
// last war, war entries, kind.
constexpr std::string_view OtherUserShape = "ttttitiidiii";

// What the query in flight asked for. One request goes at a time, so the reply answers the last one asked.
struct Asked
{
    bool wholeList = false;
    FriendType type = FriendType::Friend;
} g_asked;

std::shared_ptr<FriendData> FromRecord(const Record& record)
{
    auto other = std::make_shared<FriendData>();
    other->m_UserID = record.Text(0);
    other->m_UserName = record.Text(1);
    other->m_ClanName = record.Text(2);
    other->m_ClanJoinDay = record.Text(3);
    other->m_iFollwerCnt = record.Int(4);
    OtherUsers::ReadBattleInfo(*other, record.Text(5));
    other->m_iLastConnectTime = record.Int(6);
    other->m_MaxClearStageIndex = record.Int(7);
    other->m_AzitBattleMaxAttackPoint = record.Double(8);
    other->m_LastEnterAzitBattleUniqueIndex = record.Int(9);
    other->m_CurAzitBattleEnterCnt = record.Int(10);
    return other;
}
}

Task OtherUsers::Ask(std::string userIds, FriendType type)
{
    return Main::m_PHPServerLayer->Send("otheruserinfo", [userIds, type]() -> std::optional<Fields> {
        g_asked = {userIds.empty(), type};
        return Fields{
            {"OtherUserIDArray", userIds}, {"ClanIndex", Main::m_UserData->m_MyClanIndex}, {"FriendType", int(type)}};
    });
}

bool OtherUsers::ReadBattleInfo(FriendData& other, std::string_view battleInfo)
{
    if (!UserData::LoadBattleInfo(other, battleInfo))
        return false;
    other.m_BattleInfoLoaded = true;
    return true;
}

std::string PHPServerLayer::RES_OtherUserInfo(const std::string& result, const std::string& payload)
{
    if (result != "1")
        return result;
    const std::vector<Record> records = Records(payload, OtherUserShape);
    FriendList followed;
    int lastType = int(g_asked.type);
    FriendList members, applicants;
    for (const Record& record : records)
    {
        lastType = record.Int(11);
        // Kind 1 goes nowhere.
        if (lastType == int(FriendType::Friend))
            followed.push_back(FromRecord(record));
        else if (lastType == int(FriendType::ClanMember))
            members.push_back(FromRecord(record));
        else if (lastType == int(FriendType::ClanWantJoinUser))
            applicants.push_back(FromRecord(record));
    }
    if (Main::m_MainClanWindow &&
        (lastType == int(FriendType::ClanMember) || lastType == int(FriendType::ClanWantJoinUser)))
    {
        MainClanWindow& clan = *Main::m_MainClanWindow;
        const bool wantsMembers = lastType == int(FriendType::ClanMember);
        ClanPeopleWindow& list = wantsMembers ? static_cast<ClanPeopleWindow&>(*clan.m_ClanMemberListWindow)
                                              : *clan.m_WantClanMemberListWindow;
        // The whole list replaces what is held, so that one who left stops fighting beside the clan.
        if (g_asked.wholeList && int(g_asked.type) == lastType)
            list.m_List.clear();
        for (auto& entry : wantsMembers ? members : applicants)
            list.Add(std::move(entry));
        if (wantsMembers)
            clan.m_ClanMemberListWindow->UpdateWindow();
        else
            clan.m_WantClanMemberListWindow->UpdateWindow();
        return result;
    }
    if (lastType != int(FriendType::Friend) || !Main::m_MainFollowWindow)
        return result;

    FollowedListWindow& list = *Main::m_MainFollowWindow->m_FollowedListWindow;
    // The whole list replaces what is held, so that one unfollowed elsewhere stops fighting here.
    if (g_asked.wholeList && g_asked.type == FriendType::Friend)
        list.ReplaceAll(std::move(followed));
    else
        for (auto& entry : followed)
            list.AddFriend(std::move(entry));
    list.UpdateWindow();
    return result;
}
