/*
 * Polls the game's state on countdowns and switches marker nodes to match, once the player is
 * logged in. Enabling a notice zeroes its countdown, so it need not wait out the old one.
 */
#include "game/shell/widgets/Marks.h"

#include "game/shell/Game.h"

#include <algorithm>

COMPONENT(UnLockMark, Component, FIELDS(m_UnLockStageIndex, m_LockObj));
COMPONENT(GetNoticeActiveOnActive, Component, FIELDS(m_GetAbleMarkObj), OPTIONAL_FIELDS(m_NoticeActiveObj));

void UnLockMark::OnUpdate()
{
    // With an unlock stage of 50, a highest stage of 49 shows the lock and 50 hides it.
    if (LoggedIn() && m_fUpdateLeftTime.Due())
        m_LockObj->SetActive(SelValue(Sel::HighestStage) < m_UnLockStageIndex);
}

void GetNoticeActiveOnActive::UpdateWindow()
{
    m_GetAbleMarkObj->SetActive(
        std::ranges::any_of(m_NoticeActiveObj, [](const Ref<Node>& node) { return node && node->ActiveSelf(); }));
}

void GetNoticeActiveOnActive::OnEnable()
{
    m_fUpdateLeftTime.left = 0;
}

void GetNoticeActiveOnActive::OnUpdate()
{
    if (LoggedIn() && m_fUpdateLeftTime.Due())
        UpdateWindow();
}
