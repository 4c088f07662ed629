/*
 * Takes the battle scene from a chosen stage type to a field with the player in it, ready for its
 * first monsters. A caller sets the type and the LOADING state. The state machine then runs Load,
 * which empties the field and sets the scene, and after it SpawnPlayer, which looks up the type's
 * StageKind row and sets the spawn state named there. Both read m_StageType, so it must be set
 * before LOADING begins. Calls made through After can arrive late, so those for normal stages
 * check the type again.
 */
#include "game/stage/StageManager.h"

#include "engine/animation/Figure.h"
#include "engine/draw/Camera.h"
#include "engine/draw/Image.h"
#include "game/battle/EnemyManager.h"
#include "game/battle/MyCharManager.h"
#include "game/battle/MyStat.h"
#include "game/modes/clans/ClanWindows.h"
#include "game/modes/dungeons/DungeonEnterWindow.h"
#include "game/modes/follow/FollowWindows.h"
#include "game/modes/quests/MainQuestWindow.h"
#include "game/modes/step/StepDungeonManager.h"
#include "game/modes/story/MainStoryDungeonWindow.h"
#include "game/net/UserData.h"
#include "game/shell/Game.h"
#include "game/shell/LobbyManager.h"
#include "game/shell/SFXManager.h"
#include "game/shell/TalkWindowManager.h"
#include "game/shop/collections/CollectionCounts.h"
#include "game/skills/objects/Turret.h"
#include "game/stage/StageKind.h"
#include "game/stage/StageWindow.h"
#include "game/stage/decks/Decks.h"
#include "game/stage/hud/Bars.h"
#include "game/stage/hud/StageCounters.h"
#include "game/stage/hud/StageTopPanel.h"
#include "game/stage/map/BattleMapManager.h"
#include "game/stage/map/CameraFollowChar.h"
#include "game/stage/windows/LoadingWindow.h"

COMPONENT(StageManager, Component,
          FIELDS(m_BattleCamera, m_DummmyRoot, m_StageAbnormalRoot, m_MonSpwanPos, m_NormalDungeonObj, m_PvPDungeonObj,
                 m_StepDungeonObj));

namespace
{
// Load counts itself first and compares with a strict greater-than, so twenty loads pass without a
// trim and the twenty-first trims the image cache and starts the count again.
constexpr int LoadsBetweenCleanUps = 20;
// A table row that holds this value as its background also leaves the map unchanged.
constexpr int KeepBackground = -1;

// Turns a window's selection into a reference, so callers need no null check of their own; `what`
// only fills in the message of the exception.
template <class Row>
Row& Chosen(Row* row, const char* what)
{
    if (!row)
        throw std::logic_error(Format("The stage needs a {0}, and none was chosen", what));
    return *row;
}

void ShowAll(const std::vector<Ref<Node>>& nodes, bool shown)
{
    for (const Ref<Node>& node : nodes)
        node->SetActive(shown);
}
}

// Setting the state that is already current starts it afresh: its clock returns to zero and its
// entry action runs again on the next update.
void StageManager::SetState(STAGESTATE value)
{
    m_ActiveOnce = true;
    m_ActiveTime = 0;
    m_StageState = value;
    Log::Info(Format("m_StageState = {0}", StateName(value)));
}

void StageManager::LoadStage(StageType type)
{
    m_StageType = type;
    SetState(STAGESTATE::LOADING);
}

// Only the type is stored here; LOADING is not set, because the lobby's own state machine takes
// over from this point.
void StageManager::EnterStage(StageType value)
{
    m_StageType = value;
    Main::m_LobbyManager->SetState(GAMEROOMSTATE::STAGE);
}

// The type is tested when the call arrives, not when it was scheduled, so a late reload cannot
// pull the player out of another kind of stage.
void StageManager::LodingNormalStage_For_Normal()
{
    if (IsNormalStage(m_StageType))
        LodingNormalStage();
    else
        Log::Info("다른 스테이지 진행중이다. 버그 고침");
}

// The delay belongs to this component's node, which is what lets CancelDelayedCalls find it again
// without a handle.
void StageManager::After(float seconds, void (StageManager::*call)())
{
    Tween::Call(GetNode(), seconds, [this, call] { (this->*call)(); });
}

