/*
 * Small independent components for the scenery: layers and clouds move in late update, while
 * fitting and sorting happen on enable, on start or on request.
 */
#include "game/stage/map/Scenery.h"

#include "engine/Engine.h"
#include "game/battle/Battlefield.h"

COMPONENT(BattleMapSpriteSize, Component, FIELDS(m_Width, m_HeightShare));
COMPONENT(CameraFollowBG, Component, FIELDS(m_CameraRoot, m_followValue, m_Period));
COMPONENT(CameraFollowCloud, Component, FIELDS(m_CloudMoveSpeed));
COMPONENT(CameraFollowCloud2, Component, FIELDS(m_CloudMoveSpeed));
COMPONENT(MapObjSortingController, Component);
COMPONENT(CharSortOrderController, Component, FIELDS(m_CurSortOrder));

void BattleMapSpriteSize::OnEnable()
{
    LayoutStyle& style = GetNode().style;
    if (m_Width > 0)
        style.width = m_Width;
    // With the default share, a picture 1000 high gives a height of about 999.
    style.height = GetNode().Get<Sprite>()->NaturalSize().y * m_HeightShare;
    GetNode().Relayout();
}

void CameraFollowBG::OnLateUpdate()
{
    const float x = -(m_CameraRoot->position.x * m_followValue);
    // With the camera at 3000, a follow value of 0.5 and a period of 1000, x is -1500 and the
    // layer sits at -500, which looks the same because the picture repeats.
    GetNode().position = {m_Period > 0 ? std::fmod(x, m_Period) : x, 0};
}

void CameraFollowCloud::OnLateUpdate()
{
    constexpr float Edge = 2190;
    float& x = GetNode().position.x;
    x -= m_CloudMoveSpeed * Time::Delta();
    if (x < -Edge)
        x = Edge;
}

void CameraFollowCloud2::OnLateUpdate()
{
    constexpr float Edge = 2000;
    Vec3& position = GetNode().position;
    const float step = m_CloudMoveSpeed * Time::Delta();
    position -= {step, step};
    // Both axes move by the same step and jump by the same 4000, so the cloud stays on its
    // diagonal: x = -2001 becomes 1999.
    if (position.x < -Edge)
        position += {2 * Edge, 2 * Edge};
}

void MapObjSortingController::OnStart()
{
    Battlefield::SortByDepth(GetNode());
}

void CharSortOrderController::UpdateSortOrder()
{
    // Adding one amount to every sorted node keeps their order among themselves. It builds on the
    // present order, so each further call lifts them again.
    for (Node* node : GetNode().Subtree())
        if (node->Sorted())
            node->SetSorting(node->SortLayer(), node->SortOrder() + m_CurSortOrder + 3);
}
