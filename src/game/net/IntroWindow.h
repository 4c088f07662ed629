#pragma once

#include "game/shell/Window.h"

// The four pages that introduce the game at its first start.
class IntroWindow : public Window
{
public:
    void OpenWindow() override;
    // Opens it unless it was seen before, and says whether it did.
    bool OpenFirst();
    void ClickBtn();
    void LoadIntroShowStateFile();
    static void SaveIntroShowState();

    std::vector<Ref<Node>> m_Intros;
    int m_CurShowIndex = -1;
    bool m_isIntroShowed = false;

    void OnStart() override { OpenFirst(); }
};
