#pragma once

#include "engine/scene/Component.h"

// Fits a tiled layer of the background to its picture whenever it is shown.
class BattleMapSpriteSize : public Component
{
public:
    // 0 keeps the node's width.
    float m_Width = 0;
    // Below 1, the edge of the next row of tiles can never show.
    float m_HeightShare = 100 / 100.1f;

    void OnEnable() override;
};

// Moves a layer against the camera; -1 keeps it still on the screen.
class CameraFollowBG : public Component
{
public:
    Ref<Node> m_CameraRoot;
    float m_followValue = 0;
    // The width at which the layer repeats. With one, the layer never runs out however far the camera goes.
    float m_Period = 0;

    void OnLateUpdate() override;
};

// A cloud that drifts to the left and comes back on the right.
class CameraFollowCloud : public Component
{
public:
    float m_CloudMoveSpeed = 10;

    void OnLateUpdate() override;
};

// A cloud, or its shadow, that drifts down to the left.
class CameraFollowCloud2 : public Component
{
public:
    float m_CloudMoveSpeed = 10;

    void OnLateUpdate() override;
};

// Puts a thing that stands on the field into the fighters' depth order.
class MapObjSortingController : public Component
{
public:
    void OnStart() override;
};

// Lifts everything that is sorted below it.
class CharSortOrderController : public Component
{
public:
    int m_CurSortOrder = 0;

    void UpdateSortOrder();
};
