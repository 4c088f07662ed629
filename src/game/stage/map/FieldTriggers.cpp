/*
 * Both triggers add up frame time in Charge while the player is in range and act once it passes
 * m_NeedOpenTime. They differ in what ends a charge: the box disarms itself after opening, while
 * the gate starts over whenever the player leaves. Neither charges unless the stage is playing.
 */
#include "game/stage/map/FieldTriggers.h"

#include "game/battle/MyCharManager.h"
#include "game/shell/Main.h"
#include "game/stage/StageManager.h"

COMPONENT(FieldTrigger, Component, FIELDS(m_BoxObj, m_GetEffectObj, m_OpenGauge, m_NeedOpenTime, m_NeedOpenRange));
COMPONENT(MissionBox, FieldTrigger, FIELDS(m_Enable));
COMPONENT(WarpGate, FieldTrigger, FIELDS(m_ToLab));

bool FieldTrigger::PlayerIsNear() const
{
    return Distance(GetNode().position, Main::m_MyCharManager->GetNode().position) < m_NeedOpenRange;
}

bool FieldTrigger::Charge()
{
    m_NearOpenTime += Time::Delta();
    UpdateOpenGauge();
    return m_NearOpenTime > m_NeedOpenTime;
}

void MissionBox::initialize()
{
    m_BoxObj->SetActive(true);
    m_GetEffectObj->SetActive(false);
    SetActive(true);
    Enable();
}

void MissionBox::Reset()
{
    GetNode().position.z = GetNode().position.y;
    // initialize arms the box without touching its charge, so the charge, time and range are set
    // below, replacing whatever those fields held.
    initialize();
    m_NearOpenTime = 0;
    m_NeedOpenTime = 2;
    m_NeedOpenRange = 100;
    UpdateOpenGauge();
}

void MissionBox::Disable()
{
    m_Enable = false;
    SetActive(false);
}

void MissionBox::OnUpdate()
{
    // Charge must stay last: it adds time when called, and the earlier tests keep it from counting
    // while the box is disarmed, the stage is halted or the player is away.
    if (!m_Enable || !Main::m_StageManager->IsPlaying() || !PlayerIsNear() || !Charge())
        return;
    m_BoxObj->SetActive(false);
    m_GetEffectObj->SetActive(true);
    // Disarmed at once, so the box cannot open again during the two seconds its effect stays
    // visible.
    m_Enable = false;
    Tween::Call(GetNode(), 2, [this] { Disable(); });
}

void WarpGate::InGame()
{
    Main::m_StageManager->LoadStage(StageType::Normal);
}

void WarpGate::InLab()
{
    Main::m_StageManager->LoadStage(StageType::LAB);
}

void WarpGate::OnUpdate()
{
    if (!Main::m_StageManager->IsPlaying())
        return;
    // While the player stays, Charge keeps returning true after the time is up, and m_ActiveOnce
    // lets only the first of those frames through. Leaving arms the gate again.
    if (!PlayerIsNear())
    {
        m_NearOpenTime = 0;
        m_ActiveOnce = true;
        m_OpenGauge->SetValue(0);
    }
    else if (Charge() && std::exchange(m_ActiveOnce, false))
    {
        m_GetEffectObj->Restart();
        Tween::Call(GetNode(), 0.25f, [this] { m_ToLab ? InLab() : InGame(); });
    }
}
