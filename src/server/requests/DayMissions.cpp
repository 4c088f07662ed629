/*
 * Measures a player's day as the difference between two sets of save totals, the day's first and
 * its last, kept as one day_missions row per account. SignIn and Save both load that row with
 * Today, change it and write it back whole with Keep, and SignIn then turns it into the state
 * text. The stored date decides whether the row still counts: under another date Today ignores it,
 * and the next Keep overwrites it.
 */
#include "server/requests/DayMissions.h"

#include "engine/core/Numbers.h"
#include "engine/core/Strings.h"
#include "game/tables/GameTableManager.h"
#include "server/KeptStatements.h"
#include "server/Request.h"
#include "server/Snapshots.h"

#include <algorithm>
#include <cmath>

namespace
{
// Used in both directions: StateOf sends it in place of a count, and Save looks for it in the list
// that the game sends. Counts are clamped from 0 up, so none can be mistaken for it.
constexpr int Taken = -1;

// What a day mission asks for, in the figures that a save carries. Row 0 counts the others that were taken.
enum class Measure
{
    None,
    SignIn,
    Kills,
    RubiesSpent,
    RubiesGained,
    NewBestStage,
};

// By DAY row. The rows' texts say the same; a test holds the two together.
constexpr Measure Measures[] = {Measure::None,  Measure::Kills,       Measure::None,         Measure::SignIn,
                                Measure::Kills, Measure::RubiesSpent, Measure::NewBestStage, Measure::RubiesGained};

// A row outside the list reads as None, so a DAY table longer than Measures stays within bounds
// and its extra rows make no progress.
Measure MeasureOf(int row)
{
    return row >= 0 && row < int(std::size(Measures)) ? Measures[row] : Measure::None;
}

// The totals of a save that the missions read: kills, rubies spent (a negative sum), rubies gained, highest stage.
struct Figures
{
    double kills = 0, spent = 0, gained = 0, stage = 0;
};

// These field names are also matched one by one in OfLastSave, so a renamed field must change in
// both.
Figures OfSave(const Request& save)
{
    return {save.Double("KillMonCnt"), save.Double("UseRuby"), save.Double("GetRuby"),
            double(save.Int("MaxStageIndex"))};
}

// The figures of the account's last save, or zeros before its first.
Figures OfLastSave(const Request& request)
{
    Statement save = request.Query("SELECT state, max_stage FROM saves WHERE account = ?"_sql, request.account);
    if (!save.executeStep())
        return {};
    Figures figures;
    figures.stage = save.getColumn(1).getInt();
    for (const Field& field : ReadJson(save.getColumn(0).getString()))
    {
        // A value that is absent or not a number counts as 0. The stage does not come from this
        // text but from its own column.
        const double value = Parse<double>(field.value.value_or("")).value_or(0);
        if (field.key == "KillMonCnt")
            figures.kills = value;
        else if (field.key == "UseRuby")
            figures.spent = value;
        else if (field.key == "GetRuby")
            figures.gained = value;
    }
    return figures;
}

// While the date stands, `first` stays fixed and `last` is replaced by each save. `taken` only
// grows, and Save adds no row to it twice.
struct Day
{
    int date = 0;
    bool signedIn = false;
    Figures first, last;
    std::vector<int> taken;

    bool IsTaken(int row) const { return std::ranges::count(taken, row) > 0; }

    // May be negative when a save reports lower totals than the day began with; StateOf clamps
    // that before it is sent.
    double Progress(int row) const
    {
        switch (MeasureOf(row))
        {
        case Measure::SignIn: return signedIn;
        case Measure::Kills: return last.kills - first.kills;
        // The sum is negative, so the order is reversed: from -300 to -450 is 150 rubies spent.
        case Measure::RubiesSpent: return first.spent - last.spent;
        case Measure::RubiesGained: return last.gained - first.gained;
        case Measure::NewBestStage: return last.stage - first.stage;
        case Measure::None: break;
        }
        // Row 0 counts rows that are taken, not merely complete, and leaves itself out. Another
        // row without a measure stays at 0.
        return row == 0 ? double(std::ranges::count_if(taken, [](int other) { return other != 0; })) : 0;
    }

