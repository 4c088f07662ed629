#pragma once

#include "game/stage/hud/FeatureMenu.h"

#include <optional>

// The player's card on the HUD, and the shortcuts below it.
class StageLeftTopPanel : public FeatureMenu
{
public:
    Ref<Label> m_UserNickNameLabel, m_RankingLabel, m_LevelLabel, m_ExpLabel, m_GodModeLevelLabel, m_RubyGetLabel;
    Ref<Gauge> m_ExpGauge;
    Ref<Node> m_GetRubyBtnObj;
    Ref<Sprite> m_PortraitSprite;
    bool m_GetRubyTypeShow = false, m_isVisible = false;
    float m_fUpdateTime = 2;

    void OpenWindow();
    void UpdateExpGauge();
    void SetRanking(int rank);
    void UpdateGodModeBtnLabel();
    void UpdateRubyGetLabel();
    // Sets the card's texts again, as after a change of language.
    void RedrawTexts();
    void ClickGetRubyTypeShow();
    void ClickBtn() {}

    void OnUpdate() override;

private:
    // None until the server has told it.
    std::optional<int> m_rank;
};
