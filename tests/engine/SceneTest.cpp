/*
 * Runs the scene engine against small pieces of markup: a test loads them, steps the scene frame
 * by frame and looks at what the nodes then hold. Probe components write their hooks and clicks to
 * one shared string, so the order of calls can be compared as text. Faults raised during a frame
 * are read from the fixture's list of errors, those raised in loading from the exception. The
 * waits used below come out at thirty frames to a second. The last test needs no scene and tries
 * the list type by itself.
 */
#include "support/SceneTest.h"

using testing::ElementsAre;
using testing::HasSubstr;

namespace
{
// Outlives a single test, so a test clears it before the part that it compares.
std::string g_trace;

// Notes every hook that runs.
struct Probe : Component
{
    std::string m_Tag;
    bool m_Throws = false;
    Ref<Node> m_Other;
    std::vector<Ref<Label>> m_Labels;

    void Note(const char* hook) { g_trace += m_Tag + hook + " "; }
    // Leaves out the space that Note adds: tag "w2" with number 1 gives "w21".
    void Pick(int number) { g_trace += m_Tag + std::to_string(number); }
    void OnAwake() override { Note("wake"); }
    void OnEnable() override { Note("on"); }
    void OnDisable() override { Note("off"); }
    void OnStart() override { Note("start"); }
    void OnLateUpdate() override { Note("late"); }
    void OnLanguage() override { Note("language"); }
    void OnUpdate() override
    {
        // The throwing Probe is loaded without m_Other, so reaching through the empty reference
        // throws before Note, and no "step" is traced for it.
        if (m_Throws)
            m_Other->SetActive(false);
        Note("step");
    }
};
// m_Other is optional because most Probes here leave it out; a reference listed under FIELDS must
// be bound, as NeedsLabel shows. Listing Pick as a handler lets onClick name it.
COMPONENT(Probe, Component, FIELDS(m_Tag, m_Throws, m_Labels), OPTIONAL_FIELDS(m_Other), HANDLERS(Pick));

struct NeedsLabel : Component
{
    Ref<Label> m_Label;
};
COMPONENT(NeedsLabel, Component, FIELDS(m_Label));

// Has nothing of its own: it is a class to search for, which makes a lazy window get built.
struct Marked : Component
{
};
COMPONENT(Marked, Component);

Task Inner(int& progress)
{
    co_await Seconds(1);
    progress = 2;
}

// Runs up to its first wait as soon as it is started. The caller's number is held by reference
// across the waits, so it must outlive the task; the test also writes 4 to it to let the task go
// on to its throw.
Task Outer(int& progress)
{
    progress = 1;
    co_await Inner(progress);
    co_await EndOfFrame();
    progress = 3;
    co_await Until([&progress] { return progress == 4; });
    throw std::runtime_error("the task failed");
}
}

TEST_F(SceneTest, HooksRunInOrderAndAThrowingStepSparesTheFrame)
{
    // Cleared before loading, since the wake hooks run during the load, for the inactive C too.
    g_trace.clear();
    Load(
        R"(<Probe name="A" m_Tag="a." m_Throws="true"/><Probe m_Tag="b."/><Probe name="C" m_Tag="c." active="false"/>)");
    Steps();
    // A's fault costs it the rest of its own step: B still steps, and A still gets its late
    // update.
    EXPECT_EQ(g_trace, "a.wake b.wake c.wake a.on b.on a.start b.start b.step a.late b.late ");
    EXPECT_THAT(std::exchange(errors, {}), ElementsAre(HasSubstr("Probe at UI/A")));

    g_trace.clear();
    // Destroying runs A's disable hook ahead of C's enable hook, but the node itself stays until
    // the next frame, so the reference holds before Steps and is empty after it.
    const Ref<Node> a = &At("A");
    a->Destroy();
    At("C").SetActive(true);
    EXPECT_TRUE(a);
    Steps();
    EXPECT_FALSE(a);
    EXPECT_EQ(g_trace, "a.off c.on c.start b.step c.step b.late c.late ");
}

