#pragma once

#include "game/tables/Cells.h"

#include <optional>

struct GradeTable;
struct TieredRandomBuff;
template <class Record>
class Table;

// The four collections whose items are bought, levelled, graded and set into presets.
enum class CollectionKind
{
    StatHero,
    SkillHero,
    SuperSkillHero,
    FloatSword
};

// What sets one collection apart from the others.
struct CollectionRules
{
    static const CollectionRules& Of(CollectionKind kind);

    // The SEL row of one cell of a preset.
    int& Cell(int preset, int slot) const;
    bool Holds(int preset, int row) const;
    // Writes the row into the first free cell. False when it is there already, or there is no room.
    bool Insert(int preset, int row) const;

    int firstCell, stride, fillableCells;
    int levelItem, gradeItem;
    int GradeTable::*gradeCost;
    bool gradeUpNeedsMaxLevel = true;
    bool powerOnLevelUp = false, powerOnBuy = false;
    // Cells past the fillable ones that are shown while they hold an item, so that it can be seen and taken out.
    int keptCells = 0;
};

// One row of a collection's table, seen through the columns that all four have.
struct CollectionItem
{
    static constexpr int TopGrade = 7, LevelsPerGrade = 100, TopLevel = 800;
    static constexpr int TierCount = 2;
    static constexpr int TierGrades[TierCount] = {3, 7};
    static constexpr int RerollCost = 2500;

    // A rolled option, and where its value lies between the least and the most that it could have been.
    struct Option
    {
        int buffRow, value;
        float share;
    };

    CollectionItem() = default;
    CollectionItem(CollectionKind kind, int row);
    // The rows in use, in table order.
    static std::vector<CollectionItem> All(CollectionKind kind);

    const CollectionRules& Rules() const { return CollectionRules::Of(kind); }
    bool Owned() const;
    int& Grade() const;
    int& Level() const;
    int MaxLevel() const { return LevelsPerGrade * Grade() + LevelsPerGrade; }
    double Bonus() const;
    int LevelUpCost() const { return 10 * Level() + 500; }
    int GradeUpCost() const;
    bool TierOpen(int tier) const { return Grade() >= TierGrades[tier]; }

    // Skill heroes have fixed perks in place of options.
    bool HasOptions() const { return optionPool; }
    Option OptionOf(int tier) const;
    void Roll(int tier) const;
    // Also rolls the tier that the new grade opens.
    void RaiseGrade() const;
    std::optional<CollectionItem> EvolvesInto() const;

    CollectionKind kind = CollectionKind::StatHero;
    int row = 0;
    bool inUse = false;
    const LocalText* name = nullptr;
    std::string_view model, getMethod;
    // A sword has none, and is framed by its grade.
    std::optional<int> rarity;
    int ownedCell = 0, gradeCell = 0, buffRow = 0;
    int priceItem = 0, price = 0, unlockStage = 0;
    int needMP = 0, evolveTarget = -1, evolveCost = 0;
    const Table<TieredRandomBuff>* optionPool = nullptr;
    FixedArray<int, TierCount> optionCells, valueCells;
};
