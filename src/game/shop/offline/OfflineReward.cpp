/*
 * Works out what the player gains while away, as a repeatable draw from a seed, a number of steps,
 * a stage and a boost. Preview and claim run the same Draw on these values, so equal values list
 * and pay the same. Draw leaves its totals in the INV rows, where the windows read them. A claim
 * then changes the draw counter and the clock, on which the next values rest.
 */
#include "game/shop/offline/OfflineReward.h"

#include "game/growth/items/GetItemInfoWindow.h"
#include "game/net/UserData.h"
#include "game/shell/Game.h"

namespace
{
// InvenTable::m_iReEnterRewardStage.
enum OfflineKind
{
    StageGold = 1,
    StageMaterial = 2,
    ThreeEachHour = 3,
    OneEachStep = 4,
    OneEachHour = 5,
    StageExp = 6
};

// Six steps of 600 seconds make the hour in which the hourly kinds and the stage drops are drawn.
constexpr int StepsPerHour = 6, KillsPerStep = 8, MaterialDivisor = 300;
constexpr int FirstRareDropGroup = 21;
constexpr float DropPercent = 10, RareDropPercent = 2;

float BoostNow()
{
    // The stronger boost is asked first and wins when both run; they do not multiply.
    if (Main::m_ServerTime < SelValue(Sel::StrongOfflineBoostEnd))
        return 4;
    return Main::m_ServerTime < SelValue(Sel::OfflineBoostEnd) ? 3 : 1;
}

bool Hits(Rng& draw, float percent)
{
    return draw.Range(0.f, 100.f) <= percent;
}

// The amounts before the boost.
int64_t StepAmount(const InvenTable& item, const StageTable& stage, Rng& draw)
{
    switch (item.m_iReEnterRewardStage)
    {
    case OneEachStep: return Hits(draw, float(item.m_iReEnterRewardHourPercent));
    // Eight kills a step: 50 gold a mob gives 400 before the boost.
    case StageGold: return SaturatingMul<int64_t>(stage.m_MobGold, KillsPerStep);
    case StageExp: return SaturatingMul<int64_t>(stage.m_MobExp, KillsPerStep);
    // Whole division: a reward of 1000 gives 3 a step, and one below 300 gives nothing.
    case StageMaterial: return stage.m_SpecialReward / MaterialDivisor;
    default: return 0;
    }
}

int64_t HourAmount(const InvenTable& item, Rng& draw)
{
    // Every row draws, also the kinds that gain nothing by it.
    if (!Hits(draw, float(item.m_iReEnterRewardHourPercent)))
        return 0;
    return item.m_iReEnterRewardStage == ThreeEachHour ? 3 : item.m_iReEnterRewardStage == OneEachHour ? 1 : 0;
}
}

int OfflineReward::PassTime()
{
    return std::min(ToInt(Main::m_ServerTime - SelValue(Sel::OfflineRewardTime)), MaxSeconds);
}

bool OfflineReward::CanClaim()
{
    // Zero means that no clock has been started. Without this test the time since zero would count
    // as a full wait.
    return SelValue(Sel::OfflineRewardTime) != 0 && PassTime() >= StepSeconds;
}

OfflineReward OfflineReward::Now()
{
    // The claim counter is part of the seed, so the next reward is drawn afresh. Only whole steps
    // count: 1500 seconds make 2, and the cap makes 72.
    return {.seed = int64_t(SelValue(Sel::OfflineDraws)) + Main::m_UserData->m_Code,
            .steps = PassTime() / StepSeconds,
            .stage = SelValue(Sel::HighestStage),
            .boost = BoostNow()};
}

void OfflineReward::Draw(bool grant) const
{
    // Each amount is granted by itself, since one grant of experience gives only so many levels.
    const auto add = [grant](InvenTable& item, int64_t amount) {
        item.m_iReEnterRewardCnt = SaturatingAdd(item.m_iReEnterRewardCnt, amount);
        if (grant && amount != 0)
            Main::m_UserData->AddInvenItem(item.m_Index, amount, false);
    };
    std::vector<InvenTable*> items;
    for (InvenTable& item : Tables().m_INV)
    {
        // Cleared for every row, or a repeated preview would add to the one before.
        item.m_iReEnterRewardCnt = 0;
        if (item.m_iReEnterReward != 0)
            items.push_back(&item);
    }

    // Each draw moves the generator on, so the order of the loops and of the items decides the
    // result. A change there alters what a given seed yields.
    Rng draw(seed);
    const StageTable& row = Tables().m_SST[stage];
    const auto boosted = [this](int64_t amount) { return ToInt64(boost * float(amount)); };
    for (int step = 0; step < steps; ++step)
        for (InvenTable* item : items)
            add(*item, boosted(StepAmount(*item, row, draw)));

    const int dropGroup = Tables().m_SNT[row.m_SNTIndex].m_iDropINV;
    const float dropPercent = dropGroup < FirstRareDropGroup ? DropPercent : RareDropPercent;
    // Only full hours count: 13 steps make 2.
    for (int hour = 0; hour < steps / StepsPerHour; ++hour)
    {
        for (InvenTable* item : items)
            add(*item, boosted(HourAmount(*item, draw)));
        // Stage drops come singly and without the boost.
        for (InvenTable* item : items)
            if (item->m_iSNTDropIndex == dropGroup && Hits(draw, dropPercent))
                add(*item, 1);
    }
}

void OfflineReward::Claim() const
{
    Draw(true);
    SelValue(Sel::OfflineDraws) = SaturatingAdd(SelValue(Sel::OfflineDraws), 1);
    // Restarts from now, so the part of a step beyond the last whole one is not carried over.
    SelValue(Sel::OfflineRewardTime) = ServerSeconds();
    for (const InvenTable& item : Tables().m_INV)
        if (item.m_iReEnterRewardCnt > 0)
            Main::m_GetItemInfoWindow->OpenWindow(item.m_Index, item.m_iReEnterRewardCnt);
}
