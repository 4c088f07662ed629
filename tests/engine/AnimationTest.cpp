#include "engine/animation/Effect.h"
#include "engine/animation/Figure.h"
#include "engine/animation/Model.h"
#include "engine/draw/Art.h"
#include "engine/draw/Image.h"
#include "engine/draw/SvgQueue.h"
#include "engine/widgets/Layout.h"
#include "support/SceneTest.h"

#include <cmath>
#include <set>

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

// The layout keeps the place of a figure that only poses, and the figure poses all the same: from frame to frame as its
// clip plays, and when its box changes while its clock stands still.
TEST_F(AnimationTest, AFigureThatKeepsItsPlaceStillPosesAndFollowsItsBox)
{
    Load(R"(<Figure name="Knight" figure="job_knight" playing="attack1"/>)");
    Node& knight = At("Knight");
    Node& hand = *knight.Get<Figure>()->Mount("lweapon");
    Drawn();
    Drawn();
    const float atRest = hand.rotation;
    Steps(6);
    Layout::Check(true);
    Drawn();
    // Nothing in its tree changed, so the tree is stepped over whole, and the figure poses all the same.
    EXPECT_GT(hand.rotation, atRest + 30);
    EXPECT_EQ(Layout::Check(true), std::vector<std::string>());
    // A style written in place that raised no mark thus goes unseen, and the check names the tree.
    knight.style.width = 120;
    Steps();
    Drawn();
    EXPECT_FALSE(Layout::Check(false).empty());

    Load(R"(<Figure name="Dragon" figure="boss_dragon" fit="true" size="100"/>)");
    const auto covered = [] {
        float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
        for (const DrawCommand& command : Drawn())
        {
            left = std::min(left, command.bounds.x), right = std::max(right, command.bounds.x + command.bounds.w);
            top = std::min(top, command.bounds.y), bottom = std::max(bottom, command.bounds.y + command.bounds.h);
        }
        return Rect{left, top, right - left, bottom - top};
    };
    const Rect small = covered();
    Time::SetScale(0);
    Steps();
    Node& dragon = Restyled("Dragon");
    dragon.style.width = dragon.style.height = 200;
    const Rect large = covered();
    EXPECT_GT(large.w, small.w * 1.8f);
    EXPECT_EQ(large.Intersection(Rect{540, 260, 200, 200}.Grown(8)), large);
}

// How far a picture's pixels are stretched on the screen, along the longer of its two axes.
float Stretch(const DrawCommand& command)
{
    const Affine& m = command.place;
    return std::max(Vec2{m.a, m.b}.Length(), Vec2{m.c, m.d}.Length());
}

// A figure's parts are rasterised at nearly the size that they are drawn at, not up to twice as large, and a hit's
// pulse draws them from the pictures that they had.
TEST_F(AnimationTest, AFigureIsRasterisedAtTheSizeItIsDrawnAtAndKeepsItThroughAPulse)
{
    Load(R"(<Figure name="Knight" figure="job_knight" scale="0.7"/>)");
    Node& knight = At("Knight");
    std::vector<DrawCommand> before;
    for (int frame = 0; frame < 12; ++frame)
        before = (Steps(), Drawn());
    ASSERT_FALSE(before.empty());
    for (const DrawCommand& command : before)
    {
        // Within an eighth of an octave above, and a pixel's rounding of a small picture.
        EXPECT_LE(Stretch(command), 1 + 1.f / float(command.image->Width()));
        EXPECT_GE(Stretch(command), 0.91f - 1.f / float(command.image->Width()));
    }
    const auto images = [](const std::vector<DrawCommand>& commands) {
        std::set<const Image*> all;
        for (const DrawCommand& command : commands)
            all.insert(command.image.get());
        return all;
    };
    for (const float scale : {0.74f, 0.8f, 0.84f, 0.78f, 0.72f, 0.7f})
    {
        knight.scale = {scale, scale, 1};
        Steps();
        EXPECT_EQ(images(Drawn()), images(before)) << scale;
    }
}

