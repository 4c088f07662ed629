/*
 * Turns the rows of the buff table into the stats that battle reads, and keeps the player's
 * current health and mana. A recalculation sets each row to its value at its level, adds up the
 * rows in use by type, and derives the final figures, which go both into result rows of the table
 * and into fields. Switching a window's buffs on or off only changes flags, so it takes effect
 * with the next recalculation. Health changes pass through a clamp to between 0 and the maximum,
 * and 0 is a state that only a full reset leaves.
 */
#include "game/battle/MyStat.h"

#include "game/battle/BPAddWindow.h"
#include "game/battle/MyCharManager.h"
#include "game/net/UserData.h"
#include "game/shell/Game.h"
#include "game/stage/StageManager.h"
#include "game/stage/StageWindow.h"
#include "game/stage/hud/Bars.h"

#include <algorithm>

COMPONENT(MyStat, Component,
          FIELDS(m_CurAttackInterval, m_AttackRange, m_AttackRange_Skin, m_AttackRange_Pet, m_AttackRange_Gun,
                 m_DodgePercent));

namespace
{
// A row that receives the sum of one buff type.
struct SumRow
{
    int row, buffType;
};

// Each pair is filled before any final figure is derived. The percent sums of attack, HP and
// regeneration are not used by the formulas below, which go through the single rows again, while
// those of the two speeds and of GodCool are. MaxMP and MPRegen are final as they stand.
constexpr SumRow SumRows[] = {
    {Buf::AttackSum, BuffType::Attack},
    {Buf::AttackPercentSum, BuffType::AttackPercent},
    {Buf::HPSum, BuffType::HP},
    {Buf::HPPercentSum, BuffType::HPPercent},
    {Buf::RegenSum, BuffType::Regen},
    {Buf::RegenPercentSum, BuffType::RegenPercent},
    {Buf::AttackSpeedSum, BuffType::AttackSpeed},
    {Buf::AttackSpeedPercentSum, BuffType::AttackSpeedPercent},
    {Buf::MoveSpeedSum, BuffType::MoveSpeed},
    {Buf::MoveSpeedPercentSum, BuffType::MoveSpeedPercent},
    {Buf::CritChanceSum, BuffType::CritChance},
    {Buf::CritDamageSum, BuffType::CritDamage},
    {Buf::GoldSum, BuffType::Gold},
    {Buf::ExpSum, BuffType::Exp},
    {Buf::MaxMP, BuffType::MP},
    {Buf::MPRegen, BuffType::MPRegen},
    {Buf::GodCoolSum, BuffType::GodCool},
    {Buf::GodCoolPercentSum, BuffType::GodCoolPercent},
};

// Gives a reference, so that one chained assignment can fill the table row and the stat's field
// with the same number.
double& Value(int row)
{
    return Tables().m_BUF[row].m_CurValue;
}

// A default of 10 with 2 per level gives 20 at level 5, and level 0 gives the bare default.
double ValueAtLevel(const BuffTable& buff)
{
    return buff.m_fDefaultValue + buff.m_fPerLevelUp * float(buff.m_iCurLevel);
}

// The percents are already added up, so they apply once: a sum of 200 with 50 percent gives 300.
double RaisedOnce(int sumRow, int percentRow)
{
    return Value(sumRow) * (Value(percentRow) / 100 + 1);
}

template <class Action>
void ForEachInUse(int buffType, Action action)
{
    for (const BuffTable& buff : Tables().m_BUF)
        if (buff.m_Use != 0 && buff.m_BuffType == buffType)
            action(buff);
}

// Unlike ForEachInUse this ignores m_Use, as it must also reach rows that are switched off in
// order to switch them on.
template <class Action>
void ForEachOfWindow(int windowType, Action action)
{
    for (BuffTable& buff : Tables().m_BUF)
        if (buff.m_iWindowType == windowType)
            action(buff);
}
}

