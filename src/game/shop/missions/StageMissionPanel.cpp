/*
 * Runs a chain of missions that restarts each day: the current one counts matching actions, pays
 * rubies on a press and gives way to the next. Position and progress are SEL values, and the panel
 * itself keeps only flags and a press time. Counting and claiming both end in UpdateMissionPanel,
 * which checks the day, caps the progress, announces completion and redraws. A guide node is hung
 * on the HUD button that leads to the mission, outside the panel's own place in the tree.
 */
#include "game/shop/missions/StageMissionPanel.h"

#include "game/net/UserData.h"
#include "game/shell/Game.h"
#include "game/shell/MoveTrailManager.h"
#include "game/shop/missions/Missions.h"
#include "game/stage/StageManager.h"
#include "game/stage/StageWindow.h"

COMPONENT(StageMissionPanel, Component,
          FIELDS(m_MissionNameLabel, m_MissionCntLabel, m_MissionRewardLabel, m_StepLabel, m_IconSprite, m_Gauge,
                 m_MissionRewardCompleteImg, m_ClaimEffectObj, m_GuideObj, m_GuideArrowObj, m_GuideLiftObj),
          HANDLERS(ClickGetMissionReward));

namespace
{
constexpr float PressGuardSeconds = 1;
// From this stage on a player knows the way.
constexpr int GuidedStages = 50;
constexpr int TrailLabels = 2;
constexpr float BobHeight = 14, BobSeconds = 0.45f;
// How much higher the arrow stands over the bottom row, whose buttons lie just under the vitals' figures.
constexpr float MainMenuLift = 44;

// Null once the chain is finished.
const MissionTable* CurrentMission()
{
    // The position counts from 0, and the claim of the last mission moves it past the table's end,
    // where no row is found.
    const int position = SelValue(Sel::StageMission);
    return Tables().m_MST.Has(position) ? &Tables().m_MST[position] : nullptr;
}

int& Progress()
{
    return SelValue(Sel::StageMissionProgress);
}

// True when the day turned, and the chain begins again from its first mission.
bool RestartOnNewDay()
{
    if (!StampToday(Sel::StageMissionDay))
        return false;
    // Progress goes back with the position, or yesterday's count would fall to the first mission.
    SelValue(Sel::StageMission) = Progress() = 0;
    return true;
}
}

void StageMissionPanel::AddMissionCnt(int type, int)
{
    // Otherwise the first redraw of the day would wipe what was done before it, and a chain finished yesterday would
    // not count at all.
    if (RestartOnNewDay())
        m_Active = true;
    // Read after the restart, which may have changed the current mission.
    const MissionTable* mission = CurrentMission();
    if (!m_Active || !mission || mission->m_MissionType != type)
        return;
    // May pass the goal for a while: away from normal stages the update returns before its cap.
    // Tests for completion therefore compare with "at least" the goal.
    Progress() = SaturatingAdd(Progress(), 1);
    UpdateMissionPanel();
}

void StageMissionPanel::UpdateMissionPanel()
{
    // Only the display stops here. m_Active keeps its value, so actions on other stages still
    // count.
    if (Main::m_StageManager->m_StageType != StageType::Normal)
        return SetActive(false);
    RestartOnNewDay();

    const MissionTable* mission = CurrentMission();
    m_Active = mission != nullptr;
    SetActive(m_Active);
    if (!mission)
        return;

    // Armed while the goal is not reached, and used up by the first redraw that finds it reached.
    // With a goal of 3, counts 1 and 2 arm it, 3 shows the message, and later redraws stay silent.
    if (Progress() < mission->m_SuccessCnt)
        m_MessageShowOnce = true;
    else
    {
        Progress() = mission->m_SuccessCnt;
        if (std::exchange(m_MessageShowOnce, false))
            ToastText(
                InEachLanguage([&] { return Format("[00FF00]미션 {0} 완료![-]", mission->m_MissionName.Get()); }));
    }
    ShowMission(*mission);
    PlaceGuide();
}

