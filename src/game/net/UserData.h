#pragma once

#include "engine/scene/Component.h"
#include "game/net/ClanData.h"
#include "game/tables/Cells.h"

#include <functional>

class Label;
struct FriendData;

// The player's language, 0 to 5, used as an int. Assigning it switches every text at once.
class LanguageChoice
{
public:
    static constexpr int Count = 6;

    operator int() const { return m_index; }
    void operator=(int index)
    {
        m_index = index;
        Language::SetIndex(index);
    }

private:
    int m_index = 0;
};

// A saved list that another feature keeps. Until that feature sets the functions, the text of the login goes back into
// every save unchanged.
struct SavedList
{
    // Throws for a text that `load` could not take. It runs before anything of the login is applied.
    std::function<void(const std::string&)> check;
    std::function<void(const std::string&)> load;
    std::function<std::string()> write;
    std::string text;
};

// The player: account, calendar, totals and standings. With the state in the tables' rows, it is all that is saved.
class UserData : public Component
{
public:
    // Account and sign-in. m_ID is empty until the first login reply.
    std::string m_NickName, m_ID, m_SecurityCode;
    int m_RecomCode = 0, m_Code = 0, iLoginKey = -1;
    LanguageChoice m_SelectedLanguageIndex;
    bool m_isLoginEnd = false;
    std::string m_GoogleID, m_GoogleUserNickName;
    int m_GoogleLogin = 0;
    Ref<Label> m_NickNameLabel;

    // The server's calendar. The date is YYMMDD, and weekday 0 is Sunday.
    int m_iServerWeekDay = 0, m_iServerYear = 0, m_iServerMonth = 0, m_iServerDay = 0, m_iServerHour = 0;
    int m_iServerYMD = 0, m_iWeek = 0, m_iWeekEndTime = 0, m_iDayEndTime = 0, m_iServerMondayCnt = 0;

    float LimitEnterBundleVersion = 0;
    std::string m_ServerStoreVersionAndroid, m_ServerStoreVersionIos;
    int m_ServerState = 0;
    std::string m_MaintenanceMessage_Kor, m_MaintenanceMessage_Eng;

    // Totals. Spends are summed as negative numbers, and m_MinDamage is the largest hit taken.
    int64_t m_InvenOtherSum = 0, m_InvenGoldSum = 0, m_InvenRubySum = 0, m_InvenExpSum = 0;
    double m_GetGold = 0, m_UseGold = 0;
    int64_t m_GetRuby = 0, m_UseRuby = 0;
    double m_MaxDamage = 0, m_MinDamage = 0;
    int64_t m_HItDamCnt = 0, m_HItDamCnt2 = 0, m_GetDamCnt = 0, m_GetDamCnt2 = 0, m_KillMonCnt = 0;
    double m_MoveDistance = 0;
    // The SEL row in which the next ruby gain is tallied; that gain clears it.
    int m_GetRubyMethod = 0;

    // Battle power.
    double m_CurMyBP = 0, m_CurMyBP_ATK = 0, m_CurMyBP_HP = 0, m_CurMyBP_HPRecv = 0;
    double m_OldMyBP = 0, m_OldMyBP_ATK = 0, m_OldMyBP_HP = 0, m_OldMyBP_HPRecv = 0;
    double m_CurMyPvPBP = 0, m_CurNewCharBP = 0, m_CurMyPvPServerBP = 0, m_CurMyRandomPvPServerWinCnt = 0;

    // Clan.
    ClanData m_MyClanData;
    int m_MyClanIndex = -1;
    std::string m_MyClanName, m_ClanJoinDay;
    double m_AzitBattleMaxAttackPoint = 0;
    int m_LastEnterAzitBattleUniqueIndex = 0, m_AzitBattleEnterCnt = 0;

