#pragma once

#include "engine/scene/Task.h"
#include "game/net/FriendData.h"

// The other-player query, which fills the lists of other players by kind.
namespace OtherUsers
{
// "" asks for every user of the kind, and the reply then is the whole list.
Task Ask(std::string userIds, FriendType type);
// Reads a battle snapshot into the record and marks it fit to fight; a snapshot that is not sound leaves it as it was.
bool ReadBattleInfo(FriendData& other, std::string_view battleInfo);
}
