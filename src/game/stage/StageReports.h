#pragma once

#include "engine/scene/Component.h"
#include "platform/Wire.h"

#include <functional>

class Window;

// What a ranked run tells the server when it ends, and how its reply is shown.
namespace StageReports
{
// Sends the run's members with the ranking costume list.
Task Report(std::string name, std::function<Fields()> run);
// Keeps the rank, the best and this run of a reply whose figures are whole numbers, and opens the result.
std::string ShowCountedResult(const std::string& result, const std::string& payload, int& rank, int& best, int& last,
                              Window& window);
}
