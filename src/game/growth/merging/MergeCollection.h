#pragma once

#include "engine/core/Numbers.h"

#include <vector>

struct InvenTable;

// The rules of a collection in which five copies of a row merge into one copy of another: gear, runes and artifacts.
struct MergeCollection
{
    static constexpr int CopiesPerMerge = 5, NoTarget = -1, NoLimit = 0;

    // One row of the collection.
    struct Entry
    {
        InvenTable& copies;
        // 0 while it is not owned.
        int& level;
        int target;
    };
    // What a merge of everything made.
    struct Outcome
    {
        BigInt merges;
        std::vector<int> grownRows;
    };

    static const MergeCollection Gear, Runes, Artifacts;

    // How often the row could merge at one press, owned or not.
    BigInt PossibleMerges(int row) const;
    // Pays for one merge, which the caller has found affordable, and gives the copy.
    void Merge(int row) const;
    // In the order given, so that copies made for a later row merge again. The counts change without any tally.
    Outcome MergeAll(const std::vector<int>& rows) const;

    Entry (*at)(int row);
    int stonesPerMerge = 0;
    int mergesPerPress = NoLimit;
    // A single merge needs the row to be owned.
    bool needsOwning = false;
    // A single merge shows its copy in the obtained-items pop-up.
    bool announces = false;
};
