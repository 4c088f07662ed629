/*
 * Turns calls to AddHandAttack into tap charges, kept as the inventory item Inv::TapCharge, and
 * lets ClickBtn spend one on the player's current target, while OnUpdate brings the shown count
 * back in step with the inventory once a second.
 */
#include "game/skills/procs/UserHandStageSkill.h"

#include "game/battle/EffectPack.h"
#include "game/battle/MonsterCharManager.h"
#include "game/battle/MyCharManager.h"
#include "game/battle/MyStat.h"
#include "game/net/UserData.h"
#include "game/shell/Game.h"
#include "game/skills/procs/ChangeHandSkillWindow.h"

COMPONENT(UserHandStageSkill, Component, FIELDS(m_LeftCntLabel, m_Gauge), HANDLERS(ClickBtn));

void UserHandStageSkill::AddHandAttack()
{
    // In single precision ten of these come to just above 1.
    m_fUserHandAttack += 0.1f;
    m_Gauge->SetValue(m_fUserHandAttack);
    if (m_fUserHandAttack <= 1)
        return;
    m_fUserHandAttack -= 1;
    Main::m_UserData->AddInvenItem(Inv::TapCharge, 1, false);
    // An expired timer makes the next update of a logged-in player redraw the count at once.
    m_fUpateTime = 0;
}

void UserHandStageSkill::ClickBtn()
{
    if (InvCount(Inv::TapCharge) <= 0)
        return Main::m_ChangeHandSkillWindow->OpenWindow();
    const Ref<MonsterCharManager> target = Main::m_MyCharManager->m_CurTarget;
    // With nobody to hit, the tap ends before a charge is taken.
    if (!target)
        return;
    target->m_HitEffectPack->PlayEffect("hit_tap");
    target->AddDamage(Main::m_MyStat->GetRealAttackStr() * 0.1f);
    Main::m_UserData->AddInvenItem(Inv::TapCharge, -1);
    ShowCount();
}

void UserHandStageSkill::OnUpdate()
{
    if (!LoggedIn())
        return;
    m_fUpateTime -= Time::Delta();
    if (m_fUpateTime > 0)
        return;
    m_fUpateTime = 1;
    ShowCount();
}

void UserHandStageSkill::ShowCount()
{
    m_LeftCntLabel->SetText(Format("{0}", InvCount(Inv::TapCharge)));
}
