/*
 * Sends the player's state to the server and takes in the replies. Both ways to save run
 * REQ_saveuserdata, which lets SaveMembers gather the values only when the link is free. The reply
 * handler puts the outcome in m_saveResult, which ReportSave and Saved() read afterwards, and
 * refreshes the server calendar. The stage ranking is a separate request that leaves the save
 * state alone.
 */
#include "game/net/UserData.h"

#include "game/net/PHPServerLayer.h"
#include "game/shell/Game.h"
#include "game/stage/StageWindow.h"
#include "game/stage/hud/StageLeftTopPanel.h"
#include "platform/Device.h"

COMPONENT(UserData, Component, OPTIONAL_FIELDS(m_NickNameLabel));
REPLY("saveuserdata", UserData, RES_saveuserdata);
REPLY("getstagerank", UserData, RES_getstagerank);

namespace
{
std::string TextOf(const SavedList& list)
{
    return list.write ? list.write() : list.text;
}

std::optional<Fields> SaveMembers(const UserData& user)
{
    // The account may have been reset while this save waited for the link.
    if (!user.m_isLoginEnd)
        return std::nullopt;
    const std::string inventory = UserData::CreateInvenCntState(), selected = UserData::CreateSelectedState();
    // An empty text means that a table has a blank row. The whole save is then dropped, so the
    // server keeps what it has instead of receiving a 0 for that row.
    if (inventory.empty() || selected.empty())
        return std::nullopt;
    return Fields{{"UserNickName", user.m_NickName},
                  {"MaxStageIndex", SelValue(Sel::HighestStage)},
                  {"RankingCostumeState", UserData::CreateRankingCostumeString()},
                  {"Inven", inventory},
                  {"SEL", selected},
                  {"BuffLevelStat", UserData::CreateBufLevelState()},
                  {"WeaponCurLevelState", UserData::CreateWeaponCurLevelState()},
                  {"WeaponCurEnchantState", UserData::CreateWeaponCurEnchantState()},
                  {"DayMissionState", TextOf(user.m_DayMissionState)},
                  {"BattleInfo", UserData::CreateBattleInfo()},
                  {"InvenOtherSum", user.m_InvenOtherSum},
                  {"InvenExpSum", user.m_InvenExpSum},
                  {"InvenRubySum", user.m_InvenRubySum},
                  {"InvenGoldSum", user.m_InvenGoldSum},
                  {"MaxDamage", user.m_MaxDamage},
                  {"MinDamage", user.m_MinDamage},
                  {"GetDamCnt", user.m_GetDamCnt},
                  {"HItDamCnt", user.m_HItDamCnt},
                  {"GetRuby", user.m_GetRuby},
                  {"UseRuby", user.m_UseRuby},
                  {"GetGold", user.m_GetGold},
                  {"UseGold", user.m_UseGold},
                  {"GetDamCnt2", user.m_GetDamCnt2},
                  {"HItDamCnt2", user.m_HItDamCnt2},
                  {"KillMonCnt", user.m_KillMonCnt},
                  {"MoveDistance", user.m_MoveDistance},
                  {"GRTNormal", UserData::CreateGRTNormalState()},
                  {"GRTPremium", UserData::CreateGRTPremiumState()},
                  {"SRTNormal", UserData::CreateSRTNormalState()},
                  {"SRTPremium", UserData::CreateSRTPremiumState()},
                  {"MKRTGetState", UserData::CreateMKRTGetState()},
                  {"NewEquipInfo", TextOf(user.m_NewEquipInfo)},
                  {"bTextState", TextOf(user.m_bTextState)},
                  {"ChatBanList", TextOf(user.m_ChatBanList)},
                  {"BP", user.m_CurMyBP},
                  {"version", AppInfo::Version()},
                  {"SelectedLanguageIndex", int(user.m_SelectedLanguageIndex)}};
}
}

