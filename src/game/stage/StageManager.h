#pragma once

#include "engine/scene/Component.h"
#include "game/stage/StageTypes.h"

#include <unordered_map>

class Camera;
struct DungeonTable;
struct QuestTable;
struct SpecialBossTable;
struct StoryDungeonTable;
struct StoryTable;

// The controller of the battle scene: it runs one step of the stage's state machine in every frame.
class StageManager : public Component
{
public:
    static constexpr int WavesPerStage = 3;
    // Whether a normal stage ends with a boss.
    static bool HasBoss(int stage) { return (stage + 1) % 10 == 0; }

    STAGESTATE m_StageState = STAGESTATE::NONE;
    StageType m_StageType = StageType::Normal;
    // Scaled seconds in the current state.
    float m_ActiveTime = 0;
    // The state's entry action has not run yet.
    bool m_ActiveOnce = true;
    bool m_isTalking = false;
    int m_CurWave = 0;
    int m_InfinityDungeonCurStep = 0;
    SpecialBossTable* m_CurSBT = nullptr;
    const StoryTable* m_LastToldSTT = nullptr;
    int m_iClearCnt = 0;
    bool m_BGMOnce = true;

    Ref<Camera> m_BattleCamera;
    // What skills create lives below these two and in the two lists; every load empties all four.
    Ref<Node> m_DummmyRoot, m_StageAbnormalRoot;
    std::vector<Ref<Component>> m_AndroidList, m_TornadoList;
    std::vector<Ref<Node>> m_MonSpwanPos;
    std::vector<Ref<Node>> m_NormalDungeonObj, m_PvPDungeonObj, m_StepDungeonObj;

    bool IsPlaying() const { return m_StageState == STAGESTATE::PLAYING; }
    void SetState(STAGESTATE value);
    void SetStageType(StageType value) { m_StageType = value; }
    // Loads a stage of that type from its start.
    void LoadStage(StageType type);
    // The same by way of the room machine.
    void EnterStage(StageType value);
    void LodingNormalStage() { LoadStage(StageType::Normal); }
    // Does nothing once the player has gone on to another kind of stage.
    void LodingNormalStage_For_Normal();
    // Drops a pending wave, boss call or reload.
    void CancelDelayedCalls();
    void CallBoss();
    void SpawnWave();
    const StoryTable* FindStageSTT() const;

    // The three endings; each does what the stage's type asks for, which may be nothing.
    void LastMonsterDied();
    // In the follow and clan dungeons the allies fight on, so there it is for the death of the whole party.
    void PlayerDied();
    void TimeRanOut();

    void AddDungeonStageIndex();
    void AddInfinityDungeonStepAndSpawn();
    void AddRubyDungeonLevelAndSpawn();
    void AddDefenceTowerLevelAndSpawn();
    void AddSpecialBossLevelAndSpawn();
    // The rare item roll of one kill.
    void GetNormalDungeonRewardItem();

    // The reports of the ranked runs. Their replies open the result windows.
    Task REQ_EndDPS();
    Task REQ_EndGATE();
    Task REQ_EndInfinity();
    std::string RES_EndDPS(const std::string& result, const std::string& payload);
    std::string RES_EndGATE(const std::string& result, const std::string& payload);
    std::string RES_EndInfinity(const std::string& result, const std::string& payload);

    // The rows that the entry windows chose. They throw when nothing was chosen.
    static DungeonTable& EnteredDungeon();
    static QuestTable& EnteredQuest();
    static StoryDungeonTable& EnteredStory();
    // The entered dungeon's name with its current stage.
    static std::string DungeonStageTitle();

    // A memo of formatted damage values, kept until the next load. A miss gives the empty text.
    void AddDamgeText(double value, std::string text);
    std::string FindDamageNumText(double value) const;

    void OnUpdate() override;

private:
    friend struct StageStates;

    void Load();
    void ResetField();
    void ShowStageBackground();
    void SpawnPlayer();
    void StartWave();
    void StartStoryChapter();
    void FinishWave();
    void ClearNormalStage();
    void LoseNormalStage();
    void After(float seconds, void (StageManager::*call)());

    std::unordered_map<double, std::string> m_DamageNumCache;
};
