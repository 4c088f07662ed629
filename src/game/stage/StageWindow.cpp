/*
 * Runs the HUD over a stage. OpenWindow refreshes the badges and deck pickers before the panel
 * shows, and UpdateUIPanelStageType later fits the layout to the manager's current stage type.
 * That layout comes from one bit mask, StageKind::Of(type).hud, which picks the root nodes, the
 * counters and the state of some buttons. Speed and pause both act on Time::Scale, with m_isPause
 * as the record of a pause. The deck bar keeps no flag of its own: its position on the screen is
 * its state.
 */
#include "game/stage/StageWindow.h"

#include "game/battle/EnemyManager.h"
#include "game/battle/MonsterCharManager.h"
#include "game/growth/artifacts/MainArtifactWindow.h"
#include "game/growth/blessings/BlessWindow.h"
#include "game/modes/clans/ClanWindows.h"
#include "game/modes/follow/FollowWindows.h"
#include "game/modes/rankings/RankingListWindow.h"
#include "game/net/UserData.h"
#include "game/shell/Game.h"
#include "game/shop/collections/XGetRewardWindow.h"
#include "game/shop/events/AttendanceWindow.h"
#include "game/shop/events/ChristMasEventWindow.h"
#include "game/shop/missions/StageMissionPanel.h"
#include "game/shop/offline/ReEnterRewardWindow.h"
#include "game/shop/tracks/BracketListWindow.h"
#include "game/shop/tracks/OnlineRewardWindow.h"
#include "game/shop/tracks/RewardTrackWindow.h"
#include "game/skills/ActiveSkillSlot.h"
#include "game/skills/active/ActiveSkill.h"
#include "game/skills/procs/UserHandStageSkill.h"
#include "game/stage/FeatureCalls.h"
#include "game/stage/StageKind.h"
#include "game/stage/StageManager.h"
#include "game/stage/decks/StageDeckWindow.h"
#include "game/stage/hud/DamageRankingWindow.h"
#include "game/stage/hud/StageCounters.h"
#include "game/stage/hud/StageGodModPanel.h"
#include "game/stage/hud/StageLeftTopPanel.h"
#include "game/stage/hud/StageMenus.h"
#include "game/stage/hud/StageStarDustPanel.h"
#include "game/stage/hud/StageTopPanel.h"
#include "game/stage/hud/UIJoystick.h"
#include "game/stage/windows/StageChangeWindow.h"

#include <map>

// Members are bound by the names listed here, so a renamed field or handler must be renamed in
// this list too. Those under OPTIONAL_FIELDS may be absent, which is why m_PausedObj and
// m_LeftMonsterCntObj are tested before use.
COMPONENT(StageWindow, Window,
          FIELDS(m_StageTopPanel, m_StageLeftTopPanel, m_StageStarDustPanel, m_StageRightPanelWindow,
                 m_StageGodModPanel, m_StageWaveWindow, m_StageLeftTimeWindow, m_StageDPSWindow, m_StageGATEWindow,
                 m_StageStepWindow, m_Joystick, m_UserHandStageSkill, m_StageMissionPanel, m_ActiveSkillSlot,
                 m_NormalUIRoot, m_DungeonUIRoot, m_FollowDungeonUIRoot, m_DeckWindow_NormalDungeon,
                 m_DeckWindow_OtherDungeon, m_WeaponStageDeckWindow_FollowDungeon, m_UIRoot, m_QuestBtnObj,
                 m_CristMasEventBtnObj, m_BottomDeckRoot, m_BottomDeckUpBtnObj, m_PartyDetails, m_OutBtnObj,
                 m_SpeedOnObj, m_PauseOnObj, m_PauseBtnObj, m_LeftMonsterCntLabel, m_TotalBPLabel, m_StageRepeatToggle,
                 m_OffLineRewardPanel, m_StageClearRewardWindow, m_RankingWindows, m_AttendanceWindows,
                 m_DamageRankingWindow),
          OPTIONAL_FIELDS(m_RankingBadges, m_PvPUIRoot, m_QuestDungeonUIRoot, m_DPSDungeonUIRoot, m_StepDungeonUIRoot,
                          m_PausedObj, m_LeftMonsterCntObj),
          HANDLERS(Click3SpeedBtn, ClickPauseBtn, ClickLobbyBtn, ClickRetry, ClickTimeOverNormalStageBtn, ClickOutBtn,
                   ClickAllKillBtn, ClickStageChangeWindow, ClickDeckDownBtn, ClickDeckUpBtn));

