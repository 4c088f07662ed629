/*
 * Turns down a player who lacks an item, with a toast and a sound, or has not reached a stage,
 * with a text.
 */
#include "game/shell/Refusals.h"

#include "game/shell/Game.h"

void RefuseAsShort(const InvenTable& item)
{
    Toast("{0} 이(가) 부족합니다.", item.m_Name);
    PlaySfx("Refusal");
}

std::string StageRefusal(int stage)
{
    if (SelValue(Sel::HighestStage) >= stage)
        return {};
    return Tr("{0} 스테이지 클리어 이후 활성화 됩니다", CommonFuctions::GetStageName(stage));
}
