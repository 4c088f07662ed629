/*
 * Each update shows or hides the model by the first lab row's unlock stage, then times how long
 * the player stays near while a stage is playing and no bubble is up.
 */
#include "game/heroes/lab/LabNPC.h"

#include "game/battle/MyCharManager.h"
#include "game/shell/Game.h"
#include "game/stage/StageManager.h"

COMPONENT(LabNPCTalkWindow, TalkBubble);
COMPONENT(LabNPC, Component, FIELDS(m_LabNPCTalkWindow, m_NPCModelRoot, m_iNPCIndex, m_NeedOpenTime, m_NeedOpenRange));

void LabNPC::OnUpdate()
{
    const bool labOpen = LoggedIn() && SelValue(Sel::HighestStage) >= Tables().m_LAB[0].m_iUnLockFloor;
    m_NPCModelRoot->SetActive(labOpen);
    if (labOpen && Main::m_StageManager->IsPlaying() && !m_LabNPCTalkWindow->m_isShow)
        TalkProcess();
}

void LabNPC::TalkProcess()
{
    if (Distance(GetNode().position, Main::m_MyCharManager->GetNode().position) >= m_NeedOpenRange)
    {
        // Walking out of range is what arms the next talk, and it also restarts the wait from
        // zero.
        m_ActiveOnce = true;
        m_NearTime = 0;
        return;
    }
    m_NearTime += Time::Delta();
    // The flag is tested after the time, so an early frame cannot use it up.
    if (m_NearTime > m_NeedOpenTime && std::exchange(m_ActiveOnce, false))
        Speak();
}

void LabNPC::Speak()
{
    std::vector<const CharTalkTable*> lines;
    for (const CharTalkTable& line : Tables().m_CTT)
        if (line.m_NPCIndex == m_iNPCIndex)
            lines.push_back(&line);
    if (!lines.empty())
        m_LabNPCTalkWindow->ShowTalk(lines[CosmeticRandom.Range(0, int(lines.size()))]->Talk);
}
