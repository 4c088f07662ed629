/*
 * Checks the items, buffs and grades that other tables build on, and the least size of tables
 * whose rows the code addresses by constants. CheckItems works out which items can drop, come from
 * boxes or be earned offline and registers them with Gives, while boxes and the items that code
 * spends go to Costs. CheckBuffs claims the BUF rows that code fills and adds up the base values
 * by buff type. A table that is too short is reported, but the later checks still run.
 */
#include "engine/core/Format.h"
#include "game/tables/check/Inspector.h"

#include <algorithm>

namespace
{
constexpr int IntMax = std::numeric_limits<int>::max();

void CheckItems(Inspector& check)
{
    const GameTableManager& tables = check.tables;
    std::set<int> dropGroups = {Inv::DropsEverywhere};
    // An item's m_iSNTDropIndex is matched against these groups, so an item whose index no area
    // uses does not count as dropping.
    for (const StageNameTable& area : tables.m_SNT)
        dropGroups.insert(area.m_iDropINV);
    // Holds just the box types that some item has, so an m_iPackageIndex naming a box type without
    // an item is no supply.
    std::set<int> boxes;
    for (const InvenTable& item : tables.m_INV)
    {
        if (item.m_iType >= Inv::TypeFirstBox && item.m_iType <= Inv::TypeLastBox)
            boxes.insert(item.m_iType);
    }

    check.EachNumbered(tables.m_INV, [&](const InvenTable& item) {
        check.Refers(tables.m_GRD, item.m_iGrade);
        if (item.m_iType == Inv::TypeNewEquip)
            check.Refers(tables.m_NEQP, item.m_iSubIndex);
        if (boxes.contains(item.m_iType))
        {
            // Contents are the items whose m_iPackageIndex equals the box's m_iType. Three such
            // items make a count of 3; none, or more than 6, is a fault.
            check.InRange("the number of contents",
                          std::ranges::count(tables.m_INV, item.m_iType, &InvenTable::m_iPackageIndex), 1, 6);
            // The box itself counts as asked for, so CheckSupply reports one that nothing gives.
            check.Costs(item.m_Index);
        }

        const bool drops = dropGroups.contains(item.m_iSNTDropIndex);
        if (drops)
        {
            // Chance and count are tested just for items that drop, so the others may leave them
            // at 0.
            check.InRange("m_iSNTDropPer", item.m_iSNTDropPer, 1, IntMax);
            check.InRange("m_iSNTGetCnt", item.m_iSNTGetCnt, 1, IntMax);
        }
        // Both columns must be set; one alone does not make the item an offline supply.
        const bool offline = item.m_iReEnterReward != 0 && item.m_iReEnterRewardStage != 0;
        if (drops || offline || boxes.contains(item.m_iPackageIndex))
            check.Gives(item.m_Index);
    });

    // What the code itself grants and spends.
    for (int row : {Inv::Gold, Inv::LevelPoint, Inv::StoryCoin, Inv::StepTicket})
        check.Gives(row);
    for (int row : {Inv::Ruby,
                    Inv::JobStone,
                    Inv::GearLevelStone,
                    Inv::GearMergeStone,
                    Inv::AccessoryOptionStone,
                    Inv::AccessoryGradeStone,
                    Inv::CostumeCoupon,
                    Inv::BlessStone,
                    Inv::ClanCoin,
                    Inv::FollowCoin,
                    Inv::CastleGradeStone,
                    Inv::CastleOptionStone,
                    Inv::HeroLevelStone,
                    Inv::HeroGradeStone,
                    Inv::SwordLevelStone,
                    Inv::SwordGradeStone,
                    Inv::Honor,
                    Inv::DevelopPoint,
                    Inv::BuildingMaterial,
                    Inv::PieceCoin})
        check.Costs(row);
    // Letters are consecutive INV rows: with a count of 3, the rows FirstLetter to FirstLetter + 2
    // would need a supply.
    for (int letter = 0; letter < Inv::LetterCount; letter++)
        check.Costs(Inv::FirstLetter + letter);
}

void CheckBuffs(Inspector& check)
{
    using enum Inspector::Switch;
    // Rows that hold computed results. A buff type on one of them would feed the result back into
    // its own sum, so they must have BuffType::None.
    const std::set<int> results = {Buf::AttackSum,
                                   Buf::AttackPercentSum,
                                   Buf::HPSum,
                                   Buf::HPPercentSum,
                                   Buf::RegenSum,
                                   Buf::RegenPercentSum,
                                   Buf::AttackSpeedSum,
                                   Buf::AttackSpeedPercentSum,
                                   Buf::MoveSpeedSum,
                                   Buf::MoveSpeedPercentSum,
                                   Buf::CritChanceSum,
                                   Buf::CritDamageSum,
                                   Buf::GoldSum,
                                   Buf::ExpSum,
                                   Buf::GodCoolSum,
                                   Buf::GodCoolPercentSum,
                                   Buf::Attack,
                                   Buf::MaxHP,
                                   Buf::Regen,
                                   Buf::AttackSpeed,
                                   Buf::MoveSpeed,
                                   Buf::CritChance,
                                   Buf::CritDamage,
                                   Buf::Gold,
                                   Buf::Exp,
                                   Buf::PvPAttack,
                                   Buf::PvPMaxHP,
                                   Buf::PvPRegen,
                                   Buf::MaxMP,
                                   Buf::MPRegen,
                                   Buf::GodCool,
                                   Buf::StepTimeBonus,
                                   Buf::TownGoldPerSec,
                                   Buf::ArtifactPvPHP,
                                   Buf::ExtraPvPHP};
    // BUF rows whose value the code writes, with the window type that each must have.
    const std::map<int, int> filledByCode = {{Buf::JobAttack, BuffWindow::Job},
                                             {Buf::JobHP, BuffWindow::Job},
                                             {Buf::JobRegen, BuffWindow::Job},
                                             {Buf::JobMP, BuffWindow::Job},
                                             {Buf::ArtifactAttack, BuffWindow::Artifact},
                                             {Buf::ArtifactMP, BuffWindow::Artifact}};

    std::map<int, double> base;
    check.Each(check.tables.m_BUF, [&](const BuffTable& buff) {
        const int row = check.Row();
        if (results.contains(row))
            check.Expect(buff.m_BuffType == BuffType::None, "a result row would be summed into itself");
        // InFile requires m_Use to be set. The claim is made while m_BUF itself is walked, so a
        // record of another table that later calls OwnsBuf on this row is reported as the second
        // owner.
        if (filledByCode.contains(row))
            check.OwnsBuf(row, filledByCode.at(row), InFile);
        if (row == Buf::CostumeWorn)
            check.OwnsBuf(row, BuffWindow::CostumeWorn, BySource);
        // Rows out of use or of another window type add nothing: two attack rows in use with 0.5
        // each sum to 1 and pass the check below, while an unused one with 5 changes nothing.
        if (buff.m_Use && buff.m_iWindowType == BuffWindow::Base)
            base[buff.m_BuffType] += buff.m_fDefaultValue;
    });
    // base[type] yields 0 for a type without a base row, so that type fails too. Buff types not in
    // this list may go without one.
    for (int type : {BuffType::Attack, BuffType::HP, BuffType::Regen, BuffType::AttackSpeed, BuffType::MoveSpeed,
                     BuffType::Gold, BuffType::Exp, BuffType::MP, BuffType::MPRegen})
        check.Expect(base[type] >= 1, check.tables.m_BUF, Format("no base row gives buff type {0}", type));
}
}

