#pragma once

#include <string>
#include <vector>

struct SummonListTable;
struct WeaponDropTable;

// SummonListTable::m_SummonItemType. The first three are the gear types.
namespace SummonType
{
enum : int
{
    Weapon,
    Equipment,
    Necklace,
    Hero,
    Rune,
    Artifact
};
}

// One result: a row of its type's table.
struct GotchaCreateTable
{
    int m_Type = 0;
    int m_ItemIndex = 0;

    bool operator==(const GotchaCreateTable&) const = default;
};

// What a result is and how it is shown, whichever table it lies in.
struct SummonPrize
{
    explicit SummonPrize(GotchaCreateTable result);

    int grade = 0;
    // The INV row that a copy goes into.
    int item = 0;
    // The level that a first copy starts; null for a hero, who comes as cards.
    int* level = nullptr;
    std::string icon, gradeText, nameText;
};

// The rules of the summons.
namespace Summons
{
constexpr int PartSize = 10, LevelCount = 10;

// The rows that a type draws from: `first` up to but without `end`.
struct Rows
{
    int first, end;
};
Rows RowsOf(int type);
// The bracket that holds the banner's counter, or the nearest one.
const WeaponDropTable& BracketOf(const SummonListTable& banner);
// Ten results for a counter value at a summon level, from 1. It changes nothing.
std::vector<GotchaCreateTable> DrawPart(int type, int level, int counter);
// Moves the banner's counter, and draws and grants a batch of 10 or 30 at the level of the banner's last refresh.
std::vector<GotchaCreateTable> DrawBatch(const SummonListTable& banner, int count);
}
