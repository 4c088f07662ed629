/*
 * Answers lookups in the loaded tables and splits the list and script cells that RowReader hands
 * over. Lookups by a column scan the table from the start and return a pointer to the record
 * itself, so a change through it changes the table. The grade getters return scaled copies
 * instead.
 */
#include "game/tables/GameTableManager.h"

#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "game/tables/RowReader.h"

#include <stdexcept>

namespace
{
// The first of several equal keys wins. The return type follows begin(), so a const table gives a
// pointer to const.
template <class Rows, class Field, class Key>
auto FindFirst(Rows& table, Field field, const Key& key) -> decltype(table.begin())
{
    for (auto& record : table)
    {
        if (record.*field == key)
            return &record;
    }
    return nullptr;
}

void ScaleByGrade(int charGrade, std::initializer_list<int*> values)
{
    constexpr float factors[] = {1.0f, 1.2f, 1.5f, 2.0f};
    // Other grades keep the values as they are. Grade 2 turns 10 into 15.
    if (charGrade < 1 || charGrade > 3)
        return;
    for (int* value : values)
        *value = ToInt(factors[charGrade] * float(*value));
}
}

GameTableManager::GameTableManager() = default;
GameTableManager::~GameTableManager() = default;
GameTableManager& GameTableManager::operator=(GameTableManager&&) = default;

void GameTableManager::DotSplit(std::vector<int>& dest, std::string_view src)
{
    // Numbers gather in a local list, so dest keeps its old content when a piece throws. An empty
    // text gives an empty list.
    std::vector<int> numbers;
    if (!src.empty())
    {
        for (std::string_view piece : Split(src, ','))
        {
            const auto number = Parse<int>(BareNumber(piece));
            if (!number)
                throw std::invalid_argument(Format("\"{0}\" is not a list of numbers", src));
            numbers.push_back(*number);
        }
    }
    dest = std::move(numbers);
}

TalkScript GameTableManager::StringParser(std::string_view src)
{
    // Line breaks and semicolons both end a line, so a script may use either.
    const std::string text = ReplaceAll(ReplaceAll(src, "\n", ";"), "\"", "");
    TalkScript lines;
    for (std::string_view line : Split(text, ';'))
    {
        // The length is taken after decoding, since a single Korean syllable already has three
        // bytes in UTF-8.
        if (DecodeUtf8(line).size() >= 2)
            lines.emplace_back(line);
    }
    return lines;
}

TalkTable* GameTableManager::Find_TKT_Table(int index)
{
    return FindFirst(m_TKT, &TalkTable::m_Index, index);
}

DayMissionTable* GameTableManager::Find_DAY_Table(int index)
{
    return FindFirst(m_DAY, &DayMissionTable::m_Index, index);
}

ShopTable* GameTableManager::Find_SHT_TableByPackIndex(int packIndex)
{
    return FindFirst(m_SHT, &ShopTable::gettype, packIndex);
}

SoundDataTable* GameTableManager::Find_SDT_Table(std::string_view soundFileName)
{
    return FindFirst(m_SDT, &SoundDataTable::m_SoundFileName, soundFileName);
}

std::string GameTableManager::FindSKillIconName(std::string_view skillEffectName) const
{
    const SkillIconTable* skill = FindFirst(m_SIC, &SkillIconTable::m_SkillEffectFileName, skillEffectName);
    return skill ? skill->m_SkillIconFileName : "skillempty";
}

std::string GameTableManager::FindSKillName(std::string_view skillEffectName) const
{
    const SkillIconTable* skill = FindFirst(m_SIC, &SkillIconTable::m_SkillEffectFileName, skillEffectName);
    return skill ? skill->m_SkillName.Get() : "스킬이름";
}

NewCharGradeUpTable GameTableManager::GetNCGUT(int starLevel, int charGrade) const
{
    // A copy, so scaling it does not touch the table and repeated calls do not multiply up.
    NewCharGradeUpTable star = m_NCGUT[starLevel];
    ScaleByGrade(charGrade, {&star.m_iMinATK, &star.m_iMaxATK, &star.m_iMinHP, &star.m_iMaxHP, &star.m_iNeedCardCnt});
    return star;
}

NewCharDevelopTable GameTableManager::GetNCDT(int developLevel, int charGrade) const
{
    // There is one row for ten development levels: level 30 reads row 3.
    NewCharDevelopTable step = m_NCDT[ToInt(float(developLevel) / 10.0f)];
    ScaleByGrade(charGrade,
                 {&step.m_iAddINT, &step.m_iAddHPMin, &step.m_iAddHPMax, &step.m_iAddATKMin, &step.m_iAddATKMax});
    return step;
}
