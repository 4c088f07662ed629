#pragma once

#include "game/shell/Window.h"

class ActiveSkillSlot;
class DamageRankingWindow;
class AttendanceWindow;
class OffLineRewardPanel;
class RankingListWindow;
class WeeklyRewardBadge;
class StageClearRewardWindow;
class StageDeckWindow;
class StageDPSWindow;
class StageGATEWindow;
class StageGodModPanel;
class StageLeftTimeWindow;
class StageLeftTopPanel;
class StageMissionPanel;
class StageRightPanelWindow;
class StageStarDustPanel;
class StageStepWindow;
class StageTopPanel;
class StageWaveWindow;
class UIJoystick;
class UserHandStageSkill;
struct ChatData;
struct SkillTable;

// The battle HUD, which is also the lobby: its menus open every feature.
class StageWindow : public Window
{
public:
    bool m_isFirstOpen = true, m_isLoadingEnd = false, m_isPause = false;

    Ref<StageTopPanel> m_StageTopPanel;
    Ref<StageLeftTopPanel> m_StageLeftTopPanel;
    Ref<StageStarDustPanel> m_StageStarDustPanel;
    Ref<StageRightPanelWindow> m_StageRightPanelWindow;
    Ref<StageGodModPanel> m_StageGodModPanel;
    Ref<StageWaveWindow> m_StageWaveWindow;
    Ref<StageLeftTimeWindow> m_StageLeftTimeWindow;
    Ref<StageDPSWindow> m_StageDPSWindow;
    Ref<StageGATEWindow> m_StageGATEWindow;
    Ref<StageStepWindow> m_StageStepWindow;
    Ref<UIJoystick> m_Joystick;
    Ref<UserHandStageSkill> m_UserHandStageSkill;
    Ref<StageMissionPanel> m_StageMissionPanel;
    Ref<OffLineRewardPanel> m_OffLineRewardPanel;
    std::vector<Ref<ActiveSkillSlot>> m_ActiveSkillSlot;

    // The pages of other windows whose badges are on the HUD.
    Ref<StageClearRewardWindow> m_StageClearRewardWindow;
    std::vector<Ref<RankingListWindow>> m_RankingWindows;
    // The badges of the rankings whose windows may wait to be built.
    std::vector<Ref<WeeklyRewardBadge>> m_RankingBadges;
    std::vector<Ref<AttendanceWindow>> m_AttendanceWindows;

    // What each layout shows. A node may be in several lists.
    std::vector<Ref<Node>> m_NormalUIRoot, m_PvPUIRoot, m_DungeonUIRoot, m_FollowDungeonUIRoot, m_QuestDungeonUIRoot,
        m_DPSDungeonUIRoot, m_StepDungeonUIRoot;
    // One picker of each kind for the normal stages, and one for every other type.
    std::vector<Ref<StageDeckWindow>> m_DeckWindow_NormalDungeon, m_DeckWindow_OtherDungeon;
    Ref<StageDeckWindow> m_WeaponStageDeckWindow_FollowDungeon;
    Ref<DamageRankingWindow> m_DamageRankingWindow;
    Ref<Node> m_UIRoot, m_QuestBtnObj, m_CristMasEventBtnObj, m_BottomDeckRoot, m_BottomDeckUpBtnObj;
    // Says over the field that the battle stands still.
    Ref<Node> m_PausedObj;
    // These fade as the deck bar goes down, but stay active, so their procs and damage counters go on.
    std::vector<Ref<Node>> m_PartyDetails;
    Ref<Node> m_OutBtnObj, m_SpeedOnObj, m_PauseOnObj, m_PauseBtnObj;
    // The count of monsters left, which a match against another player and the climb have none of.
    Ref<Node> m_LeftMonsterCntObj;
    Ref<Label> m_LeftMonsterCntLabel, m_TotalBPLabel;
    Ref<Toggle> m_StageRepeatToggle;

    void OpenWindow() override;
    void CloseWindow() override;
    void UpdateUIPanelStageType();
    void UpdateLeftMonsterCntLabel();
    // "Power" and the battle power that was last worked out.
    void UpdateBPLabel();
    // Gives a timed skill to the first free indicator.
    void AddActiveSkill(SkillTable* skill);
    void ResetActiveSkill();
    // The HUD shows no chat lines.
    void AddNormalChat(const ChatData&) {}

    void Click3SpeedBtn();
    void ClickPauseBtn();
    void ClickLobbyBtn();
    void ClickRetry();
    void ClickTimeOverNormalStageBtn();
    void ClickOutBtn();
    void ClickAllKillBtn();
    void ClickStageChangeWindow();
    void ClickDeckDownBtn();
    void ClickDeckUpBtn();
    void ShowUpBtn();
    // The deck bar is up, or on its way, over the space above the main menu.
    bool DeckBarUp() const;

protected:
    // Sets again what the HUD's code wrote in the old language.
    void RedrawTexts() override;

private:
    void RefreshFeatures();
    void OpenDeckPickers();
    void ShowTimeScale();
    void SlideDeckBar(bool up);
};
