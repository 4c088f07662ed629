/*
 * Drives StageManager through its states and checks where each load, wave, kill, death and timeout
 * leads. Tests fill in the tables and windows that a stage reads, enter it, then call the
 * manager's endings directly instead of fighting. Progress is read back from the saved selections,
 * such as the current and highest stage, whose numbers start at 0. The tables, windows and
 * selections are shared through Main, so what a mode reads has to be set before its stage is
 * loaded or its state is entered.
 */
#include "StageTest.h"

#include "engine/core/Strings.h"
#include "game/battle/EnemyManager.h"
#include "game/modes/pvp/PvPManager.h"
#include "game/modes/quests/MainQuestWindow.h"
#include "game/modes/story/MainStoryDungeonWindow.h"
#include "game/net/UserData.h"
#include "game/shell/MessageBoxManager.h"
#include "game/shell/TalkWindowManager.h"
#include "game/skills/procs/SkillSlot.h"
#include "game/stage/hud/NormalStageGetItemManager.h"
#include "game/stage/hud/StageCounters.h"
#include "game/stage/hud/StageTopPanel.h"

#include <algorithm>

using enum StageType;

namespace
{
class StageFlow : public StageTest
{
protected:
    // Plays one normal stage through by reporting the last kill of each wave, with no real fight.
    // It has to wait for PLAYING before each report, since the next wave must spawn first. A
    // failed ASSERT leaves only this helper, and the calling test carries on. The closing wait
    // gives the last report time to take effect, but not enough for the next stage to load.
    void ClearWaves()
    {
        for (int wave = 0; wave < StageManager::WavesPerStage; ++wave)
        {
            Run("until state PLAYING 5");
            ASSERT_EQ(Stage().m_CurWave, wave);
            Stage().LastMonsterDied();
        }
        Wait(0.1f);
    }

    // The state that an ending leads to at once; play then goes on.
    static std::string After(void (StageManager::*ending)())
    {
        (Stage().*ending)();
        // The name is copied before the state is put back, so that three endings can be tried on
        // one loaded stage. An empty result means the ending left the stage in PLAYING.
        const std::string state = State();
        Stage().SetState(STAGESTATE::PLAYING);
        return state == "PLAYING" ? "" : state;
    }
};
}

