/*
 * Checks what the game sells and hands out: shops, missions, attendance cards and reward tracks.
 * Lasting sources of an item go to Gives and prices go to Costs, which CheckSupply later compares;
 * a reward that is merely looked up with Refers is no supply. SEL rows that hold limits, counts or
 * claim states go through OwnsSel, which reports a row used twice. The mission points must be
 * summed before the reward boxes are checked.
 */
#include "game/tables/check/Inspector.h"

#include <algorithm>
#include <set>

namespace
{
constexpr int IntMax = std::numeric_limits<int>::max();
constexpr int LastMissionType = 21;

template <class Items>
void GivesAll(Inspector& check, const Items& items)
{
    for (int item : items)
        check.Gives(item);
}

// Claiming a whole track pays the sum of its counts as rubies, whatever the rows name.
void GivesRubies(Inspector& check, std::initializer_list<int> items)
{
    // Nothing is passed to Gives, so these tracks do not count as a supply of rubies for
    // CheckSupply.
    for (int item : items)
        check.Expect(item == Inv::Ruby, "the reward must be rubies");
}

void CheckShops(Inspector& check)
{
    const GameTableManager& tables = check.tables;
    // Offers 22 and 23 must name the fixed SEL row given here. It is compared and not claimed, so
    // its note need not begin with this table's code.
    const std::map<int, int> advertAllowances = {{22, Sel::RubyAdvertsLeft}, {23, Sel::StepTicketAdvertsLeft}};
    check.Each(tables.m_SHT, [&](const ShopTable& offer) {
        check.InRange("Category", offer.Category, 0, 4);
        // An offer with m_MultipleBuyAble 1 has to cost at least 1. Another may have price 0, but
        // the next check then asks for a limit row.
        check.InRange("needprice", offer.needprice, offer.m_MultipleBuyAble == 1 ? 1 : 0, IntMax);
        check.Expect(offer.needprice > 0 || offer.m_DayLimitLeftSEL != -1, "it is free without a limit");
        check.Costs(offer.needpricetype);
        check.Gives(offer.getINVindex[0]);
        if (offer.getINVindex[1] != -1)
            check.Gives(offer.getINVindex[1]);
        if (advertAllowances.contains(offer.index))
            check.Expect(offer.m_DayLimitLeftSEL == advertAllowances.at(offer.index), "the advert counts another row");
        else if (offer.m_DayLimitLeftSEL != -1)
            check.OwnsSel(offer.m_DayLimitLeftSEL);
    });
    check.Each(tables.m_GST, [&](const GuildShopTable& boost) {
        check.InRange("m_iEndTimeSel", boost.m_iEndTimeSel, Sel::ExpBoostEnd, Sel::StrongOfflineBoostEnd);
        check.InRange("m_iShopGrade", boost.m_iShopGrade, 0, 3);
    });
    check.Each(tables.m_FLST, [&](const FollowShopTable& offer) { check.Gives(offer.m_iGetINVIndex); });
    check.Each(tables.m_STST, [&](const StoryShopTable& offer) {
        check.OwnsSel(offer.m_iBuyLimit_SEL);
        if (offer.m_iItemType == 1)
            check.Refers(tables.m_YST, offer.m_iItemIndex);
        else
            check.Gives(offer.m_iItemIndex);
    });
    check.Each(tables.m_RED, [&](const RedeemCodeTable& coupon) {
        check.Expect(std::ranges::none_of(coupon.m_strCode, [](char c) { return c >= 'a' && c <= 'z'; }),
                     "a code with small letters never matches");
        check.OwnsSel(coupon.m_iGetSELIndex);
        // Refers and not Gives: the item must exist, but a price item that nothing except coupons
        // hands out is still reported.
        check.Refers(tables.m_INV, coupon.m_iINVindex);
    });
}

void CheckMissions(Inspector& check)
{
    const GameTableManager& tables = check.tables;
    check.RowCount(tables.m_MST, 1);
    check.Each(tables.m_MST, [&](const MissionTable& mission) {
        check.InRange("m_MissionType", mission.m_MissionType, 0, LastMissionType);
        check.InRange("m_SuccessCnt", mission.m_SuccessCnt, 1, IntMax);
    });
    // Points on offer by INV row, from the missions in use. The pass over m_NMST has to fill this
    // before the pass over m_NMRT reads it.
    std::map<int, int> points;
    check.Each(tables.m_NMST, [&](const NewMissionTable& mission) {
        check.InRange("m_MissionType", mission.m_MissionType, 0, LastMissionType);
        check.InRange("m_SuccessCnt", mission.m_SuccessCnt, 1, IntMax);
        check.Expect(mission.m_GetPointINVIndex == (mission.m_CategoryType == 0 ? Inv::DailyPoint : Inv::WeeklyPoint),
                     "it pays the points of the other tab");
        check.OwnsSel(mission.m_Cnt_Sel);
        points[mission.m_GetPointINVIndex] += mission.m_Use ? mission.m_GetPoint : 0;
    });
    check.Each(tables.m_NMRT, [&](const NewMissionRewardTable& box) {
        // A box must be within reach: with missions in use worth 10 and 20 points and an unused
        // one worth 50, the limit is 30, so a box asking for 40 is a fault. Points that no mission
        // pays have the limit 0, which fails any box.
        check.InRange("m_NeedPoint", box.m_NeedPoint, 1, points[box.m_NeedINVIndex]);
        check.OwnsSel(box.m_GetState_Sel);
        GivesAll(check, box.m_RewardInvenIndex);
    });
    check.Each(tables.m_SMST, [&](const StoryMissionTable& mission) {
        check.InRange("m_MissionType", mission.m_MissionType, 1, 5);
        check.OwnsSel(mission.m_GetState_Sel);
        GivesAll(check, mission.m_RewardInvenIndex);
    });
    check.EachNumbered(tables.m_ACV, [&](const AchieveTable& achievement) {
        check.InRange("m_MissionTypeIndex", achievement.m_MissionTypeIndex, 0, LastMissionType);
        check.InRange("m_NeedSuccessCnt", achievement.m_NeedSuccessCnt, 0, IntMax);
        // The description is shown as a format with nothing to fill in.
        for (const std::string& text : achievement.m_Description)
            check.Expect(text.find_first_of("{}") == std::string::npos, "the description holds a brace");
        // Two SEL rows for each achievement: m_Index 3 owns the rows at AchieveCounts + 6 and + 7.
        check.OwnsSel(Sel::AchieveCounts + 2 * achievement.m_Index, 2);
    });
    // Row i is place i of the roulette's board.
    check.RowCount(tables.m_SPN, 24, 24);
    check.Each(tables.m_SPN, [&](const SpinWheelTable& place) {
        // EachNumbered reads m_Index and this column is m_index, so the position is compared here.
        check.Expect(place.m_index == check.Row(), "m_index is not the row's position");
        check.Expect(std::set{0, 1, 4, 5}.contains(place.m_RewardType), "a reward of no type that the board shows");
    });
    check.RowCount(tables.m_DAY, 1);
    check.Each(tables.m_DAY,
               [&](const DayMissionTable& mission) { check.InRange("m_NeedCnt", mission.m_NeedCnt, 1, IntMax); });
}

// The row count must equal days exactly. m_iType 1 makes m_iInvIndex a COS row and 0 makes it an
// INV row; the cast gives the two tables the common base type that the conditional needs.
void CheckAttendance(Inspector& check, const Table<DayRewardTable>& card, int days)
{
    check.RowCount(card, days, days);
    check.EachNumbered(card, [&](const DayRewardTable& day) {
        check.InRange("m_iType", day.m_iType, 0, 1);
        // A card is filled only once, so it is no lasting source of its items.
        check.Refers(day.m_iType == 1 ? static_cast<const TableBase&>(check.tables.m_COS) : check.tables.m_INV,
                     day.m_iInvIndex);
    });
}

void CheckTracks(Inspector& check)
{
    const GameTableManager& tables = check.tables;
    check.Each(tables.m_PTR, [&](const PlayTimeRewardTable& reward) {
        // The upper end is inclusive, hence the - 1: with a count of 5 the last allowed row is
        // OnlineRewardClaimed + 4. The claim below catches two rewards on one row.
        check.InRange("m_iRewardGet_Sel", reward.m_iRewardGet_Sel, Sel::OnlineRewardClaimed,
                      Sel::OnlineRewardClaimed + Sel::OnlineRewardCount - 1);
        check.OwnsSel(reward.m_iRewardGet_Sel);
        GivesAll(check, reward.m_InvenIndex);
    });
    check.Each(tables.m_LVR, [&](const LevelUpRewardTable& reward) {
        check.OwnsSel({reward.m_GetState_Sel[0], reward.m_GetState_Sel[1]});
        GivesAll(check, reward.m_InvenIndex);
    });
    check.Each(tables.m_GRT, [&](const GetRewardTable& reward) {
        // Indexed by m_Type: 0 to 2 lead to m_WPT, 3 to m_JOB, 10 to m_SSYST. Inserting an entry
        // in the middle would change what existing types refer to.
        const TableBase* collections[] = {&tables.m_WPT, &tables.m_WPT,  &tables.m_WPT,  &tables.m_JOB,
                                          &tables.m_COS, &tables.m_FST,  &tables.m_ART,  &tables.m_RNT,
                                          &tables.m_YST, &tables.m_SYST, &tables.m_SSYST};
        // The result guards the lookup, so a type of -1 or 11 is reported without reading outside
        // the array.
        if (check.Expect(reward.m_Type >= 0 && reward.m_Type < std::ssize(collections), "m_Type is no collection"))
            check.Refers(*collections[reward.m_Type], reward.m_iTableIndex);
        GivesRubies(check, {reward.m_InvenIndex[0], reward.m_InvenIndex[1]});
    });
    check.Each(tables.m_SRT, [&](const StageRewardTable& reward) {
        // Type 0 has the full range of stages, the other types a shorter one. If LastStage were
        // 1000 and RowsPerDungeonStep 10, type 0 would accept 0 to 999 and type 1 would accept 0
        // to 99.
        const int last = reward.m_Type == 0 ? Sst::LastStage : Sst::LastStage / Sst::RowsPerDungeonStep;
        check.InRange("m_Type", reward.m_Type, 0, Dgt::ResourceDungeonCount);
        check.InRange("m_iMainTab", reward.m_iMainTab, 0, 8);
        check.InRange("m_iSubTab", reward.m_iSubTab, 0, 11);
        check.InRange("m_iNeedStageIndex", reward.m_iNeedStageIndex, 0, last - 1);
        GivesRubies(check, {reward.m_InvenIndex[0], reward.m_InvenIndex[1]});
    });
    check.Each(tables.m_MKRT,
               [&](const MonsterKillRewardTable& reward) { GivesRubies(check, {reward.m_iGetINVIndex}); });

    // The first stage that no bracket has covered yet. Brackets 0 to 9 and 10 to 19 move it from 0
    // to 10 to 20; a third that starts at 15 or 21 is a fault, and counting goes on from its own
    // end.
    int nextStage = 0;
    check.Each(tables.m_SCRT, [&](const StageClearRewardTable& bracket) {
        check.Expect(bracket.m_iStartIndex == nextStage, "the brackets do not join");
        // A bracket may end at the largest int, where a plain + 1 would overflow.
        nextStage = SaturatingAdd(bracket.m_iEndIndex, 1);
    });
    // This can be judged only after the pass, so the fault names the table and not a row. An empty
    // table leaves nextStage at 0 and fails here.
    check.Expect(nextStage > Sst::LastStage, tables.m_SCRT, "the brackets end before the last stage");
    check.Each(tables.m_SRRT, [&](const StageRankingRewardTable& band) {
        check.InRange("m_iRankingMin", band.m_iRankingMin, 1, band.m_iRankingMax);
    });

    check.RowCount(tables.m_XGRT, 50);
    check.EachNumbered(tables.m_XGRT, [&](const XGetRewardTable& gauge) {
        check.InRange("m_ValueDistance", gauge.m_ValueDistance, 1, IntMax);
        check.InRange("m_MaxListCnt", gauge.m_MaxListCnt, 1, IntMax);
        check.OwnsSel(gauge.m_GetDay_SEL);
        check.OwnsBuf(gauge.m_iBUFIndex, BuffWindow::Collection, Inspector::Switch::BySource);
        check.Gives(gauge.m_INVIndex);
    });
    check.Each(tables.m_CMAIL, [&](const CustomMailTable& mail) {
        check.OwnsSel(mail.m_GetReward_Sel);
        check.Expect(mail.m_InvenIndex[1] == Inv::Gold || mail.m_InvenIndex[1] == -1,
                     "the second count is overwritten with gold");
        for (int item : mail.m_InvenIndex)
        {
            if (item != -1)
                check.Gives(item);
        }
    });
}
}

void CheckRewardTables(Inspector& check)
{
    CheckShops(check);
    CheckMissions(check);
    CheckAttendance(check, check.tables.m_DAY7, 7);
    CheckAttendance(check, check.tables.m_DAY14, 14);
    CheckAttendance(check, check.tables.m_DAY30, 30);
    CheckTracks(check);
}
