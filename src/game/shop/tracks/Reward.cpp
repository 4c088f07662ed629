#include "game/shop/tracks/Reward.h"

#include "game/growth/items/InvenListSlot.h"
#include "game/net/UserData.h"
#include "game/shell/Game.h"

COMPONENT(RewardLane, Component,
          FIELDS(m_InvenListSlot, m_GetCheckBox, m_DisableMask, m_GetCheckMark, m_NoHaveMarkObj));

void Reward::Grant(int rubySource) const
{
    if (count <= 0)
        return;
    // Only a ruby gain clears the source, so after any other item it would claim the next ruby that drops.
    if (item == Inv::Ruby)
        Main::m_UserData->m_GetRubyMethod = rubySource;
    Main::m_UserData->AddInvenItem(item, count, true);
    PlaySfx("Claim");
}

void RewardLane::Show(const Reward& reward, ClaimState state)
{
    m_InvenListSlot->SetData(reward.item, reward.count);
    m_GetCheckBox->SetActive(state == ClaimState::Open);
    m_DisableMask->SetActive(state != ClaimState::Open);
    m_GetCheckMark->SetActive(state == ClaimState::Taken);
    m_NoHaveMarkObj->SetActive(state == ClaimState::Locked);
}