namespace
{
constexpr float DeckBarDownY = -60, DeckSlideSeconds = 0.5f;
constexpr double KillAllDamage = 99'999'999;
}

void StageWindow::OpenWindow()
{
    m_isLoadingEnd = true;
    // The exchange clears the flag before the calls run, so the rank request and the event notice
    // happen at the first opening and not at later ones.
    if (std::exchange(m_isFirstOpen, false))
    {
        Main::m_UserData->GetStageRank();
        // The notice of a running event greets the first lobby of a run.
        FeatureCalls::Call("EventWindow", "ShowAtLobby");
    }
    // A feature's fault must not keep the HUD shut.
    Guarded(this, [this] { RefreshFeatures(); });
    m_StageGodModPanel->UpdateWindow();
    Main::m_MyStageSkillManager->UpdateWindow();
    OpenDeckPickers();
    // The marks are searched for at each opening, so a new mark below m_UIRoot needs no field
    // here.
    for (XGetRewardNoticeMark* mark : m_UIRoot->GetAllInChildren<XGetRewardNoticeMark>())
        mark->UpdateWindow();

    m_CristMasEventBtnObj->SetActive(LetterEvent::Runs(Main::m_UserData->m_iServerYMD));
    // The panel appears after its contents have been brought up to date.
    m_MainPanel->SetActive(true);
    m_isVisible = true;
}

void StageWindow::CloseWindow()
{
    m_MainPanel->SetActive(false);
    // The HP and MP bars and the monster's bar read this flag and stop moving while it is false. A
    // pause and the time scale are left as they are.
    m_isVisible = false;
}

// Runs at each opening and again when the texts are redrawn, so whatever is added here must bear
// being repeated.
void StageWindow::RefreshFeatures()
{
    Main::m_GetRewardTrack->Recount();
    m_StageLeftTopPanel->OpenWindow();
    m_StageStarDustPanel->OpenWindow();
    // The target is named by two strings, so renaming that window or its method means changing
    // them here as well.
    FeatureCalls::Call("AchieveWindow", "UpdateAchievementCnt");
    Main::m_BlessWindow->UpdateBlessLabel();
    m_StageLeftTopPanel->UpdateGodModeBtnLabel();
    m_StageMissionPanel->UpdateMissionPanel();
    Main::m_StageRewardTrack->Recount();

    Main::m_LevelRewardTrack->Recount();
    Main::m_OnlineRewardWindow->UpdateLobbyNotice();
    // A hall that waits to be built sets its locks when it opens.
    if (Window::IsBuilt(Main::m_MainArtifactWindow))
        Main::m_MainArtifactWindow->UpdateTabUI();
    else
        Main::m_ArtifactLevels->Take();
    FeatureCalls::Call("MailBoxWindow", "UpdateLobbyNotice");
    m_StageClearRewardWindow->UpdateLobbyNotice();
    Main::m_MonsterKillRewardWindow->UpdateLobbyNotice();
    for (const auto& ranking : m_RankingWindows)
        ranking->UpdateLobbyNotice();
    for (const auto& badge : m_RankingBadges)
        badge->UpdateLobbyNotice();
    for (const auto& card : m_AttendanceWindows)
        card->UpdateLobbyNotice();
}

void StageWindow::OpenDeckPickers()
{
    // These open on the row in use now, so opening them writes the preset back to where it was
    // read.
    for (const auto& picker : m_DeckWindow_OtherDungeon)
        picker->OpenWindow(Decks::CurrentPresetRow(picker->m_Kind));
    // Opening a picker other than the weapon one also puts its saved preset into use. Outside the
    // normal stages that would replace the presets of the running dungeon with those of the normal
    // stage, hence the test.
    if (IsNormalStage(Main::m_StageManager->m_StageType))
        for (const auto& picker : m_DeckWindow_NormalDungeon)
            picker->OpenWindow(Tables().m_DGT[Dgt::NormalStage]);
    // The choice is saved to the weapon row in use, not to a dungeon's own row.
    m_WeaponStageDeckWindow_FollowDungeon->OpenWindow(Sel::WeaponPreset);
}

