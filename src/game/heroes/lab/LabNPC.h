#pragma once

#include "game/stage/map/CharTalkWindow.h"

// The bubble of someone from the lab.
class LabNPCTalkWindow : public TalkBubble
{
};

// Someone from the lab, who stands on the field once the lab is open and speaks once to a player who lingers nearby.
class LabNPC : public Component
{
public:
    Ref<LabNPCTalkWindow> m_LabNPCTalkWindow;
    Ref<Node> m_NPCModelRoot;
    // The speaker's number among the talk lines.
    int m_iNPCIndex = -1;
    float m_NeedOpenTime = 1, m_NeedOpenRange = 300;
    float m_NearTime = 0;
    bool m_ActiveOnce = true;

    void OnUpdate() override;

private:
    void TalkProcess();
    void Speak();
};
