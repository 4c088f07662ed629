#pragma once

#include "engine/scene/Component.h"
#include "game/net/FriendData.h"
#include "game/stage/StageTypes.h"
#include "platform/Wire.h"

class Label;
class PvPDummyChar;
class SkillSlot_BuffYongsa_PvP;
class SkillSlot_SuperSkillYongsa_PvP;
class SkillSlot_Weapon_PvP;
class SkillSlot_Yongsa_PvP;

// Runs a PvP match of the three modes: the server names the opponent, both teams fight here, and the server records
// the result and gives the verdict.
class PvPManager : public Component
{
public:
    static constexpr int TeamSize = 7;

    // 0 to 6 the player's team, 7 to 13 the opponent's.
    std::vector<Ref<PvPDummyChar>> m_PvPCharList;
    std::vector<Ref<SkillSlot_Weapon_PvP>> m_SkillSlot_Weapon_PvP;
    std::vector<Ref<SkillSlot_Yongsa_PvP>> m_SkillSlot_Yongsa_PvP;
    std::vector<Ref<SkillSlot_SuperSkillYongsa_PvP>> m_SkillSlot_SuperSkillYongsa_PvP;
    std::vector<Ref<SkillSlot_BuffYongsa_PvP>> m_SkillSlot_BuffYongsa_PvP;
    Ref<Label> m_AllyNameLabel, m_EnemyNameLabel, m_AllyBattlePointLabel, m_EnemyBattlePointLabel;

    FriendData m_MyPvPData, m_EnemyPvPData;
    std::string m_MyPvPBattleInfo;
    std::string m_EnemyUserID, m_EnemyNickName, m_EnemyPvPBattleInfo;
    int m_isWin = 0;

    void ClickEnterPvPBtn();
    void ClickEnterRandomPvPBtn();
    void ClickEnterClassPvPBtn();
    void EnterPvP();
    void EnterRandomPvP();
    void EnterClassPvP();
    void SetPvPBattleMyInfo();
    // False for a team that does not parse; the record is then left as it was.
    bool SetPvPBattleEnemyInfo(const std::string& enemyID, const std::string& enemyName,
                               const std::string& enemyBattleInfo);

    Task REQ_StartPvP();
    Task REQ_StartRandomPvP();
    Task REQ_StartClassPvP();
    Task REQ_EndPvP();
    Task REQ_EndRandomPvP();
    Task REQ_EndClassPvP();
    std::string RES_StartPvP(const std::string& result, const std::string& payload);
    std::string RES_StartRandomPvP(const std::string& result, const std::string& payload);
    std::string RES_StartClassPvP(const std::string& result, const std::string& payload);
    std::string RES_EndPvP(const std::string& result, const std::string& payload);
    std::string RES_EndRandomPvP(const std::string& result, const std::string& payload);
    std::string RES_EndClassPvP(const std::string& result, const std::string& payload);

    void SpawnPvPChar();
    void UpdatePvPSkillUI();
    void PvPBattleEndIdleAni();
    // The player's team has strictly more health left.
    bool isHPMyWin() const;
    PvPDummyChar* SearchNearTarget(int team, const Node& base, float range) const;
    bool isAllDie(int team) const;
    static double BattlePower(const FriendData& team);

    // What sets the three modes apart.
    struct Mode;

private:
    void Enter(const Mode& mode);
    Task StartRequest(const Mode* mode);
    std::string Started(const Mode& mode, const std::string& result, const std::string& payload);
    Task EndRequest(const Mode& mode, Fields fields);
    std::string Ended(const Mode& mode, const std::string& result, const std::string& payload);

    // Each search has its number; a reply to an older one, or a search that found nobody, starts nothing.
    int m_search = 0, m_answeredSearch = -1;
    bool m_matchStarted = false;
};