void StageMissionPanel::ClickGetMissionReward()
{
    // Presses within a second of the last accepted one are dropped. The field starts at 1, so none
    // passes before Time::Now reaches 2.
    if (float(Time::Now()) - m_fClickGetMissionRewardPassTime < PressGuardSeconds)
        return;
    // Set before the mission is checked, so a press that earns nothing starts the wait too.
    m_fClickGetMissionRewardPassTime = float(Time::Now());
    const MissionTable* mission = CurrentMission();
    if (!mission || Progress() < mission->m_SuccessCnt)
        return;

    // The source must be named before the rubies are granted.
    Main::m_UserData->m_GetRubyMethod = Sel::RubyFromStageMission;
    Main::m_UserData->AddInvenItem(Inv::Ruby, mission->m_Reward);
    Main::m_MoveTrailManager_Jewel->Show(TrailLabels, mission->m_Reward,
                                         m_MissionRewardLabel->GetNode().WorldPosition());
    // Position and progress move together, before the redraw. After the last mission
    // CurrentMission gives null and the redraw hides the panel.
    ++SelValue(Sel::StageMission);
    Progress() = 0;
    PlaySfx("Claim");
    m_ClaimEffectObj->Restart();
    UpdateMissionPanel();
}

void StageMissionPanel::OnAwake()
{
    Node& arrow = *m_GuideArrowObj;
    // Swings between the arrow's present height and 14 above it. Unscaled keeps it moving when
    // game time is slowed or halted.
    Tween::MoveY(arrow, arrow.position.y + BobHeight, BobSeconds).Ease(Ease::InOutSine).PingPong().Unscaled();
}

void StageMissionPanel::OnUpdate()
{
    // The arrow stands above its button, where the raised deck bar shows its presets: it steps away meanwhile.
    if (!m_GuideObj->ActiveSelf())
        return;
    // Looked up until found and then kept, so that the tree is not searched each frame.
    if (!m_mainMenu)
        m_mainMenu = Main::m_StageWindow->GetNode().Find("MainMenu");
    // PlaceGuide hangs the guide under the button it points to, so its parent is that button.
    const Node* button = m_GuideObj->Parent();
    const bool covered = button && m_mainMenu && button->IsBelow(*m_mainMenu) && Main::m_StageWindow->DeckBarUp();
    // True only when the arrow's state is the wrong one, so SetActive runs on a change alone.
    if (m_GuideArrowObj->ActiveSelf() == covered)
        m_GuideArrowObj->SetActive(!covered);
}

void StageMissionPanel::OnDisable()
{
    // The guide may hang under a HUD button and would then stay visible when the panel goes.
    if (m_GuideObj)
        m_GuideObj->SetActive(false);
}

void StageMissionPanel::ShowMission(const MissionTable& mission)
{
    m_MissionNameLabel->SetCaption(mission.m_MissionName[0], mission.m_MissionName[1]);
    m_MissionCntLabel->SetText(Format("{0}/{1}", Progress(), mission.m_SuccessCnt));
    m_MissionRewardLabel->SetText(CommonFuctions::GetMoneyString(mission.m_Reward));
    m_MissionRewardCompleteImg->SetActive(Progress() >= mission.m_SuccessCnt);
    // The stored position starts at 0: at position 4 of 30 missions the label reads 5/30.
    m_StepLabel->SetText(Format("{0}/{1}", SelValue(Sel::StageMission) + 1, Tables().m_MST.size()));
    m_IconSprite->SetSprite(Missions::IconOf(mission.m_MissionType));
    m_Gauge->SetRatio(Progress(), mission.m_SuccessCnt);
}

void StageMissionPanel::PlaceGuide()
{
    const MissionTable* mission = LoggedIn() && ActiveInHierarchy() ? CurrentMission() : nullptr;
    Node* button = nullptr;
    // The guide is for unfinished missions and early stages: a highest stage of 49 still gets it,
    // 50 does not.
    if (mission && Progress() < mission->m_SuccessCnt && SelValue(Sel::HighestStage) < GuidedStages)
        button = Main::m_StageWindow->GetNode().Find(Missions::ButtonOf(mission->m_MissionType));
    // Turn and lift depend only on the button, so they are set just when it changes.
    if (button && button != m_GuideObj->Parent())
    {
        m_GuideObj->SetParent(*button);
        // The menu's button has no room above it.
        m_GuideObj->rotation = button->name == "MenuBtn" ? 180 : 0;
        if (!m_mainMenu)
            m_mainMenu = Main::m_StageWindow->GetNode().Find("MainMenu");
        m_GuideLiftObj->position.y = m_mainMenu && button->IsBelow(*m_mainMenu) ? MainMenuLift : 0;
    }
    // With no button to point at, the guide keeps its old parent and is hidden.
    m_GuideObj->SetActive(button != nullptr);
}
