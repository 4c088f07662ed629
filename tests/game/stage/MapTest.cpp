/*
 * Checks the pieces of the battle map in a running stage: ground, camera, weather, clouds,
 * triggers, minimap dots, talk and drawing order. A test writes the player's position straight
 * into its node, lets scene time pass and reads the result from the managers that Main holds.
 * Those objects are shared, so several tests first remove the enemies or reset the value they are
 * about to measure.
 */
#include "StageTest.h"

#include "engine/draw/Camera.h"
#include "game/battle/EnemyManager.h"
#include "game/battle/MonsterCharManager.h"
#include "game/stage/map/BattleMapManager.h"
#include "game/stage/map/CameraFollowChar.h"
#include "game/stage/map/CharTalkWindow.h"
#include "game/stage/map/FieldTriggers.h"
#include "game/stage/map/Scenery.h"

namespace
{
class BattleField : public StageTest
{
protected:
    static BattleMapManager& Map() { return *Main::m_BattleMapManager; }
    static Vec3& Player() { return Main::m_MyCharManager->GetNode().position; }

    // Stands the player on the trigger, then puts it back at the origin. The last 0.1 seconds let
    // the trigger notice the departure, so two calls in a row make two stays and not one long one.
    void Visit(const Component& trigger, float seconds)
    {
        Player() = trigger.GetNode().position;
        Wait(seconds);
        Player() = {};
        Wait(0.1f);
    }
};
}

TEST_F(BattleField, TheGroundJumpsInWholeChunks)
{
    // The ground sits on multiples of 2560 and rounds toward zero: 2559.9 still gives 0, and -10
    // gives 0 rather than -2560.
    for (const auto& [player, ground] : {std::pair(2559.9f, 0), {2560, 2560}, {-5120, -5120}, {-10, 0}})
    {
        Player().x = player;
        Map().ResetMapSize();
        EXPECT_EQ(Map().m_BattleMap->GetNode().position.x, ground);
    }
}

TEST_F(BattleField, TheCameraFollowsWithinItsBandAndKeepsItsZoom)
{
    Main::m_EnemyManager->RemoveInstant();
    CameraFollowChar& camera = *Main::m_CameraFollowChar;
    Player() = {500, 0};
    Wait(2);
    EXPECT_NEAR(camera.GetNode().position.x, 500, 0.1);
    EXPECT_NEAR(camera.GetNode().position.y, 260, 0.1);
    // With a lerp value of 0 the camera arrives within one step, so the match below can be exact.
    // The player climbs 300 but the camera only goes from 260 to 330, the effect of its band.
    camera.m_fLerpValue = 0;
    Player() = {900, 300};
    Scene::Step();
    EXPECT_EQ(camera.GetNode().position, Vec3(900, 330));

    // Size 1 comes up twice and only the offset, 75 or 130, tells the two views apart. PlayNormal
    // runs after the click because the chosen view must outlast a fresh stage.
    for (const auto& [size, offset] : {std::pair(1.f, 75), {0.8f, 75}, {0.7f, 75}, {1, 130}})
    {
        Map().ClickCamModeBtn();
        PlayNormal(1);
        EXPECT_EQ(Map().m_BattleCamera->size, size);
        EXPECT_EQ(camera.fOffsetY, offset);
    }

    Map().ShockCamera(40);
    Wait(0.2f);
    EXPECT_NE(Map().m_BattleMovingCamera->position.y, 0);
    Wait(0.2f);
    EXPECT_EQ(Map().m_BattleMovingCamera->position.y, 0);
}

TEST_F(BattleField, OneStageInFiveHasWeather)
{
    std::vector<int> seen(6);
    for (int roll = 0; roll < 2000; ++roll)
    {
        Map().CreateDayWeather();
        for (size_t type = 0; type < seen.size(); ++type)
            seen[type] += Map().m_StageWeatherEffect.at(type)->ActiveSelf();
    }
    // Slot 0 should win four rolls in five, 1600 of 2000. The other 400 spread over five slots, 80
    // each. Both margins are about four standard deviations, so chance alone seldom breaks them.
    EXPECT_NEAR(seen[0], 1600, 70);
    for (size_t type = 1; type < seen.size(); ++type)
        EXPECT_NEAR(seen[type], 80, 35);
}

