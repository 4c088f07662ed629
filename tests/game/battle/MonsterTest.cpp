/*
 * Drives single monsters and their helpers step by step and compares positions, health and gold
 * with expected figures. Dummy() puts a monster in a slot, Steps() advances the game by frames, 30
 * to the second, and AddDamage() can lead to a death, which pays the reward and lets the slot rest
 * before it is used again. Tables, options, time scale and stage state are written directly,
 * before the calls that depend on them.
 */
#include "engine/draw/Screen.h"
#include "engine/sound/Sound.h"
#include "game/battle/DamageTextManager.h"
#include "game/battle/DropItemManager.h"
#include "game/battle/EffectPack.h"
#include "game/battle/EffectParts.h"
#include "game/battle/GoldTextManager.h"
#include "game/shell/OptionWindow.h"
#include "support/ArenaTest.h"

#include <numbers>

namespace
{
using MonsterTest = ArenaTest;

TEST_F(MonsterTest, WaitsThenChasesAndAttacksInItsRhythm)
{
    MonsterCharManager& monster = Dummy({900, 0});
    monster.m_MoveSpeed = 3;
    monster.m_AttackRange = 600;
    monster.m_AutoDetectEnemyRange = 900;
    // At exactly 900 the player is not yet within the range of 900, so it waits; at 899 it wakes.
    Steps(60);
    EXPECT_FALSE(monster.m_Activate);

    monster.GetNode().position.x = 899;
    Steps(9);
    EXPECT_TRUE(monster.m_Activate);
    const float before = monster.GetNode().position.x;
    Steps(10);
    EXPECT_FLOAT_EQ(monster.GetNode().position.x, before - 30);

    // Now in reach, it stands and strikes every 75 steps: three blows take 1 health each and push
    // the player 30 to the left each time.
    monster.m_AttackRange = 5000;
    Steps(3 * 75);
    EXPECT_EQ(Stat().m_CurHP, Stat().m_MaxHP - 3);
    EXPECT_FLOAT_EQ(Player().GetNode().position.x, -90);
}

TEST_F(MonsterTest, BoostsAndStatusesRaiseAHitAndNoneLandsOutsidePlay)
{
    MonsterCharManager& monster = Dummy({900, 0}, 1000);
    SelValue(Sel::DamageBoostEnd) = SelValue(Sel::StrongDamageBoostEnd) = ServerSeconds() + 100;
    monster.m_Status.m_DamageFieldTime = monster.m_Status.m_DamageAddTime = 5;
    monster.m_Status.m_DamageFieldValue = 20;
    monster.m_Status.m_DamageAddValue = 30;

    Stage().m_StageState = STAGESTATE::INTRO;
    monster.AddDamage(100);
    EXPECT_FALSE(monster.m_Activate);
    Stage().m_StageState = STAGESTATE::PLAYING;
    monster.AddDamage(100);
    // The hit before play took nothing; the one in play took 180 instead of 100.
    EXPECT_NEAR(monster.m_Stat->m_CurHP, 820, 0.001);

    Stage().m_StageType = StageType::AzitBattle;
    monster.AddDamage(1e9);
    EXPECT_EQ(monster.m_Stat->m_CurHP, 1);
    EXPECT_FALSE(monster.isDie());
}

TEST_F(MonsterTest, PaysOnceAndNeverWraps)
{
    StageTable& row = Tables().m_SST[0];
    row.m_MobGold = 7;
    Stat().m_GoldX = 150;
    SelValue(Sel::GoldBoostEnd) = ServerSeconds() + 100;
    const BigInt gold = InvCount(Inv::Gold);
    MonsterCharManager& monster = Dummy({900, 0}, 1);
    monster.AddDamage(5);
    // The damage of 5 has already killed it, so this second death must pay nothing.
    monster.Die();
    // The 20 fits 7 at 150 per cent, cut from 10.5 to 10 and then doubled; doubling first would
    // give 21.
    EXPECT_EQ(InvCount(Inv::Gold), gold + 20);

    row.m_MobGold = std::numeric_limits<int64_t>::max();
    Dummy({900, 0}, 1).AddDamage(5);
    // One and a half times the largest int64_t would overflow, so the payment stops at that
    // maximum, while the BigInt total goes past it.
    EXPECT_EQ(InvCount(Inv::Gold), gold + 20 + std::numeric_limits<int64_t>::max());
}

TEST_F(MonsterTest, ASlotRestsAndComesBackClean)
{
    Steps(45);
    // Takes up the slots that exist, so that first is the only one that can come free.
    for (size_t i = Enemies().m_EnemyCharList.size(); i > 0; --i)
        Dummy({9000, 0});
    MonsterCharManager& first = *Enemies().m_EnemyCharList.front();
    const int number = first.m_Index;
    first.m_Status.m_DamageFieldTime = 99;
    first.GetNode().scale = {0.3f, 0.3f, 1};
    first.Die();

    // After 68 steps the slot still rests, so Dummy uses another; after 76 it is free again.
    Steps(68);
    EXPECT_NE(&Dummy({9000, 0}), &first);
    Steps(8);
    ASSERT_EQ(&Dummy({9000, 0}), &first);
    EXPECT_GT(first.m_Index, number);
    EXPECT_EQ(first.m_Status.m_DamageFieldTime, 0);
    EXPECT_EQ(first.GetNode().scale, Vec3(1, 1, 1));
}

TEST_F(MonsterTest, SearchesFindTheNearestLiveOne)
{
    const Node& base = Player().GetNode();
    EXPECT_TRUE(Enemies().isAllDie());
    EXPECT_EQ(Enemies().SearchBossTarget(), nullptr);

    Dummy({10, 0}).Die();
    // The first two both stand 500 away, since 300 and 400 give 500 and the depth of 9999 is not
    // counted; the tie goes to the older. At 10001 the boss is too far for the search that passes
    // over both.
    MonsterCharManager &older = Dummy({300, 400, 9999}), &younger = Dummy({-500, 0}), &boss = Dummy({10001, 0});
    boss.m_isBoss = MonsterCharManager::StageBoss;
    EXPECT_EQ(Enemies().SearchNearTarget(base, 500), &older);
    EXPECT_EQ(Enemies().SearchNearTarget(base, 499.9f), nullptr);
    EXPECT_EQ(Enemies().SearchNearTargetForEnemy(base, older.m_Index), &younger);
    EXPECT_EQ(Enemies().SearchNearTargetListPass(base, {older.m_Index, younger.m_Index}), nullptr);
    EXPECT_EQ(Enemies().SearchBossTarget(), &boss);
    std::set<MonsterCharManager*> drawn;
    // If the three are drawn evenly, 60 draws miss one of them about once in ten billion runs.
    for (int i = 0; i < 60; ++i)
        drawn.insert(Enemies().SearchRandomTarget());
    EXPECT_EQ(drawn, (std::set{&older, &younger, &boss}));
}

TEST_F(MonsterTest, NumbersAndEffectsAreReused)
{
    MonsterCharManager& monster = Dummy({900, 0});
    DamageTextManager& numbers = *monster.m_DamageTextManager;
    for (int i = 0; i < 20; ++i)
        monster.AddDamage(1500);
    EXPECT_EQ(monster.m_HitEffectPack->m_Effects.size(), 1u);
    EXPECT_EQ(numbers.m_TextList.size(), 20u);

    const Label& first = *numbers.m_TextList[0]->m_Label;
    // Sixty-two steps end the numbers, so the next text takes the first one again and the list
    // stays at 20.
    Steps(62);
    numbers.AddDamageText("Guard");
    EXPECT_EQ(first.Text(), "Guard");
    Steps(62);
    monster.AddDamage(1500);
    EXPECT_EQ(first.Text(), CommonFuctions::GetMoneyString(1500));
    EXPECT_EQ(numbers.m_TextList.size(), 20u);

    // A pause holds the numbers of the fight, but not the texts of the interface.
    EnchantUpValueTextManager& lines = *Main::m_EnchantUpValueTextManager;
    lines.AddText("+1");
    Time::SetScale(0);
    Steps(120);
    EXPECT_TRUE(numbers.m_TextList[0]->m_Enable);
    EXPECT_FALSE(lines.m_TextList[0]->m_Enable);
}

TEST_F(MonsterTest, EveryDropReachesTheBagAndACrystalHeals)
{
    DropItemManager& drops = *Main::m_DropItemManager;
    Stat().m_CurHP = 1;
    for (int type = 0; type <= int(DropItemType::HPCrystal); ++type)
        drops.CreateDropItem(DropItemType(type), 40, {200, 0});
    Screen::Capture();
    Steps(4 * 30);
    EXPECT_EQ(drops.Count(), 1) << "the relic lies longest";
    EXPECT_EQ(Stat().m_CurHP, 41);
    Steps(2 * 30);
    EXPECT_EQ(drops.Count(), 0);
}

TEST_F(MonsterTest, EffectPartsTurnHideAndDestroyTheirNodes)
{
    Node& effect = Player().GetNode().Parent()->CreateChild();
    effect.position.x = 50;
    effect.Add<EffectLeftorRight>();
    effect.Add<SelfDisable>();
    const Ref<Node> spark = &effect.CreateChild().Add<SelfDestruct>().GetNode();
    EXPECT_TRUE(effect.mirror);

    Steps(90);
    effect.position.x = 0;
    // The restart picks the side again from the position: 50 mirrors, 0 does not.
    effect.Restart();
    EXPECT_FALSE(effect.mirror);
    EXPECT_TRUE(spark);
    // That makes 124 steps since the first showing but only 34 since the restart.
    Steps(34);
    EXPECT_FALSE(effect.ActiveSelf()) << "the first showing's timer still counts";
    EXPECT_FALSE(spark);
}

TEST_F(MonsterTest, ABarrelSpinsInBattleTime)
{
    Node& barrel = Scene::Root().CreateChild();
    barrel.Add<MiniGunRot>().m_fSpeed = std::numbers::pi_v<float>;
    barrel.CreateChild().Add<FirePos>();
    Steps(30);
    Time::SetScale(0);
    // Half a turn in one second leaves the height at cos(pi) = -1; 15 more steps without the pause
    // would turn it on to about 0.
    Steps(15);
    EXPECT_NEAR(barrel.scale.y, -1, 0.02);
}

TEST_F(MonsterTest, AnEffectSoundsUnlessItsPackIsMuted)
{
    EffectPack& pack = *Dummy({900, 0}).m_SkillEffectPack;
    int& option = Main::m_OptionWindow->m_OptionState[size_t(OptionTypeIndex::SoundFx)];
    const auto sounds = [&] {
        bool heard = false;
        Sound::listener = [&](const SoundClip&, float) { heard = true; };
        pack.PlayEffect("skill_fireball");
        // Cleared before returning, since the listener holds a reference to the local heard.
        Sound::listener = {};
        return heard;
    };
    EXPECT_TRUE(sounds());
    pack.SetFXSoundOnOff(false);
    EXPECT_FALSE(sounds());
    // The pack is not switched on again first, so the option of 1 alone has to bring the sound
    // back.
    for (const int on : {0, 1})
    {
        option = on;
        EXPECT_EQ(sounds(), on == 1);
    }
    pack.StopEffect("skill_fireball");
    EXPECT_FALSE(pack.m_Effects.at(0)->ActiveSelf());
}

TEST_F(MonsterTest, ACrystalStandsStillAndShatters)
{
    Tables().m_MON[0].m_MonType = 10;
    MonsterCharManager& crystal = Dummy({900, 0}, 10);
    crystal.m_MoveSpeed = 3;
    crystal.AddDamage(1);
    Steps(10);
    EXPECT_EQ(crystal.GetNode().position.x, 900);
    crystal.AddDamage(9);
    const auto& effects = crystal.m_HitEffectPack->m_Effects;
    const auto shatter =
        std::ranges::find(effects, "cristalexplo", [](const Ref<Node>& effect) { return effect->name; });
    ASSERT_NE(shatter, effects.end());
    EXPECT_TRUE((*shatter)->ActiveSelf());
    EXPECT_FALSE(crystal.m_Animator);
}

TEST_F(MonsterTest, StatusesHoldSlowAndDrainIt)
{
    MonsterCharManager& monster = Dummy({900, 0});
    monster.m_MoveSpeed = 4;
    monster.m_Activate = true;
    // Each status is tried alone, its time set back to 0 after ten steps: at speed 4 a slowdown
    // moves it 2 a step, to 880, and the others leave it at 900.
    for (const auto& [time, step] : {std::pair(&monster.m_Status.m_SlowdownTime, 2),
                                     {&monster.m_Status.m_FrozenTime, 0},
                                     {&monster.m_Status.m_SleepTime, 0},
                                     {&monster.m_fSkillEffectDontMoveLeftTime, 0}})
    {
        monster.GetNode().position.x = 900;
        *time = 5;
        Steps(10);
        EXPECT_FLOAT_EQ(monster.GetNode().position.x, float(900 - 10 * step));
        *time = 0;
    }

    monster.m_Status.m_SleepTime = monster.m_Status.m_BloodDrainTime = 5;
    monster.m_Status.m_BloodDrainValue = 0.5f;
    Stat().m_CurHP = 1;
    monster.AddDamage(20);
    // Half of the 20 dealt comes back to the player, 1 + 10 = 11, and the hit also ends the sleep.
    EXPECT_EQ(Stat().m_CurHP, 11);
    EXPECT_EQ(monster.m_Status.m_SleepTime, 0);
}

TEST_F(MonsterTest, ItsMarkerEndsWithTheAttackAndItsItemsSortByGrade)
{
    MonsterCharManager& monster = Dummy({900, 0});
    // Both begin in the opposite state, so the checks below can pass only if the two calls changed
    // them.
    monster.m_AttackRangeObj->SetActive(true);
    monster.m_LevelLabel->SetActive(false);
    monster.AttackEndEvent();
    monster.ShowHP();
    EXPECT_FALSE(monster.m_AttackRangeObj->ActiveSelf());
    EXPECT_TRUE(monster.m_LevelLabel->ActiveSelf());

    ItemTable plain, fine;
    fine.m_iGrade = 3;
    EXPECT_TRUE(MonsterCharManager::ItemListGradeSort(fine, plain));
    // Equal grades must give false, as std::sort needs a strict order.
    EXPECT_FALSE(MonsterCharManager::ItemListGradeSort(fine, fine));
}
}
