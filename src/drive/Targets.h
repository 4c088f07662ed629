#pragma once

#include "drive/Driver.h"
#include "engine/draw/Screen.h"

#include <optional>

// Finding on the screen what a script names, and touching it.
namespace Targets
{
// The active nodes that a target names, in tree order.
std::vector<Node*> Matching(std::string_view target);
// The handlers that a touch on the node runs, as "Class::Handler" or "Class::Handler(2)".
std::vector<std::string> HandlersOf(const Node& node);
// A pixel at which a touch reaches the node as things lie now.
std::optional<Vec2> ReachablePoint(const Node& node);
// The same after scrolling it into view.
std::optional<Vec2> Reach(const Node& node);
// The panel of the window or dialogue that takes the touches, if one does.
Node* FrontPopUp();
// Whether a tap on it would end the game.
bool Quits(const Node& node);
bool Closes(const Node& node);
// Its close button if it has one, and else the first that a touch can reach.
std::optional<Vec2> WayOut(Node& popUp);
// Waits a moment for a window's effect to settle, and throws when the target is hidden or covered.
Vec2 Locate(Driver& driver, const std::string& target);

void Hold(Driver& driver, Vec2 pixel, double seconds = 0);
// The step is in interface units.
void Drag(Driver& driver, Vec2 pixel, Vec2 step);
}
