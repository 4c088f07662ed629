/*
 * Runs a window of tabs in which one page is open at a time. Opening and clicking both ask
 * TabRefusal first, then go through ShowTab, which remembers the tab, closes other pages and calls
 * OpenTab.
 */
#include "game/shell/TabHostWindow.h"

#include "game/battle/MyStat.h"
#include "game/shell/Game.h"

COMPONENT(TabHostWindow, Window, FIELDS(m_ShowsBattlePower), OPTIONAL_FIELDS(m_TabWindows, m_TabBtn, m_TabDisableObj),
          HANDLERS(ClickTab, OpenOnTab));

namespace
{
template <class T>
T* EntryOf(const std::vector<Ref<T>>& list, int tab)
{
    // An index out of range gives null just like an empty entry, so the lists may differ in
    // length.
    return tab >= 0 && size_t(tab) < list.size() ? list[size_t(tab)].Get() : nullptr;
}
}

void TabHostWindow::OpenWindow()
{
    Show();
    // A remembered tab that is now refused gives way to tab 0, which is not asked about.
    ShowTab(TabRefusal(m_iClickLastTab).empty() ? m_iClickLastTab : 0);
    UpdateTabUI();
}

void TabHostWindow::CloseWindow()
{
    if (!m_isVisible)
        return;
    if (m_ShowsBattlePower)
        Main::m_MyStat->ShowBPAddWindow();
    Hide();
}

void TabHostWindow::OpenOnTab(int tab)
{
    m_iClickLastTab = tab;
    OpenWindow();
}

void TabHostWindow::ClickTab(int tab)
{
    const std::string refusal = TabRefusal(tab);
    if (refusal.empty())
    {
        ShowTab(tab);
        return;
    }
    ToastText(InEachLanguage([&] { return TabRefusal(tab); }));
    // The click may have moved the toggle, so the last tab's is switched back on.
    if (Toggle* toggle = EntryOf(m_TabBtn, m_iClickLastTab))
        toggle->SetValue(true);
}

void TabHostWindow::UpdateTabUI()
{
    for (int tab = 0; tab < int(m_TabDisableObj.size()); ++tab)
        if (Node* lock = EntryOf(m_TabDisableObj, tab))
            lock->SetActive(!TabRefusal(tab).empty());
}

void TabHostWindow::ShowTab(int tab)
{
    m_iClickLastTab = tab;
    // Pages are compared, not indices, so a page shared by two tabs stays open when switching
    // between them.
    for (const auto& page : m_TabWindows)
        if (page && page.Get() != EntryOf(m_TabWindows, tab))
            page->CloseWindow();
    if (Toggle* toggle = EntryOf(m_TabBtn, tab))
        toggle->SetValue(true);
    OpenTab(tab);
}

void TabHostWindow::OpenTab(int tab)
{
    if (Window* page = EntryOf(m_TabWindows, tab))
        page->OpenWindow();
}
