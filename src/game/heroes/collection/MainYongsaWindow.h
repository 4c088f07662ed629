#pragma once

#include "game/shell/TabHostWindow.h"

// Lists the options that a stat hero can roll, with their ranges.
class YongSaRandomOptionWindow : public Window
{
public:
    void OpenWindow() override;
    void RedrawTexts() override { OpenWindow(); }

    Ref<SlotPool> m_YongSaRandomBuffLine;
};

// The hero screen: one tab for each kind of hero, the last locked until every skill hero is owned.
class MainYongsaWindow : public TabHostWindow
{
public:
    BuiltRef<YongSaRandomOptionWindow> m_YongSaRandomOptionWindow;

protected:
    std::string TabRefusal(int tab) const override;
    void OpenTab(int tab) override;
};
