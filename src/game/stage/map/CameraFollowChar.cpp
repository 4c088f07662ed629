#include "game/stage/map/CameraFollowChar.h"

#include "engine/scene/Binding.h"
#include "game/battle/MyCharManager.h"
#include "game/shell/Main.h"
#include "game/stage/StageManager.h"

#include <algorithm>

COMPONENT(CameraFollowChar, Component, FIELDS(m_NormalChar, m_PvPChar, m_StepChar));

void CameraFollowChar::OnLateUpdate()
{
    const StageType type = Main::m_StageManager->m_StageType;
    target = IsPvPMatch(type) ? m_PvPChar : type == StageType::StepDungeon ? m_StepChar : m_NormalChar;
    if (!target)
        return;
    const bool carried = bool(Main::m_MyCharManager->m_Follow->target);
    m_vLerp = Lerp(target->position, m_vLerp, carried ? 0 : std::clamp(m_fLerpValue, 0.f, 1.f));
    m_vLerp.y = std::clamp(m_vLerp.y, float(-iMapsizey), float(iMapsizey));
    // The offsets take part in the next frame's smoothing, so at a weight of 0.5 they show twice over.
    m_vLerp += {fOffsetX, fOffsetY};
    GetNode().position = m_vLerp;
}
