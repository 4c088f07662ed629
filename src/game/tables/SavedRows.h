#pragma once

#include <vector>

// A selected value that the game uses as a row or a preset, and so must lie in [0, count).
struct SavedRow
{
    int selRow;
    int count;

    bool Allows(int value) const { return value >= 0 && value < count; }
    // Of the game's own tables; the second of any other set, such as the server's.
    static std::vector<SavedRow> All();
    static std::vector<SavedRow> All(const class GameTableManager& tables);
};
