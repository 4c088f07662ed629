/*
 * Sends the login request and turns its reply into the player's state. RES_Login first parses and
 * checks the whole reply, and only then do the Apply functions overwrite UserData, so a reply
 * refused by the checks leaves it as it was. EnterOrRefuse comes last, because it decides on the
 * version limit, the server state and the notices that ApplyService has just stored.
 */
#include "game/net/PHPServerLayer.h"
#include "game/net/UserData.h"
#include "game/shell/Game.h"
#include "game/shell/LanguageSelectWindow.h"
#include "game/shell/LobbyManager.h"
#include "game/shell/MessageBoxManager.h"
#include "game/tables/SavedRows.h"
#include "platform/Device.h"
#include "platform/LoginRecord.h"

REPLY("login", PHPServerLayer, RES_Login);

namespace
{
namespace F = LoginField;

// Saved texts that bring their own optional check and load functions. CheckRanges runs the checks
// before anything is applied, and ApplyProgress keeps the texts and runs the loads, so an entry
// added here takes part in both steps.
const std::pair<size_t, SavedList UserData::*> SavedLists[] = {{F::NewEquips, &UserData::m_NewEquipInfo},
                                                               {F::TextStates, &UserData::m_bTextState},
                                                               {F::ChatBans, &UserData::m_ChatBanList},
                                                               {F::DayMissions, &UserData::m_DayMissionState}};

// Throws for a record of the right shape that the game still could not play with.
void CheckRanges(const Record& record, const UserData& user)
{
    const int language = record.Int(F::Language);
    // Languages run from 0 to Count - 1. The user id must not be empty, since PHPServerLayer::Post
    // sends it as UserID with the requests that follow the login.
    if (record.Text(F::UserId).empty() || language < 0 || language >= LanguageChoice::Count)
        throw WireError("no user id, or no such language");
    if (const std::string selected = record.Text(F::Selected); !selected.empty())
    {
        // The values are separated by commas, and selRow is the position in that list. A shorter
        // list is accepted: with 10 values, a row at position 12 is not checked.
        const Record values(selected, ',');
        for (const SavedRow& saved : SavedRow::All())
        {
            if (size_t(saved.selRow) < values.Size() && !saved.Allows(values.Int(size_t(saved.selRow))))
                throw WireError(Format("selected value {0} is out of range", saved.selRow));
        }
    }
    for (const auto& [field, list] : SavedLists)
    {
        // The result of the check is not read, so it can refuse a text only by throwing.
        if ((user.*list).check)
            (user.*list).check(record.Text(field));
    }
}

void ApplyAccount(const Record& record, UserData& user)
{
    user.m_RecomCode = record.Int(F::AccountNumber);
    user.m_Code = record.Int(F::AccountCode);
    user.SetNickName(record.Text(F::NickName));
    user.m_ID = record.Text(F::UserId);
    user.m_SecurityCode = record.Text(F::SecurityCode);
    user.iLoginKey = record.Int(F::LoginKey);
    user.m_SelectedLanguageIndex = record.Int(F::Language);

    user.m_MyClanIndex = record.Int(F::ClanIndex);
    user.m_MyClanName = record.Text(F::ClanName);
    user.m_ClanJoinDay = record.Text(F::ClanJoinDay);
    user.m_AzitBattleMaxAttackPoint = record.Double(F::BestAzitAttack);
    user.m_LastEnterAzitBattleUniqueIndex = record.Int(F::LastAzitBattle);
    user.m_AzitBattleEnterCnt = record.Int(F::AzitEntries);
}

void ApplyService(const Record& record, UserData& user)
{
    Main::m_ServerTime = record.Double(F::ServerTime);
    user.m_ServerState = record.Int(F::ServerState);
    user.m_MaintenanceMessage_Kor = record.Text(F::NoticeKorean);
    user.m_MaintenanceMessage_Eng = record.Text(F::NoticeEnglish);
    user.LimitEnterBundleVersion = record.Float(F::LowestVersion);
    user.m_ServerStoreVersionAndroid = record.Text(F::StoreVersionAndroid);
    user.m_ServerStoreVersionIos = record.Text(F::StoreVersionIos);

    user.m_iServerMondayCnt = record.Int(F::MondayCount);
    user.m_iWeek = record.Int(F::Week);
    user.m_iWeekEndTime = record.Int(F::WeekEnd);
    user.m_iDayEndTime = record.Int(F::DayEnd);
    user.m_iServerWeekDay = record.Int(F::WeekDay);
    user.m_iServerYear = record.Int(F::Year);
    user.m_iServerMonth = record.Int(F::Month);
    user.m_iServerDay = record.Int(F::Day);
    user.m_iServerYMD = record.Int(F::YMD);
    user.m_iServerHour = record.Int(F::Hour);
}

void ApplyProgress(const Record& record, UserData& user)
{
    // Of these packed texts, CheckRanges has already held the selected values against the bounds
    // of their SavedRow.
    UserData::LoadInvenCurCntState(record.Text(F::Inventory));
    UserData::LoadSelectedState(record.Text(F::Selected));
    UserData::LoadBufLevelStateString(record.Text(F::BuffLevels));
    UserData::LoadWeaponCurLevelState(record.Text(F::WeaponLevels));
    UserData::LoadWeaponCurEnchantState(record.Text(F::WeaponEnchants));

    // The sums and the ruby and gold totals are assigned as saved, not recomputed from the
    // inventory loaded above. CountInTotals goes on from them with the next gain or expense.
    user.m_InvenOtherSum = record.Int64(F::OtherSum);
    user.m_InvenGoldSum = record.Int64(F::GoldSum);
    user.m_InvenRubySum = record.Int64(F::RubySum);
    user.m_InvenExpSum = record.Int64(F::ExpSum);
    user.m_MaxDamage = record.Double(F::MaxDamage);
    user.m_MinDamage = record.Double(F::MinDamage);
    user.m_GetDamCnt = record.Int64(F::HitsTaken);
    user.m_HItDamCnt = record.Int64(F::HitsDealt);
    user.m_GetRuby = record.Int64(F::GetRuby);
    user.m_UseRuby = record.Int64(F::UseRuby);
    user.m_GetGold = record.Double(F::GetGold);
    user.m_UseGold = record.Double(F::UseGold);
    user.m_GetDamCnt2 = record.Int64(F::HitTakenRises);
    user.m_HItDamCnt2 = record.Int64(F::HitDealtRises);
    user.m_KillMonCnt = record.Int64(F::Kills);
    user.m_MoveDistance = record.Double(F::MoveDistance);

    UserData::LoadGRTNormalGetState(record.Text(F::GRTNormal));
    UserData::LoadGRTPremiumGetState(record.Text(F::GRTPremium));
    UserData::LoadSRTNormalGetState(record.Text(F::SRTNormal));
    UserData::LoadSRTPremiumGetState(record.Text(F::SRTPremium));
    UserData::LoadMKRTGetState(record.Text(F::MKRT));
    for (const auto& [field, member] : SavedLists)
    {
        SavedList& list = user.*member;
        // The text is kept even for a list that has no load function.
        list.text = record.Text(field);
        if (list.load)
            list.load(list.text);
    }
}

void EnterOrRefuse(UserData& user)
{
    MessageBoxManager& boxes = *Main::m_MessageBoxManager;
    // Versions are compared as numbers: with a limit of 1.3, version 1.25 is refused and 1.3
    // itself passes. The early return leaves m_isLoginEnd false, as RES_Login set it.
    if (Parse<float>(AppInfo::Version()).value() < user.LimitEnterBundleVersion)
    {
        boxes.Add_Message(GameMessageType::UpdateApp, "업데이트가 필요합니다.. An update is required.");
        return;
    }
    const bool open = user.m_ServerState != 0;
    user.m_isLoginEnd = open;
    if (open)
        Main::m_LobbyManager->SetState(GAMEROOMSTATE::LOBBY);
    // A closed server, which is state 0, brings up the notice even when its texts are empty. An
    // open one shows it only for a non-empty Korean text, after the lobby state has been set.
    if (!open || !user.m_MaintenanceMessage_Kor.empty())
    {
        LocalText notice;
        notice[Language::Korean] = user.m_MaintenanceMessage_Kor;
        notice[Language::English] = user.m_MaintenanceMessage_Eng;
        boxes.Add_Message(GameMessageType::ExitApp, std::move(notice));
    }
}
}

