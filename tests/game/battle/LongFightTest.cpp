/*
 * Compares the scene's counts after 1200 and 2400 seconds of one fight, to show that kills go on
 * while the pools stop growing, then waits for both kinds of damage from each hero.
 */
#include "game/battle/DummyChar.h"
#include "game/stage/hud/NormalCharDamageSlot.h"
#include "support/ArenaTest.h"
#include "support/FullFight.h"

namespace
{
using LongFightTest = GameTest;

TEST_F(LongFightTest, EveryoneKeepsFightingAndThePoolsLevelOff)
{
    Run(FullFight);
    Run("wait 1200");
    const Scene::Counts early = Scene::Count();
    const int64_t earlyKills = Main::m_UserData->m_KillMonCnt;
    Run("wait 1200");
    const Scene::Counts late = Scene::Count();

    // From 100 kills early on, more than 150 are needed; a steady pace gives about 200.
    EXPECT_GT(Main::m_UserData->m_KillMonCnt, earlyKills * 3 / 2);
    EXPECT_LE(Main::m_EnemyManager->m_EnemyCharList.size(), 60u);
    EXPECT_LT(late.objects, early.objects + 400);
    EXPECT_LT(late.tweens, 150u);
    EXPECT_LT(late.tasks, 20u);

    for (const Ref<DummyChar>& hero : Main::m_MyCharManager->m_SkillYongSa)
    {
        const NormalCharDamageSlot& meter = *hero->m_DPSCharDamageSlot;
        EXPECT_TRUE(driver.WaitUntil([&] { return meter.m_NormalDamage > 0 && meter.m_SkillDamage > 0; }, 240));
    }
}
}
