#include "server/requests/Saves.h"

#include "platform/LoginRecord.h"
#include "server/Request.h"
#include "server/requests/Rankings.h"

namespace
{
// The keys of a save, each with the field of the login record that carries it back.
const std::map<std::string, size_t> SavedKeys = {
    {"Inven", LoginField::Inventory},
    {"SEL", LoginField::Selected},
    {"BuffLevelStat", LoginField::BuffLevels},
    {"WeaponCurLevelState", LoginField::WeaponLevels},
    {"WeaponCurEnchantState", LoginField::WeaponEnchants},
    {"DayMissionState", LoginField::DayMissions},
    {"InvenOtherSum", LoginField::OtherSum},
    {"InvenExpSum", LoginField::ExpSum},
    {"InvenRubySum", LoginField::RubySum},
    {"InvenGoldSum", LoginField::GoldSum},
    {"MaxDamage", LoginField::MaxDamage},
    {"MinDamage", LoginField::MinDamage},
    {"GetDamCnt", LoginField::HitsTaken},
    {"HItDamCnt", LoginField::HitsDealt},
    {"GetRuby", LoginField::GetRuby},
    {"UseRuby", LoginField::UseRuby},
    {"GetGold", LoginField::GetGold},
    {"UseGold", LoginField::UseGold},
    {"GetDamCnt2", LoginField::HitTakenRises},
    {"HItDamCnt2", LoginField::HitDealtRises},
    {"KillMonCnt", LoginField::Kills},
    {"MoveDistance", LoginField::MoveDistance},
    {"GRTNormal", LoginField::GRTNormal},
    {"GRTPremium", LoginField::GRTPremium},
    {"SRTNormal", LoginField::SRTNormal},
    {"SRTPremium", LoginField::SRTPremium},
    {"MKRTGetState", LoginField::MKRT},
    {"NewEquipInfo", LoginField::NewEquips},
    {"bTextState", LoginField::TextStates},
    {"ChatBanList", LoginField::ChatBans},
    {"SelectedLanguageIndex", LoginField::Language},
};
constexpr int LastLanguage = 5;
// These two are handed to other players, many to a reply.
constexpr size_t MaxSnapshotSize = 2048;

void CheckSave(const Request& save)
{
    for (const Field& field : save.fields)
    {
        if (field.value && (field.value->find('&') != std::string::npos || field.value->find('`') != std::string::npos))
            throw WireError("a value holds a separator");
    }
    for (const auto& [key, field] : SavedKeys)
        Record(save.Text(key)).Check(LoginShape.substr(field, 1));
    if (save.Text("Inven").empty() || save.Text("SEL").empty())
        throw WireError("the inventory or the selected values are empty");
    if (const int language = save.Int("SelectedLanguageIndex"); language < 0 || language > LastLanguage)
        throw WireError("no such language");
    if (save.Text("BattleInfo").size() > MaxSnapshotSize || save.Text("RankingCostumeState").size() > MaxSnapshotSize)
        throw WireError("the snapshot is too long");
}

Reply SaveUserData(Request& request)
{
    CheckSave(request);
    Fields state;
    for (const auto& [key, field] : SavedKeys)
        state.emplace_back(key, request.Text(key));
    const Calendar& now = request.now;
    request.Run("REPLACE INTO saves VALUES (?, ?, ?, ?, ?, ?, ?, ?)", request.account, now.seconds, now.week,
                request.Int("MaxStageIndex"), request.Double("BP"), request.Text("RankingCostumeState"),
                request.Text("BattleInfo"), WriteJson(state));
    Rankings::EnterStage(request, request.Int("MaxStageIndex"), request.Text("RankingCostumeState"));
    return request.Answer().AddRecord(now.weekDay, now.year, now.month, now.day, now.date, now.hour, now.week,
                                      now.weekEnd, now.dayEnd);
}

const RequestArea area(R"(
    CREATE TABLE IF NOT EXISTS saves (
        account INTEGER PRIMARY KEY, saved_at INTEGER NOT NULL, week INTEGER NOT NULL, max_stage INTEGER NOT NULL,
        battle_power REAL NOT NULL, costume TEXT NOT NULL, battle_info TEXT NOT NULL, state TEXT NOT NULL))",
                       {{"saveuserdata", SaveUserData}},
                       [](Request& request) { request.Run("DELETE FROM saves WHERE account = ?", request.account); });
}

std::vector<std::string> SavedLoginRecord(const Request& request)
{
    std::vector<std::string> record;
    for (const char kind : LoginShape)
        record.push_back(std::string_view("ilfd").find(kind) == std::string_view::npos ? "" : "0");
    record[LoginField::Language] = request.ServerName() == "Varnex" ? "0" : "1";
    record[LoginField::BuffLevels] = Join(std::vector<std::string>(NewAccountBuffLevels, "0"), ',');
    // An empty list would skip the starter weapons.
    record[LoginField::WeaponLevels] = "0";

    SQLite::Statement save = request.Query("SELECT state FROM saves WHERE account = ?", request.account);
    if (save.executeStep())
    {
        for (const Field& field : ReadJson(save.getColumn(0).getString()))
            record[SavedKeys.at(field.key)] = field.value.value();
    }
    return record;
}
