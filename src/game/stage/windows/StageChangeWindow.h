#pragma once

#include "game/shell/Window.h"

// Lets the player pick any stage that has been reached, look at it and play it.
class StageChangeWindow : public Window
{
public:
    Ref<Label> m_StageNameLabel, m_MonATKLabel, m_MonHPLabel;
    Ref<Sprite> m_StageBgSprite;
    Ref<Node> m_MonsterModelingRoot;
    Ref<Slider> m_StageSlider;
    Ref<SlotPool> m_Grid;
    int m_CurStageIndex = 0;
    // The monster and the drops follow the pick once it has stood still for a moment.
    bool m_UpdateSlider = false;
    float m_fDelayUIUpdate = 0;

    void OpenWindow() override;
    void ClickMin1() { Pick(m_CurStageIndex - 1); }
    void ClickAdd1() { Pick(m_CurStageIndex + 1); }
    void ClickMin10() { Pick(m_CurStageIndex - LongStep); }
    void ClickAdd10() { Pick(m_CurStageIndex + LongStep); }
    void ChangeSlider();
    void EnterStage();

    void OnUpdate() override;

private:
    static constexpr int LongStep = 20;

    void Pick(int stage);
    void StageIndexToStageSlider();
    void UpdateStageInfo_Instant();
    void UpdateStageInfo_Delay();
    void UpdateDropItemList(int dropGroup);
};