    bool Complete(const DayMissionTable& mission) const
    {
        return mission.m_isUse != 0 && Progress(mission.m_Index) >= mission.m_NeedCnt;
    }
};

// Today's record of the account, begun afresh from `start` on the day's first visit.
Day Today(const Request& request, const Figures& start)
{
    Day day;
    const Kept kept(request,
                    "SELECT date, signed_in, first_kills, first_spent, first_gained, first_stage, last_kills, "
                    "last_spent, last_gained, last_stage, taken FROM day_missions WHERE account = ?"_sql,
                    request.account);
    Statement& row = *kept;
    if (!row.executeStep() || row.getColumn(0).getInt() != request.now.date)
    {
        day.date = request.now.date;
        // Both ends start equal, so each difference begins at 0. When a save opens the day, its
        // own totals are the start: a first save with 1200 kills counts 0, and a later one with
        // 1250 counts 50. Nothing is stored until the caller runs Keep.
        day.first = day.last = start;
        return day;
    }
    day.date = row.getColumn(0).getInt();
    day.signedIn = row.getColumn(1).getInt() != 0;
    day.first = {row.getColumn(2).getDouble(), row.getColumn(3).getDouble(), row.getColumn(4).getDouble(),
                 row.getColumn(5).getDouble()};
    day.last = {row.getColumn(6).getDouble(), row.getColumn(7).getDouble(), row.getColumn(8).getDouble(),
                row.getColumn(9).getDouble()};
    const std::string taken = row.getColumn(10).getString();
    for (const std::string_view piece : Split(taken, ','))
        if (const auto mission = Parse<int>(piece))
            day.taken.push_back(*mission);
    return day;
}

// Replaces every column, so the Day must come from Today, or the day's start and its taken rows
// would be lost.
void Keep(const Request& request, const Day& day)
{
    std::vector<std::string> taken;
    for (const int row : day.taken)
        taken.push_back(std::to_string(row));
    // The insert names no columns, so the values must follow the order in which the table declares
    // them.
    Kept(request,
         "INSERT INTO day_missions VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT (account) DO UPDATE "
         "SET date = excluded.date, signed_in = excluded.signed_in, first_kills = excluded.first_kills, "
         "first_spent = excluded.first_spent, first_gained = excluded.first_gained, "
         "first_stage = excluded.first_stage, last_kills = excluded.last_kills, last_spent = excluded.last_spent, "
         "last_gained = excluded.last_gained, last_stage = excluded.last_stage, taken = excluded.taken"_sql,
         request.account, day.date, int(day.signedIn), day.first.kills, day.first.spent, day.first.gained,
         day.first.stage, day.last.kills, day.last.spent, day.last.gained, day.last.stage, Join(taken, ','))
        .Run();
}

// A count's place in the text is its row's place in the DAY table, and Save reads the game's marks
// by the same positions.
std::string StateOf(const Day& day)
{
    std::vector<std::string> counts;
    for (const DayMissionTable& mission : Snapshots::ShippedTables().m_DAY)
    {
        // With 30 needed, a progress of 37 is sent as 30 and one of -5 as 0; a fraction is cut
        // off.
        const double progress = std::clamp(day.Progress(mission.m_Index), 0.0, double(mission.m_NeedCnt));
        counts.push_back(day.IsTaken(mission.m_Index) ? std::to_string(Taken) : std::to_string(int(progress)));
    }
    return Join(counts, ',');
}

// Without this, a reset account's new, lower totals would be measured against the old first
// figures for the rest of the day.
void Forget(Request& request)
{
    request.Run("DELETE FROM day_missions WHERE account = ?"_sql, request.account);
}

const RequestArea area(R"(
    CREATE TABLE IF NOT EXISTS day_missions (
        account INTEGER PRIMARY KEY, date INTEGER NOT NULL, signed_in INTEGER NOT NULL,
        first_kills DOUBLE PRECISION NOT NULL, first_spent DOUBLE PRECISION NOT NULL, first_gained DOUBLE PRECISION NOT NULL, first_stage DOUBLE PRECISION NOT NULL,
        last_kills DOUBLE PRECISION NOT NULL, last_spent DOUBLE PRECISION NOT NULL, last_gained DOUBLE PRECISION NOT NULL, last_stage DOUBLE PRECISION NOT NULL,
        taken TEXT NOT NULL))",
                       {}, Forget);
}

std::string DayMissions::SignIn(const Request& request)
{
    // The last save is the start, so play that is reported after it counts for today: 1000 kills
    // then and 1040 in the next save make 40.
    Day day = Today(request, OfLastSave(request));
    day.signedIn = true;
    Keep(request, day);
    return StateOf(day);
}

void DayMissions::Save(const Request& save)
{
    const Figures figures = OfSave(save);
    Day day = Today(save, figures);
    // Must come before the marks are checked, since Complete reads `last`.
    day.last = figures;
    // A game that played across the day's turn still sends yesterday's marks: a mark stands only for a row that is
    // complete by today's count, and the others are ignored.
    const Table<DayMissionTable>& rows = Snapshots::ShippedTables().m_DAY;
    const std::vector<std::string_view> pieces = Split(save.Text("DayMissionState"), ',');
    // The shorter list sets the limit, so surplus marks are ignored. With 8 rows the loop visits 1
    // to 7 and then 8 % 8 = 0, by which time row 0 sees the rows taken in this same save. With a
    // count of 0 it never runs.
    const int count = std::min(int(pieces.size()), rows.size());
    // Row 0 counts the others, so it comes last.
    for (int step = 1; step <= count; ++step)
        if (const int row = step % count;
            Parse<int>(pieces[size_t(row)]) == Taken && rows.Has(row) && !day.IsTaken(row) && day.Complete(rows[row]))
            day.taken.push_back(row);
    // Needed even when no row was taken, because the new last figures must be stored.
    Keep(save, day);
}