TEST_F(BattleField, CloudsComeRoundAgain)
{
    Node& flat = Scene::Root().CreateChild();
    Node& slanted = Scene::Root().CreateChild();
    flat.Add<CameraFollowCloud>();
    slanted.Add<CameraFollowCloud2>();
    // Both clouds start far out on the negative side and must turn up at the mirrored coordinate;
    // the margin of 1 allows for drift.
    flat.position = {-2185, 7};
    slanted.position = {-1995, -1995};
    Wait(1);
    EXPECT_NEAR(flat.position.x, 2185, 1);
    EXPECT_EQ(flat.position.y, 7);
    EXPECT_NEAR(slanted.position.y, 1995, 1);
}

TEST_F(BattleField, ABoxKeepsItsTimeAndAGateStartsAfresh)
{
    Main::m_EnemyManager->RemoveInstant();
    MissionBox& box = *Scene::Find<MissionBox>();
    box.Reset();
    Visit(box, 1.5f);
    EXPECT_TRUE(box.m_Enable);
    // Time on the box adds up over visits: 1.5 and 0.6 seconds make 2.1, which is enough, while
    // 1.5 was not.
    Visit(box, 0.6f);
    EXPECT_TRUE(box.m_GetEffectObj->ActiveSelf());
    Wait(2);
    EXPECT_FALSE(box.ActiveSelf());

    WarpGate& gate = *Scene::Find<WarpGate>();
    gate.SetActive(true);
    Visit(gate, 1.5f);
    Visit(gate, 1.5f);
    EXPECT_EQ(Stage().m_StageType, StageType::Normal);
    // The two stays of 1.5 seconds came to 3 without effect, yet 2.3 unbroken seconds work, so
    // leaving the gate must clear its count.
    Visit(gate, 2.3f);
    EXPECT_EQ(Stage().m_StageType, StageType::LAB);
    gate.m_ToLab = false;
    Wait(0.5f);
    Visit(gate, 2.3f);
    EXPECT_EQ(Stage().m_StageType, StageType::Normal);
}

TEST_F(BattleField, DotsFollowTheLivingAndThePlayerTalksOnlyInPlay)
{
    Wait(1.1f);
    MonsterCharManager& monster = *Main::m_EnemyManager->m_EnemyCharList.at(4);
    EXPECT_TRUE(monster.m_MiniMapDotObj->ActiveSelf());
    EXPECT_NEAR(monster.m_MiniMapDotObj->position.x, monster.GetNode().position.x / 30, 1);
    Main::m_EnemyManager->RemoveInstant();
    Wait(1.1f);
    EXPECT_FALSE(monster.m_MiniMapDotObj->ActiveSelf());

    CharTalkWindow& talk = *Main::m_CharTalkWindow;
    for (const STAGESTATE state : {STAGESTATE::INTRO, STAGESTATE::PLAYING})
    {
        Stage().SetState(state);
        // Zero makes a talk due at once. The timer starts again from about 20 even in INTRO, where
        // the window stays shut.
        talk.m_fTalkUpdateTime = 0;
        Wait(0.5f);
        EXPECT_EQ(talk.m_TalkRoot->ActiveSelf(), state == STAGESTATE::PLAYING);
        EXPECT_GT(talk.m_fTalkUpdateTime, 19);
    }
    Wait(2.7f);
    EXPECT_FALSE(talk.m_TalkRoot->ActiveSelf());
}

TEST_F(BattleField, SceneryStandsInTheFightersOrderOfDepth)
{
    Player() = {0, -100};
    Node& tree = Scene::Root().CreateChild();
    tree.position.y = -101;
    tree.Add<MapObjSortingController>();
    Wait(0.1f);
    // One unit lower on the screen is worth ten sorting steps, which draws the tree in front of
    // the player.
    EXPECT_EQ(tree.SortOrder(), Main::m_MyCharManager->GetNode().SortOrder() + 10);

    CharSortOrderController& lift = tree.Add<CharSortOrderController>();
    lift.m_CurSortOrder = 4;
    lift.UpdateSortOrder();
    EXPECT_EQ(tree.SortOrder(), 1017);
}

TEST_F(BattleField, TheBackgroundCanBeSwappedAndTimeStopped)
{
    Node& other = Scene::Root().CreateChild();
    other.Add<BattleMap>();
    Map().SetBattleMap(other);
    Player().x = 2560;
    Map().ResetMapSize();
    EXPECT_EQ(other.position.x, 2560);

    Map().BattleTimeStop(0);
    EXPECT_EQ(Time::Scale(), 1);
    Map().StopTime();
    EXPECT_EQ(Time::Scale(), 0);
}
