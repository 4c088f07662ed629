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

// The castle hub. Its one tab is the castle map, and a castle on it opens that castle's ranking in its place.
class MainClassGateRankingWindow : public TabHostWindow
{
public:
    Ref<ClassGateRankingWindow> m_ClassGateRankingWindow;
    Ref<Node> m_CastleMap;
    // One of each for every castle of the map, in the order of its rows.
    std::vector<Ref<Node>> m_CastleCards;
    std::vector<Ref<Sprite>> m_CastleIcons;
    std::vector<Ref<Label>> m_CastleNames;
    std::vector<Ref<Label>> m_CastleExplains;

    void ClickCastle(int gateIndex);

private:
    void OpenTab(int tab) override;
};
