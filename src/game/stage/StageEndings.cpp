// How a stage ends, and the progress that follows.

#include "game/battle/EnemyManager.h"
#include "game/battle/MyCharManager.h"
#include "game/modes/dungeons/DungeonEnterWindow.h"
#include "game/modes/pvp/PvPManager.h"
#include "game/net/UserData.h"
#include "game/shell/Game.h"
#include "game/shop/missions/StageMissionPanel.h"
#include "game/stage/FeatureCalls.h"
#include "game/stage/StageKind.h"
#include "game/stage/StageManager.h"
#include "game/stage/StageWindow.h"
#include "game/stage/hud/NormalStageGetItemManager.h"
#include "game/stage/hud/StageCounters.h"
#include "game/stage/hud/StageTopPanel.h"

namespace
{
constexpr float NextWaveDelay = 0.1f, BossDelay = 2, ClearReloadDelay = 1, DeathReloadDelay = 3;
constexpr int LastDungeonStage = 1250;
// An infinity run lifts the highest stage to this many stages below its own.
constexpr int InfinityLead = 200;
constexpr int RareItemPercent = 3;
}

// The endless types spawn their next monsters straight away and set no ending state here. Most
// others pass through KillAllMonster, but a kind whose cleared state is NONE stays as it is.
void StageManager::LastMonsterDied()
{
    switch (m_StageType)
    {
    case StageType::SpecialBoss: return After(0, &StageManager::AddSpecialBossLevelAndSpawn);
    case StageType::RubyDungeon: return AddRubyDungeonLevelAndSpawn();
    case StageType::DefenceTower: return AddDefenceTowerLevelAndSpawn();
    case StageType::InfinityDungeon: return AddInfinityDungeonStepAndSpawn();
    case StageType::QuestBattle: return SetState(STAGESTATE::CLEAR_QUESTDUNGEON);
    case StageType::StoryDungeon: return SetState(STAGESTATE::CLEAR_STORYDUNGEON);
    default:
        if (IsPlaying() && StageKind::Of(m_StageType).cleared != STAGESTATE::NONE)
            SetState(STAGESTATE::KillAllMonster);
    }
}

void StageManager::PlayerDied()
{
    const STAGESTATE ending = StageKind::Of(m_StageType).death;
    // The IsPlaying test keeps a death after the stage has ended from replacing the first ending.
    if (IsPlaying() && ending != STAGESTATE::NONE)
        SetState(ending);
}

void StageManager::TimeRanOut()
{
    const StageKind& kind = StageKind::Of(m_StageType);
    if (!IsPlaying() || kind.timeOut == STAGESTATE::NONE)
        return;
    // When the clock stops, isHPMyWin splits a match into win and loss. Other kinds must not get
    // as far as timeOutAhead, which only the match rows fill in.
    SetState(IsPvPMatch(m_StageType) && Main::m_PvPManager->isHPMyWin() ? kind.timeOutAhead : kind.timeOut);
}

void StageManager::FinishWave()
{
    // Tested before the increment below, which would make it true one wave early.
    if (m_CurWave == WavesPerStage - 1)
        Main::m_MyCharManager->BattleEndIdleAni();

    if (m_StageType == StageType::Normal)
    {
        // Waves count from 0. After the last one, a stage with a boss waits for CallBoss, and one
        // without falls through to its cleared state.
        if (++m_CurWave < WavesPerStage)
        {
            Main::m_StageWindow->m_StageWaveWindow->UpdateWaveMark();
            return After(NextWaveDelay, &StageManager::SpawnWave);
        }
        if (HasBoss(SelValue(Sel::CurrentStage)))
            return After(BossDelay, &StageManager::CallBoss);
    }
    // This type goes back to its own spawn state, so the fight starts over instead of being
    // cleared.
    if (m_StageType == StageType::RankingBoss2)
        SetState(STAGESTATE::SPWAN_RANKINGBOSS2);
    else if (const STAGESTATE cleared = StageKind::Of(m_StageType).cleared; cleared != STAGESTATE::NONE)
        SetState(cleared);
}

