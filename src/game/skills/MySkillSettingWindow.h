#pragma once

#include "game/shell/Window.h"
#include "game/tables/records/CharacterTables.h"

// The window of the active skills. It has only their descriptions so far.
class MySkillSettingWindow : public Window
{
public:
    // The index is the level less one; empty for a level that the skill lacks.
    static std::string GetSkillExplainText(const SkillTable& skill, int index)
    {
        if (index < 0 || index >= std::ssize(skill.m_StatValue))
            return {};
        return Format(skill.m_Description3.Get(), skill.m_StatValue[size_t(index)]);
    }
};
