#include "game/shell/TabHostWindow.h"

// A plain shell of two tabs, whose pages come from the scene.
class MainPuzzleWindow : public TabHostWindow
{
public:
    MainPuzzleWindow() { m_ShowsBattlePower = true; }

    void ClickTab0() { ClickTab(0); }
    void ClickTab1() { ClickTab(1); }
};

COMPONENT(MainPuzzleWindow, TabHostWindow, HANDLERS(ClickTab0, ClickTab1));
