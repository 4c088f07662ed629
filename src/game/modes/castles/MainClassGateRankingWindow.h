#pragma once

#include "game/modes/rankings/RankingListWindow.h"
#include "game/shell/TabHostWindow.h"

// The damage ranking of one castle, which pays no reward.
class ClassGateRankingWindow : public RankingListWindow
{
public:
    ClassGateRankingWindow();

    int m_CurGateIndex = 0;
    Ref<Sprite> m_SpriteIcon;
    Ref<Label> m_CastleNameLabel;

    void OpenWindow() override { OpenWindow(m_CurGateIndex); }
    void OpenWindow(int gateIndex);
    void ClickEnterBtn();

private:
    Fields RequestMembers() const override { return {{"GateIndex", m_CurGateIndex}}; }
};

// The castle hub. Its one tab is the place of the castle map.
class MainClassGateRankingWindow : public TabHostWindow
{
public:
    Ref<ClassGateRankingWindow> m_ClassGateRankingWindow;

private:
    void OpenTab(int tab) override;
};
