#include "game/stage/windows/StageChangeWindow.h"

#include "engine/animation/Figure.h"
#include "game/growth/items/InvenListSlot.h"
#include "game/shell/Game.h"
#include "game/stage/StageManager.h"

#include <algorithm>

COMPONENT(StageChangeWindow, Window,
          FIELDS(m_StageNameLabel, m_MonATKLabel, m_MonHPLabel, m_StageBgSprite, m_MonsterModelingRoot, m_StageSlider,
                 m_Grid),
          HANDLERS(ClickMin1, ClickAdd1, ClickMin10, ClickAdd10, ChangeSlider, EnterStage));

namespace
{
constexpr float PreviewDelay = 0.25f;

const StageNameTable& AreaOf(int stage)
{
    return Tables().m_SNT[Tables().m_SST[stage].m_SNTIndex];
}
}

void StageChangeWindow::OpenWindow()
{
    m_CurStageIndex = SelValue(Sel::CurrentStage);
    StageIndexToStageSlider();
    UpdateStageInfo_Instant();
    UpdateStageInfo_Delay();
    Show();
}

void StageChangeWindow::Pick(int stage)
{
    m_CurStageIndex = stage;
    StageIndexToStageSlider();
}

void StageChangeWindow::StageIndexToStageSlider()
{
    const int highest = SelValue(Sel::HighestStage);
    m_CurStageIndex = std::clamp(m_CurStageIndex, 0, std::max(highest, 0));
    m_StageSlider->steps = highest + 1;
    m_StageSlider->SetEnabled(highest > 0);
    const float before = m_StageSlider->Value();
    m_StageSlider->SetValue(highest > 0 ? double(m_CurStageIndex) / highest : 1);
    // The highest stage can rise while the window is open, so a new pick may have the old share.
    if (m_StageSlider->Value() == before)
        ChangeSlider();
}

void StageChangeWindow::ChangeSlider()
{
    m_CurStageIndex = int(std::lround(double(m_StageSlider->Value()) * SelValue(Sel::HighestStage)));
    UpdateStageInfo_Instant();
    m_fDelayUIUpdate = PreviewDelay;
    m_UpdateSlider = true;
}

void StageChangeWindow::OnUpdate()
{
    if (!m_UpdateSlider)
        return;
    m_fDelayUIUpdate -= Time::Delta();
    if (m_fDelayUIUpdate < 0)
        UpdateStageInfo_Delay();
}

void StageChangeWindow::UpdateStageInfo_Instant()
{
    const StageTable& stage = Tables().m_SST[m_CurStageIndex];
    m_StageNameLabel->SetText(CommonFuctions::GetStageName(m_CurStageIndex));
    m_StageBgSprite->SetSprite(Tables().m_BMT[AreaOf(m_CurStageIndex).m_iBgIndex].m_ThumbnailFileName);
    m_MonATKLabel->SetText(CommonFuctions::GetMoneyString(stage.m_NMonATK));
    m_MonHPLabel->SetText(CommonFuctions::GetMoneyString(stage.m_NMonHP));
    m_MonsterModelingRoot->DestroyChildren();
    m_Grid->ShowNodes(0);
}

void StageChangeWindow::UpdateStageInfo_Delay()
{
    m_UpdateSlider = false;
    const StageNameTable& area = AreaOf(m_CurStageIndex);
    const MonsterTable& monster = Tables().m_MON[area.m_iMonIndex];
    m_MonsterModelingRoot->DestroyChildren();
    Figure& model = Figure::Create(*m_MonsterModelingRoot, monster.m_ModelingFileName);
    model.unscaled = true;
    const float scale = (1 + float(m_CurStageIndex) / 10000 * 0.6f) * monster.m_fScale;
    model.GetNode().scale = {scale, scale, 1};
    UpdateDropItemList(area.m_iDropINV);
}

void StageChangeWindow::UpdateDropItemList(int dropGroup)
{
    std::vector<const InvenTable*> drops;
    for (const int group : {dropGroup, Inv::DropsEverywhere})
        for (const InvenTable& item : Tables().m_INV)
            if (item.m_iSNTDropIndex == group)
                drops.push_back(&item);
    const std::vector<InvenListSlot*> slots = m_Grid->Show<InvenListSlot>(drops.size());
    for (size_t index = 0; index < drops.size(); ++index)
        slots[index]->SetData(*drops[index], InvenListSlot::NameAsCount);
}

void StageChangeWindow::EnterStage()
{
    SelValue(Sel::CurrentStage) = m_CurStageIndex;
    Main::m_StageManager->CancelDelayedCalls();
    Main::m_StageManager->LodingNormalStage();
    CloseWindow();
}
