// What each state of the stage does as it begins, what it waits for and where it leads.

#include "game/battle/EnemyManager.h"
#include "game/battle/MyCharManager.h"
#include "game/modes/dungeons/ResultWindows.h"
#include "game/modes/pvp/PvPManager.h"
#include "game/modes/step/StepDungeonManager.h"
#include "game/net/UserData.h"
#include "game/shell/Game.h"
#include "game/stage/FeatureCalls.h"
#include "game/stage/StageManager.h"
#include "game/stage/StageWindow.h"
#include "game/stage/windows/LoadingWindow.h"

#include <array>

// The table of the states. One that has no rule does nothing, and stays until something sets another.
struct StageStates
{
    using enum STAGESTATE;
    using Action = std::function<void(StageManager&)>;

    // The state ends once its time is past `wait`; `leave` runs just before the change.
    struct Rule
    {
        // Runs once, on the first update after the state is set. It may set another state itself,
        // and then the rest of this rule is skipped.
        Action enter;
        // Without a value the state has no timed exit and stays until some code calls SetState.
        std::optional<float> wait;
        // The clock keeps running during a talk, so a state whose wait has already passed ends on
        // the first update after the talk closes.
        bool heldByTalk = false;
        Action leave;
        // Most spawn rules leave this out, because play follows once the monsters stand.
        STAGESTATE next = PLAYING;
    };

    // The clock is never below zero and the test is a strict greater-than, so -1 ends a state in
    // the same update that entered it. A wait of 0 would hold it while the scaled frame time is
    // zero.
    static constexpr float AtOnce = -1, EndingPause = 0.5f;

    // The table is built on the first call and never changes afterwards, so the returned reference
    // stays good even when an action changes the state. A number outside the table throws.
    static const Rule& Of(STAGESTATE state)
    {
        static const StageStates table;
        return table.m_rules.at(size_t(state));
    }

private:
    // The four groups set different states, so their order does not matter. States that none of
    // them names, such as PLAYING and the EndWait ones, keep the empty default rule.
    StageStates()
    {
        AddLoading();
        AddSpawns();
        AddResults();
        AddReportedEndings();
    }

    void Set(STAGESTATE state, Rule rule) { m_rules[size_t(state)] = std::move(rule); }
    static EnemyManager& Enemies() { return *Main::m_EnemyManager; }
    static void Retarget(StageManager&) { Main::m_MyCharManager->NewSearchNearTarget(); }
    static void Rest(StageManager&) { Main::m_MyCharManager->BattleEndIdleAni(); }

    // The manager is looked up when the action runs, not when the table is built, so the table
    // does not depend on the manager existing first.
    static Action Spawn(void (EnemyManager::*create)())
    {
        return [create](StageManager&) { (Enemies().*create)(); };
    }

    // The window is reached by name, so the compiler does not notice a misspelling. Only the
    // pointer is copied, so pass a string literal, which lives as long as the table.
    static Action OpenResult(const char* window, bool won)
    {
        return [=](StageManager&) { FeatureCalls::Call(window, "OpenWindow", won); };
    }

    // Starts the request without waiting for it; the stage enters its waiting state in the same
    // update, whatever the server does later.
    static Action Report(Task (StageManager::*request)())
    {
        return [request](StageManager& stage) { stage.Start((stage.*request)()); };
    }

    // A short pause, then the report to the server, whose reply opens the result.
    static Rule Ending(Action enter, Action report, STAGESTATE waiting)
    {
        // Either action may be empty. Without a report the rule is just the half-second pause
        // before the waiting state, which has no rule and so stays.
        return {.enter = enter, .wait = EndingPause, .heldByTalk = true, .leave = report, .next = waiting};
    }

    void AddLoading()
    {
        const auto showHud = [](StageManager&) {
            Main::m_LoadingWindow->CloseWindow();
            Main::m_StageWindow->OpenWindow();
        };
        const auto hideHud = [](StageManager&) {
            Main::m_LoadingWindow->OpenWindow();
            Main::m_StageWindow->CloseWindow();
        };
        const auto uncover = [](StageManager&) { Main::m_LoadingWindow->CloseWindow(); };
        Set(LOADING, {.enter = &StageManager::Load, .wait = 0.1f, .leave = showHud, .next = SPAWN_MYCHAR});
        // Leads to NONE, which has no rule, so the stage rests until another load.
        Set(LOADINGLOBBY, {.enter = hideHud, .wait = 1, .leave = uncover, .next = NONE});
        Set(SPAWN_MYCHAR, {.enter = &StageManager::SpawnPlayer});
    }

