/*
 * Keeps a picked stage, a slider and a preview in step. The step buttons and OpenOnStage go
 * through Pick, which turns the index into a share of the slider; ChangeSlider turns the share
 * back into an index. Texts and background follow each change at once, while the monster and the
 * drops wait in OnUpdate until the countdown that ChangeSlider restarts has run out. Subclasses
 * supply the highest stage, the preview rows and the drop list.
 */
#include "game/stage/windows/StagePickerWindow.h"

#include "engine/animation/Figure.h"
#include "game/shell/Game.h"

#include <algorithm>

COMPONENT(StagePickerWindow, Window,
          FIELDS(m_StageNameLabel, m_MonATKLabel, m_MonHPLabel, m_StageBgSprite, m_MonsterModelingRoot, m_StageSlider,
                 m_Grid, m_PreviewHeight),
          HANDLERS(ClickMin1, ClickAdd1, ClickMin10, ClickAdd10, ChangeSlider));

namespace
{
constexpr float PreviewDelay = 0.25f;
}

void StagePickerWindow::OpenOnStage(int stage)
{
    Pick(stage);
    // Pick has only started the countdown, so this fills in the monster and drops now and cancels
    // the wait.
    UpdateStageInfo_Delay();
    Show();
}

void StagePickerWindow::RedrawPick()
{
    m_StageNameLabel->SetText(Picked().title);
    // A pick still settling shows its drops when it settles.
    if (!m_UpdateSlider)
        UpdateDropItemList();
}

void StagePickerWindow::Pick(int stage)
{
    m_CurStageIndex = stage;
    StageIndexToStageSlider();
}

void StagePickerWindow::StageIndexToStageSlider()
{
    const int highest = HighestStage();
    m_CurStageIndex = std::clamp(m_CurStageIndex, 0, std::max(highest, 0));
    m_StageSlider->steps = highest + 1;
    m_StageSlider->SetEnabled(highest > 0);
    const float before = m_StageSlider->Value();
    // With 50 as the highest stage, pick 25 becomes 0.5, and ChangeSlider rounds 0.5 * 50 back to
    // 25.
    m_StageSlider->SetValue(highest > 0 ? double(m_CurStageIndex) / highest : 1);
    // The highest stage can rise while the window is open, so a new pick may have the old share.
    if (m_StageSlider->Value() == before)
        ChangeSlider();
}

void StagePickerWindow::ChangeSlider()
{
    m_CurStageIndex = int(std::lround(double(m_StageSlider->Value()) * HighestStage()));
    UpdateStageInfo_Instant();
    m_fDelayUIUpdate = PreviewDelay;
    m_UpdateSlider = true;
}

void StagePickerWindow::OnUpdate()
{
    if (!m_UpdateSlider)
        return;
    m_fDelayUIUpdate -= Time::Delta();
    if (m_fDelayUIUpdate < 0)
        UpdateStageInfo_Delay();
}

void StagePickerWindow::UpdateStageInfo_Instant()
{
    const Preview picked = Picked();
    const StageTable& stage = Tables().m_SST[picked.stageRow];
    m_StageNameLabel->SetText(picked.title);
    m_StageBgSprite->SetSprite(Tables().m_BMT[picked.background].m_ThumbnailFileName);
    m_MonATKLabel->SetText(CommonFuctions::GetMoneyString(stage.m_NMonATK));
    m_MonHPLabel->SetText(CommonFuctions::GetMoneyString(stage.m_NMonHP));
    // The old monster and drops go at once, so they never stand under the new stage's title.
    m_MonsterModelingRoot->DestroyChildren();
    m_Grid->ShowNodes(0);
}

void StagePickerWindow::UpdateStageInfo_Delay()
{
    m_UpdateSlider = false;
    const Preview picked = Picked();
    const MonsterTable& monster = Tables().m_MON[picked.monster];
    m_MonsterModelingRoot->DestroyChildren();
    Figure& model = Figure::Create(*m_MonsterModelingRoot, monster.m_ModelingFileName);
    model.unscaled = true;
    // Later stages show bigger monsters: row 5000 gives 1.3 times the monster's own scale, row
    // 10000 gives 1.6 times.
    const float scale = (1 + float(picked.stageRow) / 10000 * 0.6f) * monster.m_fScale;
    model.GetNode().scale = {scale, scale, 1};
    // A model 680 high after scaling gets zoom 0.5 at a preview height of 340; a smaller one stays
    // at 1 and is not enlarged.
    const float zoom = std::min(1.f, m_PreviewHeight / (model.Bounds().h * scale));
    m_MonsterModelingRoot->scale = {zoom, zoom, 1};
    UpdateDropItemList();
}