// A picture drawn frame after frame at one size is taken from what the last drawing was given, and counts as drawn for
// the cache all the same: it is not packed while it is drawn, and once it has been packed it is drawn unpacked again.
TEST(HeldScale, APictureDrawnAgainAtItsSizeStaysTheCachesOwn)
{
    const Art& art = Art::Named("icon:winged-sword:steel");
    std::vector<DrawCommand> commands;
    Painter painter;
    painter.commands = &commands;
    painter.clip = {0, 0, 1280, 720};
    painter.transform = {1, 0, 0, -1, 640, 360};
    HeldScale held;
    int64_t frame = 0;
    const auto draw = [&] {
        commands.clear();
        painter.DrawArt(art, {}, {}, held, ++frame);
        SvgQueue::Finish();
        EXPECT_EQ(commands.size(), 1u);
        const std::shared_ptr<Image> image = commands.empty() ? nullptr : commands[0].image;
        commands.clear();
        return image;
    };
    const std::weak_ptr<Image> first = draw();
    for (int i = 0; i < 70; ++i)
    {
        EXPECT_EQ(draw(), first.lock()) << i;
        ImageCache::Trim(SIZE_MAX);
        ASSERT_FALSE(first.expired());
        EXPECT_FALSE(first.lock()->Packed()) << i;
    }
    for (int i = 0; i < 70; ++i)
        ImageCache::Trim(SIZE_MAX);
    ASSERT_FALSE(first.expired());
    EXPECT_TRUE(first.lock()->Packed());
    const std::shared_ptr<Image> again = draw();
    EXPECT_EQ(again, first.lock());
    EXPECT_FALSE(again->Packed());
}

// What a picture drawn frame after frame keeps from its last drawing serves only while it holds: each drawing lists
// what a painter that kept nothing would, at the raster scale held, as the picture is made, the window resized, the
// picture scaled, turned or swapped, and the cache drops or packs its raster.
TEST(HeldScale, EachDrawingListsWhatAFreshOneWould)
{
    const Art& sword = Art::Named("icon:winged-sword:steel");
    const Art& coins = Art::Named("icon:two-coins");
    const Art* art = &sword;
    std::vector<DrawCommand> commands, fresh;
    Painter painter;
    painter.commands = &commands;
    painter.clip = {0, 0, 1280, 720};
    painter.transform = {1, 0, 0, -1, 640, 360};
    const Affine place = Affine::From({3.3f, -1.7f}, 0, {0.8f, 0.8f});
    const Paint paint{.tint = {1, 0.5f, 0.5f, 0.9f}};
    HeldScale held;
    int64_t frame = 0;
    const auto forget = [&] { commands.clear(), fresh.clear(); };
    const struct
    {
        const char* what;
        std::function<void()> change;
    } steps[] = {
        {"first", [] {}},
        {"moved by a fraction", [&] { painter.transform.tx += 10.3f; }},
        {"in a smaller window",
         [&] {
             painter.clip = {0, 0, 960, 540};
         }},
        {"cut by the window",
         [&] {
             painter.clip = {0, 0, 680, 390};
         }},
        {"in a larger window",
         [&] {
             painter.clip = {0, 0, 1920, 1080};
         }},
        {"turned",
         [&] {
             painter.transform = Affine::From({700, 400}, 30, {1, -1});
         }},
        {"twice as large",
         [&] {
             painter.transform = Affine::From({700, 400}, 30, {2, -2});
         }},
        {"dropped by the cache",
         [&] {
             forget();
             ImageCache::Trim(0, 0);
             ImageCache::Trim(0, 0);
         }},
        {"packed by the cache",
         [&] {
             forget();
             for (int i = 0; i < 70; ++i)
                 ImageCache::Trim(SIZE_MAX);
         }},
        {"another picture", [&] { art = &coins; }},
        {"the first again", [&] { art = &sword; }},
    };
    for (const auto& [what, change] : steps)
    {
        change();
        // The first drawing of a new raster lists it while it is made, and the next once it is there.
        for (int again = 0; again < 2; ++again)
        {
            forget();
            painter.DrawArt(*art, place, paint, held, ++frame);
            // Drawn in the same frame, it is rasterised at the scale that the held one chose.
            Painter anew;
            anew.transform = painter.transform;
            anew.clip = painter.clip;
            anew.commands = &fresh;
            HeldScale scale{.raster = held.raster, .drawn = held.drawn, .still = held.still, .frame = frame};
            anew.DrawArt(*art, place, paint, scale, frame);
            ASSERT_EQ(commands.size(), 1u) << what;
            EXPECT_EQ(commands, fresh) << what << " " << again;
            // The clips are on whole pixels.
            EXPECT_EQ(commands[0].bounds.Intersection(painter.clip), commands[0].bounds) << what;
            SvgQueue::Finish();
        }
    }
}

