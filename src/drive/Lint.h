#pragma once

#include <string>
#include <vector>

class Label;

// What is wrong with the interface as it is shown now, a line for each fault.
std::vector<std::string> LintScreen();
// The labels that can be read now: shown, and not behind a window's veil or a lock.
std::vector<Label*> ReadableLabels();