TEST_F(StageFlow, EveryTypeLoadsWithItsHudAndKnowsItsEndings)
{
    // One row per stage type. A dungeon of -1 stands for no table row, an empty string for an
    // ending that changes no state, and weaponProcs for the number of weapon slots that should be
    // visible.
    struct Case
    {
        StageType type;
        int dungeon;
        std::string lastKill, death, timeOut;
        int weaponProcs = 3;
    };
    std::vector<Case> cases = {
        {Normal, -1, "KillAllMonster", "GAMEOVER", ""},
        {Normal_Boss, -1, "KillAllMonster", "GAMEOVER", ""},
        {SpecialBoss, -1, "", "SpecialBossEnd", "", 0},
        {RankingBoss, -1, "", "", "", 0},
        {RankingBoss2, -1, "", "", "", 0},
        {RubyDungeon, -1, "", "RubyDungeonEnd", "", 0},
        {DefenceTower, -1, "", "DefenceTowerEnd", "", 0},
        {TotalPvP, -1, "", "", "", 0},
        {ChestDungeon, -1, "", "", "", 0},
        {LAB, -1, "", "", "", 0},
        {AzitBattle, Dgt::Territory, "", "TIMEOVER_AZITBATTLE", "TIMEOVER_AZITBATTLE"},
        {QuestBattle, -1, "CLEAR_QUESTDUNGEON", "TIMEOVER_QUESTDUNGEON", ""},
        {DPSDungeon, Dgt::Dps, "", "DPSEnd", "DPSEnd"},
        {InfinityDungeon, Dgt::Infinity, "", "InfinityDungeonEnd", "InfinityDungeonEnd"},
        {PvP, Dgt::PvP, "", "", "LosePvP", 0},
        {StepDungeon, Dgt::Step, "", "", "StepDungeonEnd", 0},
        {RandomPvP, Dgt::RandomPvP, "", "", "LoseRandomPvP", 0},
        {ClassPvP, Dgt::ClassPvP, "", "", "LoseClassPvP", 0},
        {StoryDungeon, Dgt::Story, "CLEAR_STORYDUNGEON", "TIMEOVER_STORYDUNGEON", "TIMEOVER_STORYDUNGEON"},
        {GATEDungeon, Dgt::Gate, "", "GATEEnd", "GATEEnd"},
    };
    // The eight numbered dungeons share one pattern, which relies on their enum values being
    // consecutive and in table order: row 2 gives Dungeon3 and TIMEOVER_DUNGEON3, for a death and
    // a timeout alike.
    for (int row = 0; row < 8; ++row)
    {
        const std::string lost = Format("TIMEOVER_DUNGEON{0}", row + 1);
        cases.push_back({StageType(int(Dungeon1) + row), row, "KillAllMonster", lost, lost});
    }

    // The manager keeps a pointer to this local table, so it is set back to null before the test
    // returns.
    SpecialBossTable boss;
    Stage().m_CurSBT = &boss;
    SelValue(Sel::CurrentStage) = 1;
    Main::m_MainQuestWindow->m_QuestMapWindow->pCurQST = &Tables().m_QST[1];
    StoryDungeonTable& chapter = Tables().m_STDT[0];
    chapter.StageIntroTalk[0] = {"speech=One line opens no scene."};
    Main::m_MainStoryDungeonWindow->m_StoryDungeonWindow->m_pSTDT = &chapter;

    for (const Case& c : cases)
    {
        SCOPED_TRACE(int(c.type));
        // The row has to be chosen before Play. The sign is tested first because -1 must not be
        // used as an index.
        Main::m_DungeonEnterWindow->m_pDGT = c.dungeon < 0 ? nullptr : &Tables().m_DGT[c.dungeon];
        Play(c.type);
        const auto shown = [](const Ref<SkillSlot>& proc) { return proc->ActiveInHierarchy(); };
        EXPECT_EQ(std::ranges::count_if(Main::m_MyCharManager->m_SkillSlot_Weapon, shown), c.weaponProcs);
        EXPECT_EQ(Hud().m_OutBtnObj->ActiveInHierarchy(), !IsNormalStage(c.type));
        // The clock is expected exactly where running out of time leads somewhere, so one column
        // of the table serves both checks.
        EXPECT_EQ(Hud().m_StageLeftTimeWindow->m_MainPanel->ActiveInHierarchy(), !c.timeOut.empty());
        EXPECT_EQ(After(&StageManager::LastMonsterDied), c.lastKill);
        EXPECT_EQ(After(&StageManager::PlayerDied), c.death);
        EXPECT_EQ(After(&StageManager::TimeRanOut), c.timeOut);
        Wait(0.1f);
    }
    // One level in all is gained over the whole loop, although no SpecialBoss row expects a state
    // change from the last kill.
    EXPECT_EQ(boss.m_CurClearLevel, SpecialBossTable().m_CurClearLevel + 1);
    Stage().m_CurSBT = nullptr;
}

