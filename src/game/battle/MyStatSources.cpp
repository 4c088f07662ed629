// The stat sources: each turns one kind of owned or worn thing into bases and in-use flags of BUF rows.

#include "game/battle/MyStat.h"

#include "game/growth/OptionRoll.h"
#include "game/growth/equipment/NewEquipManager.h"
#include "game/growth/weapons/GearRules.h"
#include "game/growth/weapons/WeaponDeck.h"
#include "game/modes/castles/MainClassGateRankingWindow.h"
#include "game/net/UserData.h"
#include "game/shell/Game.h"
#include "game/stage/StageManager.h"
#include "game/stage/StageWindow.h"
#include "game/stage/hud/StageStarDustPanel.h"

#include <algorithm>

namespace
{
// Added to a collection's count row for each record owned, so three owned heroes give that row a
// base of 300.
constexpr double PerOwned = 100;
constexpr double PerWornOutCostume = 10;
constexpr int GateOptionCount = 8;
// The grades at which the two random options open, and the enchantments at which a weapon's three bonuses do.
constexpr int OptionGrades[] = {3, 7};

// Hands out the live table row, not a copy. What a source writes here stays until something resets
// it, so code that adds to a base must first bring it back to its starting value.
BuffTable& Buff(int row)
{
    return Tables().m_BUF[row];
}

// Switches the row on and adds to its base.
BuffTable& Raise(int row, double amount)
{
    BuffTable& buff = Buff(row);
    buff.m_Use = 1;
    buff.m_fDefaultValue += amount;
    return buff;
}

// Switches the row on with that base.
void Assign(int row, double value)
{
    // Zeroing before Raise makes the base exactly the given value, whatever an earlier run left in
    // the row.
    Buff(row).m_fDefaultValue = 0;
    Raise(row, value);
}

// Applies the option that two SEL cells hold. Option row 0 is none.
template <class Option>
void RaiseOption(const Table<Option>& options, int optionCell, int valueCell)
{
    // Options that name the same BUF row add up: values of 5 and 7 in two slots raise its base by
    // 12.
    if (const int option = SelValue(optionCell))
        Raise(options[option].m_BufIndex, SelValue(valueCell));
}

// Switches on the rows of what is owned of a collection, and rewards their number.
template <class Record>
void ApplyOwned(const Table<Record>& collection, int countRow)
{
    // This must come before the loop, which adds to the same row. It also leaves the count row
    // switched on with a base of 0 when nothing is owned.
    Assign(countRow, 0);
    for (const Record& record : collection)
        if (record.m_Use != 0 && SelValue(record.m_BuySelIndex) > 0)
        {
            // The record's own row gets only its flag here; its base is left as it stands.
            Buff(record.m_FixBUFIndex).m_Use = 1;
            Raise(countRow, PerOwned);
        }
}

// The records in the chosen preset of a deck, without its empty cells.
template <class Record>
std::vector<const Record*> Deck(const Table<Record>& table, int presetCell, int firstCell, int stride)
{
    // Each preset takes up one stride of cells. With a stride of 8, preset 2 reads the offsets 16
    // to 23 from firstCell. A cell of 0 means an empty slot, so table row 0 can never be part of a
    // deck. The pointers lead into the table itself.
    std::vector<const Record*> deck;
    for (int i = 0; i < stride; ++i)
        if (const int row = SelValue(firstCell + stride * SelValue(presetCell) + i))
            deck.push_back(&table[row]);
    return deck;
}

// Tier 0 counts from grade 3 and tier 1 from grade 7, so a record of grade 5 applies only its
// first option. The cells of a closed tier may already hold an option, which then has no effect
// yet.
template <class Record>
void ApplyGradeOptions(const Record& record, const FixedArray<int, 2>& optionCells,
                       const Table<TieredRandomBuff>& options)
{
    for (int tier = 0; tier < optionCells.size(); ++tier)
        if (SelValue(record.m_GradeSelIndex) >= OptionGrades[tier])
            RaiseOption(options, optionCells[tier], record.m_RandomBUFValueSel[tier]);
}

// Row 0 is kept out of the candidates because RaiseOption reads it as no option.
void RollTieredOption(const Table<TieredRandomBuff>& options, int tier, int optionCell, int valueCell)
{
    std::vector<int> rows;
    for (int row = 1; row < options.size(); ++row)
        rows.push_back(row);
    RollOption(Random, options, rows, tier, optionCell, valueCell);
}
}

