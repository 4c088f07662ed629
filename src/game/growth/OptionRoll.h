#pragma once

#include "game/shell/Game.h"

// Picks among the candidate rows until one is accepted by its own chance, and then a value in its range at the tier.
// The option's row and the value go into the two SEL cells.
template <class Option>
void RollOption(Rng& draw, const Table<Option>& options, const std::vector<int>& candidates, int tier, int optionCell,
                int valueCell)
{
    if (std::ranges::none_of(candidates, [&](int row) { return options[row].m_DropPer > 0; }))
        throw std::runtime_error(Format("{0} has no option that can be drawn", options.Code()));

    const Option* option = nullptr;
    do
        option = &options[candidates[draw.Range(0, int(candidates.size()))]];
    while (draw.Range(0, 100) >= option->m_DropPer);
    SelValue(optionCell) = option->m_Index;
    SelValue(valueCell) = draw.Range(option->m_iMinValue[tier], option->m_iMaxValue[tier] + 1);
}
