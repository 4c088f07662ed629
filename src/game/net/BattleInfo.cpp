/*
 * Turns the player's battle figures, look and decks into one comma-separated list, and reads such
 * a list back into another player's data. Writing and reading go through the same visitor, so they
 * agree on order and type; a change to the visitor changes the format for both. Reading checks the
 * whole list before it touches the caller's data.
 */
#include "game/battle/MyStat.h"
#include "game/net/CharModelBuilder.h"
#include "game/net/FriendData.h"
#include "game/net/UserData.h"
#include "game/shell/Game.h"
#include "platform/Wire.h"

namespace
{
// Ten figures, the job, three costumes, three weapons, five swords and three decks of three heroes
// make 31; two sets of three grades bring it to 37.
constexpr size_t FullSize = 37, SizeWithoutGrades = 31;

// Visits a snapshot's values in the order in which they travel. An integer comes with the table it is a row of.
template <class Visit>
void ForEachValue(FriendData& data, Visit visit)
{
    const GameTableManager& tables = Tables();
    const auto rows = [&](auto& cells, const TableBase& table) {
        for (int& cell : cells)
            visit(cell, &table);
    };
    for (double* figure :
         {&data.m_CurATK, &data.m_MaxHP, &data.m_HPRecSec, &data.m_CurATK_PvP, &data.m_MaxHP_PvP, &data.m_HPRecSec_PvP})
        visit(*figure, nullptr);
    for (float* figure : {&data.m_AttackSpeed, &data.m_CurMoveSpeed, &data.m_CriPer, &data.m_CriDam})
        visit(*figure, nullptr);
    visit(data.m_iHeroGrade, &tables.m_JOB);
    rows(data.m_iHeroCostume012, tables.m_COS);
    rows(data.m_iHeroWeapon012, tables.m_WPT);
    rows(data.m_iHeroFST, tables.m_FST);
    rows(data.m_iYongSaIndex, tables.m_YST);
    rows(data.m_iSkillYongSaIndex, tables.m_SYST);
    rows(data.m_iSuperSkillYongSaIndex, tables.m_SSYST);
    // The grades must stay last, because the shorter list stops just before them.
    rows(data.m_iSkillYongSaGrade, tables.m_GRD);
    rows(data.m_iSuperSkillYongSaGrade, tables.m_GRD);
}

FixedArray<int, 3> Deck(int firstRow, int presetRow)
{
    FixedArray<int, 3> deck;
    // Presets lie one after another, a deck's length apart: with preset 2, slot 1 reads the cell
    // at firstRow + 7.
    for (int slot = 0; slot < deck.size(); ++slot)
        deck[slot] = SelValue(firstRow + deck.size() * SelValue(presetRow) + slot);
    return deck;
}

template <class Hero>
FixedArray<int, 3> Grades(FixedArray<int, 3> deck, const Table<Hero>& heroes)
{
    // The deck is a copy, so its cells can be turned into grades in place. An empty slot or an
    // unknown hero gets grade 0.
    for (int& cell : deck)
        cell = cell != 0 && heroes.Has(cell) ? SelValue(heroes[cell].m_GradeSelIndex) : 0;
    return deck;
}
}

std::string UserData::CreateBattleInfo()
{
    FriendData me;
    MyStat& stat = *Main::m_MyStat;
    // The figures are copied inside the callback, because only there do they hold what this
    // measurement is for.
    stat.MeasureWithoutTimedBuffs([&] {
        me.m_CurATK = stat.m_CurATK;
        me.m_MaxHP = stat.m_MaxHP;
        me.m_HPRecSec = stat.m_HPRecSec;
        me.m_CurATK_PvP = stat.m_CurATK_PvP;
        me.m_MaxHP_PvP = stat.m_MaxHP_PvP;
        me.m_HPRecSec_PvP = stat.m_HPRecSec_PvP;
        me.m_AttackSpeed = stat.m_AttackSpeed;
        me.m_CurMoveSpeed = stat.m_CurMoveSpeed;
        me.m_CriPer = stat.m_CriPer;
        me.m_CriDam = stat.m_CriDam;
    });
    const Appearance look = Appearance::Mine();
    me.m_iHeroGrade = look.job;
    me.m_iHeroCostume012 = {look.dress, look.leftWeapon, look.rightWeapon};
    me.m_iHeroFST = look.floatingSwords;
    me.m_iHeroWeapon012 = Deck(Sel::WeaponDeck, Sel::WeaponPreset);
    me.m_iYongSaIndex = Deck(Sel::StatHeroDeck, Sel::StatHeroPreset);
    me.m_iSkillYongSaIndex = Deck(Sel::SkillHeroDeck, Sel::SkillHeroPreset);
    me.m_iSuperSkillYongSaIndex = Deck(Sel::SuperSkillHeroDeck, Sel::SuperSkillHeroPreset);
    me.m_iSkillYongSaGrade = Grades(me.m_iSkillYongSaIndex, Tables().m_SYST);
    me.m_iSuperSkillYongSaGrade = Grades(me.m_iSuperSkillYongSaIndex, Tables().m_SSYST);

    std::vector<std::string> values;
    // Writes the grades as well, so a list made here has the full 37 values.
    ForEachValue(me, [&](auto value, const TableBase*) { values.push_back(WireText(value)); });
    return Join(values, ',');
}

bool UserData::LoadBattleInfo(FriendData& friendData, std::string_view battleInfo)
{
    const Record values(battleInfo, ',');
    if (values.Size() != FullSize && values.Size() != SizeWithoutGrades)
        return false;
    // Working on a copy leaves the caller's data untouched if a value is refused, and keeps its
    // former grades when the list has none.
    FriendData read = friendData;
    size_t next = 0;
    bool sound = true;
    ForEachValue(read, [&]<class T>(T& value, const TableBase* table) {
        // After the last of 31 values the six grade cells are still visited, and are left as they
        // are.
        if (next == values.Size())
            return;
        // Text that can't be parsed becomes -1, which the test below refuses. The position
        // advances even after a bad value.
        value = Parse<T>(values.Text(next++)).value_or(-1);
        // Plain figures need only be non-negative; a value with a table must also be an existing
        // row there.
        sound = sound && value >= 0 && (!table || table->Has(int(value)));
    });
    if (sound)
        friendData = read;
    return sound;
}

std::string UserData::CreateRankingCostumeString()
{
    return Appearance::Mine().Write();
}