// Sources that sum into a base reset it first, so running them all again rebuilds the same figures
// instead of doubling them. A new source has to keep to this.
void MyStat::RunSources()
{
    Update_YongSaBuff();
    Update_SkillYongSaBuff();
    Update_SuperSkillYongSaBuff();
    Update_JobBuff();
    Update_FloatSwordRandomBuff();
    Update_Rune();
    Update_AccRandomBuff();
    Update_StoryDungeonBuff();
    Update_NewEquipBuff();
    UpdateDefaultValue_WeaponBuff();
    Update_XGRTBuff();
    Update_CostumeBuff();
    Update_AncientArtifactBuff();
    Update_BlessBuff();
    Update_TitleBuff();
    Update_GateBuff();
    Update_GearSetBuff();
    Update_NewCharStat();
    Update_TownStat();
    Update_StarDust();
}

void MyStat::Update_StarDust()
{
    // A counter that came due would switch its buff back on in the middle of a measurement without it.
    if (!m_measuring)
        Main::m_StageWindow->m_StageStarDustPanel->UpdateCounters();
}

// Resets both the bases and the flags of one group. Some sources call just one half: they drop
// only the flags where they do not rebuild the bases, and only the bases where they leave the
// flags alone.
void MyStat::ClearBuffs(int windowType)
{
    ResetActiveBuffDefaultValue(windowType);
    SetUnActiveBuff(windowType);
}

// The option rows are rebuilt from nothing, while the heroes' own rows lose only their flags.
// Ownership counts for every hero, but random options count only for those in the chosen preset.
// The flags must be dropped before ApplyOwned sets them again.
void MyStat::Update_YongSaBuff()
{
    ClearBuffs(BuffWindow::StatHeroOption);
    SetUnActiveBuff(BuffWindow::StatHero);
    ApplyOwned(Tables().m_YST, Buf::StatHeroesOwned);
    for (const auto* hero : Deck(Tables().m_YST, Sel::StatHeroPreset, Sel::StatHeroDeck, Sel::StatHeroDeckStride))
        ApplyGradeOptions(*hero, hero->m_RandomYSRIndexSel, Tables().m_YSR);
}

void MyStat::Update_SkillYongSaBuff()
{
    SetUnActiveBuff(BuffWindow::SkillHero);
    ApplyOwned(Tables().m_SYST, Buf::SkillHeroesOwned);
}

void MyStat::Update_SuperSkillYongSaBuff()
{
    SetUnActiveBuff(BuffWindow::SuperSkillHero);
    ApplyOwned(Tables().m_SSYST, Buf::SuperSkillHeroesOwned);
}

// The bases are overwritten, so no reset is needed, and the flags are not touched. Attack, HP and
// regeneration share one figure of the job; MP has its own.
void MyStat::Update_JobBuff()
{
    const JobTable& job = Tables().m_JOB[SelValue(Sel::Job)];
    for (int row : {Buf::JobAttack, Buf::JobHP, Buf::JobRegen})
        Buff(row).m_fDefaultValue = job.m_JobBuffStat;
    Buff(Buf::JobMP).m_fDefaultValue = job.m_JobBuffStatMP;
}

void MyStat::Update_FloatSwordRandomBuff()
{
    ClearBuffs(BuffWindow::FloatSwordOption);
    SetUnActiveBuff(BuffWindow::FloatSword);
    ApplyOwned(Tables().m_FST, Buf::FloatSwordsOwned);
    for (const auto* sword :
         Deck(Tables().m_FST, Sel::FloatSwordPreset, Sel::FloatSwordDeck, Sel::FloatSwordDeckStride))
        ApplyGradeOptions(*sword, sword->m_RandomFSRIndexSel, Tables().m_FSR);
}

// Only bases are rebuilt here. Runes that name the same row add up, which is why the group is
// reset before the loop.
void MyStat::Update_Rune()
{
    ResetActiveBuffDefaultValue(BuffWindow::Rune);
    for (const auto* rune : Deck(Tables().m_RNT, Sel::RunePreset, Sel::RuneDeck, Sel::RuneDeckStride))
        Buff(rune->m_BUFIndex).m_fDefaultValue += rune->m_DefaulfBufValue;
}

void MyStat::Update_AccRandomBuff()
{
    ClearBuffs(BuffWindow::AccessoryOption);
    // The same offset finds an option and its value, so both blocks of cells must keep the same
    // layout. With a stride of 4, preset 2 covers the offsets 8 to 11.
    const int first = Sel::AccessoryStride * SelValue(Sel::AccessoryPreset);
    for (int cell = first; cell < first + Sel::AccessoryStride; ++cell)
        RaiseOption(Tables().m_JER, Sel::AccessoryOption + cell, Sel::AccessoryValue + cell);
}

