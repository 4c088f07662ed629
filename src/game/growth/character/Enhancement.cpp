/*
 * Answers what an enhancement line costs, whether it is open and whether it is listed. A line is a
 * SET row, and its level and growth are in the BUF row it names, so nothing is stored here and
 * each answer follows the current level. BuffOf and Paid return references, through which callers
 * can change the level and the amounts spent.
 */
#include "game/growth/character/Enhancement.h"

#include "game/shell/Game.h"

namespace
{
// Values of m_NeedSetIndex beside the SET rows that a line can wait for.
constexpr int AlwaysOpen = -1, GoldTotal = 98, LevelTotal = 99, JobBase = 100, LastJob = 7;
constexpr int AnchorRows[] = {0, 1, 7, 8, 9};

constexpr int FirstSecondLine = 31, SecondLineCount = 3, SecondLineLevel = 100000;
}

BuffTable& Enhancement::BuffOf(const SimpleEnchantTable& line)
{
    return Tables().m_BUF[line.m_iBufType];
}

double Enhancement::ValueAt(const BuffTable& buff, int level)
{
    return buff.m_fDefaultValue + buff.m_fPerLevelUp * float(level);
}

std::optional<int64_t> Enhancement::Price(const SimpleEnchantTable& line)
{
    const BuffTable& buff = BuffOf(line);
    const int64_t level = buff.m_iCurLevel;
    switch (buff.m_iNeedType)
    {
    case Inv::Gold: {
        // Maps the level onto 10000 stages: level 500 of 100000 gives stage 50. Level 0 counts as
        // 1 here, and stages past the last SST row use that row.
        const int stage = ToInt(float(std::max<int64_t>(level, 1)) * 10000.f / float(buff.m_MaxLevel));
        const int64_t mobGold = Tables().m_SST[std::min(stage, Sst::LastStage)].m_MobGold;
        // At level 500, with 10 as the line's gold and 200 as the stage's mob gold, the price is
        // 5000 + 2000 = 7000. At level 0 only the mob gold part remains.
        return SaturatingAdd(SaturatingMul(level, line.m_MinNeedGold), SaturatingMul(mobGold, 10));
    }
    case Inv::LevelPoint: return 1;
    case Inv::JobStone: return level * 100 + 500;
    default: return std::nullopt;
    }
}

std::optional<std::string> Enhancement::Lock(const SimpleEnchantTable& line, int totalLevel)
{
    const int rule = line.m_NeedSetIndex, need = line.m_NeedSetLevel;
    const auto unless = [](bool holds, std::string text) { return holds ? std::nullopt : std::optional(text); };
    if (rule == AlwaysOpen)
        return std::nullopt;
    // Only these SET rows can serve as a condition by their own level; another row number matches
    // no rule and ends at the empty text.
    if (std::ranges::count(AnchorRows, rule))
    {
        const BuffTable& anchor = BuffOf(Tables().m_SET[rule]);
        return unless(anchor.m_iCurLevel >= need,
                      Format("{0} {1} {2}", anchor.m_ShowText.Get(), need, Tr("레벨 달성시 오픈")));
    }
    if (rule == GoldTotal)
        return unless(totalLevel >= need, Tr("강화 종합 {0} 레벨 달성시 오픈", need));
    if (rule == LevelTotal)
        return unless(totalLevel >= need, Tr("레벨포인트 종합 {0} 레벨 달성시 오픈", need));
    // 103 waits for the job in JOB row 3. JobBase itself is excluded, so 100 never opens a line.
    if (rule > JobBase && rule <= JobBase + LastJob)
    {
        const JobTable& job = Tables().m_JOB[rule - JobBase];
        const GradeTable& grade = Tables().m_GRD[job.m_Index];
        const std::string name =
            Format("[{0}][{1} {2}]", grade.m_GradeColorCode, grade.m_GradeText.Get(), job.m_JobName.Get());
        return unless(SelValue(Sel::Job) >= job.m_Index, Tr("{0} 승급시 오픈", name));
    }
    return "";
}

bool Enhancement::IsListed(const SimpleEnchantTable& line)
{
    const int first = line.m_Index - FirstSecondLine;
    return first < 0 || first >= SecondLineCount || BuffOf(Tables().m_SET[first]).m_iCurLevel >= SecondLineLevel;
}

bool Enhancement::JustOpenedAnother(const SimpleEnchantTable& line)
{
    return std::ranges::any_of(Tables().m_SET, [&](const SimpleEnchantTable& other) {
        // Tests for equality, so it holds only at the exact level; a raise of several levels has
        // to ask after each one.
        return other.m_NeedSetIndex == line.m_Index && other.m_NeedSetLevel == BuffOf(line).m_iCurLevel;
    });
}

int& Enhancement::Paid(SimpleEnchantWindowType tab)
{
    return SelValue(tab == SimpleEnchantWindowType::Level ? Sel::LevelPointsSpent : Sel::JobStonesSpent);
}

int64_t Enhancement::ResetPrice(SimpleEnchantWindowType tab)
{
    const int step = tab == SimpleEnchantWindowType::Level ? 1000 : 10000000;
    // The division drops the remainder, so the price rises in whole steps: 2500 level points spent
    // give 2 * 10000 + 10000 = 30000.
    return int64_t(Paid(tab) / step) * 10000 + 10000;
}