void MyStat::CalcuateCharStat_NewTable()
{
    RunSources();
    // This overwrites m_CurValue in every row, the sum and result rows included, so it has to run
    // before anything is added up.
    UpdateAllBuffValue();
    for (const SumRow& sum : SumRows)
        Value(sum.row) = GetBuffSumValue(sum.buffType);

    m_CurATK = Value(Buf::Attack) = GetBuffMultipleValue(Value(Buf::AttackSum), BuffType::AttackPercent);
    m_MaxHP = Value(Buf::MaxHP) = GetBuffMultipleValue(Value(Buf::HPSum), BuffType::HPPercent);
    m_HPRecSec = Value(Buf::Regen) = GetBuffMultipleValue(Value(Buf::RegenSum), BuffType::RegenPercent);

    // The PvP figures start from the same sums but add their percents together instead of
    // compounding them, so they grow more slowly when many rows are in use.
    m_CurATK_PvP = Value(Buf::PvPAttack) = GetBuffMultipleValuePvP(Value(Buf::AttackSum), BuffType::AttackPercent);
    const double pvpHP = Value(Buf::PvPMaxHP) = GetBuffMultipleValuePvP(Value(Buf::HPSum), BuffType::HPPercent);
    // Both extras are taken from the same base: 1000 with 20 and 10 percent gives 1000 + 200 + 100
    // = 1300, not 1320.
    m_MaxHP_PvP = pvpHP + pvpHP / 100 * Value(Buf::ArtifactPvPHP) + pvpHP / 100 * Value(Buf::ExtraPvPHP);
    m_HPRecSec_PvP = Value(Buf::PvPRegen) = GetBuffMultipleValuePvP(Value(Buf::RegenSum), BuffType::RegenPercent);

    m_AttackSpeed = float(Value(Buf::AttackSpeed) = RaisedOnce(Buf::AttackSpeedSum, Buf::AttackSpeedPercentSum));
    m_CurMoveSpeed = float(Value(Buf::MoveSpeed) = RaisedOnce(Buf::MoveSpeedSum, Buf::MoveSpeedPercentSum));
    Value(Buf::GodCool) = RaisedOnce(Buf::GodCoolSum, Buf::GodCoolPercentSum);

    m_CriPer = float(Value(Buf::CritChance) = Value(Buf::CritChanceSum));
    m_CriDam = float(Value(Buf::CritDamage) = Value(Buf::CritDamageSum));
    m_GoldX = float(Value(Buf::Gold) = Value(Buf::GoldSum));
    m_ExpX = float(Value(Buf::Exp) = GetBuffMultipleValue(Value(Buf::ExpSum), BuffType::ExpPercent));
    m_MaxMP = Value(Buf::MaxMP);
    m_MPRecSec = Value(Buf::MPRegen);

    const StageType stageType = Main::m_StageManager->m_StageType;
    // In these two stages the PvP figures replace the normal ones, so code that reads the usual
    // fields needs no case of its own. m_CurHP is not adjusted here.
    if (stageType == StageType::AzitBattle || stageType == StageType::GATEDungeon)
    {
        m_CurATK = m_CurATK_PvP;
        m_MaxHP = m_MaxHP_PvP;
        m_HPRecSec = m_HPRecSec_PvP;
    }
}

// Lets read see the stats as they are without the buffs of the two timed windows. Each row has a
// single place for its saved flag, so read must not call this again: the inner call would save the
// flags as off, and the buffs would stay off.
void MyStat::MeasureWithoutTimedBuffs(const std::function<void()>& read)
{
    constexpr int Timed[] = {BuffWindow::GodMode, BuffWindow::StarDust};
    for (int windowType : Timed)
    {
        // Saving must come before switching off, or the saved flag would be 0 for each row.
        SaveCurBuffState(windowType);
        SetUnActiveBuff(windowType);
    }
    m_measuring = true;
    // Whatever goes wrong in between, the buffs come back.
    Guarded(this, [&] {
        CalcuateCharStat_NewTable();
        read();
    });
    m_measuring = false;
    for (int windowType : Timed)
        LoadBuffState(windowType);
    // The fields still hold the measured figures, so they are worked out once more with the
    // restored buffs.
    CalcuateCharStat_NewTable();
}