void MyStat::Update_StoryDungeonBuff()
{
    ClearBuffs(BuffWindow::StoryOption);
    for (const StoryDungeonTable& chapter : Tables().m_STDT)
        RaiseOption(Tables().m_JER, chapter.m_BufIndex_Sel, chapter.m_BufValue_Sel);
}

void MyStat::Update_NewEquipBuff()
{
    ClearBuffs(BuffWindow::NewEquip);
    for (const NewEquipInvenData& piece : Main::m_NewEquipManager->m_NewEquipInven)
        if (piece.Worn())
        {
            const NewEquipTable& kind = Tables().m_NEQP[piece.m_NEQPIndex];
            Raise(kind.m_iBUFIndex, kind.m_iBUFValue);
        }
}

// Builds two kinds of base and one set of flags. Every weapon with a level adds its owned effect
// to its first row, worn or not, and the weapon worn for each gear type adds to its second row on
// top.
void MyStat::UpdateDefaultValue_WeaponBuff()
{
    ResetActiveBuffDefaultValue(BuffWindow::Weapon);
    for (const WeaponTable& weapon : Tables().m_WPT)
        if (weapon.m_CurLevel != 0)
            Buff(weapon.m_iBUFIndex[0]).m_fDefaultValue += GearRules::OwnedEffect(weapon);

    for (int gearType = 0; gearType < WeaponDeck::GearTypeCount; ++gearType)
    {
        const WeaponTable& worn = Tables().m_WPT[WeaponDeck::GetCurDeckWeaponIndex(gearType)];
        Buff(worn.m_iBUFIndex[1]).m_fDefaultValue += worn.m_fBUFDefaultValue[1];
    }

    // Enchantment bonuses are only switched on or off. Each slot is tested against its own
    // threshold, so one weapon can have several on at once, and -1 marks a slot without a bonus.
    // The weapon need not be worn.
    SetUnActiveBuff(BuffWindow::WeaponEnchant);
    for (const WeaponTable& weapon : Tables().m_WPT)
        for (int i = 0; i < weapon.m_iEnchantBuffType.size(); ++i)
            if (weapon.m_iEnchantBuffType[i] != -1 && weapon.m_CurEnchantCnt >= GearRules::EffectThresholds[i])
                Buff(weapon.m_iEnchantBuffType[i]).m_Use = 1;
}

void MyStat::Update_XGRTBuff()
{
    ClearBuffs(BuffWindow::Collection);
    for (XGetRewardTable& gauge : Tables().m_XGRT)
    {
        if (gauge.m_Use == 0)
            continue;
        // The position starts at the last step and is lowered to the steps really reached. With 6
        // list entries and a distance of 10, a count of 30 gives 3, and a count of 90 is held at
        // 5. A distance of 0 never reaches the division and leaves the last step.
        gauge.m_CurPos = gauge.m_MaxListCnt - 1;
        if (gauge.m_ValueDistance > 0 && gauge.m_CurCnt >= 0)
            gauge.m_CurPos = std::min(gauge.m_CurCnt / gauge.m_ValueDistance, gauge.m_CurPos);
        // Position 3 with an added value of 2 gives a base of 6. The cast makes the product a
        // double, so it is not bound by an integer's range.
        Assign(gauge.m_iBUFIndex, double(gauge.m_iBUFAddValue) * gauge.m_CurPos);
    }
}

void MyStat::Update_CostumeBuff()
{
    ResetActiveBuffDefaultValue(BuffWindow::CostumeWorn);
    ResetActiveBuffDefaultValue(BuffWindow::CostumeSpecial);
    SetUnActiveBuff(BuffWindow::Costume);
    for (const CostumeTable& costume : Tables().m_COS)
    {
        // One cell serves twice: anything but 0 means owned, and its value is later compared with
        // m_iMaxSec. With a limit of 3600, a value of 100 is owned without the extra bonus, and
        // 3600 adds 10 to the CostumeWorn row.
        if (costume.m_Use == 0 || SelValue(costume.m_BuySelIndex) == 0)
            continue;
        if (costume.m_SpecialBUFIndex != -1)
            Buff(costume.m_SpecialBUFIndex).m_fDefaultValue += costume.m_SpecialBUFValue;
        if (SelValue(costume.m_BuySelIndex) >= costume.m_iMaxSec)
            Raise(Buf::CostumeWorn, PerWornOutCostume);
        for (int row : costume.m_FixBUFIndex)
            Buff(row).m_Use = 1;
    }
}