TEST_F(StageFlow, EndingsPauseAndWaitForTheTalkBeforeTheyMoveOn)
{
    const std::pair<const char*, const char*> endings[] = {
        {"WinPvP", "PvPEndWait"},
        {"LosePvP", "PvPEndWait"},
        {"WinRandomPvP", "RandomPvPEndWait"},
        {"LoseRandomPvP", "RandomPvPEndWait"},
        {"WinClassPvP", "ClassPvPEndWait"},
        {"LoseClassPvP", "ClassPvPEndWait"},
        {"WinTotalPvP", "TotalPvPEndWait"},
        {"LoseTotalPvP", "TotalPvPEndWait"},
        {"StepDungeonEnd", "StepEndWait"},
        {"DefenceTowerEnd", "DefenceTowerEndWait"},
        {"SpecialBossEnd", "SpecialBossEndWait"},
        {"InfinityDungeonEnd", "InfinityDungeonEndWait"},
        {"DPSEnd", "DPSEndWait"},
        {"GATEEnd", "GATEEndWait"},
    };
    // Each ending has to survive two waits of 0.4 seconds, the second under a talk, and then move
    // on within 0.1 seconds of the talk's end. This shows that the talk delays the change without
    // restarting the ending's own time.
    for (const auto& [ending, waiting] : endings)
    {
        Stage().SetState(*StateNamed(ending));
        Wait(0.4f);
        Stage().m_isTalking = true;
        Wait(0.4f);
        EXPECT_EQ(State(), ending);
        Stage().m_isTalking = false;
        Wait(0.1f);
        EXPECT_EQ(State(), waiting);
        // WinTotalPvP and LoseTotalPvP also end in "PvP", so they need their own exclusion; the
        // m_isWin check is meant for the other three pairs.
        if (const std::string name = ending; name.ends_with("PvP") && !name.ends_with("TotalPvP"))
        {
            EXPECT_EQ(Main::m_PvPManager->m_isWin, name.starts_with("Win"));
        }
    }

    Hud().ClickLobbyBtn();
    Run("until state NONE 1.2");
    EXPECT_FALSE(Hud().m_isVisible);
}

TEST_F(StageFlow, ThreeWavesClearAStageAndEveryTenthCallsItsBoss)
{
    // Stage 8 is the ninth, since the count starts at 0, so clearing it simply leads on to 9.
    PlayNormal(8);
    ClearWaves();
    EXPECT_EQ(SelValue(Sel::CurrentStage), 9);
    EXPECT_EQ(SelValue(Sel::HighestStage), 9);

    // Stage 9 is the tenth. Its three waves do not raise CurrentStage; they bring a Normal_Boss
    // stage with the number still at 9, and only the boss's death lifts HighestStage to 10.
    ClearWaves();
    EXPECT_EQ(Hud().m_StageWaveWindow->m_WaveBgSprite->sprite, "lobby_waveboss");
    Wait(1.7f);
    EXPECT_EQ(State(), "KillAllMonster");
    Run("until state PLAYING 1");
    EXPECT_EQ(Stage().m_StageType, Normal_Boss);
    EXPECT_EQ(SelValue(Sel::CurrentStage), 9);

    Stage().LastMonsterDied();
    Run("until state PLAYING 2");
    EXPECT_EQ(Stage().m_StageType, Normal);
    EXPECT_EQ(SelValue(Sel::HighestStage), 10);

    // Both numbers must stop at the last stage, or the next load would ask for one beyond it.
    PlayNormal(Sst::LastStage);
    ClearWaves();
    EXPECT_EQ(SelValue(Sel::CurrentStage), Sst::LastStage);
    EXPECT_EQ(SelValue(Sel::HighestStage), Sst::LastStage);
}

TEST_F(StageFlow, ADeathStepsBackAndRepeatsButNotAgainstABoss)
{
    SelValue(Sel::CurrentStage) = SelValue(Sel::HighestStage) = 59;
    Play(Normal_Boss);
    // Losing to the boss keeps stage 59 and leaves RepeatStage at 0. The next death, once play has
    // resumed, is the one that steps back to 58 and turns repeating on.
    Stage().PlayerDied();
    Run("until state PLAYING 4");
    EXPECT_EQ(SelValue(Sel::CurrentStage), 59);
    EXPECT_EQ(SelValue(Sel::RepeatStage), 0);

    Stage().PlayerDied();
    Wait(2.8f);
    EXPECT_EQ(State(), "GAMEOVER");
    // Clearing all three waves here proves the repeat: without it, stage 58 would have led on to
    // 59.
    ClearWaves();
    EXPECT_EQ(SelValue(Sel::CurrentStage), 58);
    EXPECT_EQ(SelValue(Sel::RepeatStage), 1);

    Run("until state PLAYING 2");
    // Stage 0 has nothing before it, so a death there must not take the number below 0.
    SelValue(Sel::CurrentStage) = 0;
    Stage().PlayerDied();
    Wait(0.1f);
    EXPECT_EQ(SelValue(Sel::CurrentStage), 0);
}

