#include "game/tables/check/Inspector.h"

#include <algorithm>

// The active skills: one row for each skill, found by its position, with a description line for every level.
void CheckSkillTables(Inspector& check)
{
    const auto& skills = check.tables.m_SKT;
    check.RowCount(skills, 84, 84);
    check.EachNumbered(skills, [&](const SkillTable& skill) {
        check.Expect(skill.m_StatValue.size() >= 5, "m_StatValue has fewer than five levels");
        check.InRange("m_istar", skill.m_istar, 0, 10);
        check.InRange("m_isUse", skill.m_isUse, 0, 1);
        check.Expect(skill.m_fDefaultCoolTime >= 20, "a skill cools down for less than 20 seconds");
        // Nothing charges for a cast or a level, nor asks for a level of the player, so no row may claim it.
        check.Expect(skill.m_DefaultNeedMP == 0 && skill.m_NeedMyLevel == 0, "a skill promises a cost or a limit");
        check.Expect(std::ranges::all_of(skill.m_iNeedRuby3, [](int cost) { return cost == 0; }),
                     "a level-up promises a cost");
        for (const std::string* text : {&skill.m_Description3[0], &skill.m_Description3[1]})
            check.Expect(text->find('{') == std::string::npos || text->find("{0") != std::string::npos,
                         "a description has a brace that is not its one value");
    });
    check.Expect(std::ranges::any_of(skills, [](const SkillTable& skill) { return skill.m_isUse != 0; }), skills,
                 "no skill is in use");
    for (int row : {16, 51})
        check.Expect(skills.Has(row) && skills[row].m_SkillATKMultiple > 0, skills,
                     "the time bomb and the boss strike multiply by nothing");
    check.Expect(skills.Has(83) && skills[83].m_isUse == 0, skills, "the locked row is in use");
}
