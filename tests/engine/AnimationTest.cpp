#include "engine/animation/Effect.h"
#include "engine/animation/Figure.h"
#include "engine/animation/Model.h"
#include "engine/draw/Image.h"
#include "support/SceneTest.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace
{
class AnimationTest : public SceneTest
{
protected:
    Figure& Watched(std::string_view name)
    {
        Figure& figure = Figure::Create(At("UI"), name);
        figure.onEvent = [this](std::string_view event) { events.emplace_back(event); };
        return figure;
    }

    static std::vector<DrawCommand> Drawn()
    {
        std::vector<DrawCommand> commands;
        Screen::Record(commands);
        return commands;
    }

    std::vector<std::string> events;
};
}

TEST_F(AnimationTest, EveryFighterRaisesBothEventsOnceWithoutBeingDrawn)
{
    Load("");
    int attacks = 0;
    for (const auto& [name, model] : Model::All())
        for (const Clip& clip : model.rig->clips)
        {
            if (!clip.name.starts_with("attack"))
                continue;
            events.clear();
            Figure& figure = Watched(name);
            figure.Play(clip.name);
            Steps(40);
            EXPECT_THAT(events, ElementsAre("AttackEvent", "AttackEndEvent")) << name << " " << clip.name;
            figure.GetNode().Destroy();
            ++attacks;
        }
    EXPECT_GT(attacks, 0);
}

TEST_F(AnimationTest, EventsFollowTheStartTimeTheSpeedAndTheClock)
{
    Load("");
    Figure& figure = Watched("job_novice");
    figure.Play("attack1", 0.7f);
    Steps(30);
    EXPECT_THAT(events, ElementsAre("AttackEndEvent"));

    events.clear();
    Time::SetScale(0);
    figure.speed = 100;
    figure.Play("attack2");
    Steps(30);
    EXPECT_THAT(events, IsEmpty());
    figure.unscaled = true;
    Steps();
    EXPECT_THAT(events, ElementsAre("AttackEvent", "AttackEndEvent"));
}

TEST_F(AnimationTest, AnEventThatChangesTheClipOrTheFigureEndsTheOldClip)
{
    Load("");
    Figure& figure = Watched("slime_green");
    figure.speed = 100;
    for (const bool removes : {false, true})
    {
        events.clear();
        figure.onEvent = [&](std::string_view event) {
            events.emplace_back(event);
            removes ? figure.SetFigure("") : figure.Play("die");
        };
        figure.Play("attack1");
        Steps(3);
        EXPECT_THAT(events, ElementsAre("AttackEvent"));
    }
    EXPECT_THAT(Drawn(), IsEmpty());
}

TEST_F(AnimationTest, AWeaponFollowsTheHandAndFlashesWithItsBearer)
{
    Load(R"(<Figure name="Knight" figure="job_knight" playing="attack1" flash="1"/>)");
    Figure& knight = *At("Knight").Get<Figure>();
    EXPECT_EQ(knight.Mount("tail"), nullptr);
    Node& hand = *knight.Mount("lweapon");
    const size_t armed = Drawn().size();
    const float atRest = hand.rotation;

    Node& own = *hand.Children().at(0);
    own.Get<Figure>()->SetEnabled(false);
    EXPECT_EQ(Drawn().size(), armed - 1);
    Figure::Create(own, "axe_sun");
    Steps(6);
    const auto commands = Drawn();
    EXPECT_GT(hand.rotation, atRest + 30);
    EXPECT_GE(commands.size(), armed);
    for (const DrawCommand& command : commands)
        EXPECT_EQ(command.paint.flash, 1);
}

TEST_F(AnimationTest, AFittedFigureStaysInItsBox)
{
    Load(R"(<Figure figure="boss_dragon" fit="true" size="100"/>)");
    const Rect box = Rect{590, 310, 100, 100}.Grown(8);
    const auto commands = Drawn();
    ASSERT_FALSE(commands.empty());
    for (const DrawCommand& command : commands)
        EXPECT_EQ(command.bounds.Intersection(box), command.bounds);
}

TEST_F(AnimationTest, AnEffectEndsAndRestartsWhenShownAgainWhileALoopGoesOn)
{
    Load(R"(<Effect name="Burst" effect="ui_claim"/><Effect name="Loop" effect="ui_rays" active="false"/>)");
    for (int round = 0; round < 2; ++round)
    {
        Steps(3);
        EXPECT_FALSE(Drawn().empty());
        Steps(60);
        EXPECT_TRUE(At("Burst").Get<Effect>()->Finished());
        EXPECT_THAT(Drawn(), IsEmpty());
        At("Burst").Restart();
    }
    At("Loop").SetActive(true);
    Steps(600);
    EXPECT_FALSE(Drawn().empty());
    EXPECT_THROW(Effect::Create(At("UI"), "ui_nothing"), std::runtime_error);
}

TEST(FigureFiles, AFaultNamesItsFileAndLine)
{
    const std::pair<std::string, std::string> cases[] = {
        {R"(<Figure name="a" rig="r" bdoy="x"/>)", "unknown attribute \"bdoy\""},
        {R"(<Figure name="a" base="b"/>)", "no earlier \"b\""},
        {R"(<Figure name="a" rig="q"/>)", "known rig"},
        {R"(<Rig name="r"/>)", "a name of its own"},
        {R"(<Rig name="s" base="r"><Bone name="body" parent="body"/></Rig>)", "hangs from itself"},
        {R"(<Rig name="s" base="r"><Clip name="c"><Move bone="arm"/></Clip></Rig>)", "no bone \"arm\""},
        {R"(<Rig name="s" base="r"><Clip name="c"><Move bone="body" x="1:0 0:1"/></Clip></Rig>)", "out of order"},
    };
    for (const auto& [element, fault] : cases)
    {
        const std::string text = "<Figures>\n<Rig name=\"r\"><Bone name=\"body\"/></Rig>\n" + element + "</Figures>";
        EXPECT_THAT([&] { ModelLibrary(Definition::Parse("f.xml", text)); },
                    testing::ThrowsMessage<std::runtime_error>(testing::AllOf(HasSubstr("f.xml:3"), HasSubstr(fault))));
    }
}
