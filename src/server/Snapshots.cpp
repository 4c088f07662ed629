/*
 * Checks comma-separated texts against the game tables. The tables are loaded on the first call
 * that needs them and then shared by every check. A text passes only with an exact number of
 * values, each of them a plain figure or the number of a row that its table has.
 */
#include "server/Snapshots.h"

#include "engine/core/Assets.h"
#include "engine/core/Strings.h"
#include "game/tables/GameTableManager.h"
#include "platform/Wire.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace
{
// After the 10 figures come 1 + 3 + 3 + 5 + 3 + 3 + 3 = 21 rows, which makes 31; the 6 of m_GRD
// make it 37.
constexpr size_t Figures = 10, SnapshotSize = 37, SnapshotSizeWithoutGrades = 31;

// The table of which each value after the figures is a row, in the order of the snapshot.
std::vector<const TableBase*> SnapshotRows(const GameTableManager& tables)
{
    std::vector<const TableBase*> rows{&tables.m_JOB};
    // Repeats the table's address once per cell, so that a value's position alone finds its table.
    const auto add = [&](const TableBase& table, size_t cells) { rows.insert(rows.end(), cells, &table); };
    add(tables.m_COS, 3);
    add(tables.m_WPT, 3);
    add(tables.m_FST, 5);
    add(tables.m_YST, 3);
    add(tables.m_SYST, 3);
    add(tables.m_SSYST, 3);
    add(tables.m_GRD, 6);
    return rows;
}

bool IsRowOf(const TableBase& table, std::string_view text)
{
    const std::optional<int> row = Parse<int>(text);
    return row && table.Has(*row);
}
}

const GameTableManager& Snapshots::ShippedTables()
{
    // Only what the server checks against: the snapshots' rows, the day's missions, and what bounds a saved value; of
    // the stages, only how many there are.
    static const std::unique_ptr<GameTableManager> tables = [] {
        auto loaded = std::make_unique<GameTableManager>();
        loaded->LoadOnly(Assets::Folder() / "GameTable",
                         {"JOB", "COS", "WPT", "FST", "YST", "SYST", "SSYST", "GRD",  "DAY",   "TITLE", "CLS",
                          "RNT", "JER", "DGT", "NLT", "BLS", "YSR",  "FSR",   "NYST", "NCGUT", "TOWN",  "TLT"},
                         {"SST"});
        return loaded;
    }();
    return *tables;
}

int Snapshots::LastStage()
{
    return ShippedTables().m_SST.size() - 1;
}

bool Snapshots::IsBattleInfo(std::string_view text)
{
    // The pointers stay good because the tables are never loaded anew.
    static const std::vector<const TableBase*> rows = SnapshotRows(ShippedTables());
    const std::vector<std::string_view> values = Split(text, ',');
    if (values.size() != SnapshotSize && values.size() != SnapshotSizeWithoutGrades)
        return false;
    for (size_t at = 0; at < values.size(); ++at)
    {
        if (at < Figures)
        {
            const std::optional<double> figure = Parse<double>(values[at]);
            if (!figure || !std::isfinite(*figure) || *figure < 0)
                return false;
        }
        else if (!IsRowOf(*rows[at - Figures], values[at]))
            return false;
    }
    return true;
}

bool Snapshots::IsCostumeList(std::string_view text)
{
    const GameTableManager& tables = ShippedTables();
    const std::vector<std::string_view> rows = Split(text, ',');
    constexpr size_t Size = 9, FirstSword = 4;
    if (rows.size() != Size || !IsRowOf(tables.m_JOB, rows[0]))
        return false;
    for (size_t at = 1; at < Size; ++at)
    {
        // Places 1 to 3 are rows of m_COS and 4 to 8 rows of m_FST; the cast gives both branches
        // one type.
        if (!IsRowOf(at < FirstSword ? static_cast<const TableBase&>(tables.m_COS) : tables.m_FST, rows[at]))
            return false;
    }
    return true;
}
