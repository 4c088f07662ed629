#pragma once

#include "game/shell/Window.h"

// A slider over the stages that have been reached, with a preview of the picked one.
class StagePickerWindow : public Window
{
public:
    Ref<Label> m_StageNameLabel, m_MonATKLabel, m_MonHPLabel;
    Ref<Sprite> m_StageBgSprite;
    Ref<Node> m_MonsterModelingRoot;
    // A monster taller than this, in its own units, is seen from further away.
    float m_PreviewHeight = 340;
    Ref<Slider> m_StageSlider;
    Ref<SlotPool> m_Grid;
    int m_CurStageIndex = 0;
    // The monster and the drops follow the pick once it has stood still for a moment.
    bool m_UpdateSlider = false;
    float m_fDelayUIUpdate = 0;

    void ClickMin1() { Pick(m_CurStageIndex - 1); }
    void ClickAdd1() { Pick(m_CurStageIndex + 1); }
    void ClickMin10() { Pick(m_CurStageIndex - m_longStep); }
    void ClickAdd10() { Pick(m_CurStageIndex + m_longStep); }
    void ChangeSlider();

    void OnUpdate() override;

protected:
    // The picked stage's title, and its rows of SST, BMT and MON.
    struct Preview
    {
        std::string title;
        int stageRow, background, monster;
    };

    explicit StagePickerWindow(int longStep) : m_longStep(longStep) {}

    void OpenOnStage(int stage);
    // Writes the picked stage's title and drops again, leaving the pick and its monster as they are.
    void RedrawPick();
    virtual int HighestStage() const = 0;
    virtual Preview Picked() const = 0;
    virtual void UpdateDropItemList() = 0;

private:
    void Pick(int stage);
    void StageIndexToStageSlider();
    void UpdateStageInfo_Instant();
    void UpdateStageInfo_Delay();

    const int m_longStep;
};