void MyStat::Update_AncientArtifactBuff()
{
    // These three rows are on even without any artifact, at a base of 0.
    for (int row : {Buf::ArtifactAttack, Buf::ArtifactMP, Buf::ArtifactPvPHP})
        Assign(row, 0);
    for (const ArtifactTable& artifact : Tables().m_ART)
        if (const int level = SelValue(artifact.m_iLevel_Sel))
        {
            // A base of 5 with 2 per level gives 11 at level 3. The MP and PvP HP shares below do
            // not grow with the level.
            Raise(Buf::ArtifactAttack, artifact.m_fBUFDefaultValue + artifact.m_fStat1LevelUpValue * float(level));
            Raise(Buf::ArtifactMP, artifact.m_fHaveMP);
            Buff(artifact.m_HPBufIndex).m_Use = 1;
            Raise(Buf::ArtifactPvPHP, artifact.m_fPvPHPPer);
        }
}

void MyStat::Update_BlessBuff()
{
    ResetActiveBuffDefaultValue(BuffWindow::Blessing);
    for (const BlessTable& blessing : Tables().m_BLS)
        for (int i = 0; i < blessing.m_iBUFindex.size(); ++i)
            if (blessing.m_iBUFindex[i] != -1)
                Buff(blessing.m_iBUFindex[i]).m_fDefaultValue =
                    Tables().m_GRD[SelValue(blessing.m_iGrade_Sel)].m_BlessGradeDefault[i];
}

void MyStat::Update_TitleBuff()
{
    ClearBuffs(BuffWindow::Title);
    // Every title obtained counts, not just one chosen title.
    for (const TitleTable& title : Tables().m_TITLE)
        if (SelValue(title.m_GetSEL) != 0)
            Raise(title.m_BuffType, title.m_BuffValue).m_ShowDeepList = 1;
}

void MyStat::Update_GateBuff()
{
    ClearBuffs(BuffWindow::GateOption);
    // The options are cleared before this test, so the first recomputation outside the gate
    // dungeon takes the gate's bonuses away.
    if (Main::m_StageManager->m_StageType != StageType::GATEDungeon)
        return;
    const GateTable& gate =
        Tables().m_GATE[Main::m_MainClassGateRankingWindow->m_ClassGateRankingWindow->m_SiegeGateIndex];
    for (int i = 0; i < GateOptionCount; ++i)
        RaiseOption(Tables().m_JER, gate.m_BufIndex_SEL + i, gate.m_BufValue_SEL + i);
}

void MyStat::Update_GearSetBuff()
{
    ClearBuffs(BuffWindow::GearSet);
    for (const GearSetTable& set : Tables().m_GSET)
        if (SelValue(set.m_iActive_SEL) != 0)
            Raise(set.m_iBUF_Type, set.m_iBUF_Value).m_ShowDeepList = 1;
}

void MyStat::Update_NewCharStat()
{
    double& formationBP = Main::m_UserData->m_CurNewCharBP;
    formationBP = 0;
    for (NewYongSaTable& character : Tables().m_NYST)
    {
        // Every character is updated, in the deck or not, and before its m_BP is read for the sum.
        character.UpdateStat();
        if (character.m_InDeck == 1)
            formationBP += character.m_BP;
    }
}

void MyStat::Update_TownStat()
{
    // The sum is built directly in the BUF row, so it must start from 0. This function is public
    // and can run without the other sources.
    double& goldPerSec = Buff(Buf::TownGoldPerSec).m_fDefaultValue;
    goldPerSec = 0;
    for (TownTable& building : Tables().m_TOWN)
    {
        building.UpdateStat();
        goldPerSec += double(building.m_iBuildingGoldPerSec);
    }
    // This row is a rate and no possession, so it stays out of the inventory's totals.
    Tables().m_INV[Inv::TownGoldPerSec].m_iValue = ToBigInt(goldPerSec);
}

// The grade is not looked at here. An option rolled early waits in its cells until
// ApplyGradeOptions finds the tier open.
void MyStat::ResetYongSaRandomBuff(int tier, const YongSaTable& hero)
{
    RollTieredOption(Tables().m_YSR, tier, hero.m_RandomYSRIndexSel[tier], hero.m_RandomBUFValueSel[tier]);
}

void MyStat::ResetFloatSwordRandomBuff(int tier, const FloatingSwordTable& sword)
{
    RollTieredOption(Tables().m_FSR, tier, sword.m_RandomFSRIndexSel[tier], sword.m_RandomBUFValueSel[tier]);
}
