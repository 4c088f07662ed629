#pragma once

#include <vector>

struct ClassTable;
struct NewYongSaTable;

// The roster of new characters, their formation and their development.
namespace NewChars
{
constexpr int TopStar = 5;
// A development level is step * LevelsPerStep + the raises made within the step.
constexpr int LevelsPerStep = 10, RaisesPerStep = 5;

// Always in table order, since the pub's offers name positions in it. Lists sort a copy.
const std::vector<NewYongSaTable*>& Roster();
// The cards that unlock a character.
int CardPrice(const NewYongSaTable& character);

int FormationSize();
int GetInDeckCharCnt();
// The next class rank with a larger formation; null when there is none.
const ClassTable* GetNextAddDeckCharSlotCLS();
// Recomputes the stats. False, with a message, when the formation has no room.
bool SetInFormation(NewYongSaTable& character, bool member);

int NextDevelopLevel(int level);
}
