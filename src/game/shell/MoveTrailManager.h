#pragma once

#include "engine/Engine.h"

enum class MoveTrailType
{
    EXP,
    Jewel,
    Gold,
    Ticket,
    Battery
};

// One "+n" label on its way from a claimed reward to its counter.
class MoveTrail : public Component
{
public:
    void SetData(Vec3 startPos, Vec3 targetPos, int value, bool randomPos);
    void MoveEnd();
    void Enable();
    void Disable();

    bool m_Enable = false;
    Ref<Node> m_Panel;
    Ref<Label> m_AddLabel;
    int m_Add = 0;
    MoveTrailType m_MoveTrailType = MoveTrailType::EXP;
};

// Flies a reward to one counter, split over a few labels.
class MoveTrailManager : public Component
{
public:
    // `startPos` is a world position of the interface.
    void Show(int dropCnt, int value, Vec3 startPos, bool randomPos = true);
    MoveTrail& GetEmpty();

    Ref<Node> m_ShowRoot;
    std::string m_Prefab;
    std::vector<Ref<MoveTrail>> m_MoveTrailList;
    Ref<Node> m_TargetPosObj;
};
