#pragma once

#include "game/shell/Window.h"

// A window of tabs that reopens on the tab it was left on. The scene gives the table, with one entry for each tab in
// each list; a host with tabs that are locked or share a page overrides the hooks.
class TabHostWindow : public Window
{
public:
    void OpenWindow() override;
    // The pages are not told.
    void CloseWindow() override;
    void OpenOnTab(int tab);
    // Opens the tab's page, closes the others, switches its toggle on and remembers it.
    void ClickTab(int tab);
    void UpdateTabUI();

    // An entry may be empty, and several tabs may name one page.
    std::vector<Ref<Window>> m_TabWindows;
    std::vector<Ref<Toggle>> m_TabBtn;
    // The locked look of a tab, where it has one: `bind="m_TabDisableObj[2]"`.
    std::vector<Ref<Node>> m_TabDisableObj;
    int m_iClickLastTab = 0;
    // Closing shows the change of battle power.
    bool m_ShowsBattlePower = false;

protected:
    // Opens again on the shown page.
    void RedrawTexts() override { OpenWindow(); }
    // Why a tab cannot be chosen now, as a finished text for a floating message; empty while it can.
    virtual std::string TabRefusal(int) const { return {}; }
    // By default the OpenWindow of the tab's page.
    virtual void OpenTab(int tab);

private:
    void ShowTab(int tab);
};
