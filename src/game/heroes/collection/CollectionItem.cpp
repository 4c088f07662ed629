/*
 * Gives four differently shaped tables one common form, so that the cards need not know which
 * collection they show. A CollectionItem copies the fixed columns of its row when it is built, but
 * ownership, grade, level and options are read through cell indices on each call, so copies of an
 * item see the same progress. CollectionRules holds what differs between collections and finds the
 * cells of their presets.
 */
#include "game/heroes/collection/CollectionItem.h"

#include "game/battle/MyStat.h"
#include "game/shell/Game.h"

namespace
{
// In the order of CollectionKind.
constexpr CollectionRules AllRules[] = {
    {.firstCell = Sel::StatHeroDeck,
     .stride = Sel::StatHeroDeckStride,
     .fillableCells = 2,
     .levelItem = Inv::HeroLevelStone,
     .gradeItem = Inv::HeroGradeStone,
     .gradeCost = &GradeTable::m_YongSaGradeUpNeedStone,
     .powerOnLevelUp = true,
     .keptCells = 1},
    {Sel::SkillHeroDeck, Sel::SkillHeroDeckStride, 2, Inv::HeroLevelStone, Inv::HeroGradeStone,
     &GradeTable::m_SkillYongSaGradeUpNeedStone},
    {Sel::SuperSkillHeroDeck, Sel::SuperSkillHeroDeckStride, 2, Inv::HeroLevelStone, Inv::HeroGradeStone,
     &GradeTable::m_SuperSkillYongSaGradeUpNeedStone},
    {.firstCell = Sel::FloatSwordDeck,
     .stride = Sel::FloatSwordDeckStride,
     .fillableCells = 5,
     .levelItem = Inv::SwordLevelStone,
     .gradeItem = Inv::SwordGradeStone,
     .gradeCost = &GradeTable::m_FSTGradeUpNeedStone,
     .gradeUpNeedsMaxLevel = false,
     .powerOnBuy = true},
};

// A skill hero's evolution target above this names a super-skill hero.
constexpr int SuperTargetOffset = 100;

// The action is instantiated once per table type, so it must compile for all four records; columns
// they don't share belong in ReadOwnColumns.
template <class Action>
void WithTable(CollectionKind kind, Action action)
{
    switch (kind)
    {
    case CollectionKind::StatHero: return action(Tables().m_YST);
    case CollectionKind::SkillHero: return action(Tables().m_SYST);
    case CollectionKind::SuperSkillHero: return action(Tables().m_SSYST);
    case CollectionKind::FloatSword: return action(Tables().m_FST);
    }
}

void ReadOwnColumns(CollectionItem& item, const YongSaTable& hero)
{
    item.rarity = hero.m_iGrade;
    item.getMethod = hero.m_iGetMethodText;
    item.priceItem = Inv::Ruby;
    item.unlockStage = hero.m_iUnLockFloor;
    item.needMP = hero.m_NeedMP;
    item.optionPool = &Tables().m_YSR;
    item.optionCells = hero.m_RandomYSRIndexSel;
    item.valueCells = hero.m_RandomBUFValueSel;
}

// Takes super-skill heroes too. Leaving optionPool null is what makes HasOptions false, and the
// empty getMethod is what lets these heroes be bought.
void ReadOwnColumns(CollectionItem& item, const SkillYongSaTable& hero)
{
    item.rarity = hero.m_iGrade;
    item.priceItem = hero.m_BuyNeedINV;
    item.needMP = hero.m_NeedMP;
    item.evolveTarget = hero.m_iMergeSYSTIndex;
    item.evolveCost = hero.m_iMergeSYSTNeedCnt;
}

void ReadOwnColumns(CollectionItem& item, const FloatingSwordTable& sword)
{
    item.getMethod = sword.m_iGetMethodText;
    item.priceItem = Inv::Ruby;
    item.optionPool = &Tables().m_FSR;
    item.optionCells = sword.m_RandomFSRIndexSel;
    item.valueCells = sword.m_RandomBUFValueSel;
}
}

const CollectionRules& CollectionRules::Of(CollectionKind kind)
{
    // The enum value is the index, so a new kind needs its entry at the same position.
    return AllRules[int(kind)];
}

int& CollectionRules::Cell(int preset, int slot) const
{
    return SelValue(firstCell + stride * preset + slot);
}