TEST_F(StageFlow, AStoryIsNotToldAgainOnAStageThatIsPlayedAgain)
{
    PlayNormal(0);

    // Nor after a new start, when a death has stepped back to it.
    Stage().m_LastToldSTT = nullptr;
    PlayNormal(1);
    Stage().PlayerDied();
    // Nobody taps through a talk here. If the story of stage 0 were told again, it would hold the
    // spawn state and PLAYING would not come in time.
    Run("until state PLAYING 5");
    EXPECT_EQ(SelValue(Sel::CurrentStage), 0);
}

TEST_F(StageFlow, AStorySceneHoldsOnlyTheFirstWave)
{
    // With no story marked as told, stage 0 opens with its talk. The spawn state normally lasts a
    // hundredth of a second, so still being in it after 3 seconds means the talk holds it,
    // although the 20 monsters are already out.
    Stage().m_LastToldSTT = nullptr;
    Stage().LodingNormalStage();
    Wait(3);
    EXPECT_EQ(State(), "SPAWN_SUB1_NMONSTER");
    EXPECT_EQ(Main::m_EnemyManager->m_CurMonCnt, 20);
    // The limit of ten taps lets a talk that never closes fail the test instead of looping
    // forever. ClearWaves then taps nothing, so a talk on a later wave would stop it.
    for (int tap = 0; tap < 10 && Stage().m_isTalking; ++tap)
        Main::m_TalkWindowManager->ClickBtn();
    ClearWaves();
    EXPECT_EQ(SelValue(Sel::CurrentStage), 1);
}

TEST_F(StageFlow, APendingReloadLeavesADungeonAlone)
{
    ClearWaves();
    Main::m_DungeonEnterWindow->m_pDGT = &Tables().m_DGT[2];
    // The cleared normal stage is still waiting to load its successor at this point. Had that
    // pending load survived, it would replace the dungeon during the 2 seconds that follow.
    Stage().LoadStage(Dungeon3);
    Wait(2);
    EXPECT_EQ(Stage().m_StageType, Dungeon3);
    EXPECT_EQ(State(), "PLAYING");
}

TEST_F(StageFlow, AClearedDungeonAdvancesUpToItsCap)
{
    const DungeonTable& dungeon = Tables().m_DGT[2];
    // Clearing a step moves 4 to 5 and 1249 to 1250, while 1250 stays put. The label shows the
    // number plus one, so 4 reads as step 5. The saved current step, the saved maximum and the
    // window's index must all agree afterwards.
    for (const auto& [from, to] : {std::pair(4, 5), {1249, 1250}, {1250, 1250}})
    {
        SelValue(dungeon.m_CurStage_Sel) = Main::m_DungeonEnterWindow->m_CurStageIndex = from;
        PlayDungeon(2);
        EXPECT_EQ(Hud().m_StageTopPanel->m_StageNameLabel->Text(), Format("Smiths' Mine step {0}", from + 1));
        Stage().LastMonsterDied();
        Wait(0.2f);
        EXPECT_EQ(State(), "CLEAR_DUNGEON3");
        EXPECT_EQ(SelValue(dungeon.m_CurStage_Sel), to);
        EXPECT_EQ(SelValue(dungeon.m_MaxStage_Sel), to);
        EXPECT_EQ(Main::m_DungeonEnterWindow->m_CurStageIndex, to);
    }
}

TEST_F(StageFlow, TheTimeLimitCountsDownAndEndsTheStage)
{
    PlayDungeon(2);
    StageLeftTimeWindow& limit = *Hud().m_StageLeftTimeWindow;
    // 3725.5 seconds are 1 hour, 2 minutes and 5.5 seconds; the label drops both the hour and the
    // fraction.
    limit.SetTime(3725.5f);
    EXPECT_EQ(limit.m_LeftTimeLabel->Text(), "02:05");
    limit.SetTime(1);
    Wait(0.9f);
    EXPECT_EQ(State(), "PLAYING");
    Wait(0.2f);
    EXPECT_EQ(State(), "TIMEOVER_DUNGEON3");
}

