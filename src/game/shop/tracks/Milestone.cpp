/*
 * Turns rows of three reward tables into one common form, with a name, two rewards and the answer
 * to whether the goal is met. Stage and collection rows carry their own progress and claim cells,
 * which are updated as the milestone is built; level rows are worked out from the player's level
 * and keep their claims in saved cells. A milestone points at the claim cells instead of copying
 * them, so Take writes straight to the saved state. The tally sums finished milestones for display
 * of overall progress.
 */
#include "game/shop/tracks/Milestone.h"

#include "game/shell/Game.h"

namespace
{
// GetRewardTable::m_Type.
enum ThingKind
{
    // The table stores these numbers, counted from 0, so the order must stay and a new kind
    // belongs at the end.
    Weapon,
    Armour,
    Necklace,
    Job,
    Costume,
    FloatingSword,
    Artifact,
    Rune,
    StatHero,
    SkillHero,
    SuperSkillHero
};

// What a collection milestone asks the player to own.
struct Thing
{
    std::string name, icon;
    int grade = 0;
    bool owned = false;
    // Kinds whose record has no such setting keep 1, which lists and counts the row.
    int use = 1;
};

// Whether the player owns it; none for a kind that is no thing. A track asks this of every row while a fight goes on,
// which needs neither names nor icons.
std::optional<bool> Owned(int kind, int row)
{
    const GameTableManager& tables = Tables();
    switch (kind)
    {
    case Weapon:
    case Armour:
    case Necklace: return tables.m_WPT[row].m_CurLevel > 0;
    // Jobs form a ladder: a saved job of 3 counts rows 0 to 3 as owned.
    case Job: return SelValue(Sel::Job) >= row;
    case Artifact: return SelValue(tables.m_ART[row].m_iLevel_Sel) >= 1;
    case Rune: return SelValue(tables.m_RNT[row].m_iLv_Sel) >= 1;
    case Costume: return SelValue(tables.m_COS[row].m_BuySelIndex) >= 1;
    case FloatingSword: return SelValue(tables.m_FST[row].m_BuySelIndex) >= 1;
    case StatHero: return SelValue(tables.m_YST[row].m_BuySelIndex) >= 1;
    case SkillHero: return SelValue(tables.m_SYST[row].m_BuySelIndex) >= 1;
    case SuperSkillHero: return SelValue(tables.m_SSYST[row].m_BuySelIndex) >= 1;
    default: return {};
    }
}

template <class Record>
Thing Bought(const Record& record, const LocalText& name, bool owned)
{
    // These records supply no grade here, so they get the frame of grade 0.
    return {name, record.m_IconFileName, 0, owned, record.m_Use};
}

template <class Record>
Thing Companion(const Record& record, bool owned)
{
    return Bought(record, record.m_CharName, owned);
}

std::optional<Thing> ThingOf(int kind, int row)
{
    // Asking this first also turns away an unknown kind before any table is read for it.
    const std::optional<bool> owned = Owned(kind, row);
    if (!owned)
        return {};
    const GameTableManager& tables = Tables();
    switch (kind)
    {
    case Weapon:
    case Armour:
    case Necklace: {
        const WeaponTable& gear = tables.m_WPT[row];
        // The name comes from the linked inventory record, while icon and grade are the gear's
        // own.
        return Thing{tables.m_INV[gear.m_iInvIndex].m_Name, gear.m_IconFileName, gear.m_iGrade, *owned};
    }
    case Job: {
        const JobTable& job = tables.m_JOB[row];
        // The job's index serves as its grade, so the frame follows the rank.
        return Thing{job.m_JobName, job.m_IconFileName, job.m_Index, *owned};
    }
    case Artifact: {
        const ArtifactTable& relic = tables.m_ART[row];
        return Thing{relic.m_Name, relic.m_IconFileName, relic.m_iGrade, *owned};
    }
    case Rune: {
        const RuneTable& rune = tables.m_RNT[row];
        return Thing{rune.m_Name, rune.m_IconFileName, rune.m_GradeIndex, *owned};
    }
    case Costume: return Bought(tables.m_COS[row], tables.m_COS[row].m_CostumeName, *owned);
    case FloatingSword: return Companion(tables.m_FST[row], *owned);
    case StatHero: return Companion(tables.m_YST[row], *owned);
    case SkillHero: return Companion(tables.m_SYST[row], *owned);
    case SuperSkillHero: return Companion(tables.m_SSYST[row], *owned);
    default: return {};
    }
}

// Null for a milestone that is none of a dungeon.
const DungeonTable* DungeonOf(const StageRewardTable& row)
{
    // Type 0 is the main stage and dungeons count from 1, so type 1 is dungeon row 0.
    return row.m_Type >= 1 && row.m_Type <= Dgt::ResourceDungeonCount ? &Tables().m_DGT[row.m_Type - 1] : nullptr;
}

// SRT and GRT rows keep their own progress and claim states.
template <class Record>
Milestone FromSavedRow(Record& row, int tab)
{
    Milestone milestone;
    milestone.name = row.m_Name;
    milestone.tab = tab;
    // Use 0 hides a row and 1 lists and counts it. Any other value lists it but leaves it out of
    // the tally.
    milestone.listed = row.m_Use != 0;
    milestone.counted = row.m_Use == 1;
    milestone.passed = row.m_Have != 0;
    for (int track = 0; track < Milestone::TrackCount; ++track)
    {
        milestone.rewards[track] = {row.m_InvenIndex[track], row.m_ItemCnt[track]};
        // Points into the row itself, so the caller must pass the table's own record and not a
        // temporary copy. It must also be set before State is asked below, which reads through it.
        milestone.taken[track] = &row.m_ServerGetState[track];
        row.m_iGetExist[track] = milestone.counted && milestone.State(track) == ClaimState::Open;
    }
    return milestone;
}
}

