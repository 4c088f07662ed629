/*
 * Holds a clan's details as plain fields whose defaults mean no membership. The reset names the
 * fields it keeps in designated initialisers, so those fields must stay in this order and the
 * struct must remain an aggregate without constructors.
 */
#pragma once

#include <string>

// A clan as the server last described it.
struct ClanData
{
    // -1 is no clan.
    int m_ClanIndex = -1;
    std::string m_ClanName;
    int m_ClanRanking = 0;
    int m_ClanSecurityCode = 0;
    std::string m_ClanCreateDay;
    int m_ClanLevel = 0;
    int m_MemberCnt = 0;
    std::string m_MasterUserID;
    int m_iLastConnectTime = 0;
    std::string m_MasterUserNickName;
    int m_CurRegAzitBattleUniqueIndex = 0;
    int m_CurRegAttackAzitIndex = 0;
    double m_CurRegAttackAzitLeftHP = 0;
    double m_CurRegAttackAzitMaxHP = 0;
    double m_CurRegAttackAzitMyTotalAttackPoint = 0;
    int m_CurRegAzitMyAttackCnt = 0;
    int m_CurRegAzitAttackMemberCnt = 0;
    int m_HaveAzitIndex = -1;
    std::string m_ClanNotice;
    int m_RegLimitStageIndex = 0;
    std::string m_FirstClanMasterName;

    void ResetClanInfo();
};
