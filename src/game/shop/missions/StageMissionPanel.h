#pragma once

#include "engine/Engine.h"

struct MissionTable;

// The day's chain of missions on the HUD, one at a time, which also shows a newcomer round the game.
class StageMissionPanel : public Component
{
public:
    // Every call counts one action, whatever the second argument.
    void AddMissionCnt(int type, int = 1);
    // Restarts the chain on a new day, and redraws.
    void UpdateMissionPanel();
    void ClickGetMissionReward();

    Ref<Label> m_MissionNameLabel, m_MissionCntLabel, m_MissionRewardLabel, m_StepLabel;
    Ref<Sprite> m_IconSprite;
    Ref<Gauge> m_Gauge;
    Ref<Node> m_MissionRewardCompleteImg;
    Ref<Node> m_ClaimEffectObj;
    // The ring and arrow that point a newcomer to the HUD button of the mission.
    Ref<Node> m_GuideObj, m_GuideArrowObj, m_GuideLiftObj;
    bool m_MessageShowOnce = true;
    // A mission is current, and counting is on.
    bool m_Active = true;
    float m_fClickGetMissionRewardPassTime = 1;

    void OnAwake() override;
    void OnEnable() override { PlaceGuide(); }
    void OnUpdate() override;
    void OnDisable() override;

private:
    void ShowMission(const MissionTable& mission);
    void PlaceGuide();

    // The HUD's row of main buttons, which the raised deck bar stands over.
    Ref<Node> m_mainMenu;
};
