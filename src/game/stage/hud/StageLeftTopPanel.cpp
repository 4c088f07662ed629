/*
 * Fills the player's card with name, portrait, level, experience, rank and a tally of rubies.
 * OpenWindow sets the flag that lets OnUpdate refresh the experience every two seconds; until then
 * OnUpdate does nothing. The rank and the tally's switch are kept as state, so that RedrawTexts
 * can build the texts again without new data.
 */
#include "game/stage/hud/StageLeftTopPanel.h"

#include "game/net/CharModelBuilder.h"
#include "game/net/UserData.h"
#include "game/shell/Game.h"

COMPONENT(StageLeftTopPanel, FeatureMenu,
          FIELDS(m_UserNickNameLabel, m_RankingLabel, m_LevelLabel, m_ExpLabel, m_GodModeLevelLabel, m_RubyGetLabel,
                 m_ExpGauge, m_GetRubyBtnObj, m_PortraitSprite),
          HANDLERS(ClickGetRubyTypeShow, ClickBtn));

namespace
{
// The collection gauge whose count is the berserker's level.
constexpr int GodModeCollection = 5;
constexpr float ExpRefreshSeconds = 2;
}

void StageLeftTopPanel::OpenWindow()
{
    m_GetRubyBtnObj->SetActive(false);
    m_UserNickNameLabel->SetLiteral(Main::m_UserData->m_NickName);
    // Without a valid look the portrait keeps the sprite it had.
    if (const Appearance look = Appearance::Mine(); look.IsValid())
        m_PortraitSprite->SetSprite("face:" + look.BodyName());
    UpdateExpGauge();
    m_isVisible = true;
}

void StageLeftTopPanel::UpdateExpGauge()
{
    const int level = SelValue(Sel::PlayerLevel);
    const double have = ToDouble(InvCount(Inv::Exp));
    // One row serves a span of levels, and levels past the end use the last row. With 10 levels to
    // a row and 50 rows, level 37 takes row 3 and level 900 takes row 49. The table must not be
    // empty, since clamp needs an upper bound of at least 0.
    const int row = std::clamp(level / Sst::LevelsPerRow, 0, Tables().m_SST.size() - 1);
    const double need = double(Tables().m_SST[row].m_NeedLevelUpExp);
    m_LevelLabel->SetText(Format("Lv. {0}", level));
    m_ExpLabel->SetText(
        Format("{0} / {1}", CommonFuctions::GetMoneyString(have), CommonFuctions::GetMoneyString(need)));
    m_ExpGauge->SetRatio(have, need);
}

void StageLeftTopPanel::SetRanking(int rank)
{
    m_rank = rank;
    m_RankingLabel->SetText(Tr("{0}위", rank));
}

void StageLeftTopPanel::UpdateGodModeBtnLabel()
{
    m_GodModeLevelLabel->SetText(Tr("Lv.{0} 광전사 모드", Tables().m_XGRT[GodModeCollection].m_CurCnt));
}

void StageLeftTopPanel::RedrawTexts()
{
    UpdateExpGauge();
    UpdateGodModeBtnLabel();
    // Before a rank has been set the label is left as it is.
    if (m_rank)
        SetRanking(*m_rank);
    // Without this test a redraw would bring back a tally that the player has closed.
    if (m_GetRubyTypeShow)
        UpdateRubyGetLabel();
}

void StageLeftTopPanel::UpdateRubyGetLabel()
{
    std::string text;
    int64_t total = 0;
    const auto addLine = [&](int row) {
        const SelectedTable& tally = Tables().m_SEL[row];
        text += Format("{0}               {1} \n", tally.m_iValue, tally.m_DevText);
        total += tally.m_iValue;
    };
    for (int row = Sel::RubyTallyFirst; row <= Sel::RubyTallyLast; ++row)
        addLine(row);
    // This row must lie outside the range above, or it would be listed and added to the total
    // twice.
    addLine(Sel::RubyFromLetters);
    m_RubyGetLabel->SetText(text + Format("Total {0}\n", total));
}

// The tally is built when it is switched on. OnUpdate does not refresh it, so it can fall behind
// while it stays open.
void StageLeftTopPanel::ClickGetRubyTypeShow()
{
    m_GetRubyTypeShow = !m_GetRubyTypeShow;
    if (m_GetRubyTypeShow)
        UpdateRubyGetLabel();
    else
        m_RubyGetLabel->SetText({});
}

void StageLeftTopPanel::OnUpdate()
{
    if (!m_isVisible)
        return;
    m_fUpdateTime -= Time::Delta();
    if (m_fUpdateTime < 0)
    {
        m_fUpdateTime = ExpRefreshSeconds;
        UpdateExpGauge();
    }
}