void StageWindow::UpdateUIPanelStageType()
{
    // The type is read from the manager, so it must be set there before this method is called.
    const StageType type = Main::m_StageManager->m_StageType;
    const unsigned shown = StageKind::Of(type).hud;
    m_StageTopPanel->UpdateWindow();
    // Closed first, so that a ranking from the last stage does not linger in a type that opens
    // none.
    m_DamageRankingWindow->CloseWindow();
    if (type == StageType::Dungeon7)
        m_DamageRankingWindow->OpenWindow(MainFollowWindow::Followed());
    else if (type == StageType::Dungeon8 || type == StageType::AzitBattle)
        m_DamageRankingWindow->OpenWindow(MainClanWindow::Allies());

    const std::pair<unsigned, const std::vector<Ref<Node>>&> layouts[] = {
        {Hud::Normal, m_NormalUIRoot},      {Hud::PvP, m_PvPUIRoot},
        {Hud::Dungeon, m_DungeonUIRoot},    {Hud::Party, m_FollowDungeonUIRoot},
        {Hud::Quest, m_QuestDungeonUIRoot}, {Hud::Damage, m_DPSDungeonUIRoot},
        {Hud::Step, m_StepDungeonUIRoot}};
    // Each node is set once, so one that stays keeps its running tasks.
    std::map<Node*, bool> wanted;
    // A node in several lists is shown if one of them is. With just Hud::Dungeon set, a node in
    // both the normal and the dungeon list gets false, then true, and stays true whichever list
    // comes first. Calling SetActive inside this walk would let the last list win.
    for (const auto& [part, roots] : layouts)
        for (const Ref<Node>& root : roots)
            if (root)
                wanted[root.Get()] |= (shown & part) != 0;
    for (const auto& [root, active] : wanted)
        root->SetActive(active);

    const std::pair<unsigned, StageCounter&> counters[] = {{Hud::Waves, *m_StageWaveWindow},
                                                           {Hud::TimeLimit, *m_StageLeftTimeWindow},
                                                           {Hud::DpsCounter, *m_StageDPSWindow},
                                                           {Hud::GateCounter, *m_StageGATEWindow},
                                                           {Hud::StepCounter, *m_StageStepWindow}};
    // Counters outside the mask are closed explicitly, since one may still be open from the stage
    // before.
    for (const auto& [part, counter] : counters)
        shown& part ? counter.OpenWindow() : counter.CloseWindow();

    // With Hud::Normal and Hud::Quest both set the button is hidden. Without Hud::Normal this step
    // leaves it alone.
    if (shown & Hud::Normal)
        m_QuestBtnObj->SetActive(!(shown & Hud::Quest));
    // The button leads back to the normal stage, so it has no use there.
    m_OutBtnObj->SetActive(!IsNormalStage(type));
    if (m_LeftMonsterCntObj)
        m_LeftMonsterCntObj->SetActive(!(shown & (Hud::PvP | Hud::Step)));
    // Steps would count while the clock stood still.
    const bool climbing = shown & Hud::Step;
    m_PauseBtnObj->SetActive(!climbing);
    // ClickPauseBtn is a toggle, so it may be called only while paused; otherwise it would start a
    // pause. Here it also brings the scale back to 1, which the hidden button no longer could.
    if (climbing && m_isPause)
        ClickPauseBtn();
}

void StageWindow::UpdateBPLabel()
{
    m_TotalBPLabel->SetText(Tr("전투력 {0}", CommonFuctions::GetMoneyString(Main::m_UserData->m_CurMyBP)));
}

void StageWindow::RedrawTexts()
{
    UpdateBPLabel();
    m_StageTopPanel->ShowTitle();
    m_StageLeftTopPanel->RedrawTexts();
    RefreshFeatures();
}

void StageWindow::UpdateLeftMonsterCntLabel()
{
    const EnemyManager& enemies = *Main::m_EnemyManager;
    m_LeftMonsterCntLabel->SetText(Format("{0} / {1}", enemies.m_CurMonCnt, enemies.m_MaxMonCnt));
}

