#pragma once

#include "engine/Engine.h"

// The player's card on the HUD.
class StageLeftTopPanel : public Component
{
public:
    Ref<Label> m_UserNickNameLabel, m_RankingLabel, m_LevelLabel, m_ExpLabel, m_GodModeLevelLabel, m_RubyGetLabel;
    Ref<Gauge> m_ExpGauge;
    Ref<Node> m_GetRubyBtnObj;
    bool m_GetRubyTypeShow = false, m_isVisible = false;
    float m_fUpdateTime = 2;

    void OpenWindow();
    void UpdateExpGauge();
    void SetRanking(int rank);
    void UpdateGodModeBtnLabel();
    void UpdateRubyGetLabel();
    void ClickGetRubyTypeShow();
    void ClickBtn() {}

    void OnUpdate() override;
};