TEST_F(StageFlow, InfinityStepsLiftTheHighestStage)
{
    PlayDungeon(Dgt::Infinity);
    EXPECT_EQ(Stage().m_InfinityDungeonCurStep, 1);
    // Each row holds the step being cleared, the highest stage before and the one after. Step 3
    // lifts 50 to 100 but leaves 120 alone, so the value never falls, and step 253 is cut off at
    // the last stage. CurrentStage is not touched.
    const int cases[][3] = {{2, 0, 0}, {3, 50, 100}, {3, 120, 120}, {253, 120, Sst::LastStage}};
    for (const auto& [step, highest, lifted] : cases)
    {
        Stage().m_InfinityDungeonCurStep = step;
        SelValue(Sel::HighestStage) = highest;
        Stage().LastMonsterDied();
        EXPECT_EQ(SelValue(Sel::HighestStage), lifted);
        EXPECT_EQ(Stage().m_InfinityDungeonCurStep, step + 1);
        EXPECT_EQ(SelValue(Sel::CurrentStage), 0);
    }
}

TEST_F(StageFlow, ThreeKillsInAHundredRollTheItemsOfTheNormalStagesArea)
{
    // Switches off every drop in the table so that only the three rows set up below can pay out.
    for (InvenTable& item : Tables().m_INV)
        item.m_iSNTDropIndex = -1;
    const int area = Tables().m_SNT[0].m_iDropINV;
    // One item belongs to the area of the first normal stage, one drops everywhere, and one
    // belongs to the next area and must never appear. The kills happen in a dungeon, yet the
    // normal stage's area decides.
    const std::pair<int, int> drops[] = {
        {Inv::JobStone, area}, {Inv::Honor, Inv::DropsEverywhere}, {Inv::ClanCoin, area + 1}};
    for (const auto& [row, group] : drops)
    {
        InvenTable& item = Tables().m_INV[row];
        item.m_iSNTDropIndex = group;
        item.m_iSNTDropPer = 1;
        item.m_iSNTGetCnt = 2;
        item.m_iValue = 0;
    }
    PlayDungeon(2);
    for (int kill = 0; kill < 4000; ++kill)
        Stage().GetNormalDungeonRewardItem();
    // 3 percent of 4000 kills is 120, and each pays 2, which makes 240. Honor must match JobStone
    // exactly, not just roughly, because both items come out of the same lucky kills.
    EXPECT_NEAR(ToDouble(InvCount(Inv::JobStone)), 240, 60);
    EXPECT_EQ(InvCount(Inv::Honor), InvCount(Inv::JobStone));
    EXPECT_EQ(InvCount(Inv::ClanCoin), 0);
    EXPECT_EQ(InvCount(Inv::Honor), Main::m_NormalStageGetItemManager->m_MessageTextList.size());
}

