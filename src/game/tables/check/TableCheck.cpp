/*
 * Runs the table checks in two independent rounds that add to the caller's list of faults.
 * CheckTables passes one Inspector through five groups, so claims and supplies are compared across
 * them, and CheckSupply follows once they are complete. CheckTranslations compares the Korean and
 * English texts, then looks for a row behind each text that code translates.
 */
#include "game/tables/check/TableCheck.h"

#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "game/tables/check/Inspector.h"

namespace
{
std::set<std::string_view> Placeholders(std::string_view text)
{
    std::set<std::string_view> found;
    // The closing brace is left out: "{1} of {0}" gives "{0" and "{1". The set drops order and
    // repeats, so a translation may reorder its values.
    for (size_t open = text.find('{'); open != text.npos; open = text.find('{', open + 1))
        found.insert(text.substr(open, text.find('}', open) - open));
    return found;
}
}

void CheckTables(const GameTableManager& tables, Checks::Faults& faults)
{
    Inspector check(tables, faults);
    CheckStateTables(check);
    CheckWorldTables(check);
    CheckGrowthTables(check);
    CheckRewardTables(check);
    CheckSkillTables(check);
    check.CheckSupply();
}

void CheckTranslations(const GameTableManager& tables, std::string_view lookedUp, Checks::Faults& faults)
{
    std::set<std::string> keys;
    Inspector check(tables, faults);
    check.Each(tables.m_PTXT, [&](const PassiveText& text) {
        const std::string &korean = text.m_Name[Language::Korean], &english = text.m_Name[Language::English];
        check.Expect(!english.empty(), "the English text is empty");
        check.Expect(Placeholders(korean) == Placeholders(english), "the two texts have different placeholders");
        // The first of two rows with one Korean text would hide the other's English for good.
        check.Expect(keys.insert(ReplaceAll(korean, "\n", "\\n")).second, "the Korean text has another row");
    });

    for (std::string_view line : Split(lookedUp, '\n'))
    {
        // A line without a tab, such as an empty one at the end, is skipped.
        const size_t tab = line.find('\t');
        if (tab != line.npos && !keys.contains(std::string(line.substr(tab + 1))))
            faults.push_back(Format("{0}: PTXT has no row for \"{1}\"", line.substr(0, tab), line.substr(tab + 1)));
    }
}
