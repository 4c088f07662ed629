/*
 * Takes in a player's save, refuses it when a value is out of shape or range, and keeps one row
 * per account from which a login record is filled again. CheckSave holds the rules, PrepareSave
 * boils the fields down to what the row needs, and SaveUserData writes the row and passes the save
 * on to the rankings and the day missions. SavedKeys ties both directions together: its keys name
 * the values stored as JSON, and its fields tell SavedLoginRecord where each one goes back.
 */
#include "server/requests/Saves.h"

#include "engine/core/Strings.h"
#include "game/tables/SavedRows.h"
#include "platform/LoginRecord.h"
#include "server/KeptStatements.h"
#include "server/Request.h"
#include "server/Snapshots.h"
#include "server/requests/DayMissions.h"
#include "server/requests/Rankings.h"

#include <algorithm>
#include <any>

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
// The highest index accepted, so 0 to 5 pass and 6 is refused.
constexpr int LastLanguage = 5;
// Totals that only grow from 0, and the spends, which the game sums as negative numbers. The inventory sums are net
// changes, which may go either way.
constexpr const char* Gains[] = {"GetRuby",    "GetGold",    "MaxDamage",  "MinDamage",    "GetDamCnt", "HItDamCnt",
                                 "GetDamCnt2", "HItDamCnt2", "KillMonCnt", "MoveDistance", "BP"};
constexpr const char* Spends[] = {"UseRuby", "UseGold"};
// Lists of counts, levels and claims, none of which the game takes below 0.
constexpr const char* CountLists[] = {"Inven",       "BuffLevelStat", "WeaponCurLevelState", "WeaponCurEnchantState",
                                      "GRTNormal",   "GRTPremium",    "SRTNormal",           "SRTPremium",
                                      "MKRTGetState"};

// Looks at the first character of each value and parses no number: "3,-1,0" is caught at its
// second value, and "-0" counts as negative too.
bool HasNegative(std::string_view list)
{
    return std::ranges::any_of(Split(list, ','), [](std::string_view value) { return value.starts_with('-'); });
}

// The selected values that name a row or a preset must name one that the tables have.
void CheckSelected(const std::string& selected)
{
    // Built on the first call and shared by the later ones, so the rows are not gathered again for
    // each save.
    static const std::vector<SavedRow> rows = SavedRow::All(Snapshots::ShippedTables());
    const Record values(selected, ',');
    for (const SavedRow& saved : rows)
    {
        // A list too short to reach a row is not refused for it: with 3 values, a selRow of 2 is
        // tested and one of 3 is skipped.
        if (size_t(saved.selRow) < values.Size() && !saved.Allows(values.Int(size_t(saved.selRow))))
            throw WireError(Format("selected value {0} is out of range", saved.selRow));
    }
}
// These two are handed to other players, many to a reply.
constexpr size_t MaxSnapshotSize = 2048;

void CheckSave(const Request& save)
{
    // Covers every field that was sent, not just those of SavedKeys, because the two snapshots are
    // stored as well.
    for (const Field& field : save.fields)
    {
        if (field.value && (field.value->find('&') != std::string::npos || field.value->find('`') != std::string::npos))
            throw WireError("a value holds a separator");
    }
    // Each value is held against the one letter of LoginShape at its own field, so that what is
    // stored still fits the login record it goes back into.
    for (const auto& [key, field] : SavedKeys)
        Record(save.Text(key)).Check(LoginShape.substr(field, 1));
    if (save.Text("Inven").empty() || save.Text("SEL").empty())
        throw WireError("the inventory or the selected values are empty");
    if (const int language = save.Int("SelectedLanguageIndex"); language < 0 || language > LastLanguage)
        throw WireError("no such language");
    if (save.Text("BattleInfo").size() > MaxSnapshotSize || save.Text("RankingCostumeState").size() > MaxSnapshotSize)
        throw WireError("the snapshot is too long");
    if (const int stage = save.Int("MaxStageIndex"); stage < 0 || stage > Snapshots::LastStage())
        throw WireError("no such stage");
    // 0 passes. BP is tested here although SavedKeys lacks it, since it goes into the battle_power
    // column and not into the state.
    for (const char* gain : Gains)
    {
        if (save.Double(gain) < 0)
            throw WireError(Format("{0} is negative", gain));
    }
    for (const char* spend : Spends)
    {
        if (save.Double(spend) > 0)
            throw WireError(Format("{0} is positive", spend));
    }
    for (const char* list : CountLists)
    {
        if (HasNegative(save.Text(list)))
            throw WireError(Format("{0} holds a negative value", list));
    }
    CheckSelected(save.Text("SEL"));
    // Comes after the size limit, so these two parse at most MaxSnapshotSize bytes each.
    if (!Snapshots::IsBattleInfo(save.Text("BattleInfo")) ||
        !Snapshots::IsCostumeList(save.Text("RankingCostumeState")))
        throw WireError("a snapshot holds what the game cannot write");
}