Milestone Milestone::Of(StageRewardTable& row)
{
    row.m_Use = 1;
    // The badges count every row each time the HUD is shown or the language changes, and formatting the names took
    // most of the count. A name is the row's own and the language's alone, so each row keeps it in both.
    std::string& name = row.m_NameIn[Language::Index()];
    if (name.empty())
    {
        if (row.m_Type == 0)
            name = CommonFuctions::GetStageName(row.m_iNeedStageIndex);
        else if (const DungeonTable* dungeon = DungeonOf(row))
            name = Tr("{0} {1}단계", dungeon->m_DungeonName.Get(), row.m_iNeedStageIndex + 1);
    }
    row.m_Name = name;
    // Once reached, a row stays passed, because the flag is only ever added to. FromSavedRow reads
    // it, so this comes first.
    row.m_Have |= Reached(row);
    Milestone milestone = FromSavedRow(row, row.m_iMainTab);
    milestone.subTab = row.m_iSubTab;
    return milestone;
}

Milestone Milestone::Of(GetRewardTable& row)
{
    row.m_Use = 1;
    row.m_Name.clear();
    // For an unknown kind the name stays empty and the saved progress flag is left as it was.
    if (const std::optional<Thing> thing = ThingOf(row.m_Type, row.m_iTableIndex))
    {
        row.m_Use = thing->use;
        row.m_Name = thing->name;
        row.m_IconFileName = thing->icon;
        // The grade is an index into the grade table, which supplies the frame behind the icon.
        row.m_BGFileName = Tables().m_GRD[thing->grade].m_IconBGFileName;
        row.m_Have |= thing->owned;
    }
    Milestone milestone = FromSavedRow(row, row.m_Type);
    milestone.icon = row.m_IconFileName;
    milestone.frame = row.m_BGFileName;
    return milestone;
}

Milestone Milestone::Of(const LevelUpRewardTable& row)
{
    Milestone milestone;
    milestone.name = Format("Lv.{0}", row.m_iNeedLevel);
    // Nothing is saved back to the row: whether it is passed follows the current level each time.
    milestone.passed = Reached(row);
    for (int track = 0; track < TrackCount; ++track)
    {
        milestone.rewards[track] = {row.m_InvenIndex[track], row.m_ItemCnt[track]};
        // Takes the address of the saved cell itself, so a claim through Take lasts beyond this
        // milestone.
        milestone.taken[track] = &SelValue(row.m_GetState_Sel[track]);
    }
    return milestone;
}

bool Milestone::Reached(const StageRewardTable& row)
{
    // The comparison is strict: a row that needs index 4 is met once the saved stage is 5.
    if (const DungeonTable* dungeon = DungeonOf(row))
        return row.m_iNeedStageIndex < SelValue(dungeon->m_CurStage_Sel);
    return row.m_Type == 0 && row.m_iNeedStageIndex < SelValue(Sel::HighestStage);
}

bool Milestone::Reached(const GetRewardTable& row)
{
    // A kind that names no thing counts as not reached.
    return Owned(row.m_Type, row.m_iTableIndex).value_or(false);
}

bool Milestone::Reached(const LevelUpRewardTable& row)
{
    return SelValue(Sel::PlayerLevel) >= row.m_iNeedLevel;
}

bool Milestone::Take(int track) const
{
    // The taken flag is read through the pointer, so a second call returns false even on another
    // milestone built from the same row. Whether the goal is met was fixed when the milestone was
    // built.
    if (State(track) != ClaimState::Open)
        return false;
    *taken[track] = 1;
    return true;
}

void MilestoneTally::Add(const Milestone& milestone)
{
    if (!milestone.counted)
        return;
    ++rows;
    passed += milestone.passed;
    // Counts rewards, not rows: a passed row with both tracks unclaimed adds 1 to rows, 1 to
    // passed and 2 to open.
    for (int track = 0; track < Milestone::TrackCount; ++track)
        open += milestone.State(track) == ClaimState::Open;
}
