#pragma once

#include <string>

struct InvenTable;

// Tells the player that there is too little of the item.
void RefuseAsShort(const InvenTable& item);
// What a feature that opens at the stage says until the player has reached it; empty from then on.
std::string StageRefusal(int stage);
