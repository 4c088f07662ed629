/*
 * Lists rank bands with their ruby rewards and frames the band that holds the player's rank. The
 * window keeps that rank, so a text redraw or an opening without a rank marks the same band again.
 */
#include "game/modes/rankings/StageRankingRewardWindow.h"

#include "game/growth/items/InvenListSlot.h"
#include "game/shell/Game.h"

COMPONENT(StageRankingRewardSlot, Component, FIELDS(m_NameLabel, m_InvenListSlot, m_FocusFrameObj));
COMPONENT(StageRankingRewardWindow, Window, FIELDS(m_Grid, m_UIScrollView));

void StageRankingRewardSlot::SetData(const StageRankingRewardTable& band, int markedRank)
{
    const int best = band.m_iRankingMin, worst = band.m_iRankingMax;
    m_NameLabel->SetText(best == worst ? Tr("{0}위", best) : Tr("{0}위 ~ {1}위", best, worst));
    m_InvenListSlot->SetData(Tables().m_INV[Inv::Ruby], band.m_iRewardRuby);
    // Both ends belong to the band, so a band of 4 to 10 is framed for ranks 4 and 10 but not for
    // 11.
    m_FocusFrameObj->SetActive(best <= markedRank && markedRank <= worst);
}

void StageRankingRewardWindow::OpenWindow(int rank)
{
    m_iCurRanking = rank;
    Show();
    UpdateList();
    m_UIScrollView->ScrollToTop();
}

void StageRankingRewardWindow::UpdateList()
{
    const auto& bands = Tables().m_SRRT;
    int row = 0;
    for (StageRankingRewardSlot* slot : m_Grid->Show<StageRankingRewardSlot>(size_t(bands.size())))
        slot->SetData(bands[row++], m_iCurRanking);
}
