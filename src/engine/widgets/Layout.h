#pragma once

#include "engine/scene/Node.h"

class Component;

// Sizes and places the active nodes of a tree by their styles.
namespace Layout
{
// A subtree that holds what it held at the last run, and is given the same size, keeps its places and sizes; `reuse`
// false places everything anew, and so does the next run.
void Run(Node& root, Vec2 size, bool reuse = true);
// How many nodes were placed anew, and how many kept their places with the whole tree below them, in the runs with
// reuse since the start.
struct Tally
{
    uint64_t placed = 0, kept = 0;
    // Trees that a sweep stepped over at their top, nothing in them having changed.
    uint64_t unwalked = 0;
};
Tally& Counts();
// Gives a node its box during a run, and places what is below it.
void Arrange(Node& node, Vec2 size);
// Runs the component's OnLayout once more at the end of this run, after every node has its box, whether or not its own
// node kept its place. For one whose OnLayout moves only what the layout does not read, such as a figure that poses its
// mounts, so that it can key its layout; asked for from its LayoutKey.
void RunAfter(Component& component);
// While on, every tree that a run keeps without walking it is also summed up afresh, and the paths of those that read
// otherwise than when they were last walked (a change that raised no mark) are gathered. Gives those gathered so far,
// and forgets them.
std::vector<std::string> Check(bool on);
}
