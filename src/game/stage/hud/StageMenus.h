#pragma once

#include "game/shell/Countdown.h"
#include "game/stage/hud/FeatureMenu.h"

// The row of the main features along the bottom of the HUD.
class StageBottomRightPanel : public FeatureMenu
{
public:
    void ClickQuestShortCutBtn();
    void ClickPartyTamsaBtn() {}

    // Shown when there is a quest screen to go to.
    Ref<Node> m_QuestShortCutObj;

    void OnAwake() override;
};

// The menu that slides in from the right, with everything that is needed less often.
class StageRightPanelWindow : public FeatureMenu
{
public:
    Ref<Node> m_MainPanel;
    // Covers the rest of the screen while the menu is in, so that a tap beside it closes it.
    Ref<Node> m_OutsideObj;
    // The menu button's own dot, which stands for every badge inside.
    Ref<Node> m_NoticeObj;
    Ref<Node> m_CafeBtnObj;
    // The community page. Its button is hidden while this is empty.
    std::string m_CafeURL;
    bool m_isVisible = true, m_Show = false;
    float m_SaveAbleTime = 0;

    void OpenWindow();
    void CloseWindow();
    void ClickMenuBtn() { Slide(!m_Show); }
    void Show() { Slide(true); }
    void Hide() { Slide(false); }
    void ClickSaveBtn();
    void ClickCamModeBtn();
    void ClickCafeBtn();

    void OnEnable() override;
    void OnUpdate() override;

private:
    void Slide(bool in);

    Countdown m_noticeCheck;
};
