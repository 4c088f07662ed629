/*
 * Draws the player's health and mana bars and the health bar of the current target. The player's
 * bars are redrawn when UpdateBar is called, and the difference from m_Last becomes a pop-up. The
 * monster's bar instead polls its target on a short timer. In both, a second gauge trails behind
 * the real value, moved from OnUpdate while the stage window is visible.
 */
#include "game/stage/hud/Bars.h"

#include "game/battle/MonsterCharManager.h"
#include "game/battle/MyStat.h"
#include "game/shell/Game.h"
#include "game/stage/StageManager.h"
#include "game/stage/StageWindow.h"

COMPONENT(PlayerBar, Component, FIELDS(m_Bar, m_BarLerp, m_Label, m_AddLabel, m_MinLabel, m_AddPanel, m_MinPanel));
COMPONENT(MyHPBar, PlayerBar, FIELDS(m_ATKLabel));
COMPONENT(MyMPBar, PlayerBar);
COMPONENT(MonsterHPBar, Component,
          FIELDS(m_MonsterNameLabel, m_LeftHPLabel, m_FrontHPBar, m_FrontHPBarLerp, m_ElementSprite));

namespace
{
float Share(double have, double most)
{
    // 50 of 200 gives 0.25; a maximum of 0 gives an empty bar instead of a division by zero.
    return most > 0 ? float(Finite(have / most)) : 0;
}

// A trail jumps up with a gain, and after a loss closes a part of the gap in each step.
void StepTrail(Gauge& trail, float& value, float share, float pace)
{
    // After the max, the gap is zero or negative. With share 0.5 and pace 0.1 a trail at 1 goes to
    // 0.95 and then 0.905, while a trail at 0.3 jumps straight to 0.5.
    value = std::max(value, share);
    value += (share - value) * pace;
    trail.SetValue(value);
}

void Fade(Node& panel, float from, float to, float seconds)
{
    panel.alpha = from;
    Tween::Alpha(panel, to, seconds);
}
}

void PlayerBar::Reset()
{
    m_AddLabel->SetText({});
    m_MinLabel->SetText({});
    // Set before UpdateBar, so the change comes out as 0 and a reset raises no pop-up.
    m_Last = Current();
    UpdateBar();
}

void PlayerBar::UpdateBar()
{
    UpdateLabels();
    m_Bar->SetValue(Share(Current(), Maximum()));
    // The exchange returns the old value while storing the new one: from 100 to 70 the change is
    // -30, shown as a minus sign and the amount 30.
    const double change = Current() - std::exchange(m_Last, Current());
    if (change > 0)
        Pop(*m_AddLabel, *m_AddPanel, "+" + CommonFuctions::GetMoneyString(change));
    else if (change < 0)
        Pop(*m_MinLabel, *m_MinPanel, "-" + CommonFuctions::GetMoneyString(-change));
}

void PlayerBar::Pop(Label& label, Node& panel, std::string text)
{
    constexpr float Rise = 21, RiseSeconds = 0.25f, StaySeconds = 1, FadeSeconds = 0.15f;
    label.SetText(std::move(text));
    // Back to the base line, so a pop-up that follows quickly does not start from where the last
    // one had risen to.
    label.GetNode().position.y = 0;
    Tween::Cancel(label.GetNode());
    Tween::MoveY(label.GetNode(), Rise, RiseSeconds);
    Fade(panel, 0, 1, RiseSeconds);
    // The text rises for 0.25 seconds, starts to fade at 1 and is gone at about 1.15. The panel is
    // captured by reference and must outlive that wait.
    Tween::Call(GetNode(), StaySeconds, [&panel] { Fade(panel, 1, 0, FadeSeconds); });
}

void PlayerBar::OnUpdate()
{
    if (Main::m_StageWindow->m_isVisible)
        StepTrail(*m_BarLerp, m_fLerpValue, Share(Current(), Maximum()), 0.1f);
}

double MyHPBar::Current() const
{
    return Main::m_MyStat->m_CurHP;
}

double MyHPBar::Maximum() const
{
    return Main::m_MyStat->m_MaxHP;
}

void MyHPBar::UpdateLabels()
{
    // The attack figure is refreshed along with the health, so a change in attack shows at the
    // next UpdateHPBar or Reset.
    m_ATKLabel->SetText(CommonFuctions::GetMoneyString(Main::m_MyStat->GetRealAttackStr()));
    m_Label->SetText(
        Format("{0} / {1}", CommonFuctions::GetMoneyString(Current()), CommonFuctions::GetMoneyString(Maximum())));
}

double MyMPBar::Current() const
{
    return Main::m_MyStat->m_CurMP;
}

double MyMPBar::Maximum() const
{
    return Main::m_MyStat->m_MaxMP;
}

void MyMPBar::UpdateLabels()
{
    m_Label->SetText(Format("{0:N0} / {1:N0}", Current(), Maximum()));
}

void MonsterHPBar::Init(MonsterCharManager* target)
{
    m_Target = target;
    // Without a target the old texts stay until Reset clears them, and Refresh does nothing.
    if (!target || !target->m_pMon)
        return;
    const StageManager& stage = *Main::m_StageManager;
    const std::string& name = target->m_pMon->m_MonsterName;
    if (stage.m_StageType == StageType::Normal_Boss)
        m_MonsterNameLabel->SetText(Format("{0} Boss", name));
    else if (stage.m_StageType == StageType::SpecialBoss && stage.m_CurSBT)
        m_MonsterNameLabel->SetText(Format("Lv.{0} {1}", stage.m_CurSBT->m_CurClearLevel, name));
    else if (stage.m_StageType == StageType::Normal || stage.m_StageType == StageType::DPSDungeon ||
             stage.m_StageType == StageType::GATEDungeon)
        m_MonsterNameLabel->SetText(name);
    // Filled before it is activated, so the bar does not appear with the values of the last
    // target.
    Refresh();
    SetActive(true);
    m_ElementSprite->SetSprite(target->m_pMon->m_ElementType != 0 ? "rune_dark" : "rune_light");
}

void MonsterHPBar::Reset()
{
    m_Target = nullptr;
    m_MonsterNameLabel->SetText({});
    m_LeftHPLabel->SetText({});
    // NAN differs from every number, itself included, so the next Refresh writes the label even if
    // the new target has the same health as the last.
    m_shownHP = NAN;
    m_FrontHPBar->SetValue(1);
    SetActive(false);
}

void MonsterHPBar::Refresh()
{
    if (!m_Target)
        return;
    const EnemyStat& stat = *m_Target->m_Stat;
    const float share = Share(stat.m_CurHP, stat.m_MaxHP);
    // Refreshed every step, while the health changes far less often.
    if (stat.m_CurHP != std::exchange(m_shownHP, stat.m_CurHP))
        m_LeftHPLabel->SetText(CommonFuctions::GetMoneyString(stat.m_CurHP));
    m_FrontHPBar->SetValue(share);
    StepTrail(*m_FrontHPBarLerp, m_fLerpHPValue, share, 0.25f);
}

void MonsterHPBar::OnUpdate()
{
    if (!Main::m_StageWindow->m_isVisible)
        return;
    m_fUpdateHpBarTime -= Time::Delta();
    if (m_fUpdateHpBarTime > 0)
        return;
    // At 0.004 seconds a frame the bar refreshes on every third frame; with frames of 0.01 seconds
    // or longer, on each one.
    m_fUpdateHpBarTime = 0.01f;
    Refresh();
}
