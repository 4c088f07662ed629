/*
 * Works out how copies of gear, runes and artifacts merge into other rows, over three different
 * tables. Each collection supplies an at function that turns a row into an Entry of references, so
 * PossibleMerges, Merge and MergeAll read and change the tables' own counts and levels through it.
 * Merge passes its counts through the user data, while MergeAll writes them directly and returns
 * what it made.
 */
#include "game/growth/merging/MergeCollection.h"

#include "game/net/UserData.h"
#include "game/shell/Game.h"

namespace
{
using Entry = MergeCollection::Entry;

Entry GearAt(int row)
{
    Table<WeaponTable>& gear = Tables().m_WPT;
    // Gear merges into the next row only while that row has the same gear type, so the last row of
    // each type has no target.
    const bool highest = !gear.Has(row + 1) || gear[row + 1].m_GearType != gear[row].m_GearType;
    return {*gear[row].m_pINV, gear[row].m_CurLevel, highest ? MergeCollection::NoTarget : row + 1};
}

Entry RuneAt(int row)
{
    const RuneTable& rune = Tables().m_RNT[row];
    return {Tables().m_INV[rune.m_iInvIndex], SelValue(rune.m_iLv_Sel), rune.m_iMergeRNTIndex};
}

Entry ArtifactAt(int row)
{
    const ArtifactTable& artifact = Tables().m_ART[row];
    return {*artifact.m_pINV, SelValue(artifact.m_iLevel_Sel),
            Tables().m_ART.Has(row + 1) ? row + 1 : MergeCollection::NoTarget};
}

void Own(const Entry& entry)
{
    // A first copy lifts level 0 to 1, and a higher level stays as it is.
    if (entry.level == 0)
        entry.level = 1;
}
}

const MergeCollection MergeCollection::Gear{
    .at = GearAt, .stonesPerMerge = 5, .mergesPerPress = 10000, .needsOwning = true};
const MergeCollection MergeCollection::Runes{.at = RuneAt};
const MergeCollection MergeCollection::Artifacts{.at = ArtifactAt, .needsOwning = true, .announces = true};

BigInt MergeCollection::PossibleMerges(int row) const
{
    const Entry entry = at(row);
    if (entry.target == NoTarget)
        return 0;
    BigInt merges = entry.copies.m_iValue / CopiesPerMerge;
    // The scarcer of copies and stones decides: 23 gear copies and 12 stones allow min(4, 2) = 2
    // merges.
    if (stonesPerMerge > 0)
        merges = std::min<BigInt>(merges, InvCount(Inv::GearMergeStone) / stonesPerMerge);
    if (mergesPerPress != NoLimit && merges > mergesPerPress)
        merges = mergesPerPress;
    return merges;
}

void MergeCollection::Merge(int row) const
{
    // The row must have a target, because at(NoTarget) would look up row -1.
    const Entry source = at(row), target = at(source.target);
    Main::m_UserData->AddInvenItem(source.copies.m_Index, -CopiesPerMerge, true);
    if (stonesPerMerge > 0)
        Main::m_UserData->AddInvenItem(Inv::GearMergeStone, -stonesPerMerge, true);
    Main::m_UserData->AddInvenItem(target.copies.m_Index, 1, announces);
    Own(target);
}

MergeCollection::Outcome MergeCollection::MergeAll(const std::vector<int>& rows) const
{
    Outcome outcome;
    for (const int row : rows)
    {
        // Counted afresh at each row, since an earlier one may have added copies here or spent
        // shared stones. With 25 copies in a row and 4 in its target, the first makes 5, so the
        // target then has 9 and merges once itself.
        const BigInt merges = PossibleMerges(row);
        if (merges <= 0)
            continue;
        const Entry source = at(row), target = at(source.target);
        source.copies.m_iValue -= merges * CopiesPerMerge;
        Tables().m_INV[Inv::GearMergeStone].m_iValue -= merges * stonesPerMerge;
        target.copies.m_iValue += merges;
        Own(target);
        outcome.merges += merges;
        outcome.grownRows.push_back(source.target);
    }
    return outcome;
}
