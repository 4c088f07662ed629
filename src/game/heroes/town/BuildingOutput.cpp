// What a building of the town earns, from its level, its hires and the characters who work in it.

#include "game/battle/MyCharManager.h"
#include "game/shell/Game.h"

namespace
{
NewYongSaTable* WorkerAt(int building, int slot)
{
    // The characters' own fields say where they work, so these must be up to date before a
    // building is computed. If two name the same slot, the first in the roster gets it.
    for (NewYongSaTable* character : Main::m_MyCharManager->NewCharList())
        if (character->m_Level > 0 && character->m_InBuildingIndex == building &&
            character->m_InBuildingSlotIndex == slot)
            return character;
    return nullptr;
}
}

void TownTable::UpdateStat()
{
    m_iBuildingLevel = SelValue(m_iLevel_SEL);
    m_iEmployCnt = SelValue(m_iEmployCnt_SEL);
    m_iNeedEmployCost = CommonFuctions::CalculateLogValue(10000, 90000000000000, 60000, m_iEmployCnt);

    m_iCharTotalINT = 0;
    m_iCharGoldBonus = 0;
    for (int slot = 0; slot < m_InNYST.size(); ++slot)
        if (const NewYongSaTable* worker = m_InNYST[slot] = WorkerAt(m_Index, slot))
        {
            m_iCharGoldBonus += worker->m_iGoldBonus;
            m_iCharTotalINT += worker->m_INT;
        }

    m_iBuildingLevelGoldBonus = Tables().m_TLT[m_iBuildingLevel].m_iGoldX;
    const ClassTable& rank = Tables().m_CLS[SelValue(Sel::ClassRank)];
    // The percentages are added, not compounded: 20 from the characters and 10 from the rank give
    // 1.3.
    const float bonus = float(m_iCharGoldBonus) / 100 + 1 + float(rank.m_fGoldBonus) / 100;
    const auto output = [bonus](float work, int levelFactor) { return ToInt64(work * float(levelFactor) * bonus); };
    // A second pass, since each worker's share uses the bonus of all of them together.
    for (NewYongSaTable* worker : m_InNYST)
        if (worker)
            worker->m_iCharBuildingGoldPerSec = output(worker->m_INT, m_iBuildingLevelGoldBonus);

    m_iBuildingGoldPerSec = 0;
    // Also keeps level 0 from looking up row -1 below.
    if (m_iBuildingLevel <= 0)
        return;
    // Widened first, because the hires can reach the top of int, where adding 100 would overflow.
    const float work = m_iCharTotalINT + float(int64_t(m_iEmployCnt) + 100);
    m_iBuildingGoldPerSec = output(work, m_iBuildingLevelGoldBonus);
    m_iBuildingGoldPerSec_BeforeLevel = output(work, Tables().m_TLT[m_iBuildingLevel - 1].m_iGoldX);
}
