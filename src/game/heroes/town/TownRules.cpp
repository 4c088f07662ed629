/*
 * Holds the rules behind the town's screens: which building comes next, how it looks, who works in
 * it and how its gold is collected. Place and Dismiss write the character's stored choice and
 * recompute the character, but leave the building's own slot list as it is.
 */
#include "game/heroes/town/TownRules.h"

#include "game/net/UserData.h"
#include "game/shell/Game.h"

const TownTable* Town::NextBuilding()
{
    for (const TownTable& building : Tables().m_TOWN)
        if (building.m_iBuildingLevel < 1)
            return &building;
    return nullptr;
}

std::string Town::PictureAt(const TownTable& building, int level)
{
    return building.m_BuildingImageFileName + (level >= 6 ? "_3" : level >= 3 ? "_2" : "");
}

std::string Town::NeedClassText(int classRank)
{
    const ClassTable& rank = Tables().m_CLS[classRank];
    return Tr("{0} {1} 지위 달성 하면 해제", rank.m_Index, rank.m_NameText.Get());
}

void Town::Place(NewYongSaTable& character, TownTable& building, int slot)
{
    if (NewYongSaTable* former = building.m_InNYST[slot])
        Dismiss(*former);
    // The index is stored plus one because 0 means no building: the building with index 0 is
    // stored as 1.
    SelValue(character.m_inBuildingIndex_SEL) = building.m_Index + 1;
    SelValue(character.m_inBuildingSlotIndex_SEL) = slot;
    character.UpdateStat();
}

void Town::Dismiss(NewYongSaTable& character)
{
    SelValue(character.m_inBuildingIndex_SEL) = 0;
    character.UpdateStat();
}

void Town::CollectGold()
{
    const int64_t part = ToInt64(InvCount(Inv::TownGold));
    UserData& user = *Main::m_UserData;
    user.AddInvenItem(Inv::TownGold, -part, false);
    user.AddInvenItem(Inv::Gold, part, true);

    // One gain holds 64 bits, and the treasury can hold more.
    const BigInt rest = std::exchange(Tables().m_INV[Inv::TownGold].m_iValue, 0);
    Tables().m_INV[Inv::Gold].m_iValue += rest;
    user.m_GetGold += ToDouble(rest);
}
