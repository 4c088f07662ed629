#pragma once

#include "game/shell/TabHostWindow.h"

#include <array>

class RubyArtifactWindow;

// The artifact hall: broken artifacts, perfect ones, the summon and the summoned. Each kind opens the next tabs once
// all of it is at its highest level.
class MainArtifactWindow : public TabHostWindow
{
public:
    void OpenWindow() override;
    // Takes the sums of the levels again, and sets the locks by them.
    void UpdateTabUI();
    // Forgets both sums of one kind, until they are taken again.
    void UpdateTabPanel(int kind) { m_iCurLevel.at(size_t(kind)) = m_iMaxLevel.at(size_t(kind)) = 0; }
    void ClickBuyINV7();

    Ref<RubyArtifactWindow> m_RubyArtifactWindow;
    BuiltRef<Window> m_BuyArtifactStoneWindow;
    // What only the broken, and only the perfect, tab shows.
    std::vector<Ref<Node>> m_TabPanel;
    Ref<Label> m_NPCTalkLabel;
    // The sums of the levels of the broken and of the perfect artifacts.
    std::array<int, 2> m_iCurLevel{}, m_iMaxLevel{};

protected:
    std::string TabRefusal(int tab) const override;
    void OpenTab(int tab) override;
};
