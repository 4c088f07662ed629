/*
 * Draws and grants summon results. DrawBatch moves the banner's saved counter for each part of
 * ten, DrawPart turns that counter into results through a generator seeded from it, and Grant puts
 * them into the inventory. SummonPrize hides which table a result lies in, for granting as well as
 * for display. Results depend on the order and number of calls to the generator, so one extra or
 * missing roll changes what follows it in the part.
 */
#include "game/growth/summons/Summons.h"

#include "game/growth/items/InvenListSlot.h"
#include "game/growth/summons/SeededDraw.h"
#include "game/growth/weapons/GearRules.h"
#include "game/net/UserData.h"
#include "game/shell/Game.h"

namespace
{
// Far more than sound rates ever need; it only keeps a range in which nothing can pass from hanging the game.
constexpr int MaxAttempts = 1000000;
// Keeps three decimals of a fractional rate once it is turned into an int.
constexpr int RateScale = 1000;

bool Passes(GotchaCreateTable result, int level, Rng& draw)
{
    const GameTableManager& tables = Tables();
    const int row = result.m_ItemIndex;
    // A rate is the number of tries per success: 50 rolls from 0 to 49999 and passes below 1000,
    // which is 1 in 50. A rate of 1 passes every time.
    const auto roll = [&](int range) { return draw.Range(0, range) < RateScale; };
    // Zero means that the row cannot drop at this level, and it takes no number from the
    // generator. A rate of 2.5 gives a range of 2500, or 40%.
    const auto rollUnlessZero = [&](float rate) { return rate != 0 && roll(ToInt(rate * float(RateScale))); };
    switch (result.m_Type)
    {
    // Saturating keeps a huge rate rare, where an overflow could make the range negative.
    case SummonType::Hero: return roll(SaturatingMul(tables.m_SYST[row].m_iDropPer, RateScale));
    case SummonType::Rune: return roll(SaturatingMul(tables.m_RNT[row].m_iDropPer, RateScale));
    case SummonType::Artifact: return rollUnlessZero(tables.m_ART[row].m_fDropPer[level - 1]);
    default: return rollUnlessZero(tables.m_WPT[row].m_fDropPer[level - 1]);
    }
}

void Grant(GotchaCreateTable result)
{
    const SummonPrize prize(result);
    Main::m_UserData->AddInvenItem(prize.item, 1, false);
    // A first copy unlocks the item at level 1; a duplicate leaves the level alone.
    if (prize.level && *prize.level == 0)
        *prize.level = 1;
}
}

Rng SeededDraw(int counter)
{
    // The sum is made unsigned because it may wrap, which is undefined for signed ints.
    return Rng(int32_t(uint32_t(counter) + uint32_t(Main::m_UserData->m_Code)));
}

// The level pointer leads to the live value, not a copy, so Grant writes progress through it.
// Artifacts and gear leave nameText empty, since their name is already part of gradeText.
SummonPrize::SummonPrize(GotchaCreateTable result)
{
    if (result.m_Type == SummonType::Hero)
    {
        const SkillYongSaTable& hero = Tables().m_SYST[result.m_ItemIndex];
        grade = hero.m_iGrade;
        item = hero.m_BuyNeedINV;
        icon = hero.m_IconFileName;
        gradeText = CommonFuctions::GradeColorText(grade);
        nameText = hero.m_CharName;
    }
    else if (result.m_Type == SummonType::Rune)
    {
        const RuneTable& rune = Tables().m_RNT[result.m_ItemIndex];
        grade = rune.m_GradeIndex;
        item = rune.m_iInvIndex;
        level = &SelValue(rune.m_iLv_Sel);
        icon = rune.m_IconFileName;
        gradeText = CommonFuctions::GradeColorText(grade);
        nameText = rune.m_Name;
    }
    else if (result.m_Type == SummonType::Artifact)
    {
        const ArtifactTable& artifact = Tables().m_ART[result.m_ItemIndex];
        grade = artifact.m_iGrade;
        item = artifact.m_iInvIndex;
        level = &SelValue(artifact.m_iLevel_Sel);
        icon = artifact.m_IconFileName;
        gradeText = GradedName(grade, artifact.m_Name.Get());
    }
    else
    {
        WeaponTable& gear = Tables().m_WPT[result.m_ItemIndex];
        grade = gear.m_iGrade;
        item = gear.m_iInvIndex;
        level = &gear.m_CurLevel;
        icon = gear.m_IconFileName;
        gradeText = GradedName(grade, GearRules::Name(gear));
    }
}

Summons::Rows Summons::RowsOf(int type)
{
    // The best piece of each gear type comes only by merging.
    constexpr FixedArray<Rows, 6> Ranges = {{{0, 31}, {32, 63}, {64, 95}, {1, 16}, {1, 37}, {0, 32}}};
    // Indexed by SummonType, so the order must match that enum. The ends are exclusive: weapons
    // use rows 0 to 30, and heroes, which start at 1, leave out row 0.
    return Ranges[type];
}

const WeaponDropTable& Summons::BracketOf(const SummonListTable& banner)
{
    const int counter = SelValue(banner.m_SummonCnt_Sel);
    // Takes the first bracket whose maximum is not below the counter, so the rows must ascend.
    // With maxima of 100 and 300, a counter of 100 is in the first and 101 in the second.
    for (const WeaponDropTable& bracket : Tables().m_WDT)
        if (counter <= bracket.m_NeedDropMaxCnt)
            return bracket;
    return Tables().m_WDT[Tables().m_WDT.size() - 1];
}

std::vector<GotchaCreateTable> Summons::DrawPart(int type, int level, int counter)
{
    const Rows rows = RowsOf(type);
    Rng draw = SeededDraw(counter);
    std::vector<GotchaCreateTable> results;
    // Each attempt picks a row evenly and then tests its rate, so the odds are relative to the
    // other rows: rates of 1 and 4 come out 4 to 1. Fewer than ten results return if the attempts
    // run out.
    for (int attempt = 0; attempt < MaxAttempts && results.size() < PartSize; ++attempt)
    {
        const GotchaCreateTable pick{type, draw.Range(rows.first, rows.end)};
        if (Passes(pick, level, draw))
            results.push_back(pick);
    }
    return results;
}

std::vector<GotchaCreateTable> Summons::DrawBatch(const SummonListTable& banner, int count)
{
    std::vector<GotchaCreateTable> results;
    // Any count but 10 or 30 gives no parts, so the counter stays put and the batch is empty.
    const int parts = count == PartSize || count == 3 * PartSize ? count / PartSize : 0;
    for (int part = 0; part < parts; ++part)
    {
        int& counter = SelValue(banner.m_SummonCnt_Sel);
        // Moves before the draw, so each part has its own seed: from 20, a batch of 30 draws with
        // 30, 40 and 50.
        counter = SaturatingAdd(counter, PartSize);
        for (const GotchaCreateTable result : DrawPart(banner.m_SummonItemType, banner.m_CurDropLevel, counter))
        {
            Grant(result);
            results.push_back(result);
        }
    }
    return results;
}
