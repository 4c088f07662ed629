#pragma once

#include "engine/scene/Component.h"

// The sorting layers of the battle scene, from back to front.
namespace FieldLayer
{
constexpr int Fighters = 0, Effects = 1, Bars = 2, Numbers = 3;
}

// The rules that several fighters share.
namespace Battlefield
{
// Monsters act and take hits only then.
bool InPlay();
// One of three attack animations, never the last one again.
int NextAttackIndex(int lastIndex);
// Draws the node in front of whatever stands higher up the field.
void SortByDepth(Node& node, float setBack = 0);
}

// A timed boost with two tiers, each named by the SEL row of its end time. The strong tier wins while it runs.
struct Boost
{
    int endRow, strongEndRow;
    float factor, strongFactor;

    float Factor() const;

    static const Boost Exp, Damage, Regen, Speed, Gold;
};

// Keeps a node that moves in the order of depth.
class DepthSort : public Component
{
public:
    // It is drawn as if it stood this much further up.
    float setBack = 0;

    void OnLateUpdate() override;
};