TEST_F(StageFlow, StatesThatOnlyOtherModesReach)
{
    // The field has to be empty first, or the check that monsters are alive would pass without any
    // spawn.
    Main::m_EnemyManager->RemoveInstant();
    Stage().SetState(STAGESTATE::SPAWN_NMONSTER);
    Run("until state PLAYING 0.2");
    EXPECT_FALSE(Main::m_EnemyManager->isAllDie());

    // The result windows of a quest and a chapter read what was entered.
    Main::m_MainQuestWindow->m_QuestMapWindow->pCurQST = &Tables().m_QST[1];
    Main::m_MainStoryDungeonWindow->m_StoryDungeonWindow->m_pSTDT = &Tables().m_STDT[0];
    for (const char* ending : {"RubyDungeonTimeOver", "RubyDungeonEnd", "TIMEOVER_AZITBATTLE", "CLEAR_QUESTDUNGEON",
                               "TIMEOVER_QUESTDUNGEON", "CLEAR_STORYDUNGEON", "TIMEOVER_STORYDUNGEON"})
    {
        Stage().SetState(*StateNamed(ending));
        Wait(3.5f);
        EXPECT_EQ(State(), ending);
    }
    // The territory result reports to the server, whose refusal of a war that was never registered waits in a box.
    Window::Of(Main::m_AzitEndWindow)->CloseWindow();
    Main::m_MessageBoxManager->m_YesNoWindows.clear();
    Main::m_MessageBoxManager->ShowMessage(false);

    // In this stage type KillAllMonster leads to the next boss spawn instead of loading another
    // stage.
    Stage().SetStageType(RankingBoss2);
    Stage().SetState(STAGESTATE::KillAllMonster);
    Run("until state SPWAN_RANKINGBOSS2 0.2");

    // A chapter's intro of two lines holds the stage.
    StoryDungeonTable& chapter = Tables().m_STDT[0];
    chapter.StageIntroTalk[0] = {"speech=One", "speech=Two"};
    Main::m_MainStoryDungeonWindow->m_StoryDungeonWindow->m_pSTDT = &chapter;
    Main::m_DungeonEnterWindow->m_pDGT = &Tables().m_DGT[Dgt::Story];
    Stage().EnterStage(StoryDungeon);
    Wait(2);
    // This state normally passes at once, so finding it after 2 seconds shows that the two-line
    // intro is holding the stage.
    EXPECT_EQ(State(), "SPAWN_StoryDungeon_Mon");
    Run("tap TalkWindowManager::ClickBtn 2\nuntil state PLAYING 1");
}

TEST_F(StageFlow, ALoadTakesAwayWhatTheLastFightLeft)
{
    // These references turn false once their nodes are destroyed, which is how the test sees that
    // a load emptied both roots.
    const Ref<Node> decoy = &Stage().m_DummmyRoot->CreateChild(), field = &Stage().m_StageAbnormalRoot->CreateChild();
    Stage().AddDamgeText(1500, "1.5K");
    Main::m_UserData->m_CurMonsterKillCnt = 7;
    Main::m_MyCharManager->AddDamage(1e300, false, nullptr, 0);
    // The counter goes from 19 to 20 on the first load and from 20 back to 0 on the second.
    for (const int loads : {20, 0})
    {
        Stage().m_iClearCnt = loads == 20 ? 19 : 20;
        PlayNormal(1);
        EXPECT_EQ(Stage().m_iClearCnt, loads);
    }
    EXPECT_FALSE(decoy || field || Main::m_MyCharManager->m_isDie);
    EXPECT_EQ(Stage().FindDamageNumText(1500), "");
    EXPECT_EQ(Main::m_UserData->m_CurMonsterKillCnt, 0);
}