    // Standings in the server's rankings.
    int m_iMyStageRanking = 0, m_iMyPvPRanking = 0, m_iMyRandomPvPRanking = 0, m_iMyTotalWinPvPPoint = 0;
    int m_iMyDPSRanking = 0;
    double m_iMyDPS_Max = 0, m_iMyDPS_Cur = 0;
    int m_iMyInfinityRanking = 0, m_iMyInfinityFloor_Max = 0, m_iMyInfinityFloor_Last = 0;
    int m_iMyStepRanking = 0, m_iMyStep_Max = 0, m_iMyStep_Cur = 0;
    FixedArray<int, 10> m_iMyGateDPSRanking;
    FixedArray<double, 10> m_iMyGateDPS_Max;

    // Not saved.
    bool m_GodmodeActive = false;
    int m_CurMonsterKillCnt = 0;
    FixedArray<int, 70> m_SkillDeckList;
    int m_SelectedSkillDeckIndex = 0, m_SelectedCharIndex = 0;
    int m_SpinWheelPosition = 0, m_SpinWheelPositionCum = 0, m_SpinWheelTicket = 0;
    // The defence tower's levels, five for each turret: attack, speed, range and two that nothing reads.
    std::vector<int> m_TowerLevel;

    SavedList m_NewEquipInfo, m_bTextState, m_ChatBanList, m_DayMissionState;

    void SetNickName(std::string name);
    void ResetClanInfo();

    // Every gain and spend of an INV row. It does not test a spend: the count just stops at 0.
    void AddInvenItem(int index, int64_t addValue, bool showGetWindow = true);

    // Sends the whole state, once a login has completed.
    void SaveUserData();
    // The same for a player who asked: shows the Korean text once the server has the state, or says that it is silent.
    void SaveAndReport(std::string savedText);
    // Whether the server has answered the latest save with success.
    bool Saved() const { return !DelaysQuit() && m_saveResult == "1"; }
    void GetStageRank();
    std::string RES_saveuserdata(const std::string& result, const std::string& payload);
    std::string RES_getstagerank(const std::string& result, const std::string& payload);

    // The player's fighting figures, look and decks without the passing boosts.
    static std::string CreateBattleInfo();
    // False, with the record unchanged, for an empty or unsound snapshot.
    static bool LoadBattleInfo(FriendData& friendData, std::string_view battleInfo);
    static std::string CreateRankingCostumeString();

    // One value for each row of a table. A reader throws WireError, changing nothing, for a value that is no number.
    static std::string CreateInvenCntState();
    static std::string CreateSelectedState();
    static std::string CreateBufLevelState();
    static std::string CreateWeaponCurLevelState();
    static std::string CreateWeaponCurEnchantState();
    static std::string CreateGRTNormalState();
    static std::string CreateGRTPremiumState();
    static std::string CreateSRTNormalState();
    static std::string CreateSRTPremiumState();
    static std::string CreateMKRTGetState();
    static void LoadInvenCurCntState(std::string_view text);
    static void LoadSelectedState(std::string_view text);
    static void LoadBufLevelStateString(std::string_view text);
    static void LoadWeaponCurLevelState(std::string_view text);
    static void LoadWeaponCurEnchantState(std::string_view text);
    static void LoadGRTNormalGetState(std::string_view text);
    static void LoadGRTPremiumGetState(std::string_view text);
    static void LoadSRTNormalGetState(std::string_view text);
    static void LoadSRTPremiumGetState(std::string_view text);
    static void LoadMKRTGetState(std::string_view text);

    void OnAwake() override;
    bool DelaysQuit() const override { return m_savesUnderWay.use_count() > 1; }

private:
    Task REQ_saveuserdata();
    Task ReportSave(std::string savedText);
    Task REQ_getstagerank();
    void CountInTotals(int index, int64_t addValue);
    void LevelUp();

    // Every save that waits or is in flight shares it.
    std::shared_ptr<int> m_savesUnderWay = std::make_shared<int>();
    // The result of the save that was sent last; empty until its reply has come.
    std::string m_saveResult;
};
