/*
 * Handles what the HUD's menus do beyond opening features: the quest shortcut of the bottom row,
 * and a side menu that slides in and out. The menu's handlers move it through Slide, which keeps
 * m_Show, the cover beside the menu and the panel in step, while OnEnable puts it outside at once.
 * OnUpdate runs down the wait between manual saves and lights the notice dot from the badges
 * inside the menu.
 */
#include "game/stage/hud/StageMenus.h"

#include "game/modes/quests/MainQuestWindow.h"
#include "game/net/UserData.h"
#include "game/shell/Game.h"
#include "game/stage/StageManager.h"
#include "game/stage/map/BattleMapManager.h"
#include "platform/Links.h"

#include <algorithm>

COMPONENT(StageBottomRightPanel, FeatureMenu, FIELDS(m_QuestShortCutObj),
          HANDLERS(ClickQuestShortCutBtn, ClickPartyTamsaBtn));
COMPONENT(StageRightPanelWindow, FeatureMenu, FIELDS(m_MainPanel, m_OutsideObj, m_NoticeObj, m_CafeBtnObj, m_CafeURL),
          HANDLERS(ClickMenuBtn, Show, Hide, ClickSaveBtn, ClickCamModeBtn, ClickCafeBtn));

namespace
{
constexpr float MenuOutX = 500, MenuSlideSeconds = 0.15f, SaveInterval = 10;

// Looks for an active badge at any depth, skipping inactive branches. A locked button ends the
// search of its branch, because FeatureButton hides its badges by alpha alone and they would still
// count as active. The starting node's own state is not tested, so the search also works while the
// menu is out and its panel is off.
bool HasBadge(const Node& node)
{
    if (const FeatureButton* button = node.Get<FeatureButton>(); button && button->Locked())
        return false;
    return std::ranges::any_of(node.Children(), [](const Node* child) {
        return child->ActiveSelf() && (child->name == "Badge" || HasBadge(*child));
    });
}
}

void StageBottomRightPanel::OnAwake()
{
    m_QuestShortCutObj->SetActive(dynamic_cast<Window*>(Scene::Find("QuestEnterWindow", false)));
}

void StageBottomRightPanel::ClickQuestShortCutBtn()
{
    if (!Main::m_StageManager->IsPlaying())
        return Toast("던전이 진행중입니다.");
    const int next = SelValue(Sel::NextQuest);
    // Ends here when the next quest has no row, before the table is read with that index.
    if (!Tables().m_QST.Has(next))
        return Toast("더이상 진행할 퀘스트가 없습니다.");
    QuestTable& quest = Tables().m_QST[next];
    // A quest battle's result pays the quest that it fights.
    if (Main::m_StageManager->m_StageType != StageType::QuestBattle)
        Main::m_MainQuestWindow->m_QuestMapWindow->pCurQST = &quest;
    Main::m_QuestEnterWindow->OpenWindow(Tables().m_QCT[quest.m_iNpcIndex], quest);
}

void StageRightPanelWindow::OpenWindow()
{
    m_MainPanel->SetActive(true);
    m_isVisible = true;
}

// Hide starts the slide and resets the cover, but the panel goes off at once. With m_isVisible
// false, a later Show slides the panel without turning it on.
void StageRightPanelWindow::CloseWindow()
{
    Hide();
    m_MainPanel->SetActive(false);
    m_isVisible = false;
}

void StageRightPanelWindow::Slide(bool in)
{
    m_Show = in;
    m_OutsideObj->SetActive(in);
    // A slide out that is still running would turn the panel off at its end, even though the menu
    // has been called back in.
    Tween::Cancel(*m_MainPanel);
    Tween& slide = Tween::MoveX(*m_MainPanel, in ? 0 : MenuOutX, MenuSlideSeconds).Ease(Ease::OutQuart);
    // On the way in the panel must be active from the start to be seen; on the way out it has to
    // stay active until the slide is over.
    if (in)
        m_MainPanel->SetActive(m_isVisible);
    else
        slide.OnComplete([this] { m_MainPanel->SetActive(false); });
}

void StageRightPanelWindow::ClickSaveBtn()
{
    // The wait must be below zero, not just at it. It starts at 0, so the first update already
    // allows a save, and each accepted save sets it back to 10 seconds.
    if (!(m_SaveAbleTime < 0))
        return Toast("수동 저장은 10초에 한번만 가능 합니다.");
    m_SaveAbleTime = SaveInterval;
    Main::m_UserData->SaveAndReport("현재 상태를 서버에 수동 저장하였습니다.");
}

void StageRightPanelWindow::ClickCamModeBtn()
{
    Main::m_BattleMapManager->ClickCamModeBtn();
}

void StageRightPanelWindow::ClickCafeBtn()
{
    Links::Open(m_CafeURL);
}

void StageRightPanelWindow::OnEnable()
{
    m_Show = false;
    // Drops a slide left unfinished, which would otherwise go on moving the panel after it is
    // placed here.
    Tween::Cancel(*m_MainPanel);
    m_MainPanel->position.x = MenuOutX;
    m_MainPanel->SetActive(false);
    m_OutsideObj->SetActive(false);
    m_CafeBtnObj->SetActive(!m_CafeURL.empty());
}

void StageRightPanelWindow::OnUpdate()
{
    m_SaveAbleTime -= Time::Delta();
    // The search walks the whole menu, so it runs only when the countdown is due and not on each
    // update.
    if (m_noticeCheck.Due())
        m_NoticeObj->SetActive(HasBadge(*m_MainPanel));
}
