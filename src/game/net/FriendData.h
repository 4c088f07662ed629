#pragma once

#include "game/tables/Cells.h"

#include <memory>

enum class FriendType
{
    Friend,
    RequestFriend,
    ClanMember,
    ClanWantJoinUser
};

// Another player's public profile and battle snapshot.
struct FriendData
{
    std::string m_UserName, m_UserID;
    int m_iLastConnectTime = 0;
    int m_MaxClearStageIndex = 0;
    int m_iFollwerCnt = 0;

    // The snapshot. UserData::LoadBattleInfo lets in only rows that exist.
    double m_CurATK = 0, m_MaxHP = 0, m_HPRecSec = 0;
    double m_CurATK_PvP = 0, m_MaxHP_PvP = 0, m_HPRecSec_PvP = 0;
    float m_AttackSpeed = 0, m_CurMoveSpeed = 0, m_CriPer = 0, m_CriDam = 0;
    // The JOB row.
    int m_iHeroGrade = 0;
    FixedArray<int, 3> m_iHeroCostume012, m_iHeroWeapon012;
    FixedArray<int, 5> m_iHeroFST;
    FixedArray<int, 3> m_iYongSaIndex, m_iSkillYongSaIndex, m_iSuperSkillYongSaIndex;
    FixedArray<int, 3> m_iSkillYongSaGrade, m_iSuperSkillYongSaGrade;
    // A snapshot that was not sound is not read, and such a player does not fight.
    bool m_BattleInfoLoaded = false;

    int m_MyClanIndex = -1;
    std::string m_ClanName, m_ClanJoinDay;
    double m_AzitBattleMaxAttackPoint = 0;
    int m_LastEnterAzitBattleUniqueIndex = 0;
    int m_CurAzitBattleEnterCnt = 0;
};

// Other players in the order of arrival. The allies and the party damage meter share the records, so that a reply
// which replaces one in the middle of a battle leaves the fighter with the one it was built from.
using FriendList = std::vector<std::shared_ptr<const FriendData>>;