    void AddSpawns()
    {
        // Spawning happens on entry and the target search on leaving, so the player looks for a
        // target only once there is something to find.
        const auto placed = [](Action spawn, float wait) -> Rule {
            return {.enter = spawn, .wait = wait, .heldByTalk = true, .leave = Retarget};
        };
        Set(SPAWN_SUB1_NMONSTER, placed(&StageManager::StartWave, 0.01f));
        Set(SPAWN_INFINITYMON, placed(&StageManager::AddInfinityDungeonStepAndSpawn, 0.25f));
        Set(SPAWN_RUBYDUNMON, placed(&StageManager::AddRubyDungeonLevelAndSpawn, 2));
        Set(SPAWN_DEFENCETOWERMON, placed(&StageManager::AddDefenceTowerLevelAndSpawn, 2));
        // Nothing is created on entry here; the state only gives two seconds before the player
        // looks for a target.
        Set(SPAWN_TOTALPVPCHAR, placed({}, 2));

        Set(SPAWN_NMONSTER, {.wait = 0, .leave = [](StageManager&) { Enemies().CreateNormalMonster(); }});
        // The alert comes first and the boss follows on leaving, at least a quarter of a second
        // later and after any open talk.
        Set(SPAWN_NBOSS, {.enter =
                              [](StageManager&) {
                                  Toast("보스 출현");
                                  PlaySfx("BossAlert");
                              },
                          .wait = 0.25f,
                          .heldByTalk = true,
                          .leave = Spawn(&EnemyManager::CreateNormalBossMonster)});
        // From here to SPWAN_GATE the monster is created on leaving, so the wait is a pause before
        // it appears, not after.
        Set(SPWAN_SPECIALBOSS, {.wait = 1, .leave = Spawn(&EnemyManager::CreateSpecialBossMonster)});
        Set(SPWAN_RANKINGBOSS, {.wait = 0.25f, .leave = Spawn(&EnemyManager::CreateRankingBossMonster)});
        Set(SPWAN_RANKINGBOSS2, {.wait = 0.2f, .leave = Spawn(&EnemyManager::CreateRankingBossMonster2)});
        Set(SPWAN_DPS, {.wait = 0.25f, .leave = Spawn(&EnemyManager::CreateDPSMonster)});
        Set(SPWAN_GATE, {.wait = 0.25f, .leave = Spawn(&EnemyManager::CreateGATEMonster)});
        Set(SPAWN_CHESTDUNGEON, {.wait = 2, .heldByTalk = true});
        // The entry action may set PLAYING itself, in which case the wait given here is not used.
        Set(SPAWN_StoryDungeon_Mon, {.enter = &StageManager::StartStoryChapter, .wait = 0.25f, .heldByTalk = true});
        Set(SPAWN_PVPCHAR,
            {.enter = [](StageManager&) { Main::m_PvPManager->SpawnPvPChar(); }, .wait = 0.25f, .heldByTalk = true});

        // The states are numbered in step with the list, so the enumerators from
        // SPAWN_DUNGEON1_Mon on must keep its order: the seventh is SPAWN_FollowDungeon_Mon and
        // the eighth SPAWN_ClanDungeon_Mon. An enumerator inserted between them would shift every
        // later pair.
        int state = int(SPAWN_DUNGEON1_Mon);
        for (const auto create : {&EnemyManager::CreateDungeon1_Monster, &EnemyManager::CreateDungeon2_Monster,
                                  &EnemyManager::CreateDungeon3_Monster, &EnemyManager::CreateDungeon4_Monster,
                                  &EnemyManager::CreateDungeon5_Monster, &EnemyManager::CreateDungeon6_Monster,
                                  &EnemyManager::CreateFollowDungeon_Monster, &EnemyManager::CreateClanDungeon_Monster})
        {
            // The dungeon is looked up when the state begins, not when the table is built, so each
            // run uses the current choice.
            const auto spawn = [create](StageManager&) { (Enemies().*create)(StageManager::EnteredDungeon()); };
            Set(STAGESTATE(state++), {.enter = spawn, .wait = AtOnce});
        }
        const auto territoryBoss = [](StageManager&) {
            const ClanData& clan = Main::m_UserData->m_MyClanData;
            Enemies().CreateAzitDungeon_Monster(
                {clan.m_CurRegAttackAzitIndex, clan.m_CurRegAttackAzitMaxHP, clan.m_CurRegAttackAzitLeftHP});
        };
        const auto quest = [](StageManager&) { Enemies().CreateQuestDungeon_Monster(StageManager::EnteredQuest()); };
        Set(SPAWN_AzitDungeon_Mon, {.enter = territoryBoss, .wait = AtOnce});
        Set(SPAWN_QuestDungeon_Mon, {.enter = quest, .wait = AtOnce});
    }

