/*
 * Both windows close first and then ask the stage manager for the normal stage; only the defeat
 * path also resets the player's HP.
 */
#include "game/stage/windows/GameOverWindow.h"

#include "game/battle/MyStat.h"
#include "game/shell/Main.h"
#include "game/shell/panels/PanelShowManager.h"
#include "game/stage/StageManager.h"

COMPONENT(GameOverWindow, Window, FIELDS(m_PanelShowManager_Up), HANDLERS(ClickEnd));
COMPONENT(TimeOverWindow, Window, HANDLERS(ClickEnd));

void GameOverWindow::OpenWindow()
{
    m_PanelShowManager_Up->Show();
    m_isVisible = true;
}

void GameOverWindow::CloseWindow()
{
    // A repeated close does nothing, so the panel is asked to hide only once for each opening.
    if (std::exchange(m_isVisible, false))
        m_PanelShowManager_Up->Hide();
}

void GameOverWindow::ClickEnd()
{
    CloseWindow();
    Main::m_MyStat->ResetHP();
    Main::m_StageManager->LodingNormalStage();
}

void TimeOverWindow::ClickEnd()
{
    CloseWindow();
    Main::m_StageManager->LodingNormalStage();
}
