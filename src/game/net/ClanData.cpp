/*
 * Returns the record to its no-clan defaults by assigning a new one. That record is complete
 * before the assignment, so the kept fields are copied from their old values.
 */
#include "game/net/ClanData.h"

void ClanData::ResetClanInfo()
{
    // Only what is named here outlasts the membership.
    *this = ClanData{.m_iLastConnectTime = m_iLastConnectTime,
                     .m_CurRegAttackAzitMyTotalAttackPoint = m_CurRegAttackAzitMyTotalAttackPoint,
                     .m_CurRegAzitMyAttackCnt = m_CurRegAzitMyAttackCnt,
                     .m_ClanNotice = m_ClanNotice,
                     .m_RegLimitStageIndex = m_RegLimitStageIndex,
                     .m_FirstClanMasterName = m_FirstClanMasterName};
}