    void AddResults()
    {
        // This rule and the others in this method have no wait, so the result stays on until the
        // entry action or a later call sets another state.
        Set(KillAllMonster, {.enter = &StageManager::FinishWave});
        Set(CLEAR_NORMALDUNGEON, {.enter = &StageManager::ClearNormalStage});
        Set(GAMEOVER, {.enter = &StageManager::LoseNormalStage});
        Set(RubyDungeonTimeOver, {.enter = Rest});

        // The result shows and pays the stage just cleared, so it opens before the advance.
        const auto clearDungeon = [](StageManager& stage) {
            Main::m_DungeonEndWindow->OpenWindow(true);
            stage.AddDungeonStageIndex();
        };
        // Counts on CLEAR_DUNGEON1 to CLEAR_DUNGEON8 being consecutive; an enumerator placed among
        // them would get this rule too. The same holds for the time-over states below.
        for (int state = int(CLEAR_DUNGEON1); state <= int(CLEAR_DUNGEON8); ++state)
            Set(STAGESTATE(state), {.enter = clearDungeon});
        for (int state = int(TIMEOVER_DUNGEON1); state <= int(TIMEOVER_DUNGEON8); ++state)
            Set(STAGESTATE(state), {.enter = [](StageManager&) { Main::m_DungeonEndWindow->OpenWindow(false); }});
        Set(TIMEOVER_AZITBATTLE, {.enter = OpenResult("AzitEndWindow", false)});
        Set(CLEAR_QUESTDUNGEON, {.enter = OpenResult("QuestEndWindow", true)});
        Set(TIMEOVER_QUESTDUNGEON, {.enter = OpenResult("QuestEndWindow", false)});
        Set(CLEAR_STORYDUNGEON, {.enter = OpenResult("StoryDungeonEndWindow", true)});
        Set(TIMEOVER_STORYDUNGEON, {.enter = OpenResult("StoryDungeonEndWindow", false)});
    }

    void AddReportedEndings()
    {
        // Written out because Report takes only requests of StageManager, and this one belongs to
        // the step dungeon's manager.
        const auto endStep = [](StageManager& stage) { stage.Start(Main::m_StepDungeonManager->REQ_EndStep()); };
        Set(InfinityDungeonEnd, Ending(Rest, Report(&StageManager::REQ_EndInfinity), InfinityDungeonEndWait));
        Set(DPSEnd, Ending(Rest, Report(&StageManager::REQ_EndDPS), DPSEndWait));
        Set(GATEEnd, Ending(Rest, Report(&StageManager::REQ_EndGATE), GATEEndWait));
        Set(StepDungeonEnd, Ending(Rest, endStep, StepEndWait));
        Set(DefenceTowerEnd, Ending({}, {}, DefenceTowerEndWait));
        Set(SpecialBossEnd, Ending({}, {}, SpecialBossEndWait));
        Set(WinTotalPvP, Ending({}, {}, TotalPvPEndWait));
        Set(LoseTotalPvP, Ending({}, {}, TotalPvPEndWait));
        AddMatchEndings(WinPvP, LosePvP, &PvPManager::REQ_EndPvP, PvPEndWait);
        AddMatchEndings(WinRandomPvP, LoseRandomPvP, &PvPManager::REQ_EndRandomPvP, RandomPvPEndWait);
        AddMatchEndings(WinClassPvP, LoseClassPvP, &PvPManager::REQ_EndClassPvP, ClassPvPEndWait);
    }

    void AddMatchEndings(STAGESTATE win, STAGESTATE lose, Task (PvPManager::*request)(), STAGESTATE waiting)
    {
        const auto report = [request](StageManager& stage) { stage.Start((*Main::m_PvPManager.*request)()); };
        for (const STAGESTATE state : {win, lose})
        {
            // Win and loss send the same request without an argument, so m_isWin is what sets them
            // apart. It is stored on entry, before the pause ends and the report goes out. `won`
            // is captured by value because the loop variable is gone by then.
            const auto decide = [won = state == win](StageManager&) {
                Main::m_PvPManager->PvPBattleEndIdleAni();
                Main::m_PvPManager->m_isWin = won;
            };
            Set(state, Ending(decide, report, waiting));
        }
    }

    std::array<Rule, StageStateCount> m_rules;
};

// Makes at most one timed change in an update: the entry action of a state set here waits for the
// next frame.
void StageManager::OnUpdate()
{
    m_ActiveTime += Time::Delta();
    const StageStates::Rule& rule = StageStates::Of(m_StageState);
    // The flag is lowered before the action runs, so a SetState inside the action can raise it
    // again. It also means that an action that throws is not repeated on the next update.
    if (std::exchange(m_ActiveOnce, false) && rule.enter)
        rule.enter(*this);

    // A raised flag shows that the entry action chose a state itself. Without this check the old
    // rule could go on to overwrite that choice with its own `next`.
    const bool movedOn = m_ActiveOnce;
    // With LOADING's wait of 0.1 and frames of 0.04 seconds, the clock reads 0.04, 0.08 and 0.12,
    // so the third update is the one that leaves.
    if (movedOn || !rule.wait || !(m_ActiveTime > *rule.wait) || (rule.heldByTalk && m_isTalking))
        return;
    // A fault here must not hold the stage for ever, trying again in every frame.
    if (rule.leave)
        Guarded(this, [&] { rule.leave(*this); });
    // Set unconditionally, so a state chosen inside `leave` would be overwritten; an action that
    // picks the next state belongs in `enter`.
    SetState(rule.next);
}
