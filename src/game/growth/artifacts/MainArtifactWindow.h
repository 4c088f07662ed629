#pragma once

#include "game/shell/TabHostWindow.h"

#include <array>

class RubyArtifactWindow;

// The sums of the levels of the broken and of the perfect artifacts, as last taken, for what opens once a kind is
// restored whole while the artifact hall need not be built.
class ArtifactLevels : public Component
{
public:
    // Takes both sums again.
    void Take();
    // Forgets both sums of one kind, until they are taken again.
    void Forget(int kind) { m_iCurLevel.at(size_t(kind)) = m_iMaxLevel.at(size_t(kind)) = 0; }
    bool Restored(int kind) const { return m_iCurLevel.at(size_t(kind)) == m_iMaxLevel.at(size_t(kind)); }

    std::array<int, 2> m_iCurLevel{}, m_iMaxLevel{};
};

// The artifact hall: broken artifacts, perfect ones, the summon and the summoned. Each kind opens the next tabs once
// all of it is at its highest level.
class MainArtifactWindow : public TabHostWindow
{
public:
    void OpenWindow() override;
    // Takes the sums of the levels again, and sets the locks by them.
    void UpdateTabUI();
    void ClickBuyINV7();

    Ref<RubyArtifactWindow> m_RubyArtifactWindow;
    BuiltRef<Window> m_BuyArtifactStoneWindow;
    // What only the broken, and only the perfect, tab shows.
    std::vector<Ref<Node>> m_TabPanel;
    Ref<Label> m_NPCTalkLabel;

protected:
    std::string TabRefusal(int tab) const override;
    void OpenTab(int tab) override;
};