void StageManager::ClearNormalStage()
{
    int& stage = SelValue(Sel::CurrentStage);
    int& highest = SelValue(Sel::HighestStage);
    if (!Main::m_StageWindow->m_StageRepeatToggle->Value())
        ++stage;
    // The cap comes before the highest stage is raised, so a clear at Sst::LastStage moves neither
    // value past it.
    stage = std::min(stage, Sst::LastStage);
    highest = std::max(highest, stage);
    After(ClearReloadDelay, &StageManager::LodingNormalStage_For_Normal);
    Main::m_StageWindow->m_StageMissionPanel->UpdateMissionPanel();
}

void StageManager::LoseNormalStage()
{
    // Only a loss during the waves costs a stage: 12 becomes 11, and 0 stays 0. Switching repeat
    // on makes the next clear replay the lower stage instead of climbing straight back.
    if (m_StageType == StageType::Normal)
    {
        int& stage = SelValue(Sel::CurrentStage);
        stage = std::max(stage - 1, 0);
        Main::m_StageWindow->m_StageRepeatToggle->SetValue(true);
    }
    PlaySfx("Defeat");
    After(DeathReloadDelay, &StageManager::LodingNormalStage_For_Normal);
    FeatureCalls::Call("AchieveWindow", "UpdateAchievementCnt");
}

void StageManager::AddDungeonStageIndex()
{
    const DungeonTable& dungeon = EnteredDungeon();
    // A negative index means that the dungeon has no stored stage to advance.
    if (dungeon.m_CurStage_Sel < 0)
        return;
    int& stage = SelValue(dungeon.m_CurStage_Sel);
    int& chosen = Main::m_DungeonEnterWindow->m_CurStageIndex;
    int& highest = SelValue(dungeon.m_MaxStage_Sel);
    stage = std::min(stage + 1, LastDungeonStage);
    // The entry window keeps its own choice, which steps along with the stored stage and is capped
    // separately.
    chosen = std::min(chosen + 1, LastDungeonStage);
    highest = std::max(highest, stage);
}

void StageManager::AddInfinityDungeonStepAndSpawn()
{
    int& highest = SelValue(Sel::HighestStage);
    // Counts the step just cleared, so it must come before the increment. If rows times step make
    // 500, earned is 300: a highest stage of 250 rises to 300, and one of 320 stays.
    const int earned = Sst::RowsPerInfinityStep * m_InfinityDungeonCurStep - InfinityLead;
    if (highest < earned)
    {
        highest = std::min(earned, Sst::LastStage);
        Toast("무한던전 으로 {0}로 빠른 등반하였습니다.", [&] { return CommonFuctions::GetStageName(highest); });
    }
    ++m_InfinityDungeonCurStep;
    Main::m_StageWindow->m_StageTopPanel->UpdateStageName();
    Main::m_EnemyManager->CreateInfinityDungeonMonster();
}

void StageManager::AddRubyDungeonLevelAndSpawn()
{
    Main::m_EnemyManager->CreateRubyDungeonMonster();
}

void StageManager::AddDefenceTowerLevelAndSpawn()
{
    Main::m_EnemyManager->CreateDefenceTowerMonster();
}

void StageManager::AddSpecialBossLevelAndSpawn()
{
    // Without a current row nothing is counted, but the spawn still goes ahead.
    if (m_CurSBT)
        ++m_CurSBT->m_CurClearLevel;
    Main::m_EnemyManager->CreateSpecialBossMonster();
}

void StageManager::GetNormalDungeonRewardItem()
{
    // One roll gates the whole call. After it, each item that fits the stage's drop group, or
    // drops everywhere, rolls for itself, so a call may give several items or none.
    if (Random.Range(0, 100) >= RareItemPercent)
        return;
    GameTableManager& tables = Tables();
    const int group = tables.m_SNT[tables.m_SST[SelValue(Sel::CurrentStage)].m_SNTIndex].m_iDropINV;
    for (int row = 0; row < tables.m_INV.size(); ++row)
    {
        const InvenTable* item = tables.m_INV.Slot(row);
        if (!item || (item->m_iSNTDropIndex != Inv::DropsEverywhere && item->m_iSNTDropIndex != group))
            continue;
        // Only a 0 wins, so a larger m_iSNTDropPer makes the item rarer.
        if (Random.Range(0, item->m_iSNTDropPer) != 0)
            continue;
        Main::m_NormalStageGetItemManager->AddMessage(row, item->m_iSNTGetCnt);
        Main::m_UserData->AddInvenItem(row, item->m_iSNTGetCnt, false);
    }
}
