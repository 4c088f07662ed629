/*
 * Turns the stage manager's current type into the bar's title, buttons and progress. UpdateWindow
 * refreshes the title, both buttons and the toggle, while UpdateGauge is a separate call that
 * works out the percentage from the kill count. The class has no frame update, so callers must run
 * these when the stage or the kills change. The toggle and the repeat selection mirror each other:
 * a refresh copies the selection to the toggle, a click copies it back.
 */
#include "game/stage/hud/StageTopPanel.h"

#include "game/net/UserData.h"
#include "game/shell/Game.h"
#include "game/stage/StageKind.h"
#include "game/stage/StageManager.h"

COMPONENT(StageTopPanel, Component,
          FIELDS(m_StageNameLabel, m_ProgressLabel, m_ProgressBar, m_RepeatBtnObj, m_StageBtnObj, m_StageRepeatToggle),
          HANDLERS(ClickStageRepeatBtn));

namespace
{
constexpr int KillsPerStage = 60;

// Nothing for the types that keep the title before them.
std::optional<std::string> Title(const StageManager& stage)
{
    const StageType type = stage.m_StageType;
    if (IsNormalStage(type))
        return CommonFuctions::GetStageName();
    // The range test relies on the enum keeping Dungeon1 to Dungeon8 together and in order.
    if (type >= StageType::Dungeon1 && type <= StageType::Dungeon8)
        return StageManager::DungeonStageTitle();
    // Without a current boss row this falls through to the fixed title, if the type has one.
    if (type == StageType::SpecialBoss && stage.m_CurSBT)
        return Format("스페셜 보스 Lv.{0}({1})", stage.m_CurSBT->m_CurClearLevel, stage.m_CurSBT->m_ClearMaxLevel);
    // The index counts from zero, so index 4 is shown as "5.".
    if (type == StageType::QuestBattle)
        return Format("{0}. {1}", StageManager::EnteredQuest().m_Index + 1, StageManager::EnteredQuest().m_Name);
    if (type == StageType::InfinityDungeon)
        return Format("무한던전 {0}층", stage.m_InfinityDungeonCurStep);
    // A chapter and a territory battle say where they are, instead of the stage that was played before.
    if (type == StageType::StoryDungeon)
        return StageManager::EnteredStory().m_SubTitle.Get();
    if (const char* fixed = StageKind::Of(type).hudTitle)
        return Tr(fixed);
    return std::nullopt;
}

// A run that is scored by something other than its kills.
bool IsScoredRun(StageType type)
{
    return type == StageType::DPSDungeon || type == StageType::InfinityDungeon || type == StageType::StepDungeon ||
           type == StageType::GATEDungeon;
}
}

void StageTopPanel::UpdateWindow()
{
    UpdateStageName();
    m_StageRepeatToggle->SetValue(SelValue(Sel::RepeatStage) == 1, false);
}

void StageTopPanel::UpdateStageName()
{
    const StageManager& stage = *Main::m_StageManager;
    m_RepeatBtnObj->SetActive(IsNormalStage(stage.m_StageType));
    m_StageBtnObj->SetActive(IsNormalStage(stage.m_StageType));
    ShowTitle();
    if (IsScoredRun(stage.m_StageType))
        m_ProgressBar->SetValue(0);
}

void StageTopPanel::ShowTitle()
{
    // With no title the label is left alone, so the previous text stays.
    if (std::optional<std::string> title = Title(*Main::m_StageManager))
        m_StageNameLabel->SetText(std::move(*title));
}

void StageTopPanel::UpdateGauge()
{
    // A type in neither branch below leaves the label, the bar and m_fValue as they were. The
    // second branch blanks the display but does not touch m_fValue.
    const StageType type = Main::m_StageManager->m_StageType;
    if (IsNormalStage(type) || IsResourceDungeon(type))
    {
        const int kills = Main::m_UserData->m_CurMonsterKillCnt;
        const int needed = IsNormalStage(type) ? KillsPerStage : StageManager::EnteredDungeon().m_MonCnt;
        // On a normal stage 15 kills of 60 give 0.25, shown as 25%. A dungeon with a monster count
        // of zero gives 0 instead of a division by zero.
        m_fValue = needed > 0 ? float(kills) / float(needed) : 0;
        m_ProgressLabel->SetText(Tr("{0:N0}%", m_fValue * 100));
        m_ProgressBar->SetValue(m_fValue);
    }
    else if (type == StageType::Dungeon7 || type == StageType::Dungeon8 || IsPvPMatch(type) || IsScoredRun(type) ||
             type == StageType::AzitBattle || type == StageType::StoryDungeon)
    {
        m_ProgressLabel->SetText({});
        m_ProgressBar->SetValue(0);
    }
}

void StageTopPanel::ClickStageRepeatBtn()
{
    SelValue(Sel::RepeatStage) = m_StageRepeatToggle->Value();
}