bool CollectionRules::Holds(int preset, int row) const
{
    // Searches the whole stride, not just the fillable cells, so an item in a later cell still
    // counts as set.
    for (int slot = 0; slot < stride; ++slot)
        if (Cell(preset, slot) == row)
            return true;
    return false;
}

bool CollectionRules::Insert(int preset, int row) const
{
    int* free = nullptr;
    // Walking down leaves free at the lowest empty cell: with 4, 0, 9, 0, 0 it ends at slot 1.
    // Nothing is written until the loop ends, so a duplicate found late leaves the preset
    // unchanged.
    for (int slot = fillableCells - 1; slot >= 0; --slot)
    {
        int& cell = Cell(preset, slot);
        if (cell == row)
            return false;
        if (cell == 0)
            free = &cell;
    }
    if (free)
        *free = row;
    return free;
}

// The name and model refer into the table instead of being copied, so the tables must outlive the
// item.
CollectionItem::CollectionItem(CollectionKind kind, int row) : kind(kind), row(row)
{
    WithTable(kind, [&](const auto& table) {
        const auto& record = table[row];
        inUse = record.m_Use != 0;
        name = &record.m_CharName;
        model = record.m_ModelFileName;
        ownedCell = record.m_BuySelIndex;
        gradeCell = record.m_GradeSelIndex;
        buffRow = record.m_FixBUFIndex;
        price = record.m_iPrice;
        ReadOwnColumns(*this, record);
    });
}

std::vector<CollectionItem> CollectionItem::All(CollectionKind kind)
{
    std::vector<CollectionItem> items;
    WithTable(kind, [&](const auto& table) {
        for (const auto& record : table)
            items.emplace_back(kind, record.m_Index);
    });
    std::erase_if(items, [](const CollectionItem& item) { return !item.inUse; });
    return items;
}

bool CollectionItem::Owned() const
{
    return SelValue(ownedCell) > 0;
}

int& CollectionItem::Grade() const
{
    return SelValue(gradeCell);
}

int& CollectionItem::Level() const
{
    // The level is kept in the buff row, so two items naming the same row would share one level.
    return Tables().m_BUF[buffRow].m_iCurLevel;
}

double CollectionItem::Bonus() const
{
    const BuffTable& buff = Tables().m_BUF[buffRow];
    // A default of 5 with 0.5 per level gives 10 at level 10.
    return buff.m_fDefaultValue + buff.m_fPerLevelUp * float(Level());
}

int CollectionItem::GradeUpCost() const
{
    return Tables().m_GRD[Grade()].*Rules().gradeCost;
}

CollectionItem::Option CollectionItem::OptionOf(int tier) const
{
    const TieredRandomBuff& option = (*optionPool)[SelValue(optionCells[tier])];
    const int value = SelValue(valueCells[tier]);
    const int least = option.m_iMinValue[tier], range = option.m_iMaxValue[tier] - least;
    // For a range of 10 to 30, a value of 25 gives 15 / 20 = 0.75. When both ends are equal the
    // share is 1, which avoids dividing by zero.
    return {option.m_BufIndex, value, range == 0 ? 1 : float(int64_t(value) - least) / float(range)};
}

// Does nothing for skill and super-skill heroes, so RaiseGrade can call it for every kind.
void CollectionItem::Roll(int tier) const
{
    if (kind == CollectionKind::StatHero)
        Main::m_MyStat->ResetYongSaRandomBuff(tier, Tables().m_YST[row]);
    else if (kind == CollectionKind::FloatSword)
        Main::m_MyStat->ResetFloatSwordRandomBuff(tier, Tables().m_FST[row]);
}

void CollectionItem::RaiseGrade() const
{
    // Raised first, because the loop compares the new grade: 2 to 3 rolls tier 0, 6 to 7 rolls
    // tier 1 alone, and 3 to 4 rolls nothing.
    ++Grade();
    for (int tier = 0; tier < TierCount; ++tier)
        if (Grade() == TierGrades[tier])
            Roll(tier);
}

std::optional<CollectionItem> CollectionItem::EvolvesInto() const
{
    if (evolveTarget == -1)
        return std::nullopt;
    // A skill hero's target of 105 means super-skill row 5, while 100 is still a skill hero row.
    if (kind == CollectionKind::SkillHero && evolveTarget > SuperTargetOffset)
        return CollectionItem(CollectionKind::SuperSkillHero, evolveTarget - SuperTargetOffset);
    return CollectionItem(kind, evolveTarget);
}
