// The conditions that read the battles fought beside other players.

#include "drive/Driver.h"
#include "game/battle/MyCharManager.h"
#include "game/shell/Game.h"
#include "game/stage/StageWindow.h"
#include "game/stage/hud/DamageRankingWindow.h"
#include "game/stage/hud/NormalCharDamageSlot.h"

#include <algorithm>

namespace
{
// `meter ROWS`: the party damage meter is open with that many rows, each shows its total, the ranks follow the totals,
// some damage was dealt, and the player's row holds what the player's own counter holds.
const DriveCondition meter("meter", 1, [](Args args) {
    const DamageRankingWindow& window = *Main::m_StageWindow->m_DamageRankingWindow;
    const MyCharManager& player = *Main::m_MyCharManager;
    std::vector<const DamageRankingSlot*> rows{player.m_DamageRankingSlot.Get()};
    for (const auto& slot : window.m_SlotList)
        if (slot->TakesPart())
            rows.push_back(slot.Get());
    if (!window.m_isVisible || double(rows.size()) != NumberArg(args[0]))
        return false;
    for (const DamageRankingSlot* row : rows)
    {
        const auto above = std::count_if(rows.begin(), rows.end(), [&](const DamageRankingSlot* other) {
            return other->m_TotalDamage > row->m_TotalDamage;
        });
        if (row->m_RankingLabel->Text() != std::to_string(above + 1) ||
            row->m_DamageLabel->Text() != CommonFuctions::GetMoneyString(row->m_TotalDamage))
            return false;
    }
    if (std::none_of(rows.begin(), rows.end(), [](const DamageRankingSlot* row) { return row->m_TotalDamage > 0; }))
        return false;
    const NormalCharDamageSlot& own = *player.m_DPSCharDamageSlot;
    return player.m_DamageRankingSlot->m_TotalDamage == own.m_NormalDamage + own.m_SkillDamage;
});
}
