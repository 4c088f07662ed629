#pragma once

#include <string_view>

// The stage's calls into features that the game does not have yet. They go by name, so they need no class.
namespace FeatureCalls
{
// Does nothing when the scene has no such class, and throws when the class does not list the handler itself.
void Call(std::string_view className, std::string_view handler, int argument = 0);
}
