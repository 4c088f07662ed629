#pragma once

#include "engine/Engine.h"

// The top bar: what is being played, the kills so far and the repeat toggle.
class StageTopPanel : public Component
{
public:
    Ref<Label> m_StageNameLabel, m_ProgressLabel;
    Ref<Gauge> m_ProgressBar;
    Ref<Node> m_RepeatBtnObj, m_StageBtnObj;
    Ref<Toggle> m_StageRepeatToggle;
    float m_fValue = 0;

    void UpdateWindow();
    void UpdateStageName();
    // Only the title, as after a change of language.
    void ShowTitle();
    void UpdateGauge();
    void ClickStageRepeatBtn();
};