// The list holds seven decks of ten cells each, so cell 3 of deck 2 is at index 23. Only the first
// six cells of a deck get the -1 that marks them empty.
void UserData::OnAwake()
{
    m_SelectedLanguageIndex = Language::Korean;
    // A new skill deck is empty: the HUD shows its six cells, and the four behind them stay unused.
    for (size_t deck = 0; deck < 7; ++deck)
        for (size_t cell = 0; cell < 6; ++cell)
            m_SkillDeckList[10 * deck + cell] = -1;
}

void UserData::SetNickName(std::string name)
{
    m_NickName = std::move(name);
    if (m_NickNameLabel)
        m_NickNameLabel->SetLiteral(m_NickName);
}

void UserData::ResetClanInfo()
{
    m_MyClanIndex = -1;
    m_MyClanName.clear();
    m_ClanJoinDay.clear();
    m_AzitBattleMaxAttackPoint = 0;
    m_LastEnterAzitBattleUniqueIndex = 0;
    m_AzitBattleEnterCnt = 0;
    m_MyClanData.ResetClanInfo();
}

void UserData::SaveUserData()
{
    if (m_isLoginEnd && Tables().m_LoadTable)
        Start(REQ_saveuserdata());
}

// With no save running the count of m_savesUnderWay is 1, for the member itself. Two running saves
// make it 3, and DelaysQuit holds the game open until it is back at 1.
Task UserData::REQ_saveuserdata()
{
    // The task holds the count up for as long as it lives, however it ends.
    const std::shared_ptr<int> underWay = m_savesUnderWay;
    co_await Main::m_PHPServerLayer->Send("saveuserdata", [this] {
        // Cleared here and not before Send, because the reply to an earlier save may arrive while
        // this one waits for the link, and would fill it in again.
        m_saveResult.clear();
        return SaveMembers(*this);
    });
    // Reached whether or not the save succeeded; only m_saveResult tells which.
    Log::Info("savedata");
}

void UserData::SaveAndReport(std::string savedText)
{
    if (m_isLoginEnd)
        Start(ReportSave(std::move(savedText)));
}

Task UserData::ReportSave(std::string savedText)
{
    co_await REQ_saveuserdata();
    // The awaited request has been answered or given up on by now. An empty result means that no
    // reply came. Any other failure gets no toast here, as Succeeded already shows a box for "0".
    if (m_saveResult == "1")
        Toast(savedText);
    else if (m_saveResult.empty())
        ToastText(PHPServerLayer::NotResponding);
}

std::string UserData::RES_saveuserdata(const std::string& result, const std::string& payload)
{
    // Stored before the test, so that a refusal is recorded too and is not taken for silence.
    m_saveResult = result;
    if (!PHPServerLayer::Succeeded(result))
        return result;
    // The nine letters of the shape match the nine pointers below in number and order. A further
    // calendar value needs both a letter and a pointer.
    for (const Record& record : Records(payload, "iiiiiiiii"))
    {
        size_t field = 0;
        for (int* value : {&m_iServerWeekDay, &m_iServerYear, &m_iServerMonth, &m_iServerDay, &m_iServerYMD,
                           &m_iServerHour, &m_iWeek, &m_iWeekEndTime, &m_iDayEndTime})
            *value = record.Int(field++);
    }
    return result;
}

void UserData::GetStageRank()
{
    Start(REQ_getstagerank());
}

Task UserData::REQ_getstagerank()
{
    return Main::m_PHPServerLayer->Send("getstagerank", [] {
        return Fields{{"MaxStageIndex", SelValue(Sel::HighestStage)}};
    });
}

std::string UserData::RES_getstagerank(const std::string& result, const std::string& payload)
{
    if (!PHPServerLayer::Succeeded(result))
        return result;
    // Field 0 is a text that is not used here; the ranking is field 1. After a failed reply the
    // old ranking stays.
    for (const Record& record : Records(payload, "ti"))
    {
        m_iMyStageRanking = record.Int(1);
        Main::m_StageWindow->m_StageLeftTopPanel->SetRanking(m_iMyStageRanking);
    }
    return result;
}