TEST_F(SceneTest, AChangeOfLanguageReachesTheLiveComponentsOnceAtTheNextFrame)
{
    Load(R"(<Probe m_Tag="a."/><Probe m_Tag="c." active="false"/>)");
    Steps();
    g_trace.clear();
    // Two calls before a frame make one hook, and the inactive Probe gets none. Further down,
    // setting the language already in use brings no hook at all.
    Language::SetIndex(Language::English);
    Language::SetIndex(Language::English);
    EXPECT_EQ(g_trace, "");
    Scene::Step();
    EXPECT_EQ(g_trace, "a.language a.step a.late ");

    g_trace.clear();
    Scene::Step();
    Language::SetIndex(Language::English);
    Scene::Step();
    EXPECT_EQ(g_trace, "a.step a.late a.step a.late ");
}

TEST_F(SceneTest, AFaultInASceneFileNamesFileAndLine)
{
    const std::pair<const char*, const char*> cases[] = {
        {R"(<Probe m_Tga="x"/>)", "m_Tga"},
        {R"(<Probe><Label bind="m_Lables"/></Probe>)", "m_Lables"},
        {R"(<Probe><Node bind="m_Labels"/></Probe>)", "no component of the type"},
        {R"(<Probe><Button onClick="Pik"/></Probe>)", "Pik"},
        {R"(<Buton/>)", "Buton"},
        {R"(<Button icon="ui_clsoe"/>)", "ui_clsoe"},
        {R"(<Button color="glod"/>)", "not a colour"},
        {R"(<SlotPool cell="Nothing"/>)", "Nothing"},
        {R"(<NeedsLabel/>)", "m_Label of NeedsLabel"},
        {R"(<Label ko="가"/>)", "both ko and en"},
        {R"(<Node under="Nowhere"/>)", "Nowhere"},
        {R"(<Node width=5/>)", "attribute"},
    };
    // Parsing writes over the line breaks that end a tag's name or lie inside a value, and the line stays right.
    for (const auto& [element, what] : cases)
        EXPECT_THAT(
            [&] { Load(std::string("<Node\n name=\"a\nb\"/>\n") + element); },
            testing::ThrowsMessage<std::runtime_error>(testing::AllOf(HasSubstr("test.xml:4: "), HasSubstr(what))));
}

TEST_F(SceneTest, TemplatesRepeatsAndCopiesBindTheirOwn)
{
    // The raw string needs its own delimiter, because the handlers' markup contains a bracket
    // followed by a quote. {i} counts from 0 and {n} from 1, so Line1 gets the word "w2".
    Load(R"x(<Template name="Line" word="">
               <Probe m_Tag="{word}"><Label bind="m_Labels" ko="{word}!" en="{word}?"/><Slot/></Probe>
             </Template>
             <Probe name="Host" m_Tag="host">
               <Line repeat="2" name="Line{i}" word="w{n}"><Tap name="Inner" onClick="Pick({i})"/></Line>
               <Label bind="m_Labels"/>
             </Probe>
             <Tap name="Far" onClick="Probe::Pick(7)"/>)x");
    g_trace.clear();
    At("Line1/Inner").Get<Button>()->OnClick();
    At("Far").Get<Button>()->OnClick();
    // Inner calls the Probe of its own line with 1, not Host above it. Far has no Probe above it,
    // so it names the class and reaches Host.
    EXPECT_EQ(g_trace, "w21host7");
    // The labels inside the two lines went to the lines' own Probes, which leaves Host the one
    // written directly in it.
    EXPECT_EQ(At("Host").Get<Probe>()->m_Labels.size(), 1u);

    // Moved before copying, to show that a copy takes the node as it is now and not as the markup
    // had it.
    At("Line1").position.x = 40;
    Node& copy = At("UI").Instantiate(At("Line1"));
    EXPECT_EQ(copy.position.x, 40);
    const Ref<Label> label = copy.Get<Probe>()->m_Labels.at(0);
    EXPECT_TRUE(label->GetNode().IsBelow(copy));
    EXPECT_EQ(label->Text(), "w2!");
    Language::SetIndex(1);
    EXPECT_EQ(label->Text(), "w2?");
}

