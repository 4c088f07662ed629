/*
 * Checks the tables behind summons, equipment, characters and the town for values that the game
 * could not work with. CheckGrowthTables runs six groups of checks, which share nothing but the
 * Inspector: it holds the tables, knows the row being visited and takes the complaints. A group
 * walks a table with Each or EachNumbered and tests the cells of each record in a lambda. The
 * templates for skills, options, collectibles and evolutions serve several record types, and those
 * that ask for check.Row() must be called from inside such a walk.
 */
#include "engine/core/Format.h"
#include "game/tables/check/Inspector.h"

#include <algorithm>
#include <cmath>

namespace
{
using enum Inspector::Switch;
constexpr int IntMax = std::numeric_limits<int>::max();
constexpr int SummonLevels = 10;
constexpr int GearPerType = 32;

// A summon tries rows until one passes its one-in-N test. With no rate it would never end, and the shown rates are
// true only when they sum to 1.
template <class Record, class Rate>
void CheckRates(Inspector& check, const Table<Record>& table, int first, int last, Rate rateOf)
{
    double sum = 0;
    // A blank row or the end of the table stops the loop, so the rows behind a gap add nothing and
    // the gap tends to show as a sum below 1.
    for (int row = first; row <= last && table.Has(row); row++)
    {
        const double rate = rateOf(table[row]);
        // A rate of 0 means never drawn. Any other rate is the N of one-in-N, so it cannot be
        // below 1, and a thousand times the rate must still fit an int, which puts the limit near
        // 2.147 million.
        check.Expect(rate == 0 || (rate >= 1 && rate * 1000 <= IntMax), table,
                     Format("row {0} has rate {1}", row, rate));
        // Rates of 2, 4 and 4 give 0.5 + 0.25 + 0.25 = 1. A rate of 0 is kept out of the division
        // and adds nothing.
        sum += rate > 0 ? 1 / rate : 0;
    }
    // The tolerance absorbs rounding, both of the sum and of rates that were written with few
    // decimals.
    check.Expect(std::abs(sum - 1) < 0.001, table,
                 Format("the chances of rows {0} to {1} sum to {2:0.###}, not 1", first, last, sum));
}

void CheckSummons(Inspector& check)
{
    const GameTableManager& tables = check.tables;
    check.RowCount(tables.m_SMLT, 6);
    check.EachNumbered(tables.m_SMLT, [&](const SummonListTable& list) {
        check.Expect(list.m_SummonItemType == check.Row(), "m_SummonItemType is not the row's position");
        // The upper limit keeps three times the price within an int.
        check.InRange("m_NeedJewel", list.m_NeedJewel, 1, IntMax / 3);
        check.Costs(list.m_NeedTicketINV);
        check.OwnsSel(list.m_SummonCnt_Sel);
        // The first three lists must name a cell for the ads count; a later list may hold -1 to
        // have none.
        if (list.m_AdsShowCnt_Sel != -1 || check.Row() < 3)
            check.OwnsSel(list.m_AdsShowCnt_Sel);
    });

    // The lowest count that no bracket covers yet. It is 64 bits wide because the last bracket
    // ends at IntMax, and one more would overflow an int.
    int64_t next = 0;
    check.RowCount(tables.m_WDT, 1, SummonLevels);
    check.EachNumbered(tables.m_WDT, [&](const WeaponDropTable& level) {
        // Brackets 0 to 9 and 10 to 29 join: after the first, next is 10, which the second must
        // start at. The strict comparison also means that a bracket spans at least two counts. The
        // walk must go in row order for this to work.
        check.Expect(level.m_NeedDropMinCnt == next && level.m_NeedDropMaxCnt > next, "the brackets do not join");
        next = int64_t(level.m_NeedDropMaxCnt) + 1;
    });
    // Holds only when the last bracket ends exactly at IntMax, so every count falls into some
    // bracket. An empty table leaves next at 0 and fails too.
    check.Expect(next > IntMax, tables.m_WDT, "the last bracket must reach the largest count");

    for (int level = 0; level < SummonLevels; level++)
    {
        const auto rate = [&](const auto& record) { return record.m_fDropPer[level]; };
        // The last row of each gear type is left out of the draw: the ranges are rows 0 to 30, 32
        // to 62 and 64 to 94.
        for (int first : {0, GearPerType, 2 * GearPerType})
            CheckRates(check, tables.m_WPT, first, first + GearPerType - 2, rate);
        CheckRates(check, tables.m_ART, 0, 31, rate);
    }
    // These two take a rate of 0 as certain.
    const auto rate = [](const auto& record) { return std::max(record.m_iDropPer, 1); };
    // Both ranges start at row 1, since row 0 stands for an empty cell. A 0 adds a whole 1 to the
    // sum here, so it cannot be used to keep one row of several out of the draw.
    CheckRates(check, tables.m_SYST, 1, 15, rate);
    CheckRates(check, tables.m_RNT, 1, 36, rate);
}

// A type of -1 means no skill; then only the MP cost matters, and the range and the icon are not
// looked at. Otherwise the type must lie in the range that the caller allows for its kind of
// fighter, and the effect name must appear in SIC, which is searched by name and not by row.
template <class Record>
void CheckSkill(Inspector& check, const Record& fighter, int lowestType, int highestType)
{
    if (fighter.m_iSkillType == -1)
    {
        check.Expect(fighter.m_NeedMP == 0, "it spends MP without a skill");
        return;
    }
    check.InRange("m_iSkillType", fighter.m_iSkillType, lowestType, highestType);
    check.Expect(
        std::ranges::count(check.tables.m_SIC, fighter.m_SkillEffectName, &SkillIconTable::m_SkillEffectFileName),
        Format("SIC has no row for \"{0}\"", fighter.m_SkillEffectName));
}

template <class Option>
void CheckOption(Inspector& check, const Option& option, int window)
{
    check.AddsToBuf(option.m_BufIndex, window, BySource);
    // A draw takes a value from min to max, both included, and a kept value of 0 would read as no option.
    for (int tier = 0; tier < option.m_iMinValue.size(); tier++)
        check.Expect(option.m_iMinValue[tier] <= option.m_iMaxValue[tier] && option.m_iMaxValue[tier] > 0,
                     "a range of values is empty");
}

void CheckOptionPool(Inspector& check, const Table<TieredRandomBuff>& pool, int window)
{
    bool ends = false;
    check.EachNumbered(pool, [&](const TieredRandomBuff& option) {
        CheckOption(check, option, window);
        // Row 0 does not count towards ending a draw: a pool whose only rate above 0 sits there
        // still fails.
        ends |= check.Row() > 0 && option.m_DropPer > 0;
    });
    check.Expect(ends, pool, "a draw would never end");
}

void CheckAccessories(Inspector& check)
{
    const GameTableManager& tables = check.tables;
    // The rows that the code draws for each kind of option.
    const std::map<int, std::vector<int>> pools = {{BuffWindow::AccessoryOption, {2, 10, 18}},
                                                   {BuffWindow::StoryOption, {3, 11, 19}},
                                                   {BuffWindow::GateOption, {4}}};
    // The windows for which at least one listed row can be drawn. Only keys of pools get in, so
    // equal sizes at the end mean that every kind of option has such a row.
    std::set<int> drawable;
    // The highest row listed in pools is 19, which takes 20 rows to exist.
    check.RowCount(tables.m_JER, 20);
    check.EachNumbered(tables.m_JER, [&](const JewelEquipRandomBuff& option) {
        for (const auto& [window, rows] : pools)
        {
            if (!std::ranges::count(rows, check.Row()))
                continue;
            CheckOption(check, option, window);
            if (option.m_DropPer > 0)
                drawable.insert(window);
        }
    });
    check.Expect(drawable.size() == pools.size(), tables.m_JER, "a draw would never end");

    check.Each(tables.m_NLT, [&](const NecklaceTable& accessory) {
        const int offset = accessory.m_Index_Sel - Sel::AccessoryOption;
        check.InRange("m_DeckIndex", accessory.m_DeckIndex, 0, Sel::PresetCount - 1);
        // Integer division gives the preset that an option cell belongs to: the first stride of
        // cells is preset 0, the next is preset 1. The value cells lie in a block of the same
        // layout, so a kind and its value share one offset.
        check.Expect(offset / Sel::AccessoryStride == accessory.m_DeckIndex &&
                         accessory.m_Value_Sel == Sel::AccessoryValue + offset,
                     "the stat model does not read these option rows for this preset");
        check.OwnsSel(accessory.m_Grade_Sel);
        check.OwnsSel(accessory.m_Index_Sel, 8);
        check.OwnsSel(accessory.m_Value_Sel, 8);
    });
}

void CheckGear(Inspector& check)
{
    const GameTableManager& tables = check.tables;
    check.RowCount(tables.m_WPT, 3 * GearPerType, 3 * GearPerType);
    check.EachNumbered(tables.m_WPT, [&](const WeaponTable& gear) {
        const int row = check.Row();
        // Row 40 must be type 1, as 40 / 32 = 1, and grade 2, as the remainder 8 is divided by 4.
        // Each type thus runs through grades 0 to 7, four pieces to a grade.
        check.Expect(gear.m_GearType == row / GearPerType && gear.m_iGrade == row % GearPerType / 4,
                     "type and grade do not follow from the row");
        // The link is checked both ways: the piece points to its INV row, and that row points
        // back. m_pINV is followed only once the index has matched.
        check.Expect(gear.m_iInvIndex == Inv::FirstGear + row && gear.m_pINV->m_iSubIndex == row,
                     "its INV row belongs to another piece");
        // The limit leaves room to multiply the stone count by 502 within an int.
        check.InRange("m_iStat1NeedLevelUpStoneCnt", gear.m_iStat1NeedLevelUpStoneCnt, 1, IntMax / 502);
        for (int buff : gear.m_iBUFIndex)
            check.AddsToBuf(buff, BuffWindow::Weapon, InFile);
        // Enchant buffs are all or nothing. A list of nothing but -1 is skipped, but as soon as
        // one entry is set, every entry is checked, including any that are still -1.
        if (std::ranges::count(gear.m_iEnchantBuffType, -1) < gear.m_iEnchantBuffType.size())
        {
            for (int buff : gear.m_iEnchantBuffType)
                check.OwnsBuf(buff, BuffWindow::WeaponEnchant, BySource);
        }
        check.Expect(bool(gear.m_iHaveSkill) == (gear.m_iSkillType != -1), "m_iHaveSkill and m_iSkillType disagree");
        CheckSkill(check, gear, 0, 2);
    });
    check.Each(tables.m_GSET, [&](const GearSetTable& set) {
        check.AddsToBuf(set.m_iBUF_Type, BuffWindow::GearSet, BySource);
        check.OwnsSel(set.m_iActive_SEL);
        for (int piece : set.m_SetWPT)
            check.Refers(tables.m_WPT, piece);
    });
    check.RowCount(tables.m_RNT, 37);
    check.EachNumbered(tables.m_RNT, [&](const RuneTable& rune) {
        check.AddsToBuf(rune.m_BUFIndex, BuffWindow::Rune, InFile);
        check.OwnsSel(rune.m_iLv_Sel);
        check.Refers(tables.m_GRD, rune.m_GradeIndex);
        check.Refers(tables.m_INV, rune.m_iInvIndex);
        // A merge may only lead forward, so a chain of merges cannot come back to a rune it has
        // already passed.
        if (check.RefersOrNone(tables.m_RNT, rune.m_iMergeRNTIndex))
            check.Expect(rune.m_iMergeRNTIndex > check.Row(), "it must merge into a later row");
        // Row 0 stands for an empty cell of a preset.
        check.Expect(check.Row() > 0 || rune.m_iMergeRNTIndex == -1, "row 0 stands for an empty cell");
    });
    check.EachNumbered(tables.m_NEQP, [&](const NewEquipTable& kind) {
        check.InRange("m_iEquipType", kind.m_iEquipType, 0, 3);
        check.Refers(tables.m_GRD, kind.m_iDefaultGrade);
        check.AddsToBuf(kind.m_iBUFIndex, BuffWindow::NewEquip, BySource);
    });
    check.RowCount(tables.m_ART, 32, 32);
    check.EachNumbered(tables.m_ART, [&](const ArtifactTable& artifact) {
        // Four artifacts to a grade: row 13 must have grade 3, and the 32 rows fill grades 0 to 7.
        check.Expect(artifact.m_iGrade == check.Row() / 4, "the grade does not follow from the row");
        check.OwnsSel(artifact.m_iLevel_Sel);
        check.OwnsBuf(artifact.m_HPBufIndex, BuffWindow::Artifact, BySource);
    });
    // The artifact summons open when every relic of both kinds is at its top, so each kind needs one.
    for (int kind : {0, 1})
        check.Expect(std::ranges::any_of(tables.m_RAT,
                                         [&](const RubyArtifactTable& relic) {
                                             // Has() must come before the lookup in BUF, because
                                             // indexing a blank or absent row throws.
                                             return relic.m_Use && relic.m_Type == kind &&
                                                    tables.m_BUF.Has(relic.m_iBUFIndex) &&
                                                    tables.m_BUF[relic.m_iBUFIndex].m_MaxLevel > 0;
                                         }),
                     tables.m_RAT, Format("no relic of kind {0} can reach a top level", kind));
    check.Each(tables.m_RAT, [&](const RubyArtifactTable& artifact) {
        check.InRange("m_Type", artifact.m_Type, 0, 1);
        check.OwnsBuf(artifact.m_iBUFIndex, BuffWindow::RubyArtifact, InFile);
        check.Costs(artifact.m_NeedINVIndex);
    });
}

// Checks one line of SET: what unlocks it, the BUF row that it raises and the currency that pays
// for it.
void CheckEnhancement(Inspector& check, const SimpleEnchantTable& line)
{
    const GameTableManager& tables = check.tables;
    const int rule = line.m_NeedSetIndex;
    // These five values are rows of SET itself. Of the rest, only -1, 98, 99 and 101 to 107 pass,
    // so 2 to 6 or 100, for instance, are reported.
    if (rule == 0 || rule == 1 || (rule >= 7 && rule <= 9))
        check.Refers(tables.m_SET, rule);
    else
        check.Expect(rule == -1 || rule == 98 || rule == 99 || (rule > 100 && rule <= 107), "it never unlocks");
    // Everything below reads the BUF row, and indexing one that is absent would throw and end the
    // run instead of adding a complaint.
    if (!check.Refers(tables.m_BUF, line.m_iBufType))
        return;

    const BuffTable& buff = tables.m_BUF[line.m_iBufType];
    // The BUF row's own window decides which rule applies; any window other than GodMode is held
    // to be Enhancement.
    if (buff.m_iWindowType == BuffWindow::GodMode)
        check.OwnsBuf(line.m_iBufType, BuffWindow::GodMode, BySource);
    else
        check.OwnsBuf(line.m_iBufType, BuffWindow::Enhancement, InFile);
    const std::map<int, int> currencyOfTab = {{0, Inv::Gold}, {1, Inv::LevelPoint}, {2, Inv::JobStone}};
    // contains() has to be asked first, since at() throws for a tab that the map does not list. An
    // unknown tab is therefore reported like a wrong currency.
    check.Expect(currencyOfTab.contains(line.m_iType) && currencyOfTab.at(line.m_iType) == buff.m_iNeedType,
                 "its BUF row is not paid in the tab's currency");
    check.InRange("m_MaxLevel of its BUF row", buff.m_MaxLevel, 1, IntMax);
}

void CheckCharacter(Inspector& check)
{
    const GameTableManager& tables = check.tables;
    check.EachNumbered(tables.m_SET, [&](const SimpleEnchantTable& line) { CheckEnhancement(check, line); });
    check.RowCount(tables.m_JOB, 8);
    check.EachNumbered(tables.m_JOB, [&](const JobTable& job) { check.Refers(tables.m_GRD, job.m_Index); });
    check.EachNumbered(tables.m_TITLE, [&](const TitleTable& title) {
        check.Costs(title.m_NeedType);
        check.AddsToBuf(title.m_BuffType, BuffWindow::Title, BySource);
        check.OwnsSel(title.m_GetSEL);
    });
    check.RowCount(tables.m_BLS, 3, 3);
    check.Each(tables.m_BLS, [&](const BlessTable& blessing) {
        check.OwnsSel(blessing.m_iGrade_Sel);
        // Only the first buff is compulsory. The later entries may be -1, and the loop below
        // passes over those.
        check.Expect(blessing.m_iBUFindex[0] != -1, "its first buff holds its level");
        for (int buff : blessing.m_iBUFindex)
        {
            if (buff != -1)
                check.OwnsBuf(buff, BuffWindow::Blessing, InFile);
        }
    });
    check.Expect(std::ranges::count(tables.m_STD, Buf::GodBlessing, &StarDustTable::m_iBUFindex), tables.m_STD,
                 "no row raises the level that the window shows");
    // One upgrade raises every star dust line, so they must all end at the same level.
    std::set<int> dustTops;
    check.Each(tables.m_STD, [&](const StarDustTable& dust) {
        if (tables.m_BUF.Has(dust.m_iBUFindex))
            dustTops.insert(tables.m_BUF[dust.m_iBUFindex].m_MaxLevel);
    });
    // The set keeps equal levels once, so a second entry means that two lines differ. It may also
    // be empty, when no line has a BUF row; those lines are left to the next walk.
    check.Expect(dustTops.size() <= 1, tables.m_STD, "the lines end at different levels");
    // A second walk, since the comparison above needs all lines first. For prices only the top
    // level is looked up: a line that ends at level 50 needs row 1000 of SST.
    check.Each(tables.m_STD, [&](const StarDustTable& dust) {
        check.OwnsBuf(dust.m_iBUFindex, BuffWindow::StarDust, InFile);
        check.OwnsSel({dust.m_iLeftTime_Sel, dust.m_iAdsLeftCnt_Sel});
        // The price of level L is read from the stage table.
        if (tables.m_BUF.Has(dust.m_iBUFindex))
            check.Refers(tables.m_SST, tables.m_BUF[dust.m_iBUFindex].m_MaxLevel * 20);
    });
    check.RowCount(tables.m_COS, 122);
    check.EachNumbered(tables.m_COS, [&](const CostumeTable& costume) {
        check.InRange("m_Type", costume.m_Type, 0, 2);
        check.InRange("m_iMaxSec", costume.m_iMaxSec, 1, IntMax);
        check.Refers(tables.m_GRD, costume.m_iGrade);
        check.Refers(tables.m_SST, costume.m_iUnLockFloor);
        check.Costs(costume.m_iBuyType);
        check.OwnsSel(costume.m_BuySelIndex);
        for (int buff : costume.m_FixBUFIndex)
            check.OwnsBuf(buff, BuffWindow::Costume, BySource);
        // Unlike the fixed buffs, the special one is optional, with -1 for none.
        if (costume.m_SpecialBUFIndex != -1)
            check.AddsToBuf(costume.m_SpecialBUFIndex, BuffWindow::CostumeSpecial, InFile);
    });
}

// The part that stat heroes, float swords, skill heroes and super skill heroes have in common. Row
// 0 must not be in use, because a preset cell that holds 0 is read as empty and could never show
// that record.
template <class Record>
void CheckCollectible(Inspector& check, const Record& thing, int window)
{
    check.Expect(check.Row() > 0 || !thing.m_Use, "row 0 stands for an empty cell");
    check.OwnsSel({thing.m_BuySelIndex, thing.m_GradeSelIndex});
    check.OwnsBuf(thing.m_FixBUFIndex, window, BySource);
}

// The order of the tests matters: the target row must exist before it is read, and it must be in
// use before its item is checked. Having no target is allowed and ends the check.
template <class Targets>
void CheckEvolution(Inspector& check, const Targets& targets, int row)
{
    if (check.RefersOrNone(targets, row) && check.Expect(targets[row].m_Use, "it evolves into an unlisted hero"))
        check.Gives(targets[row].m_BuyNeedINV);
}

void CheckHeroes(Inspector& check)
{
    const GameTableManager& tables = check.tables;
    // Takes the columns as arguments because heroes and float swords name their option kinds
    // differently. Both have two options, each with a cell for its kind and one for its value.
    const auto ownsOptions = [&](const auto& kinds, const auto& values) {
        check.OwnsSel({kinds[0], kinds[1], values[0], values[1]});
    };
    check.EachNumbered(tables.m_YST, [&](const YongSaTable& hero) {
        CheckCollectible(check, hero, BuffWindow::StatHero);
        ownsOptions(hero.m_RandomYSRIndexSel, hero.m_RandomBUFValueSel);
        check.Refers(tables.m_GRD, hero.m_iGrade);
        check.Refers(tables.m_SST, hero.m_iUnLockFloor);
        CheckSkill(check, hero, 0, 2);
    });
    check.RowCount(tables.m_FST, 16);
    check.EachNumbered(tables.m_FST, [&](const FloatingSwordTable& sword) {
        CheckCollectible(check, sword, BuffWindow::FloatSword);
        ownsOptions(sword.m_RandomFSRIndexSel, sword.m_RandomBUFValueSel);
    });
    CheckOptionPool(check, tables.m_YSR, BuffWindow::StatHeroOption);
    CheckOptionPool(check, tables.m_FSR, BuffWindow::FloatSwordOption);

    check.RowCount(tables.m_SYST, 16);
    check.EachNumbered(tables.m_SYST, [&](const SkillYongSaTable& hero) {
        CheckCollectible(check, hero, BuffWindow::SkillHero);
        check.Refers(tables.m_GRD, hero.m_iGrade);
        CheckSkill(check, hero, 0, 2);
        // Rows 1 to 15 are the ones whose summon rates CheckSummons adds up, so each of them can
        // be drawn and must be in use.
        if (check.Row() >= 1 && check.Row() <= 15 && check.Expect(hero.m_Use, "a hero that is summoned is unlisted"))
            check.Gives(hero.m_BuyNeedINV);
        if (hero.m_Use)
            check.Costs(hero.m_BuyNeedINV);
        // A number above 100 leads into the other table: 103 is row 3 of SSYST, while 7 is row 7
        // of SYST. The -1 for no evolution takes the second branch.
        if (hero.m_iMergeSYSTIndex > 100)
            CheckEvolution(check, tables.m_SSYST, hero.m_iMergeSYSTIndex - 100);
        else
            CheckEvolution(check, tables.m_SYST, hero.m_iMergeSYSTIndex);
    });
    check.EachNumbered(tables.m_SSYST, [&](const SuperSkillYongSaTable& hero) {
        CheckCollectible(check, hero, BuffWindow::SuperSkillHero);
        check.Refers(tables.m_GRD, hero.m_iGrade);
        // Super skill heroes have skill type 3 alone, which the other fighters may not use.
        CheckSkill(check, hero, 3, 3);
        if (hero.m_Use)
            check.Costs(hero.m_BuyNeedINV);
        // The number is a plain row of SSYST here, without the offset of 100 that SYST uses.
        CheckEvolution(check, tables.m_SSYST, hero.m_iMergeSYSTIndex);
    });
}

void CheckTown(Inspector& check)
{
    const GameTableManager& tables = check.tables;
    check.RowCount(tables.m_CLS, 30);
    check.Each(tables.m_CLS, [&](const ClassTable& rank) {
        // Both needs are the length of a gauge, so they must be above 0; the first rank, row 0, is
        // exempt.
        check.Expect(check.Row() == 0 || (rank.m_iNeedHonor > 0 && rank.m_iNeedGold > 0), "a gauge has no length");
        check.InRange("m_iMaxDeckCharCnt", rank.m_iMaxDeckCharCnt, 1, IntMax);
    });
    // SavedRow::All bounds the characters on offer by the size of the roster. With nobody in it
    // the bound is 0, which no value can satisfy.
    check.Expect(std::ranges::any_of(tables.m_NYST, &NewYongSaTable::InRoster), tables.m_NYST, "the roster is empty");
    check.Each(tables.m_NYST, [&](const NewYongSaTable& person) {
        check.InRange("m_iGrade", person.m_iGrade, 0, 3);
        check.Refers(tables.m_INV, person.m_Card_INV);
        check.Refers(tables.m_CLS, person.m_iScoutClassIndex);
        check.OwnsSel({person.m_Level_Sel, person.m_DevelopLevel_Sel, person.m_StarLevel_Sel,
                       person.m_inBuildingIndex_SEL, person.m_inBuildingSlotIndex_SEL, person.m_inDeckState_SEL,
                       person.m_iScoutState_SEL});
    });
    check.RowCount(tables.m_NCGUT, 7);
    check.RowCount(tables.m_NCDT, 2);

    // The rank at which the previous building opens, carried from row to row as the lower limit
    // for the next. Ranks 0, 3, 3, 5 pass, while 0, 3, 2 fails at the third building.
    int openRank = 0;
    check.RowCount(tables.m_TOWN, 1);
    check.EachNumbered(tables.m_TOWN, [&](const TownTable& building) {
        // Buildings rise in row order.
        check.InRange("m_iOpenClassIndex", building.m_iOpenClassIndex, openRank, tables.m_CLS.size() - 1);
        openRank = building.m_iOpenClassIndex;
        check.OwnsSel({building.m_iLevel_SEL, building.m_iEmployCnt_SEL});
    });
    check.RowCount(tables.m_TLT, 8);
    check.Each(tables.m_TLT, [&](const TownLeveUpTable& level) {
        check.InRange("m_iNeedEmployCnt", level.m_iNeedEmployCnt, 1, IntMax);
    });
    check.Each(tables.m_LAB, [&](const LabTable& research) {
        check.OwnsBuf(research.m_iBUFIndex, BuffWindow::Lab, InFile);
        check.Costs(research.m_iNeedINVIndex);
        check.Refers(tables.m_SST, research.m_iUnLockFloor);
    });
    check.Each(tables.m_PTAMSA, [&](const PartyTamsaTable& site) {
        check.OwnsSel(site.m_iLevel_SEL);
        check.Refers(tables.m_CLS, site.m_iOpenClassIndex);
        // Every place in the party must name a character; -1 gets no exemption here.
        for (int member : site.m_iMemberCharIndex)
            check.Refers(tables.m_NYST, member);
    });
}
}

void CheckGrowthTables(Inspector& check)
{
    // Runs before the row counts of WPT, ART, SYST and RNT are checked. That works because
    // CheckRates asks Has() before it reads a row, so a short table leads to a complaint and not
    // to a throw.
    CheckSummons(check);
    CheckAccessories(check);
    CheckGear(check);
    CheckCharacter(check);
    CheckHeroes(check);
    CheckTown(check);
}