void CheckStateTables(Inspector& check)
{
    const GameTableManager& tables = check.tables;
    check.RowCount(tables.m_SEL, Sel::FixedRowCount);
    check.RowCount(tables.m_INV, Inv::FixedRowCount);
    check.RowCount(tables.m_BUF, Buf::FixedRowCount);
    check.RowCount(tables.m_GRD, 8);
    CheckItems(check);
    CheckBuffs(check);
    check.Each(tables.m_GRD, [&](const GradeTable& grade) {
        check.InRange("m_BlessGradeUpPercent", grade.m_BlessGradeUpPercent, 1, IntMax);
        check.InRange("m_StoryDungeonOptionPer", grade.m_StoryDungeonOptionPer, 1, IntMax);
        // The eight grades of a castle's options.
        if (grade.m_Index <= 7)
        {
            // A grade above 7 skips these two, so it may leave both costs at 0.
            check.InRange("m_CastleGradeUpNeedStone", grade.m_CastleGradeUpNeedStone, 1, IntMax);
            check.InRange("m_CastleOptionChangeNeedStone", grade.m_CastleOptionChangeNeedStone, 1, IntMax);
        }
        check.InRange("m_NeedScoutTicketCnt", grade.m_NeedScoutTicketCnt, 1, IntMax);
        check.Costs(grade.m_NeedScoutTicketType);
    });
}
