#include "engine/physics/Physics.h"

#include "engine/scene/Scene.h"

#include <gmock/gmock.h>

namespace
{
class PhysicsTest : public testing::Test
{
protected:
    void SetUp() override { Scene::Load({{"World.xml", R"(<Scene under=""><PhysicsWorld name="World"/></Scene>)"}}); }
    void TearDown() override { Scene::Clear(); }

    static CircleBody& Body(Vec3 position, bool solid)
    {
        Node& node = Scene::Root().Find("World")->CreateChild();
        node.position = position;
        CircleBody& body = node.Add<CircleBody>();
        body.solid = solid;
        return body;
    }
};

TEST_F(PhysicsTest, ReportsEnteringThenStayingAndEnteringAgainAfterParting)
{
    CircleBody& listener = Body({0, 0}, false);
    CircleBody& other = Body({99, 0}, false);
    std::vector<bool> entered;
    listener.onContact = [&](CircleBody&, bool first) { entered.push_back(first); };

    for (float x : {99, 60, 101, 80})
    {
        other.GetNode().position.x = x;
        Scene::Step();
    }
    other.SetEnabled(false);
    Scene::Step();
    other.GetNode().Destroy();
    Scene::Step();
    Scene::Step();

    EXPECT_THAT(entered, testing::ElementsAre(true, false, true));
    EXPECT_EQ(listener.GetNode().position, Vec3());
}

TEST_F(PhysicsTest, TheLighterBodyGivesWay)
{
    CircleBody& heavy = Body({0, 0}, true);
    CircleBody& light = Body({60, 0}, true);
    heavy.mass = 3;
    Scene::Step();
    EXPECT_FLOAT_EQ(heavy.GetNode().position.x, -10);
    EXPECT_FLOAT_EQ(light.GetNode().position.x, 90);

    light.GetNode().position.x = 0;
    light.fixed = true;
    Scene::Step();
    EXPECT_FLOAT_EQ(heavy.GetNode().position.x, -100);
    EXPECT_FLOAT_EQ(light.GetNode().position.x, 0);
}

TEST_F(PhysicsTest, AHeapOnOneSpotSpreadsWithinItsBand)
{
    std::vector<CircleBody*> heap;
    for (int i = 0; i < 12; ++i)
    {
        heap.push_back(&Body({0, 0}, true));
        heap.back()->mass = 0;
        heap.back()->minY = -100;
        heap.back()->maxY = 100;
    }
    for (int step = 0; step < 90; ++step)
        Scene::Step();

    for (CircleBody* body : heap)
    {
        EXPECT_LE(std::abs(body->GetNode().position.y), 100);
        for (CircleBody* other : heap)
            EXPECT_TRUE(other == body || Distance(body->GetNode().position, other->GetNode().position) > 95);
    }
}
}
