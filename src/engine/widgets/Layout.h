#pragma once

#include "engine/scene/Node.h"

// Sizes and places the active nodes of a tree by their styles.
namespace Layout
{
void Run(Node& root, Vec2 size);
// Gives a node its box during a run, and places what is below it.
void Arrange(Node& node, Vec2 size);
}