void StageWindow::AddActiveSkill(SkillTable* skill)
{
    // A slot without m_pSKT is free. The return ends the walk at the first one, and when none is
    // free the skill is not shown.
    for (const auto& slot : m_ActiveSkillSlot)
        if (!slot->m_pSKT)
            return slot->SetData(skill);
}

void StageWindow::ResetActiveSkill()
{
    for (const auto& slot : m_ActiveSkillSlot)
        slot->SetData(nullptr);
}

// Switches between scale 1 and 2. During a pause the scale is 0, neither branch fits, and the
// click leaves the pause in force.
void StageWindow::Click3SpeedBtn()
{
    if (Time::Scale() == 2)
        Time::SetScale(1);
    else if (Time::Scale() == 1)
        Time::SetScale(2);
    ShowTimeScale();
}

void StageWindow::ClickPauseBtn()
{
    m_isPause = !m_isPause;
    // Resuming goes to 1 whatever the speed was before the pause: 2 becomes 0 and then 1.
    Time::SetScale(m_isPause ? 0 : 1);
    ShowTimeScale();
}

// The speed mark follows the real scale rather than a flag, so call this after each change of
// scale.
void StageWindow::ShowTimeScale()
{
    m_SpeedOnObj->SetActive(Time::Scale() == 2);
    m_PauseOnObj->SetActive(m_isPause);
    if (m_PausedObj)
        m_PausedObj->SetActive(m_isPause);
}

void StageWindow::ClickLobbyBtn()
{
    Main::m_StageManager->SetState(STAGESTATE::LOADINGLOBBY);
}

void StageWindow::ClickRetry()
{
    Main::m_StageManager->SetState(STAGESTATE::LOADING);
}

void StageWindow::ClickTimeOverNormalStageBtn()
{
    Main::m_StageManager->LodingNormalStage();
}

void StageWindow::ClickOutBtn()
{
    Main::m_StageManager->LodingNormalStage();
}

void StageWindow::ClickAllKillBtn()
{
    // A kill can bring on the next group, which must neither be hit nor upset the walk.
    std::vector<Ref<MonsterCharManager>> living = Main::m_EnemyManager->m_EnemyCharList;
    // Removes the dead from the copy; the manager's list stays as it is.
    std::erase_if(living, [](const auto& monster) { return monster->isDie(); });
    for (const auto& monster : living)
        monster->AddDamage(KillAllDamage);
}

void StageWindow::ClickStageChangeWindow()
{
    Main::m_StageChangeWindow->OpenWindow();
}

void StageWindow::ClickDeckDownBtn()
{
    SlideDeckBar(false);
}

void StageWindow::ClickDeckUpBtn()
{
    SlideDeckBar(true);
    // Hidden at once, whereas on the way down the button returns when the slide has ended.
    m_BottomDeckUpBtnObj->SetActive(false);
}

void StageWindow::ShowUpBtn()
{
    m_BottomDeckUpBtnObj->SetActive(true);
}

bool StageWindow::DeckBarUp() const
{
    // The bar rests at 0 when up and at -60 when down, and the halfway mark is -30. During a
    // slide, -20 therefore counts as up and -45 as down.
    return m_BottomDeckRoot->position.y > DeckBarDownY / 2;
}

void StageWindow::SlideDeckBar(bool up)
{
    // A click may come in the middle of a slide. Without the cancel, two tweens would pull the bar
    // in opposite directions, and the ShowUpBtn of a broken-off downward slide could bring the
    // button back under a raised bar.
    Tween::Cancel(*m_BottomDeckRoot);
    for (const Ref<Node>& panel : m_PartyDetails)
    {
        Tween::Cancel(*panel);
        Tween::Alpha(*panel, up ? 1 : 0, DeckSlideSeconds).Ease(Ease::OutQuart);
    }
    Tween& slide = Tween::MoveY(*m_BottomDeckRoot, up ? 0 : DeckBarDownY, DeckSlideSeconds).Ease(Ease::OutQuart);
    if (!up)
        slide.OnComplete([this] { ShowUpBtn(); });
}
