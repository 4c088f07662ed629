#pragma once

#include "engine/Engine.h"
#include "game/shell/Countdown.h"

// Shows a lock until the player has reached a stage.
class UnLockMark : public Component
{
public:
    int m_UnLockStageIndex = 0;
    Ref<Node> m_LockObj;
    Countdown m_fUpdateLeftTime{.period = 5};

    void OnUpdate() override;
};

// Shows a mark while any of the watched objects is itself active, whether or not its parents are.
class GetNoticeActiveOnActive : public Component
{
public:
    void UpdateWindow();

    std::vector<Ref<Node>> m_NoticeActiveObj;
    Ref<Node> m_GetAbleMarkObj;
    Countdown m_fUpdateLeftTime{.period = 1};

    void OnEnable() override;
    void OnUpdate() override;
};