// A scale that stays keeps the raster scale that it stepped to, and one that comes back after it moved away steps anew:
// each frame chooses what one that remembered nothing of the steps before would.
TEST(HeldScale, AScaleThatStaysChoosesAsAfreshOneWould)
{
    Painter painter;
    painter.transform = {1, 0, 0, -1, 640, 360};
    HeldScale held;
    int64_t frame = 0;
    const auto stay = [](float scale, int frames) { return std::vector<float>(size_t(frames), scale); };
    std::vector<float> scales;
    for (const std::vector<float>& part :
         {stay(1, 12), stay(1.7f, 3), stay(1, 12), stay(1.00005f, 10), stay(0.4f, 12), stay(0.45f, 2), stay(1, 12)})
        scales.insert(scales.end(), part.begin(), part.end());
    for (const float scale : scales)
    {
        const Affine place = Affine::From({}, 0, {scale, scale});
        HeldScale fresh{.raster = held.raster, .drawn = held.drawn, .still = held.still};
        const float chosen = painter.RasterScale(place, held, ++frame);
        EXPECT_EQ(chosen, painter.RasterScale(place, fresh, frame)) << scale << " at " << frame;
        EXPECT_EQ(held.raster, fresh.raster) << scale << " at " << frame;
    }
}

// A picture copied upright lands on the pixel that its corner rounds to, half up, wherever that is: left of the origin,
// on a half, a hair under a half, and past where every float is whole.
TEST(PainterTest, ACopiedPictureLandsWhereItsCornerRounds)
{
    auto image = std::make_shared<Image>(2, 2);
    std::fill_n(image->Row(0), 2, 0xff204080);
    std::fill_n(image->Row(1), 2, 0xff204080);
    image->FindSpans();
    std::vector<DrawCommand> commands;
    Painter painter;
    painter.commands = &commands;
    painter.clip = {-1e10f, -1e10f, 2e10f, 2e10f};
    painter.transform = {1, 0, 0, -1, 0, 0};
    for (const float x : {0.f, 0.25f, 0.5f, 0.49999997f, 1.5f, 2.75f, -0.25f, -0.5f, -0.50000006f, -1.f, -1.5f, -2.75f,
                          -7.5f, 4194303.5f, -4194303.5f, 8388607.f, 1e7f + 2, -1e7f - 2})
    {
        commands.clear();
        const Rect rect{x, -x - 2, 2, 2};
        painter.DrawImage(image, rect);
        ASSERT_EQ(commands.size(), 1u) << x;
        const Rect exact = painter.transform.Bounds(rect);
        EXPECT_EQ(commands[0].bounds.x, std::floor(exact.x + 0.5f)) << x;
        EXPECT_EQ(commands[0].bounds.y, std::floor(exact.y + 0.5f)) << x;
        EXPECT_EQ(commands[0].bounds.w, 2) << x;
    }
}

// The scale a picture drawn frame after frame is rasterised at, as the scale it is drawn at moves.
TEST(HeldScale, StaysThroughPulsesGrowsInFewStepsAndSettlesOnTheDrawnSize)
{
    int64_t frame = 0;
    const auto raster = [&](Painter& painter, HeldScale& held, float scale, bool again = false) {
        painter.transform = Affine::From({}, 30, {scale, scale});
        return painter.RasterScale({}, held, again ? frame : ++frame);
    };
    const struct
    {
        const char* what;
        std::vector<float> scales;
        // The most rasters that it may take, the first one included.
        int most;
    } cases[] = {
        {"steady", std::vector<float>(20, 0.7f), 1},
        {"pulse", {0.7f, 0.7f, 0.76f, 0.84f, 0.8f, 0.73f, 0.7f, 0.7f, 0.7f, 0.7f, 0.7f, 0.7f, 0.7f, 0.7f}, 1},
        {"grows", {0.05f, 0.1f, 0.15f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1, 1.1f, 1.2f, 1.3f}, 7},
        {"shrinks", {1.3f, 1.2f, 1.1f, 1, 0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.4f, 0.3f, 0.2f, 0.1f, 0.05f}, 6},
    };
    for (const auto& [what, scales, most] : cases)
    {
        Painter painter;
        painter.zoom = 2;
        HeldScale held;
        std::set<float> rasters;
        for (const float scale : scales)
        {
            const float now = raster(painter, held, scale * 2);
            rasters.insert(now);
            // Never drawn larger than a stepped raster could be.
            EXPECT_LE(scale * 2, now * 1.25f + 1e-4f) << what << " at " << scale;
        }
        EXPECT_LE(int(rasters.size()), most) << what;
        // Held still, it ends within an eighth of an octave above the drawn size.
        const float last = scales.back() * 2;
        for (int frame = 0; frame < 10; ++frame)
            raster(painter, held, last);
        const float settled = raster(painter, held, last);
        EXPECT_GE(settled, last * 0.9999f) << what;
        EXPECT_LT(settled, last * 1.0906f) << what;
        // A frame drawn again keeps what it chose, whatever it is drawn at.
        EXPECT_EQ(raster(painter, held, last * 3, true), settled) << what;
        EXPECT_EQ(raster(painter, held, last), settled) << what;
    }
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
