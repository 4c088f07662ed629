#pragma once

#include "game/modes/dungeons/ResultWindows.h"

// The result of a PvP or random PvP match. While a ticket lasts it searches the next opponent by itself.
class PvPEndWindow : public ResultWindow
{
public:
    bool m_isWin = false;
    Ref<Node> m_WinRoot, m_LoseRoot;
    Ref<BtnNeedItem> m_NeedTicketItem;

    using Window::OpenWindow;
    void OpenWindow(bool isWin);
    void ClickNextorRetry();

private:
    void PlayAgain() override { ClickNextorRetry(); }
    std::string CountdownText(int seconds) const override;
};

// The result of a random PvP match, which differs only in its scene.
class RandomPvPEndWindow : public PvPEndWindow
{
};

// The result of an attack on a class PvP seat. The attack pays its rubies, won or lost.
class ClassPvPEndWindow : public Window
{
public:
    bool m_isWin = false;
    Ref<Node> m_WinRoot, m_LoseRoot;
    Ref<InvenListSlot> m_InvenListSlot;

    using Window::OpenWindow;
    void OpenWindow(bool isWin);
    void ClickClose();
};
