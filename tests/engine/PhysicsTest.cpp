/*
 * Steps a small scene that holds one physics world and checks how its circles report contacts and
 * push each other apart. Bodies are added as children of the world node, moved by writing their
 * node's position, and judged after Scene::Step. The expected numbers rest on default circles that
 * touch when their centres are less than 100 apart.
 */
#include "engine/physics/Physics.h"

#include "engine/scene/Scene.h"

#include <cmath>
#include <gmock/gmock.h>
#include <map>

namespace
{
class PhysicsTest : public testing::Test
{
protected:
    void SetUp() override { Scene::Load({{"World.xml", R"(<Scene under=""><PhysicsWorld name="World"/></Scene>)"}}); }
    void TearDown() override { Scene::Clear(); }

    // Needs the world node that SetUp loads. The body belongs to the scene, so the reference must
    // not be used once its node is destroyed.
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

    // At 99 the pair meets (true), at 60 it still touches (false), at 101 it has parted and
    // nothing is told, and at 80 it meets anew (true).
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

// Bodies that begin at the same x meet, and are told of it, in the order in which they joined; one whose place is no
// number meets nothing.
TEST_F(PhysicsTest, BodiesOnOneEdgeMeetInTheOrderTheyJoined)
{
    std::map<const CircleBody*, char> names;
    std::string met;
    for (const auto& [name, x] :
         std::vector<std::pair<char, float>>{{'a', 0}, {'b', -30}, {'c', 0}, {'d', 0}, {'e', NAN}})
    {
        CircleBody& body = Body({x, 0}, false);
        names[&body] = name;
        // The name is captured by value because the loop variable is gone by the time Step calls
        // back.
        body.onContact = [&, name](CircleBody& other, bool) { met += std::string{name, names.at(&other), ' '}; };
    }
    Scene::Step();
    // b begins furthest left, at -30, so it reports first. The others follow as they joined, and e
    // is absent.
    EXPECT_EQ(met, "ba bc bd ab ac ad cb ca cd db da dc ");
}

TEST_F(PhysicsTest, TheLighterBodyGivesWay)
{
    CircleBody& heavy = Body({0, 0}, true);
    CircleBody& light = Body({60, 0}, true);
    heavy.mass = 3;
    Scene::Step();
    // Centres 60 apart overlap by 40, shared against mass: 3 to 1 moves the heavy body by 10 and
    // the light one by 30.
    EXPECT_FLOAT_EQ(heavy.GetNode().position.x, -10);
    EXPECT_FLOAT_EQ(light.GetNode().position.x, 90);

    light.GetNode().position.x = 0;
    light.fixed = true;
    Scene::Step();
    // From -10 the overlap with the fixed body at 0 is 90, and the heavy body takes all of it.
    EXPECT_FLOAT_EQ(heavy.GetNode().position.x, -100);
    EXPECT_FLOAT_EQ(light.GetNode().position.x, 0);
}

TEST_F(PhysicsTest, AHeapOnOneSpotSpreadsWithinItsBand)
{
    std::vector<CircleBody*> heap;
    for (int i = 0; i < 12; ++i)
    {
        heap.push_back(&Body({0, 0}, true));
        // Equal centres give no direction to push in and zero masses give no ratio to share by,
        // yet the bodies must still part.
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