// A window in waiting is built for a class that the templates below it make, however often they are used, as long as
// it is met within sixteen templates of the window; one met deeper, or through a template that uses itself, is not.
TEST_F(SceneTest, AWaitingWindowIsBuiltForWhatItsTemplatesMakeWithinTheirDepth)
{
    std::string objects = R"(<Template name="Loop"><Node><Loop/></Node></Template>)";
    // Each level wraps the next, so Marked lies in the seventeenth template counted from Deep0,
    // but in the sixteenth from Deep1 and the fifteenth from Deep2.
    for (int level = 0; level < 16; ++level)
        objects += "<Template name=\"Deep" + std::to_string(level) + "\"><Node><Deep" + std::to_string(level + 1) +
                   "/></Node></Template>";
    objects += R"(<Template name="Deep16"><Node component="Marked"/></Template>
                  <Node name="TooDeep" lazy="true"><Loop/><Deep0/></Node>
                  <Node name="Within" lazy="true"><Deep2/><Node><Deep1/></Node></Node>)";
    Load(objects);
    ASSERT_EQ(Scene::Waiting().size(), 2u);
    // The search itself builds the window called Within; TooDeep is still waiting afterwards.
    const Marked* found = Scene::Find<Marked>();
    ASSERT_TRUE(found);
    EXPECT_TRUE(found->GetNode().IsBelow(At("Within")));
    EXPECT_THAT(Scene::Waiting(), ElementsAre(&At("TooDeep")));
}

TEST_F(SceneTest, PathsFindTheFirstMatchInTreeOrderBelowTheNearestNodeThatHasOne)
{
    Load(R"(<Node name="Early" under="Late//Spot"/>
            <Node name="Left"><Node name="Target"/><Probe name="P1" m_Other="Target"/></Node>
            <Node name="Right">
              <Node name="Inner"><Node name="Target"/></Node><Node name="Target"/>
              <Probe name="P2" m_Other="Target"/><Probe name="P3" m_Other="Left/Target"/>
            </Node>
            <Node name="Late"><Node name="A"><Node name="Spot"/></Node><Node name="Spot"/></Node>
            <Node name="Near">
              <Node name="Before"><Label name="First"/></Node>
              <Node name="Holder"><NeedsLabel name="N1" m_Label="*"/><Node name="Empty"/></Node>
              <NeedsLabel name="N2" m_Label="*"><Node><Label name="Own"/></Node></NeedsLabel>
              <Label name="Last"/>
            </Node>)");
    const auto other = [](std::string_view probe) { return At(probe).Get<Probe>()->m_Other.Get(); };
    EXPECT_EQ(other("P1"), &At("Left/Target"));
    // Tree order goes down into Inner before it reaches Right's own child Target, so the deeper
    // node wins.
    EXPECT_EQ(other("P2"), &At("Right/Inner/Target"));
    EXPECT_EQ(other("P2"), At("Right").Find("Target"));
    // Nothing below Right matches the whole path, so the search climbs on until Left is in reach.
    EXPECT_EQ(other("P3"), &At("Left/Target"));
    // The double slash spans any depth. Early stands before Late in the markup, so its parent can
    // be found only once the later nodes exist.
    EXPECT_EQ(At("Early").Parent(), &At("Late/A/Spot"));
    // "*" takes the first that suits in tree order below the nearest node that has one.
    EXPECT_EQ(&At("N1").Get<NeedsLabel>()->m_Label->GetNode(), &At("Near/Before/First"));
    EXPECT_EQ(&At("N2").Get<NeedsLabel>()->m_Label->GetNode(), At("N2").Find("Own"));
}

TEST_F(SceneTest, TasksWaitInScaledTimeAndEndWithTheirOwner)
{
    Load(R"(<Probe name="A"/><Probe name="B"/>)");
    int a = 0, b = 0;
    At("A").Get<Probe>()->Start(Outer(a));
    At("B").Get<Probe>()->Start(Outer(b));
    EXPECT_EQ(a, 1);
    // Restarting the node ends its task at the first wait, so b stays 1 and B adds no error later.
    At("B").Restart();
    Time::SetScale(2);
    // At double speed a frame is a fifteenth of a second: fourteen fall short of the one-second
    // wait and the fifteenth completes it. The end of that same frame then takes the number from 2
    // to 3.
    Steps(14);
    EXPECT_EQ(a, 1);
    Steps();
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 1);
    a = 4;
    Steps();
    EXPECT_THAT(std::exchange(errors, {}), ElementsAre(HasSubstr("the task failed")));
    EXPECT_EQ(Scene::Count().tasks, 0u);
}

