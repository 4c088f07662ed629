/*
 * Picks a title from the stage manager's current type and shows it on an opaque cover that later
 * fades out. The type has to be set before OpenWindow, since the title is read at that moment and
 * again when the texts are redrawn.
 */
#include "game/stage/windows/LoadingWindow.h"

#include "game/shell/Game.h"
#include "game/stage/StageKind.h"
#include "game/stage/StageManager.h"

COMPONENT(LoadingWindow, Window, FIELDS(m_DayLabel));

namespace
{
// Nothing for the types that keep the title before them.
std::optional<std::string> Title(StageType type)
{
    if (IsNormalStage(type))
        return CommonFuctions::GetStageName();
    if (IsResourceDungeon(type))
        return StageManager::DungeonStageTitle();
    if (type == StageType::Dungeon7 || type == StageType::Dungeon8 || IsPvPMatch(type))
        return StageManager::EnteredDungeon().m_DungeonName.Get();
    if (type == StageType::QuestBattle)
        return StageManager::EnteredQuest().m_Name;
    if (type == StageType::StoryDungeon)
    {
        const StoryDungeonTable& chapter = StageManager::EnteredStory();
        return Format("{0} : {1}", chapter.m_Title[Language::Korean], chapter.m_SubTitle[Language::Korean]);
    }
    // The fixed title is the last resort, after the types whose names come from tables or the
    // current stage.
    if (const char* fixed = StageKind::Of(type).loadingTitle)
        return fixed;
    return std::nullopt;
}
}

void LoadingWindow::OpenWindow()
{
    // The title is set before the cover appears, so the previous stage's name is not seen first.
    RedrawTexts();
    ShowOpaque();
}

void LoadingWindow::RedrawTexts()
{
    if (std::optional<std::string> title = Title(Main::m_StageManager->m_StageType))
        m_DayLabel->SetText(std::move(*title));
}