void MyStat::ShowBPAddWindow()
{
    MeasureWithoutTimedBuffs([this] {
        UserData& user = *Main::m_UserData;
        // The total is the plain sum: attack 500, health 3000 and regeneration 20 make 3520. Label
        // and window are updated inside the measurement, so a stat they read is free of timed
        // buffs as well.
        user.m_CurMyBP = Finite(m_CurATK + m_MaxHP + m_HPRecSec);
        user.m_CurMyBP_ATK = m_CurATK;
        user.m_CurMyBP_HP = m_MaxHP;
        user.m_CurMyBP_HPRecv = m_HPRecSec;
        user.m_CurMyPvPBP = m_CurATK_PvP + m_MaxHP_PvP + m_HPRecSec_PvP;
        Main::m_StageWindow->UpdateBPLabel();
        Main::m_BPAddWindow->OpenWindow();
    });
}

void MyStat::UpdateAllBuffValue()
{
    // Rows that are not in use get their value too. The filter comes later, in ForEachInUse.
    for (BuffTable& buff : Tables().m_BUF)
        buff.m_CurValue = ValueAtLevel(buff);
}

double MyStat::GetBuffSumValue(int buffType) const
{
    double sum = 0;
    ForEachInUse(buffType, [&](const BuffTable& buff) { sum += buff.m_CurValue; });
    return sum;
}

double MyStat::GetBuffMultipleValue(double value, int buffType) const
{
    // Each row raises the result of the one before: 100 with two rows of 50 percent becomes 150
    // and then 225.
    ForEachInUse(buffType, [&](const BuffTable& buff) { value = Finite(value + value * ValueAtLevel(buff) / 100); });
    return value;
}

double MyStat::GetBuffMultipleValuePvP(double value, int buffType) const
{
    // Starting at 100 keeps the value unchanged when no row matches. Two rows of 50 percent make
    // 200, so 100 becomes 200 here, against 225 in GetBuffMultipleValue.
    double percent = 100;
    ForEachInUse(buffType, [&](const BuffTable& buff) { percent += ValueAtLevel(buff); });
    return percent / 100 * value;
}

void MyStat::SetActiveBuff(int windowType)
{
    ForEachOfWindow(windowType, [](BuffTable& buff) { buff.m_Use = 1; });
}

void MyStat::SetUnActiveBuff(int windowType)
{
    ForEachOfWindow(windowType, [](BuffTable& buff) { buff.m_Use = 0; });
}

void MyStat::SaveCurBuffState(int windowType)
{
    ForEachOfWindow(windowType, [](BuffTable& buff) { buff.m_InstantSave = buff.m_Use; });
}

void MyStat::LoadBuffState(int windowType)
{
    // Needs a SaveCurBuffState for the same window beforehand, since it copies back whatever
    // m_InstantSave holds.
    ForEachOfWindow(windowType, [](BuffTable& buff) { buff.m_Use = buff.m_InstantSave; });
}

void MyStat::ResetActiveBuffDefaultValue(int windowType)
{
    // Only the default goes back to its original. The level stays, and the row's value follows
    // with the next recalculation.
    ForEachOfWindow(windowType, [](BuffTable& buff) { buff.m_fDefaultValue = buff.m_fDefaultValue_Ori; });
}

void MyStat::ResetHP()
{
    // Writes health directly because AddHP does nothing at 0, which makes this the way back from
    // death. The maximums must be up to date before the call.
    m_CurHP = m_MaxHP;
    m_CurMP = m_MaxMP;
}

void MyStat::AddHP(double amount)
{
    // Health of 0 means dead, so regeneration and healing cannot bring the character back.
    if (m_CurHP == 0)
        return;
    // Damage arrives as a negative amount. With 100 left, -130 gives exactly 0, the value that the
    // death check in MyCharManager::AddDamage compares with.
    m_CurHP = std::min(std::max(m_CurHP + amount, 0.0), m_MaxHP);
    Main::m_MyHPBar->UpdateHPBar();
    Main::m_MyCharManager->m_HPBar->SetRatio(m_CurHP, m_MaxHP);
}

void MyStat::AddMP(double amount)
{
    // Mana has no such stop at 0 and refills from empty.
    m_CurMP = std::min(std::max(m_CurMP + amount, 0.0), m_MaxMP);
    Main::m_MyMPBar->UpdateMPBar();
}

bool MyStat::isCritical() const
{
    // An m_CriPer of 25 passes rolls from 0 to 25, about one hit in four, and 100 or more passes
    // every roll.
    return Random.Range(0.f, 100.f) <= m_CriPer;
}