Task PHPServerLayer::REQ_Login()
{
    // Send calls this function once the link is free, just before posting, so the fields hold the
    // values of that moment. LoginWindow::LogIn has to store the sign-in id and the names before
    // it starts this task.
    return Send("login", [] {
        const UserData& user = *Main::m_UserData;
        return Fields{{"GoogleLogin", user.m_GoogleLogin},   {"companyName", AppInfo::CompanyName},
                      {"productName", AppInfo::ProductName}, {"platform", AppInfo::Platform},
                      {"version", AppInfo::Version()},       {"systemLanguage", Device::SystemLanguage()},
                      {"identifier", AppInfo::Identifier},   {"buildGUID", AppInfo::BuildId()},
                      {"GoogleID", user.m_GoogleID},         {"GoogleUserNickName", user.m_GoogleUserNickName},
                      {"UserNickName", user.m_NickName}};
    });
}

std::string PHPServerLayer::RES_Login(const std::string& result, const std::string& payload)
{
    if (result != "1")
        return result;
    UserData& user = *Main::m_UserData;
    std::vector<Record> records;
    // All records are parsed and checked before the first is applied. The handler catches
    // std::exception and not just WireError, so that other failures in the checks also end in the
    // notice.
    try
    {
        records = Records(payload, LoginShape);
        for (const Record& record : records)
            CheckRanges(record, user);
    }
    catch (const std::exception& error)
    {
        ShowNotice(Format("저장된 정보를 읽을 수 없습니다. The saved game cannot be read.\n({0})", error.what()));
        return "0";
    }
    for (const Record& record : records)
    {
        // Whatever stops this halfway must also stop the saves.
        user.m_isLoginEnd = false;
        ApplyAccount(record, user);
        ApplyService(record, user);
        ApplyProgress(record, user);
        Main::m_LanguageSelectWindow->ChangeLabelText();
        EnterOrRefuse(user);
    }
    return result;
}
