#pragma once

#include "engine/core/Checks.h"

#include <string_view>

class GameTableManager;

// Holds freshly loaded tables to the rules that the game relies on without testing them while it runs.
void CheckTables(const GameTableManager& tables, Checks::Faults& faults);

// `lookedUp` has a line for each text that the code translates: its place, a tab, and the text with "\n" for a break.
void CheckTranslations(const GameTableManager& tables, std::string_view lookedUp, Checks::Faults& faults);
