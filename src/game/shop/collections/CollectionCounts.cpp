/*
 * Works out how much of each collection the player has and writes it into the XGRT rows.
 * UpdateAllXGRTCnt walks the rows, CountOf chooses a measure by the row's m_Index, and the helpers
 * add that measure up over a record table. A record that fails a helper's filter gives an empty
 * Count, so it raises neither what is held nor what there is. Between passes the rows keep the
 * last results.
 */
#include "game/shop/collections/CollectionCounts.h"

#include "game/shell/Game.h"

COMPONENT(CollectionCounts, Component);

namespace
{
// How much of something the player has, and how much there is.
struct Count
{
    int have = 0, most = 0;
};

template <class Record, class Measure>
Count Sum(const Table<Record>& table, Measure measure)
{
    Count sum;
    for (const Record& record : table)
    {
        const Count count = measure(record);
        // The halves are added apart: two owned records and one not owned, {1,1}, {1,1} and {0,1},
        // make {2,3}.
        sum = {SaturatingAdd(sum.have, count.have), SaturatingAdd(sum.most, count.most)};
    }
    return sum;
}

Count Owned(bool counts, int cell)
{
    // A cell of 1 or more counts once, so a value of 5 still gives {1,1}. The cell is not read for
    // a record that does not count.
    return counts ? Count{SelValue(cell) >= 1, 1} : Count{};
}

Count Levels(bool counts, int buffRow)
{
    return counts ? Count{Tables().m_BUF[buffRow].m_iCurLevel, Tables().m_BUF[buffRow].m_MaxLevel} : Count{};
}

template <class Record>
Count OwnedOf(const Table<Record>& table)
{
    return Sum(table, [](const Record& record) { return Owned(record.m_Use, record.m_BuySelIndex); });
}

template <class Record>
Count LevelsOf(const Table<Record>& table)
{
    return Sum(table, [](const Record& record) { return Levels(record.m_Use, record.m_FixBUFIndex); });
}

Count Costumes(int type)
{
    return Sum(Tables().m_COS,
               [=](const CostumeTable& c) { return Owned(c.m_Use && c.m_Type == type, c.m_BuySelIndex); });
}

Count RubyArtifactLevels(int type)
{
    return Sum(Tables().m_RAT,
               [=](const RubyArtifactTable& a) { return Levels(a.m_Use && a.m_Type == type, a.m_iBUFIndex); });
}

Count EnhancementLevels(int type)
{
    return Sum(Tables().m_SET,
               [=](const SimpleEnchantTable& e) { return Levels(e.m_isUse && e.m_iType == type, e.m_iBufType); });
}

// The measure is a plain function pointer, so the lambdas passed here cannot capture anything.
Count Gear(int gearType, Count (*measure)(const WeaponTable&))
{
    return Sum(Tables().m_WPT, [=](const WeaponTable& w) { return w.m_GearType == gearType ? measure(w) : Count{}; });
}

// A gauge's m_Index says what it counts. Runs of kinds go through the types of one table.
Count CountOf(const XGetRewardTable& gauge)
{
    const GameTableManager& tables = Tables();
    const int kind = gauge.m_Index;
    // These totals have no table to add up, so their limit comes from the gauge's own row.
    const auto counter = [&](int cell) { return Count{SelValue(cell), gauge.m_MaxValue}; };
    const auto among = [kind](int first, int last) { return kind >= first && kind <= last; };

    // Subtracting the first kind of a run gives the type: kind 1 is type 0 and kind 2 is type 1.
    if (among(1, 2))
        return RubyArtifactLevels(kind - 1);
    if (among(3, 5))
        return EnhancementLevels(kind - 3);
    // Costume type 0 stands apart as kind 0, so this run starts at type 1: kind 12 less 11.
    if (among(12, 13))
        return Costumes(kind - 11);
    // The next three runs measure the same gear types in three ways: kinds 18, 21 and 24 all read
    // type 1, for pieces owned, enchant counts and levels.
    if (among(17, 19))
        return Gear(kind - 17, [](const WeaponTable& w) { return Count{w.m_CurLevel > 0, 1}; });
    // Each piece of the type adds 10 to the limit, owned or not: four pieces make 40.
    if (among(20, 22))
        return Gear(kind - 20, [](const WeaponTable& w) { return Count{w.m_CurEnchantCnt, 10}; });
    if (among(23, 25))
        return Gear(kind - 23, [](const WeaponTable& w) { return Count{w.m_CurLevel, 250}; });
    // Kind 30 reads row 3 of the table, and each row has a limit of 1000.
    if (among(27, 34))
        return {SelValue(tables.m_DGT[kind - 27].m_MaxStage_Sel), 1000};
    if (among(35, 40))
        return counter(tables.m_SMLT[kind - 35].m_SummonCnt_Sel);

    switch (kind)
    {
    case 0: return Costumes(0);
    case 6: return OwnedOf(tables.m_YST);
    case 7: return OwnedOf(tables.m_SYST);
    case 8: return OwnedOf(tables.m_SSYST);
    case 9: return LevelsOf(tables.m_YST);
    case 10: return LevelsOf(tables.m_SYST);
    case 11: return LevelsOf(tables.m_SSYST);
    case 14: return OwnedOf(tables.m_FST);
    case 15: return LevelsOf(tables.m_FST);
    case 16: return Sum(tables.m_NLT, [](const NecklaceTable& n) { return Count{SelValue(n.m_Grade_Sel), 7}; });
    case 26: return {SelValue(Sel::HighestStage), 10000};
    // The rune row with index 0 is left out of both halves.
    case 41: return Sum(tables.m_RNT, [](const RuneTable& r) { return Owned(r.m_Index != 0, r.m_iLv_Sel); });
    case 42: return Sum(tables.m_ART, [](const ArtifactTable& a) { return Owned(true, a.m_iLevel_Sel); });
    case 43: return counter(Sel::PvPPlays);
    case 44: return counter(Sel::DpsPlays);
    case 45: return counter(Sel::LastInfinityStep);
    case 46: return counter(Sel::TotalSteps);
    case 49: return counter(Sel::RandomPvPWins);
    // A kind with no case, such as 47, shows as 0 of 0.
    default: return {};
    }
}
}

void CollectionCounts::UpdateAllXGRTCnt()
{
    // The exchange comes first so that the flag is cleared by the first call. Without the flag, a
    // first call while the clock is still below 2 would be skipped, as the last time starts at 0.
    if (!std::exchange(m_FirstPass, false) && Time::Now() - fLastUpdateGRTTime < 2)
        return;
    fLastUpdateGRTTime = Time::Now();
    for (XGetRewardTable& gauge : Tables().m_XGRT)
    {
        const Count count = CountOf(gauge);
        gauge.m_CurCnt = count.have;
        gauge.m_MaxCnt = count.most;
    }
}
