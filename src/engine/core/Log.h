#pragma once

#include <functional>
#include <string_view>

// The engine's log. Any error line fails a test or a scenario.
namespace Log
{
enum class Level
{
    Info,
    Warning,
    Error
};
using Sink = std::function<void(Level, std::string_view)>;

void Info(std::string_view line);
// Something went wrong that the game gets over by itself, such as a missing sound device.
void Warning(std::string_view line);
void Error(std::string_view line);
int ErrorCount();
// Replaces the default sink, which writes warnings and errors to standard error, and returns the one before.
Sink SetSink(Sink sink);
// Lets the default sink write the info lines too.
void SetVerbose(bool verbose);
}