void StageManager::CancelDelayedCalls()
{
    Tween::Cancel(GetNode());
}

// The load changes the type to Normal_Boss, so a second call during the boss fight fails the test
// and does nothing.
void StageManager::CallBoss()
{
    if (m_StageType == StageType::Normal)
        LoadStage(StageType::Normal_Boss);
}

// Goes straight to the spawn state without LOADING, so the field, the player and m_CurWave stay as
// they are between waves.
void StageManager::SpawnWave()
{
    if (m_StageType == StageType::Normal)
        SetState(STAGESTATE::SPAWN_SUB1_NMONSTER);
}

// The first matching row wins. Null means that the current stage has no story, which StartWave
// takes as nothing to tell.
const StoryTable* StageManager::FindStageSTT() const
{
    for (const StoryTable& story : Tables().m_STT)
        if (story.m_ShowStageIndex == SelValue(Sel::CurrentStage))
            return &story;
    return nullptr;
}

DungeonTable& StageManager::EnteredDungeon()
{
    return Chosen(Main::m_DungeonEnterWindow->m_pDGT, "dungeon");
}

QuestTable& StageManager::EnteredQuest()
{
    return Chosen(Main::m_MainQuestWindow->m_QuestMapWindow->pCurQST, "quest");
}

StoryDungeonTable& StageManager::EnteredStory()
{
    return Chosen(Main::m_MainStoryDungeonWindow->m_StoryDungeonWindow->m_pSTDT, "story chapter");
}

std::string StageManager::DungeonStageTitle()
{
    const DungeonTable& dungeon = EnteredDungeon();
    // A negative selector means that the dungeon keeps no stage, and it counts as stage 0. Stages
    // are stored from zero and shown from one, so a stored 4 reads as 5 in the title.
    const int stage = dungeon.m_CurStage_Sel < 0 ? 0 : SelValue(dungeon.m_CurStage_Sel);
    return Tr("{0} {1}단계", dungeon.m_DungeonName.Get(), stage + 1);
}

// Adding a value that is already present keeps the first text. Keys match only when the doubles
// are exactly equal, so look up the same number that was added, not one computed again.
void StageManager::AddDamgeText(double value, std::string text)
{
    m_DamageNumCache.emplace(value, std::move(text));
}

std::string StageManager::FindDamageNumText(double value) const
{
    const auto found = m_DamageNumCache.find(value);
    return found == m_DamageNumCache.end() ? std::string() : found->second;
}

void StageManager::Load()
{
    StageWindow& hud = *Main::m_StageWindow;
    MyCharManager& player = *Main::m_MyCharManager;

    Main::m_EnemyManager->RemoveInstant();
    // The exchange clears the flag as it reads it, so later loads keep the music until something
    // raises the flag again.
    if (std::exchange(m_BGMOnce, false))
        Main::m_SFXManager->ChangeBGM();
    Main::m_UserData->m_CurMonsterKillCnt = 0;
    m_InfinityDungeonCurStep = 0;
    hud.m_StageTopPanel->UpdateGauge();
    player.GetNode().position = {};
    if (++m_iClearCnt > LoadsBetweenCleanUps)
    {
        m_iClearCnt = 0;
        ImageCache::Trim(0);
    }
    Main::m_CollectionCounts->UpdateAllXGRTCnt();
    Main::m_MyStat->ShowBPAddWindow();

    Main::m_BattleMapManager->CreateDayWeather();
    Main::m_BattleMapManager->ResetMapSize();
    Main::m_CameraFollowChar->m_fLerpValue = 0;
    hud.UpdateUIPanelStageType();
    Main::m_LoadingWindow->OpenWindow();
    ResetField();

    m_CurWave = 0;
    // A boss load also starts from wave 0 but leaves the wave marks and the deck presets alone.
    if (m_StageType == StageType::Normal)
    {
        hud.m_StageWaveWindow->UpdateWaveMark();
        Decks::UsePresetsOf(Tables().m_DGT[Dgt::NormalStage]);
    }
    m_BattleCamera->size = m_StageType == StageType::TotalPvP ? 1 : Main::m_BattleMapManager->m_CurCamOrthoSize;
    ShowStageBackground();
}

