#pragma once

#include "engine/Engine.h"

class InvenListSlot;

// A count of one INV row.
struct Reward
{
    int item = 0;
    int64_t count = 0;

    // Gives it with the pop-up. Rubies are tallied in the SEL row of their source.
    void Grant(int rubySource) const;
};

enum class ClaimState
{
    Locked,
    Open,
    Taken
};

constexpr ClaimState ClaimStateOf(bool reached, bool taken)
{
    return taken ? ClaimState::Taken : reached ? ClaimState::Open : ClaimState::Locked;
}

// One reward of a list's line, with its claim button, its lock or its taken mark.
class RewardLane : public Component
{
public:
    void Show(const Reward& reward, ClaimState state);

    Ref<InvenListSlot> m_InvenListSlot;
    Ref<Node> m_GetCheckBox, m_DisableMask, m_GetCheckMark, m_NoHaveMarkObj;
};
