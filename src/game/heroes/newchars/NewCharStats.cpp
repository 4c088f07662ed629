// The figures of a new character, which follow from its level on fixed curves.

#include "game/shell/Game.h"

void NewYongSaTable::UpdateStat()
{
    m_Level = SelValue(m_Level_Sel);
    m_InDeck = SelValue(m_inDeckState_SEL);
    m_DevelopLevel = SelValue(m_DevelopLevel_Sel);
    m_StarLevel = SelValue(m_StarLevel_Sel);

    constexpr int CurveLevels = 300;
    // Levels have no top, and the figures must stay within single precision.
    static constexpr double Ceiling = 1e30;
    const auto curve = [this](int64_t start, int64_t end) {
        return std::min(CommonFuctions::CalculateLogValue(start, end, CurveLevels, m_Level), Ceiling);
    };
    m_INT = float(curve(150, 3000));
    m_ATKx_Min = float(curve(168, 16800)) / 10000;
    m_ATKx_Max = float(curve(227, 22700)) / 10000;
    m_HPx = float(curve(1880, 188000)) / 10000;
    m_BP = m_INT + m_ATKx_Max + m_HPx;
    m_NextNeedExp = curve(10000, 90000000000);

    // The cell holds 0 for no building.
    m_InBuildingIndex = SelValue(m_inBuildingIndex_SEL) - 1;
    m_InBuildingSlotIndex = SelValue(m_inBuildingSlotIndex_SEL);
    m_ScoutState = SelValue(m_iScoutState_SEL);
    m_ScoutSortPoint = float(m_ScoutState == 1 ? m_iScoutClassIndex + 100 : m_iScoutClassIndex);
}
