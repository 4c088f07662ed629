#pragma once

#include <string_view>

class Node;

// Runs the handlers of feature windows by name, as a scene file does, so the stage needs none of their headers.
namespace FeatureCalls
{
// Does nothing when the scene has no such class, and throws when the class does not list the handler itself.
void Call(std::string_view className, std::string_view handler, int argument = 0);
// The same for every component of the class below a node, hidden ones too.
void CallAllBelow(Node& root, std::string_view className, std::string_view handler);
}
