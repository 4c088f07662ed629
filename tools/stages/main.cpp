// Writes the stage table from the description of its curves: tessbrook-stages CURVES OUTPUT

#include "engine/core/Numbers.h"
#include "engine/core/Strings.h"

#include <cmath>
#include <fmt/format.h>
#include <fstream>
#include <map>
#include <stdexcept>

namespace
{
// A curve is measured from this far before stage 0, so that its first stretch is as smooth as the others.
constexpr double StageOffset = 10;
constexpr int StagesPerBoss = 10;

// Stages count from 0, so the boss stands on the last stage of each ten: 9, 19, 29.
bool HasBoss(int stage)
{
    return (stage + 1) % StagesPerBoss == 0;
}

// Throws instead of falling back to a default, so a typo in the curve file stops the run before a
// table is written.
template <class T>
T Number(std::string_view text)
{
    if (const auto number = Parse<T>(text))
        return *number;
    throw std::runtime_error(fmt::format("\"{}\" is not a number", text));
}

// The word must split into exactly two parts. "3x10" with 'x' gives 3 and 10; the first part is
// read as a whole number, the second as the type asked for.
template <class Second>
std::pair<int, Second> Pair(std::string_view word, char separator)
{
    const auto parts = Split(word, separator);
    if (parts.size() != 2)
        throw std::runtime_error(fmt::format("\"{}\" is not two numbers around '{}'", word, separator));
    return {Number<int>(parts[0]), Number<Second>(parts[1])};
}

// The values of a column at some stages, joined by power laws.
struct Curve
{
    // Keyed by stage and kept sorted, which At needs for its search. A stage given twice keeps its
    // first value, as insert does not overwrite.
    std::map<int, double> points;
    // A boss's stage stands above the curve by this factor.
    double bossFactor = 1;

    // Returns a given point unchanged and joins two neighbours by a power law in stage +
    // StageOffset. With points 0:100 and 30:400, stage 10 has the share log(20/10) / log(40/10) =
    // 0.5 and the value 100 * 4^0.5 = 200.
    double At(int stage) const
    {
        const auto next = points.lower_bound(stage);
        if (next != points.end() && next->first == stage)
            return next->second;
        // A stage before the first point or after the last has only one neighbour, and a curve
        // without points has none. Nothing is extrapolated.
        if (next == points.end() || next == points.begin())
            throw std::runtime_error(fmt::format("a curve does not cover stage {}", stage));
        const auto [from, low] = *std::prev(next);
        const auto [to, high] = *next;
        const double share = std::log((stage + StageOffset) / (from + StageOffset)) /
                             std::log((to + StageOffset) / (from + StageOffset));
        return low * std::pow(high / low, share);
    }
};

// What the curve file says: how many stages there are, how they fall into areas, and each column's curve.
struct Description
{
    int stages = 0;
    std::vector<int> areaLengths;
    std::map<std::string, Curve, std::less<>> curves;

    // The first word names the target and each later word adds to it, so a blank line or a lone
    // word changes nothing. Everything from '#' on is dropped.
    void ReadLine(std::string_view line)
    {
        const auto words = Words(line.substr(0, line.find('#')));
        for (size_t i = 1; i < words.size(); i++)
        {
            if (words[0] == "stages")
                stages = Number<int>(words[i]);
            else if (words[0] == "areas")
            {
                // "3x10" appends three areas of ten stages each.
                const auto [count, length] = Pair<int>(words[i], 'x');
                areaLengths.insert(areaLengths.end(), count, length);
            }
            else if (words[i].starts_with("boss*"))
                curves[std::string(words[0])].bossFactor = Number<double>(words[i].substr(5));
            else
                curves[std::string(words[0])].points.insert(Pair<double>(words[i], ':'));
        }
    }

    // An absent column counts as 0 and so fails the same check as a value that is too small.
    double Value(const char* column, int stage) const
    {
        const auto curve = curves.find(column);
        const double value =
            curve == curves.end() ? 0 : curve->second.At(stage) * (HasBoss(stage) ? curve->second.bossFactor : 1);
        // Written as a negation so that NaN is refused too.
        if (!(value >= 1))
            throw std::runtime_error(fmt::format("{} is missing or below 1 at stage {}", column, stage));
        return value;
    }
};

std::string StageTable(const Description& description)
{
    std::string text = "m_Floor|m_SNTIndex|m_StageSubIndex|m_NMonATK|m_NMonHP|m_MobGold|m_SpecialReward|m_MobExp|"
                       "m_NeedLevelUpExp\r\n";
    size_t area = 0;
    for (int stage = 0, inArea = 1; stage < description.stages; stage++)
    {
        if (area == description.areaLengths.size())
            throw std::runtime_error(fmt::format("the areas end at stage {}", stage));
        // Rounding comes before formatting. The columns with six significant digits then shorten
        // large values: 1234567 is written as 1.23457e+06.
        const auto value = [&](const char* column) { return std::round(description.Value(column, stage)); };
        // The second half of the area table repeats the first with each area's boss as its monster.
        const size_t areaRow = HasBoss(stage) ? area + description.areaLengths.size() : area;
        text += fmt::format("{}|{}|{}|{:.6g}|{:.6g}|{:.0f}|{:.0f}|{:.0f}|{:.6g}\r\n", stage, areaRow, inArea,
                            value("m_NMonATK"), value("m_NMonHP"), value("m_MobGold"), value("m_SpecialReward"),
                            value("m_MobExp"), value("m_NeedLevelUpExp"));
        // The comparison uses the position just written, before it is raised, so an area of length
        // 10 ends after its tenth row.
        if (inArea++ == description.areaLengths[area])
        {
            area++;
            inArea = 1;
        }
    }
    return text;
}
}

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        fmt::print(stderr, "usage: tessbrook-stages CURVES OUTPUT\n");
        return 2;
    }
    try
    {
        Description description;
        const std::string source = ReadFile(argv[1]);
        for (std::string_view line : Split(source, '\n'))
            description.ReadLine(line);
        // The whole table is built before the output is opened, so a faulty description leaves an
        // earlier output as it was.
        const std::string table = StageTable(description);

        const std::filesystem::path output = argv[2];
        std::filesystem::create_directories(output.parent_path());
        // Binary mode keeps the "\r\n" endings as they are on every platform, and the flush makes
        // a failed write show in the stream before it is tested.
        if (!(std::ofstream(output, std::ios::binary) << table << std::flush))
            throw std::runtime_error("cannot write " + output.string());
    }
    catch (const std::exception& error)
    {
        fmt::print(stderr, "{}: {}\n", argv[1], error.what());
        return 1;
    }
}