// What a save stores, made from its fields alone before it waits for the database.
struct PreparedSave
{
    int stage = 0;
    double battlePower = 0;
    // JSON of the SavedKeys values under their key names, which SavedLoginRecord reads back.
    std::string state;
};

// Leaves its result in the request, where SaveUserData picks it up. It touches no database, so it
// can run ahead of the handler.
void PrepareSave(Request& save)
{
    Fields state;
    state.reserve(SavedKeys.size());
    for (const auto& [key, field] : SavedKeys)
        state.emplace_back(key, save.Text(key));
    save.prepared = PreparedSave{save.Int("MaxStageIndex"), save.Double("BP"), WriteJson(state)};
}

Reply SaveUserData(Request& request)
{
    // Covers a request that arrives without the prepare step; the cast below would throw on an
    // empty value.
    if (!request.prepared.has_value())
        PrepareSave(request);
    const auto& save = std::any_cast<const PreparedSave&>(request.prepared);
    const Calendar& now = request.now;
    // The account is the primary key, so a later save overwrites the earlier one and no history is
    // kept. The insert names no columns: its eight values must stay in the order of the table's
    // columns.
    Kept(request,
         "INSERT INTO saves VALUES (?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT (account) DO UPDATE SET "
         "saved_at = excluded.saved_at, week = excluded.week, max_stage = excluded.max_stage, "
         "battle_power = excluded.battle_power, costume = excluded.costume, battle_info = excluded.battle_info, "
         "state = excluded.state"_sql,
         request.account, now.seconds, now.week, save.stage, save.battlePower, request.Text("RankingCostumeState"),
         request.Text("BattleInfo"), save.state)
        .Run();
    // Takes the same stage and costume as the row above, so the ranking and the save agree.
    Rankings::EnterStage(request, save.stage, request.Text("RankingCostumeState"));
    DayMissions::Save(request);
    return request.Answer().AddRecord(now.weekDay, now.year, now.month, now.day, now.date, now.hour, now.week,
                                      now.weekEnd, now.dayEnd);
}

const RequestArea area(R"(
    CREATE TABLE IF NOT EXISTS saves (
        account INTEGER PRIMARY KEY, saved_at BIGINT NOT NULL, week INTEGER NOT NULL, max_stage INTEGER NOT NULL,
        battle_power DOUBLE PRECISION NOT NULL, costume TEXT NOT NULL, battle_info TEXT NOT NULL, state TEXT NOT NULL))",
                       {{.name = "saveuserdata", .handler = SaveUserData, .check = CheckSave, .prepare = PrepareSave}},
                       [](Request& request) {
                           // Once the row is gone, SavedLoginRecord gives the account a new
                           // player's state.
                           request.Run("DELETE FROM saves WHERE account = ?"_sql, request.account);
                       });
}

// Fills in a new player's record first and then lays the stored values over it, so fields that
// SavedKeys does not name keep their defaults.
std::vector<std::string> SavedLoginRecord(const Request& request)
{
    std::vector<std::string> record;
    // One entry per letter of the shape, which makes the LoginField indexes below valid: the four
    // number kinds start as "0" and the others empty, so "isd" would give "0", "", "0".
    for (const char kind : LoginShape)
        record.push_back(std::string_view("ilfd").find(kind) == std::string_view::npos ? "" : "0");
    // Only a default: a stored SelectedLanguageIndex replaces it further down.
    record[LoginField::Language] = request.ServerName() == "Varnex" ? "0" : "1";
    // 4096 zeros and 4095 commas, 8191 characters in all.
    record[LoginField::BuffLevels] = Join(std::vector<std::string>(NewAccountBuffLevels, "0"), ',');
    // An empty list would skip the starter weapons.
    record[LoginField::WeaponLevels] = "0";

    Statement save = request.Query("SELECT state FROM saves WHERE account = ?"_sql, request.account);
    // Without a row the defaults stand as they are.
    if (save.executeStep())
    {
        // The state holds key names and not field numbers, so a field may move without harm to old
        // saves. A key taken out of SavedKeys would make at() throw for each save that still holds
        // it.
        for (const Field& field : ReadJson(save.getColumn(0).getString()))
            record[SavedKeys.at(field.key)] = field.value.value();
    }
    return record;
}