// Takes away what the last fight left behind.
void StageManager::ResetField()
{
    m_AndroidList.clear();
    m_TornadoList.clear();
    m_StageAbnormalRoot->DestroyChildren();
    m_DummmyRoot->DestroyChildren();
    Main::m_LaserManager->Disable();
    Main::m_MonsterHPBar->Reset();
    m_DamageNumCache.clear();

    MyCharManager& player = *Main::m_MyCharManager;
    player.m_isDie = false;
    Tween::Cancel(player.GetNode());
    // Load comes before SpawnPlayer, so there may be no figure to straighten yet.
    if (player.m_Animator)
    {
        player.m_Animator->GetNode().position = {};
        player.m_Animator->GetNode().rotation = 0;
    }
}

void StageManager::ShowStageBackground()
{
    int background = KeepBackground;
    // The stage picks an SST row and that row picks an SNT row, so several stages can share one
    // background.
    if (m_StageType == StageType::Normal)
        background = Tables().m_SNT[Tables().m_SST[SelValue(Sel::CurrentStage)].m_SNTIndex].m_iBgIndex;
    else if (m_StageType == StageType::QuestBattle)
        background = EnteredQuest().m_BGIndex;
    else if (m_StageType == StageType::StoryDungeon)
        background = EnteredStory().m_BGIndex;
    else if (const int row = StageKind::Of(m_StageType).dungeonRow; row != StageKind::NoDungeon)
        background = Tables().m_DGT[row].m_BgIndex;

    if (background != KeepBackground)
        Main::m_BattleMapManager->ChangeBG(background);
}

void StageManager::SpawnPlayer()
{
    MyCharManager& player = *Main::m_MyCharManager;
    player.SpawnMyChar();
    player.m_AbnormalRoot->DestroyChildren();
    player.DisableChar();
    player.ResetBuff();
    player.Revival();
    Main::m_MyHPBar->Reset();
    Main::m_MyMPBar->Reset();

    const bool match = IsPvPMatch(m_StageType), climb = m_StageType == StageType::StepDungeon;
    ShowAll(m_PvPDungeonObj, match);
    ShowAll(m_StepDungeonObj, climb);
    ShowAll(m_NormalDungeonObj, !match && !climb);

    const StageKind& kind = StageKind::Of(m_StageType);
    if (kind.heroes)
    {
        player.SpawnStatYongSaChar();
        player.SpawnSkillYongSaChar();
        player.SpawnSuperSkillYongSaChar();
    }
    if (m_StageType == StageType::Dungeon7)
        player.SpawnFollowMemberChar(MainFollowWindow::Followed());
    else if (m_StageType == StageType::Dungeon8 || m_StageType == StageType::AzitBattle)
        player.SpawnFollowMemberChar(MainClanWindow::Allies());
    if (climb)
        Main::m_StepDungeonManager->ResetValue();
    // SPAWN_MYCHAR has no timed exit, so the stage moves on through this call. It comes last so
    // that the player and allies are in place before the spawn state begins.
    SetState(kind.spawn);
}

void StageManager::StartWave()
{
    // A story waits for taps, so it would stall a stage that is played over and over.
    const StoryTable* story = m_CurWave == 0 && SelValue(Sel::RepeatStage) != 1 ? FindStageSTT() : nullptr;
    // The exchange remembers this story while comparing it with the last one told. Replaying stage
    // A stays silent, but A, B, A tells A twice if B has a story too. A stage without one leaves
    // the memory untouched.
    if (story && std::exchange(m_LastToldSTT, story) != story)
        Main::m_TalkWindowManager->OpenWindow(story->Talk[Language::Index()]);
    Main::m_EnemyManager->CreateNormalMonster();
}

void StageManager::StartStoryChapter()
{
    const StoryDungeonTable& chapter = EnteredStory();
    Main::m_EnemyManager->CreateStoryDungeon_Monster(chapter);
    const TalkScript& intro = chapter.StageIntroTalk[Language::Korean];
    // With an intro, the spawn state's rule holds the stage until the talk is over. A script of
    // fewer than two entries opens no talk, and play starts without the rule's wait.
    if (intro.size() >= 2)
        Main::m_TalkWindowManager->OpenWindow(intro);
    else
        SetState(STAGESTATE::PLAYING);
}