TEST_F(SceneTest, DelayedCallsFireInOrderThoughHiddenUnlessCancelled)
{
    Load(R"(<Node name="A" active="false"/><Node name="B"/><Node name="C"/>)");
    std::string fired;
    // The name is captured by value, because the loop's variable is gone when the call fires; the
    // string is shared by reference and outlives the calls.
    for (const char* name : {"A", "B", "C"})
        Tween::Call(At(name), 0.1f, [&fired, name] { fired += name; });
    Tween::Call(0.1f, [&] { fired += "-"; });
    Tween::Call(0.1f, [&] { fired += "u"; }).Unscaled();
    Tween::Cancel(At("B"));
    At("C").Destroy();
    // With time stopped, three frames make up the tenth of a second for the unscaled call alone.
    // B's call was cancelled and C's went with its node, while A's fires though A is inactive.
    Time::SetScale(0);
    Steps(3);
    EXPECT_EQ(fired, "u");
    Time::SetScale(1);
    Steps(3);
    EXPECT_EQ(fired, "uA-");
}

TEST_F(SceneTest, ATweenStartsFromWhereItsDelayEndsAndWaitsAgainForEachLeg)
{
    Load(R"(<Node name="A"/>)");
    Node& node = At("A");
    bool complete = false;
    // The start is read when the delay ends, so the 10 set below counts. Halfway from 10 to 110 is
    // 60, and the way back waits its half second again, which gives six parts of fifteen frames.
    Tween::MoveX(node, 110, 1).Delay(0.5f).PingPong(1).OnComplete([&] { complete = true; });
    Tween::MoveY(node, 30, 1);
    node.position.x = 10;
    const std::pair<int, float> path[] = {{15, 10}, {15, 60}, {15, 110}, {15, 110}, {15, 60}, {15, 10}};
    for (const auto& [steps, x] : path)
    {
        // Checked before each part, so completion can come no earlier than the last one.
        EXPECT_FALSE(complete);
        Steps(steps);
        EXPECT_NEAR(node.position.x, x, 0.01);
    }
    EXPECT_TRUE(complete);
    EXPECT_EQ(node.position.y, 30);
    // One minus 0.5 to the fourth power is 0.9375.
    EXPECT_NEAR(Eased(Ease::OutQuart, 0.5f), 0.9375, 1e-6);
    EXPECT_NEAR(Eased(Ease::OutBounce, 0.5f), 0.765625, 1e-5);
    EXPECT_LT(Eased(Ease::InBack, 0.2f), 0);
}