// Every state that leads somewhere by itself holds for its own time, and through a talk where it waits for one; the
// others hold until something else moves the stage.
TEST_F(StageFlow, EachStateHoldsForItsTimeAndLeadsOn)
{
    // Stays is a marker and not a length of time, so it has to be tested for before wait is used
    // in any sum.
    constexpr float AtOnce = 0, Stays = -1;
    struct Case
    {
        std::string state;
        float wait;
        bool heldByTalk = false;
        std::string next = "PLAYING";
        bool spawns = true;
    };
    std::vector<Case> cases = {
        {"LOADING", 0.1f, false, "SPAWN_MYCHAR", false},
        {"SPAWN_MYCHAR", AtOnce, false, "SPAWN_SUB1_NMONSTER", false},
        {"SPAWN_SUB1_NMONSTER", 0.01f, true},
        {"SPAWN_NMONSTER", AtOnce},
        {"SPAWN_NBOSS", 0.25f, true},
        {"SPWAN_SPECIALBOSS", 1},
        {"SPWAN_RANKINGBOSS", 0.25f},
        {"SPWAN_RANKINGBOSS2", 0.2f, false, "PLAYING", false},
        {"SPAWN_PVPCHAR", 0.25f, true, "PLAYING", false},
        {"SPAWN_INFINITYMON", 0.25f, true},
        {"SPAWN_RUBYDUNMON", 2, true},
        {"SPAWN_DEFENCETOWERMON", 2, true},
        {"SPAWN_TOTALPVPCHAR", 2, true, "PLAYING", false},
        {"SPWAN_DPS", 0.25f},
        {"SPWAN_GATE", 0.25f},
        {"SPAWN_CHESTDUNGEON", 2, true, "PLAYING", false},
        {"SPAWN_FollowDungeon_Mon", AtOnce},
        {"SPAWN_ClanDungeon_Mon", AtOnce},
        {"SPAWN_AzitDungeon_Mon", AtOnce},
        {"SPAWN_QuestDungeon_Mon", AtOnce},
        {"SPAWN_StoryDungeon_Mon", AtOnce},
        {"LOADINGLOBBY", 1, false, "NONE", false},
    };
    // A state that stays names itself as next, so the same comparison serves it as well.
    for (const char* name : {"NONE", "INTRO", "PLAYING", "PvPEndWait", "TotalPvPEndWait", "InfinityDungeonEndWait",
                             "DefenceTowerEndWait", "SpecialBossEndWait", "DPSEndWait", "GATEEndWait", "StepEndWait",
                             "RandomPvPEndWait", "ClassPvPEndWait", "RubyDungeonTimeOver", "RubyDungeonEnd"})
        cases.push_back({name, Stays, false, name, false});
    for (int row = 1; row <= 8; ++row)
    {
        // All eight dungeons have a clear and a timeout state, but only the first six have a spawn
        // state of their own.
        if (row <= 6)
            cases.push_back({Format("SPAWN_DUNGEON{0}_Mon", row), AtOnce});
        for (const char* ending : {"CLEAR_DUNGEON{0}", "TIMEOVER_DUNGEON{0}"})
            cases.push_back({Format(ending, row), Stays, false, Format(ending, row), false});
    }

    Main::m_DungeonEnterWindow->m_pDGT = &Tables().m_DGT[2];
    Main::m_MainQuestWindow->m_QuestMapWindow->pCurQST = &Tables().m_QST[1];
    StoryDungeonTable& chapter = Tables().m_STDT[0];
    chapter.StageIntroTalk[0] = {"speech=One line opens no scene."};
    Main::m_MainStoryDungeonWindow->m_StoryDungeonWindow->m_pSTDT = &chapter;
    PlayNormal(5);
    EnemyManager& enemies = *Main::m_EnemyManager;
    const double step = 1.0 / Time::StepsPerSecond;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.state);
        for (const bool talking : {false, true})
        {
            if (talking && !c.heldByTalk)
                continue;
            // Clears what the previous case left behind. A delayed call still pending would move
            // this state early, and a surviving monster would make the spawn check meaningless.
            // The talk flag is set before the state so that it counts from the first step.
            Stage().CancelDelayedCalls();
            Stage().SetStageType(Normal);
            enemies.RemoveInstant();
            Stage().m_isTalking = talking;
            Stage().SetState(*StateNamed(c.state));
            int steps = 0;
            // The first call of the condition never ends the wait, so steps runs one ahead of the
            // steps taken. A state that stays is watched for 3 seconds, any other for its own time
            // plus one.
            const bool left =
                driver.WaitUntil([&] { return ++steps > 1 && State() != c.state; }, c.wait == Stays ? 3 : c.wait + 1);
            if (talking)
            {
                EXPECT_FALSE(left) << "a talk holds it";
                Stage().m_isTalking = false;
                // The state's own time ran out during the talk, so a single step must be enough to
                // move on.
                driver.Step();
                EXPECT_EQ(State(), c.next);
                continue;
            }
            EXPECT_EQ(State(), c.next);
            if (c.wait != Stays)
            {
                // Even a state that leads on at once needs one step to do so, hence the lower
                // bound; the margin allows one step of rounding.
                EXPECT_NEAR((steps - 1) * step, std::max(c.wait, float(step)), step + 1e-4) << "its time";
                EXPECT_EQ(!enemies.isAllDie(), c.spawns);
            }
        }
    }
    Stage().m_isTalking = false;
}
