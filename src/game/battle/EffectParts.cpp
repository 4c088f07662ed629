/*
 * Lets scene nodes turn, sort, hide, destroy or swing themselves, each component working alone
 * from its own engine callback.
 */
#include "game/battle/EffectParts.h"

#include "game/battle/Battlefield.h"
#include "game/battle/MyCharManager.h"
#include "game/shell/Game.h"
#include "game/stage/StageManager.h"

COMPONENT(EffectLeftorRight, Component, OPTIONAL_FIELDS(m_TargetRot));
COMPONENT(EffectSortOrderController, Component, FIELDS(m_CurSortOrder));
COMPONENT(SelfDestruct, Component, FIELDS(selfdestruct_in));
COMPONENT(SelfDisable, Component, FIELDS(m_DisableTime));
COMPONENT(MiniGunRot, Component, FIELDS(m_fSpeed));
COMPONENT(FirePos, Component);

void EffectLeftorRight::OnEnable()
{
    // Outside PvP the player replaces any target that the scene set. In PvP a missing target
    // leaves the mirroring as it was.
    if (!IsPvPMatch(Main::m_StageManager->m_StageType))
        m_TargetRot = &Main::m_MyCharManager->GetNode();
    if (m_TargetRot)
        GetNode().mirror = GetNode().WorldPosition().x > m_TargetRot->WorldPosition().x;
}

void EffectSortOrderController::OnAwake()
{
    GetNode().SetSorting(FieldLayer::Effects, m_CurSortOrder);
}

void SelfDestruct::OnStart()
{
    if (selfdestruct_in != 0)
        Tween::Call(GetNode(), selfdestruct_in, [this] { GetNode().Destroy(); });
}

void SelfDisable::OnEnable()
{
    Tween::Call(GetNode(), m_DisableTime, [this] { SetActive(false); });
}

void MiniGunRot::OnUpdate()
{
    fRot += m_fSpeed * Time::Delta();
    // At speed 10 the height goes from 1 through 0 to -1 in about 0.31 seconds; the negative half
    // shows the barrel upside down.
    GetNode().scale.y = std::cos(fRot);
}