TEST_F(SceneTest, EachKindOfTweenKeepsItsOwnClockAndStartValue)
{
    Load(R"(<Node name="P"><Node name="A"/></Node><Node name="B"/><Node name="C"/><Node name="D"/>)");
    Node &parent = At("P"), &a = At("A"), &b = At("B"), &c = At("C"), &d = At("D");
    parent.position = {100, 0};
    parent.scale = {2, 2, 1};
    c.rotation = 30;
    int steps = 0, values = 0;
    float last = -1;
    // The target is in world units: under a parent at 100 with scale 2, 300 becomes (300 - 100) /
    // 2 = 100 and 50 becomes 25.
    Tween::MoveWorld(a, {300, 50}, 1);
    Tween::Scale(b, {0, 0, 0}, 1).Unscaled();
    Tween::RotateTo(c, 90, 1).Ease(Ease::OutQuad);
    Tween::RotateBy(d, 90, 1).Delay(0.5f);
    // Three passes of fifteen frames end at frame 45, so completion is still at 0 after thirty
    // frames and is told once, not per pass.
    Tween::Value(d, 0, 10, 0.5f, [&](float value) { last = value; }).Loop(3).OnStep([&] { ++steps; }).OnComplete([&] {
        ++values;
    });

    // Only the unscaled one goes on while time stands still; the delay waits too.
    Time::SetScale(0);
    Steps(15);
    EXPECT_NEAR(b.scale.x, 0.5, 0.01);
    EXPECT_NEAR(b.scale.z, 0.5, 0.01);
    EXPECT_NEAR(a.position.x, 0, 0.01);
    EXPECT_NEAR(c.rotation, 30, 0.01);
    // Set while the delay still waits, so the turn by 90 runs from 10 to 100 and stands at 55
    // halfway.
    d.rotation = 10;

    Time::SetScale(1);
    Steps(30);
    EXPECT_EQ(a.WorldPosition(), (Vec3{300, 50}));
    EXPECT_EQ(a.position, (Vec3{100, 25}));
    EXPECT_EQ(b.scale, (Vec3{0, 0, 0}));
    EXPECT_EQ(c.rotation, 90);
    EXPECT_NEAR(d.rotation, 10 + 45, 0.01);
    EXPECT_EQ(values, 0);
    Steps(15);
    EXPECT_EQ(d.rotation, 100);
    EXPECT_EQ(last, 10);
    EXPECT_EQ(values, 1);
    EXPECT_GE(steps, 45);
    EXPECT_EQ(Scene::Count().tweens, 0u);
}

// The children's and components' list: growth moves what it owns, erasing keeps the order, and each entry is
// destroyed once.
TEST(SlimVectorTest, GrowsErasesAndDestroysEachEntryOnce)
{
    struct Counted
    {
        int value;
        int* destroyed;
        // Counts through a pointer, as the number must outlive the entries.
        ~Counted() { ++*destroyed; }
    };
    int destroyed = 0;
    {
        SlimVector<std::unique_ptr<Counted>> list;
        for (int i = 0; i < 9; ++i)
            list.emplace_back(new Counted{i, &destroyed});
        EXPECT_EQ(destroyed, 0);
        // Drops the values 2, 3 and 4, and the next call drops 0: four destroyed, five left to go
        // with the list, nine in all.
        list.erase(list.begin() + 2, list.begin() + 5);
        list.erase(list.begin());
        EXPECT_EQ(destroyed, 4);
        std::vector<int> left;
        for (const auto& entry : list)
            left.push_back(entry->value);
        EXPECT_EQ(left, (std::vector{1, 5, 6, 7, 8}));
        EXPECT_THROW(list.at(5), std::out_of_range);
    }
    EXPECT_EQ(destroyed, 9);

    // One entry lies in the list itself; a second moves both to a block of their own, and emptying a list keeps the
    // room that it has.
    {
        SlimVector<std::unique_ptr<Counted>> one;
        one.emplace_back(new Counted{7, &destroyed});
        EXPECT_FALSE(one.Apart());
        // While the single entry lies inside the list, the data begins at the list's own address.
        EXPECT_EQ(static_cast<const void*>(one.data()), static_cast<const void*>(&one));
        one.emplace_back(new Counted{8, &destroyed});
        EXPECT_TRUE(one.Apart());
        EXPECT_EQ(one.front()->value, 7);
        EXPECT_EQ(one.back()->value, 8);
        one.erase(one.begin());
        // Nine came from the list above, and 7 is the tenth; clearing drops 8, and the end of the
        // scope drops 9, which makes twelve.
        EXPECT_EQ(destroyed, 10);
        EXPECT_EQ(one.front()->value, 8);
        one.clear();
        one.emplace_back(new Counted{9, &destroyed});
        EXPECT_EQ(one.at(0)->value, 9);
    }
    EXPECT_EQ(destroyed, 12);

    SlimVector<int> numbers;
    EXPECT_TRUE(numbers.empty());
    for (int i = 0; i < 5; ++i)
        numbers.push_back(i * i);
    EXPECT_EQ(numbers, (std::vector{0, 1, 4, 9, 16}));
    // The four values match the first four of five, so the comparison must look at the length too.
    EXPECT_FALSE(numbers == (std::vector{0, 1, 4, 9}));
}
