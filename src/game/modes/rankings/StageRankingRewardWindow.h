#pragma once

#include "game/shell/Window.h"

class InvenListSlot;
struct StageRankingRewardTable;

// One band of ranks with its weekly rubies.
class StageRankingRewardSlot : public Component
{
public:
    Ref<Label> m_NameLabel;
    Ref<InvenListSlot> m_InvenListSlot;
    Ref<Node> m_FocusFrameObj;

    void SetData(const StageRankingRewardTable& band, int markedRank);
};

// The bands that every weekly ranking pays by, with the player's marked.
class StageRankingRewardWindow : public Window
{
public:
    Ref<SlotPool> m_Grid;
    Ref<ScrollView> m_UIScrollView;
    int m_iCurRanking = 0;

    void OpenWindow() override { OpenWindow(m_iCurRanking); }
    void OpenWindow(int rank);
    void UpdateList();
    void RedrawTexts() override { UpdateList(); }
};
