#include "drive/Lint.h"
#include "engine/app/App.h"
#include "engine/draw/Art.h"
#include "engine/draw/Compositor.h"
#include "engine/draw/Image.h"
#include "engine/draw/SvgQueue.h"
#include "engine/widgets/Layout.h"
#include "support/Relist.h"
#include "support/SceneTest.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numeric>
#include <thread>

using testing::Contains;
using testing::HasSubstr;

namespace
{
struct Numbered : CellData
{
    explicit Numbered(int number) : number(number) {}

    int number;
};

struct NumberCell : ListCell
{
    Ref<Label> m_Label;

    void UpdateData(const CellData* data) override
    {
        m_Label->SetText(Format("Row {0:N0}", static_cast<const Numbered*>(data)->number));
    }
};
COMPONENT(NumberCell, ListCell, FIELDS(m_Label));

// A class listed for scene files does not build unless its keys cover what it measures and draws anew.
struct MeasuresAnew : Label
{
    Vec2 Measure(float) override { return {}; }
};
struct KeysItsMeasure : MeasuresAnew
{
    bool LayoutKey(Fingerprint&) override { return true; }
};
struct DrawsAnew : Sprite
{
    void Draw(Painter&) override {}
};
struct DrawsOver : Component
{
    void DrawOver(Painter&) override {}
};
static_assert(KeysWhatItReads<Label> && KeysWhatItReads<Sprite> && KeysWhatItReads<Gauge> &&
              KeysWhatItReads<ScrollView> && KeysWhatItReads<KeysItsMeasure> && KeysWhatItReads<DrawsOver>);
static_assert(!KeysWhatItReads<MeasuresAnew> && !KeysWhatItReads<DrawsAnew>);

class WidgetTest : public SceneTest
{
protected:
    static Vec2 PixelOf(std::string_view path)
    {
        Screen::Layout();
        const Vec3 world = At(path).WorldPosition();
        return {640 + world.x, 360 - world.y};
    }

    static void Touch(Vec2 from, Vec2 step = {})
    {
        Input::PostTouch(true, from);
        Input::PostMove(from + step);
        Input::PostTouch(false, from + step);
        Steps();
    }

    static uint32_t ColorAt(int x, int y) { return Screen::Capture()->Row(y)[x] & 0xffffff; }
};
}

TEST_F(WidgetTest, RowsAndGridsPlaceOnlyActiveChildren)
{
    Load(R"(<Row size="400,100" pad="10" gap="10">
              <Node name="Fixed" size="100,40"/><Node active="false" size="50"/>
              <Node name="One" grow="1"/><Node name="Three" grow="3"/>
              <Node name="Corner" floating="true" anchor="top right" size="20"/>
            </Row>
            <Grid width="210" columns="2" gap="10" anchor="top left" sortByName="true">
              <Node name="c" height="30"/><Node name="a" height="30"/><Node name="b" height="50"/>
            </Grid>)");
    EXPECT_EQ(PixelOf("Fixed"), (Vec2{500, 360}));
    EXPECT_EQ(At("One").size, (Vec2{65, 80}));
    EXPECT_EQ(At("Three").size.x, 195);
    EXPECT_EQ(PixelOf("Corner"), (Vec2{830, 320}));
    EXPECT_EQ(PixelOf("b"), (Vec2{160, 25}));
    EXPECT_EQ(PixelOf("c"), (Vec2{50, 75}));
}

TEST_F(WidgetTest, TouchesGoToTheFrontAndADragScrollsInsteadOfClicking)
{
    Load(
        R"(<ScrollView name="List" size="300,200"><Button repeat="20" name="B{i}"><Lock active="false"/></Button></ScrollView>)");
    int clicks = 0;
    for (Button* button : At("List").GetAllInChildren<Button>())
        button->onClick.Add([&] { ++clicks; });
    Touch(PixelOf("B1"));
    EXPECT_EQ(clicks, 1);
    Touch(PixelOf("B4"));
    At("B2/Lock").SetActive(true);
    Touch(PixelOf("B2"));
    Touch(PixelOf("B3"), {0, -60});
    EXPECT_EQ(clicks, 1) << "clipped, locked and dragged buttons take no click";
    EXPECT_GE(At("List").Get<ScrollView>()->Offset(), 60);

    // The wheel scrolls what is under the pointer, and the bar is set by share.
    ScrollView& list = *At("List").Get<ScrollView>();
    Steps(60);
    const float settled = list.Offset();
    ASSERT_LT(list.Value(), 1);
    Input::PostWheel(-1, PixelOf("List"));
    Steps();
    EXPECT_EQ(list.Offset(), settled + 70);
    list.SetValue(1);
    Screen::Layout();
    EXPECT_EQ(list.Value(), 1);
    Input::PostWheel(-1, PixelOf("List"));
    Steps();
    Screen::Layout();
    EXPECT_EQ(list.Value(), 1);
}

TEST_F(WidgetTest, TogglesAndSlidersTellThePlayerFromCode)
{
    Load(
        R"(<Column width="432" anchor="center"><Tabs><Tab repeat="2" name="T{i}"/></Tabs><Slider name="S" steps="5"/></Column>)");
    Toggle &first = *At("T0").Get<Toggle>(), &second = *At("T1").Get<Toggle>();
    Slider& slider = *At("S").Get<Slider>();
    std::string events;
    first.onChange.Add([&] { events += "change "; });
    first.onClick.Add([&] { events += "click "; });
    slider.onChange.Add([&] { events += "value "; });
    slider.onSlide.Add([&] { events += "slide "; });
    second.SetValue(true);
    Touch(PixelOf("T0"));
    Touch(PixelOf("T0"));
    EXPECT_TRUE(first.Value() && !second.Value());
    second.SetValue(true);
    Touch(PixelOf("S"), {110, 0});
    EXPECT_EQ(slider.Value(), 0.75f);
    slider.SetValue(NAN);
    EXPECT_EQ(slider.Value(), 0);
    EXPECT_EQ(events, "change click click change value slide value slide value ");
}

TEST_F(WidgetTest, TypingComposesSyllablesWithinTheLimit)
{
    Load(R"(<Input name="I" width="300" maxLength="3"/>)");
    TextInput& input = *At("I").Get<TextInput>();
    Touch(PixelOf("I"));
    Input::PostText("a\n");
    Input::PostComposition("ㅎ");
    Input::PostComposition("하");
    Steps();
    EXPECT_EQ(input.Text(), "a하");
    Input::PostText("한");
    Input::PostKey(Key::Home, true);
    Input::PostText("xy");
    Input::PostKey(Key::Delete, true);
    Input::PostKey(Key::W, true);
    Steps();
    EXPECT_EQ(input.Text(), "x한");
    EXPECT_FALSE(Input::KeyHeld(Key::W));
}

TEST_F(WidgetTest, KoreanLettersTypedOneByOneBecomeSyllables)
{
    Load(R"(<Input name="I" width="300" maxLength="4"/>)");
    TextInput& input = *At("I").Get<TextInput>();
    Touch(PixelOf("I"));
    const struct
    {
        std::vector<std::string> typed;
        std::string text;
    } cases[] = {
        {{"ㅎ", "ㅏ", "ㄴ", "ㄱ", "ㅡ", "ㄹ"}, "한글"},
        {{"ㄷㅏㄹㄱ"}, "닭"},
        {{"ㄷㅏㄹㄱ", "ㅏ"}, "달가"},
        {{"ㄱㅗㅏㄴ"}, "관"},
        {{"ㅇㅏㄸㅏ"}, "아따"},
        {{"ㅋㅋㅋ"}, "ㅋㅋㅋ"},
        {{"ㅠㅠ"}, "ㅠㅠ"},
        {{"한", "ㅏ"}, "한ㅏ"},
        {{"a", "ㅏ"}, "aㅏ"},
        {{"ㅎㅏㄴㅏㄴㅏ"}, "하나나"},
        {{"ㅎㅏㄴㅏㄴㅏㄴㅏ"}, "하나나나"},
        {{"ㅎㅏㄴㅏㄴㅏㄴㅏㄴㅏ"}, "하나나난"},
        {{"ㅎ", "<left>", "<right>", "ㅏ"}, "ㅎㅏ"},
        {{"ㄷㅏㄹㄱ", "<back>"}, "달"},
        {{"ㄷㅏㄹㄱ", "<back>", "<back>", "ㅗ"}, "다ㅗ"},
        {{"ㄷㅏㄹㄱ", "<back>", "<back>", "<back>", "ㅗ"}, "도"},
        {{"ㅎㅏ", "<back>", "<back>", "<back>", "ㄱ", "ㅏ"}, "가"},
    };
    for (const auto& c : cases)
    {
        input.SetText("");
        for (const std::string& typed : c.typed)
        {
            if (typed == "<left>" || typed == "<right>" || typed == "<back>")
                Input::PostKey(typed == "<back>" ? Key::Backspace : typed == "<left>" ? Key::Left : Key::Right, true);
            else
                Input::PostText(typed);
            Steps();
        }
        EXPECT_EQ(input.Text(), c.text) << c.typed.front();
    }
    // Text set from code stays as it is given, and so does a full field.
    input.SetText("ㅎㅏ");
    EXPECT_EQ(input.Text(), "ㅎㅏ");
    input.SetText("하나나난");
    Input::PostText("ㅏ");
    Steps();
    EXPECT_EQ(input.Text(), "하나나난");
}

TEST_F(WidgetTest, LabelsReadOnlyColourMarkupAndShrinkBeforeTheyAreCutOff)
{
    Load(R"(<Label name="L" width="100"/>)");
    Label& label = *At("L").Get<Label>();
    label.SetText("[FF0000]a[00ff00]b[-][-][-][x][12345g]≫…▲▼[ffffff]");
    EXPECT_EQ(label.PlainText(), "ab[x][12345g]≫…▲▼");
    EXPECT_FALSE(label.MissesGlyph());
    label.SetLiteral("[ff0000]a");
    EXPECT_EQ(label.PlainText(), "[ff0000]a");

    label.SetText("Twelve signs");
    Screen::Layout();
    EXPECT_GT(label.MeasuredWidth(), 100);
    EXPECT_FALSE(label.CutOff());
    label.SetText("Far too many signs for this");
    EXPECT_TRUE(label.CutOff());
    label.wrap = true;
    Screen::Layout();
    EXPECT_FALSE(label.CutOff());
    EXPECT_GE(At("L").size.y, 75);
}

// Texts that show the same words at the same size and in the same style share one raster; any other colour, room or
// size is a raster of its own, and one that is no longer shown is made anew.
TEST_F(WidgetTest, TextsShareARasterOnlyWhenTheyWouldDrawTheSamePixels)
{
    Load(R"(<Label name="A" text="1,234" width="200" height="60" y="200"/>
            <Label name="B" text="1,234" width="200" height="60" y="100"/>
            <Label name="C" text="1,234" width="200" height="60" color="#ff4040"/>
            <Label name="D" text="1,234" width="120" height="60" y="-100"/>
            <Label name="E" text="1,234" width="200" height="60" y="-200" fontSize="40"/>)");
    std::vector<DrawCommand> commands;
    Screen::Record(commands);
    ASSERT_EQ(commands.size(), 5u);
    EXPECT_EQ(commands[0].image, commands[1].image);
    for (size_t i = 2; i < 5; ++i)
        EXPECT_NE(commands[i].image, commands[0].image) << i;
    const auto pixels = [](const Image& image) {
        std::vector<uint32_t> all;
        for (int y = 0; y < image.Height(); ++y)
            all.insert(all.end(), image.Row(y), image.Row(y) + image.Width());
        return all;
    };
    const std::vector<uint32_t> shared = pixels(*commands[0].image);
    EXPECT_NE(pixels(*commands[2].image), shared);

    // Alone, the words come out as they did shared.
    At("B").Get<Label>()->SetText("5");
    At("A").Get<Label>()->SetText("6");
    commands.clear();
    Screen::Record(commands);
    At("D").Get<Label>()->SetText("1,234");
    At("D").style.width = 200;
    Screen::Record(commands);
    ASSERT_EQ(commands.size(), 5u);
    EXPECT_EQ(pixels(*commands[3].image), shared);
}

TEST_F(WidgetTest, DrawingSortsClipsBlendsAndFindsWhatChanged)
{
    Load(R"(<Box size="100" fill="#ff0000" sortOrder="1" alpha="0.5" x="-100"/>
            <Node size="200" clip="true"><Box size="400" fill="#0000ff"/></Node>
            <Sprite name="S" sprite="ui_star:main=00ff00" size="100" x="300" rotation="30" flash="1"/>)");
    EXPECT_EQ(ColorAt(640, 360), 0x0000ffu);
    EXPECT_EQ(ColorAt(745, 360), ColorAt(0, 0));
    EXPECT_NEAR(ColorAt(560, 360) >> 16, 128, 2);
    EXPECT_NEAR(ColorAt(560, 360) & 255, 128, 2);
    EXPECT_GE(ColorAt(940, 360), 0xfdfdfdu);

    std::vector<DrawCommand> before, after;
    Screen::Record(before);
    Screen::Record(after);
    EXPECT_TRUE(Compositor::Damage(before, after).empty());
    At("S").Get<Sprite>()->flash = 0;
    Screen::Record(after);
    const std::vector<Rect> damage = Compositor::Outline(Compositor::Damage(before, after));
    ASSERT_EQ(damage.size(), 1u);
    EXPECT_TRUE(damage[0].Contains({940, 360}));
    EXPECT_LT(damage[0].w, 150);

    // No transform may make the compositor read or write outside its pictures.
    for (const float scale : {0.f, 1e-4f, 0.37f, -3.f, 900.f, 1e12f, NAN})
        for (const float rotation : {0.f, 90.f, 211.f})
        {
            At("UI").scale = {scale, scale * 1.3f};
            At("UI").rotation = rotation;
            Screen::Capture();
        }
}

// Sorted nodes are listed by their layer and order, and those ranked alike as they were met, whether few of them
// passed one another since the last listing or all of them did.
TEST_F(WidgetTest, SortedNodesAreListedInTheirOrderHoweverTheyMoved)
{
    constexpr int count = 40;
    std::string xml;
    for (int i = 0; i < count; ++i)
        xml += "<Box name=\"B" + std::to_string(i) + "\" size=\"4\" fill=\"#ff0000\" x=\"" +
               std::to_string(8 * i - 300) + "\"/>";
    Load(xml);
    std::vector<int> orders(count);
    const auto listed = [&] {
        std::vector<DrawCommand> commands;
        Screen::Record(commands);
        std::vector<int> boxes;
        for (const DrawCommand& command : commands)
            if (command.bounds.w < 10)
                boxes.push_back(int(std::lround((command.bounds.x + command.bounds.w / 2 - 640 + 300) / 8)));
        return boxes;
    };
    const auto expected = [&] {
        std::vector<int> boxes(count);
        std::iota(boxes.begin(), boxes.end(), 0);
        std::ranges::stable_sort(boxes, {}, [&](int i) { return orders[size_t(i)]; });
        return boxes;
    };
    const auto sortAs = [&](const auto& order) {
        for (int i = 0; i < count; ++i)
            At("B" + std::to_string(i)).SetSorting(0, orders[size_t(i)] = order(i));
        EXPECT_EQ(listed(), expected());
    };
    sortAs([](int i) { return i % 3; });
    sortAs([](int i) { return i % 3 + (i == 7 ? 5 : 0) - (i == 30 ? 5 : 0); });
    sortAs([](int i) { return count - i; });
    sortAs([](int i) { return i; });
    sortAs([](int i) { return (i * 17) % 5; });
}

// Redrawing only the damage over the last frame must give what drawing the whole new frame gives: two opaque tiles over
// the upper half hide the clear together, except in the gap between them, and a veil over everything hides nothing.
TEST_F(WidgetTest, RedrawingTheDamageGivesTheWholeFrame)
{
    Art::AddSource("plain", [](std::string_view opacity) {
        return Format(R"(<svg viewBox="0 0 10 10"><rect width="10" height="10" fill="#4080c0" opacity="{0}"/></svg>)",
                      opacity);
    });
    Load(R"(<Sprite sprite="plain:1" size="620,360" anchor="top left" stretch="true"/>
            <Sprite sprite="plain:1" size="620,360" anchor="top right" stretch="true"/>
            <Sprite name="Low" sprite="ui_star:main=00ff00" size="90" x="-400" y="-150" rotation="20"/>
            <Sprite name="High" sprite="ui_star" size="64" y="250"/>
            <Sprite sprite="plain:0.5" size="1280,720" stretch="true"/>
            <Label name="Count" text="12" anchor="top left" x="20" y="-10"/>)");
    std::vector<DrawCommand> before, after;
    Screen::Record(before);
    Image shown(1280, 720), whole(1280, 720);
    Compositor::Draw(before, {shown.Row(0), shown.Stride()}, {0, 0, 1280, 720});

    At("Count").Get<Label>()->SetText("13");
    At("Low").position.x += 7.3f;
    At("High").position.y -= 3;
    Screen::Record(after);
    const std::vector<Rect> damage = Compositor::Damage(before, after);
    EXPECT_GE(damage.size(), 3u);
    float drawn = 0;
    for (const Rect& box : damage)
    {
        EXPECT_FALSE(box.Contains({640, 360}));
        drawn += box.w * box.h;
        Compositor::Draw(after, {shown.Row(0), shown.Stride()}, box);
    }
    EXPECT_LT(drawn, 1280 * 720 / 20);
    Compositor::Draw(after, {whole.Row(0), whole.Stride()}, {0, 0, 1280, 720});
    for (int y = 0; y < 720; ++y)
        ASSERT_EQ(std::memcmp(shown.Row(y), whole.Row(y), 1280 * 4), 0) << y;
}

// A panel that fades in has its pictures made while it is still clear, once asked, and lists nothing until it shows.
TEST_F(WidgetTest, APreparedFadedPanelIsRasterisedBeforeItShows)
{
    static int made = 0;
    Art::AddSource("counted", [](std::string_view) {
        ++made;
        return std::string(R"(<svg viewBox="0 0 10 10"><rect width="10" height="10" fill="#c04080"/></svg>)");
    });
    Load(R"(<Node name="Panel" size="300" alpha="0"><Sprite sprite="counted:a" size="100"/></Node>
            <Node name="Other" size="300" alpha="0"><Sprite sprite="counted:b" size="100"/></Node>)");
    std::vector<DrawCommand> clear, prepared, shown;
    Screen::Record(clear);
    const int before = made;
    Screen::Prepare(At("Panel"));
    Screen::Record(prepared);
    EXPECT_EQ(made, before + 1);
    EXPECT_EQ(prepared, clear);
    // Not shown yet, it is rasterised behind the frame, and nothing may read it until it is done.
    const auto ahead = Art::Named("counted:a").Rasterised(100, 100);
    EXPECT_TRUE(ahead->Pending());
    // Asked once: the next frame makes nothing more, and the panel that was not asked for stays unmade.
    Screen::Record(prepared);
    EXPECT_EQ(made, before + 1);

    // Shown at the very next frame, it waits for its pixels.
    Screen::Prepare(At("Other"));
    Screen::Record(prepared);
    const auto other = Art::Named("counted:b").Rasterised(100, 100);
    EXPECT_TRUE(other->Pending());
    At("Panel").alpha = 1;
    At("Other").alpha = 1;
    Screen::Record(shown);
    EXPECT_EQ(made, before + 2);
    ASSERT_EQ(shown.size(), clear.size() + 2);
    for (const DrawCommand& command : std::span(shown).last(2))
    {
        EXPECT_FALSE(command.image->Pending());
        EXPECT_EQ(command.image->Width(), 100);
        EXPECT_EQ(command.image->Row(50)[50] >> 24, 255u);
        EXPECT_TRUE(command.image->HasSpans());
    }
}

// A window that fades in while its large pictures are made behind the frames stays clear, whole, until they are there;
// what is outside it shows at once, and once it has shown, it shows whatever comes new to it.
TEST_F(WidgetTest, AnOpeningWindowWaitsWholeForItsLargePicturesWithoutHoldingUpAFrame)
{
    Art::AddSource("solid", [](std::string_view) {
        return std::string(R"(<svg viewBox="0 0 10 10"><rect width="10" height="10" fill="#4080c0"/></svg>)");
    });
    Load(R"(<Node name="Window" size="1280,720" alpha="0"><Sprite sprite="solid:big" size="400"/>
              <Sprite sprite="solid:small" size="100" anchor="top left"/>
              <Sprite name="Late" sprite="solid:late" size="400" anchor="bottom left" active="false"/></Node>
            <Node size="1280,720" alpha="0.5"><Sprite sprite="solid:other" size="400" anchor="bottom right"/></Node>)");
    const auto widths = [] {
        std::vector<DrawCommand> commands;
        Screen::Record(commands);
        std::vector<int> found;
        for (const DrawCommand& command : commands)
        {
            EXPECT_FALSE(command.image->Pending());
            EXPECT_EQ(command.image->Row(50)[50] >> 24, 255u);
            found.push_back(command.image->Width());
        }
        return found;
    };
    EXPECT_THAT(widths(), testing::ElementsAre(400));
    Screen::Prepare(At("Window"));
    EXPECT_THAT(widths(), testing::ElementsAre(400));
    At("Window").alpha = 0.5f;
    EXPECT_THAT(widths(), testing::ElementsAre(400));
    // Two frames and a tenth of a second on, a frame waits for what is still being made.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_THAT(widths(), testing::ElementsAre(400, 100, 400));
    At("Late").SetActive(true);
    EXPECT_THAT(widths(), testing::ElementsAre(400, 100, 400, 400));
    At("Window").alpha = 1;
    EXPECT_THAT(widths(), testing::ElementsAre(400, 100, 400, 400));
}

// A large picture still being made is left out of an opening window for two frames and a tenth of a second, however
// quickly the frames come, as a slow frame's catching up makes them come; a small or a finished one is drawn at once.
TEST(HeldPicture, StaysOutOfAnOpeningWindowForTwoFramesAndATenthOfASecond)
{
    const auto list = [](const std::shared_ptr<Image>& image, int64_t frame) {
        std::vector<DrawCommand> commands;
        Painter painter;
        painter.clip = {-1000, -1000, 2000, 2000};
        painter.commands = &commands;
        painter.holdFrame = frame;
        painter.holdTime = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
        painter.DrawImage(image, {0, 0, float(image->Width()), float(image->Height())});
        EXPECT_NE(painter.held, commands.size() == 1) << image->Width() << " at frame " << frame;
        return !painter.held;
    };
    const auto start = std::chrono::steady_clock::now();
    const auto large = std::make_shared<Image>(400, 400), small = std::make_shared<Image>(100, 100),
               made = std::make_shared<Image>(400, 400);
    large->SetPending(true);
    small->SetPending(true);
    EXPECT_TRUE(list(small, 10));
    EXPECT_TRUE(list(made, 10));
    EXPECT_FALSE(list(large, 10));
    EXPECT_FALSE(list(large, 11));
    if (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(90))
    {
        EXPECT_FALSE(list(large, 12));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(list(large, 12));
}

// A capture taken on the frame that a window opens on, as the driver's screenshots are, shows the window whole.
TEST_F(WidgetTest, ACaptureShowsAnOpeningWindowWithItsLargePictures)
{
    Art::AddSource("solid", [](std::string_view) {
        return std::string(R"(<svg viewBox="0 0 10 10"><rect width="10" height="10" fill="#4080c0"/></svg>)");
    });
    Load(R"(<Node name="Window" size="1280,720" alpha="0"><Sprite sprite="solid:big" size="400"/></Node>)");
    Screen::Prepare(At("Window"));
    At("Window").alpha = 1;
    EXPECT_EQ(Screen::Capture()->Row(360)[640] & 0xffffff, 0x4080c0u);
}

TEST_F(WidgetTest, SlicedPicturesKeepTheirEdgesAndTilesMeetWithoutASeam)
{
    Art::AddSource("framed", [](std::string_view slice) {
        return Format(R"(<svg viewBox="0 0 30 30" slice="{0}"><rect width="30" height="30" fill="#ff0000"/>
                         <rect x="5" y="5" width="20" height="20" fill="#0000ff"/></svg>)",
                      slice);
    });
    Load(R"(<Sprite sprite="framed:10" size="400,200" anchor="top left"/>
            <Sprite sprite="framed:0" tiled="true" size="600,30" anchor="bottom"/>)");
    for (const auto& [x, color] :
         {std::pair{3, 0xff0000u}, {7, 0x0000ffu}, {200, 0x0000ffu}, {392, 0x0000ffu}, {397, 0xff0000u}})
        EXPECT_EQ(ColorAt(x, 100), color) << x;

    Screen::SetSize(1366, 768);
    const auto screen = Screen::Capture();
    for (int x = 370; x < 996; ++x)
        ASSERT_GE(screen->Row(765)[x] >> 16 & 255, 0xf0u) << x;
}

// A backdrop reaches far beyond the screen. It holds only the rows in view, packed, and shows them as the whole picture
// would; turned, it is sampled, from pixels.
TEST_F(WidgetTest, ABackdropTallerThanTheScreenHoldsTheRowsInViewAndDrawsThemAsTheWholeDoes)
{
    Art::AddSource("backdrop", [](std::string_view) {
        return std::string(R"x(<svg viewBox="0 0 640 1400"><linearGradient id="g" x1="0%" y1="0%" x2="0%" y2="100%">
            <stop offset="0" stop-color="#203060"/><stop offset="1" stop-color="#f0c040"/></linearGradient>
            <rect width="640" height="1400" fill="url(#g)"/>
            <circle cx="320" cy="700" r="500" fill="#c04080" fill-opacity="0.6"/></svg>)x");
    });
    Load(R"(<Sprite name="Back" sprite="backdrop:tall" tiled="true" size="1280,1400"/>)");
    // Its top in view, then its bottom.
    std::vector<std::pair<std::vector<DrawCommand>, std::shared_ptr<Image>>> frames;
    for (const auto& [y, top] : {std::pair{-500.f, 0}, {400.f, 704}})
    {
        At("Back").position.y = y;
        std::vector<DrawCommand> commands;
        Screen::Record(commands);
        ASSERT_EQ(commands.size(), 2u) << y;
        EXPECT_EQ(commands[0].image, commands[1].image);
        EXPECT_EQ(commands[0].image->Top(), top) << y;
        EXPECT_LT(commands[0].image->Height(), 1400 / 2) << y;
        EXPECT_TRUE(commands[0].image->Packed()) << y;
        frames.emplace_back(commands, Screen::Capture());
    }
    At("Back").rotation = 10;
    std::vector<DrawCommand> turned;
    Screen::Record(turned);
    ASSERT_FALSE(turned.empty());
    EXPECT_FALSE(turned[0].image->Packed());
    At("Back").rotation = 0;
    const auto whole = Art::Named("backdrop:tall").Rasterised(640, 1400);
    SvgQueue::Finish();
    for (const auto& [commands, screen] : frames)
        for (const DrawCommand& command : commands)
        {
            const Rect& box = command.bounds;
            for (int row = int(box.y); row < int(box.y + box.h); ++row)
            {
                const int from = row - int(command.place.ty) + command.image->Top(),
                          left = int(box.x - command.place.tx);
                ASSERT_EQ(std::memcmp(screen->Row(row) + int(box.x), whole->Row(from) + left, size_t(box.w) * 4), 0)
                    << command.image->Top() << " " << row;
            }
        }
}

TEST(Art, AnIconIsNamedByItsFileAndColoursAsItsDrawingSays)
{
    const Art& icon = Art::Named("icon:winged-sword:steel");
    EXPECT_EQ(icon.ViewBox(), (Rect{0, 0, 64, 64}));
    EXPECT_EQ(icon.Slice(), 0);
    const auto drawn = icon.Rasterised(32, 32);
    SvgQueue::Finish();
    EXPECT_GT(drawn->Ink().w, 16);
    const std::pair<const char*, const char*> faults[] = {
        {"icon:no-such-icon", "there is no icon \"no-such-icon\""},
        {"icon:../winged-sword", "there is no icon"},
        {"icon:winged-sword:no-such-palette", "there is no palette \"no-such-palette\""},
        {"icon:winged-sword:main=zz", "no colour \"zz\""},
        {"icon:winged-sword:main=ff0000.pale", "\"pale\" is no shade"},
    };
    for (const auto& [name, fault] : faults)
        try
        {
            Art::Named(name);
            ADD_FAILURE() << name;
        }
        catch (const std::exception& error)
        {
            EXPECT_THAT(error.what(), HasSubstr(fault)) << name;
        }
}

TEST_F(WidgetTest, LintFindsEachKindOfFault)
{
    Load(R"(<Label text="Far too many signs" width="40" y="100"/><Label text="one"/><Label text="two"/>
            <Label text="{0} gold" y="-100"/><Label text="😀" y="-200"/><Button size="50" x="630"/>
            <Column size="100" x="-300"><Box height="200"/></Column>)");
    const auto faults = LintScreen();
    for (const char* what :
         {"cut off", "overlaps", "placeholder", "no font", "without a handler", "off the screen", "does not fit"})
        EXPECT_THAT(faults, Contains(HasSubstr(what)));
}

// Also leaves theme-720.png and theme-1080.png in the build folder, to look at the theme as a whole.
// With TESSBROOK_SHOW_THEME=720 it ends in a real window of that height.
TEST_F(WidgetTest, TheThemeShowsAFigureAndTenThousandRowsWithAFewCells)
{
    Load(R"(<Template name="NumberCell"><ListRow component="NumberCell">
              <ItemFrame size="56" grade="3" sprite="icon:winged-sword:steel"/>
              <Label bind="m_Label" grow="1" textAlign="left"/><Gauge width="160" value="0.6" color="green"/>
              <Chip ko="영웅" en="Epic"/>
            </ListRow></Template>
            <Window name="Theme" component="Window" ko="장비" en="Gear" width="1100" height="630">
              <Row grow="1" gap="18">
                <Panel width="340">
                  <Figure figure="job_knight" fit="true" grow="1"/>
                  <Card><Heading ko="장착 효과" en="When equipped"/><StatLine ko="공격력" en="Attack"/></Card>
                  <Slider value="0.4"/><Checkbox value="true" ko="반복" en="Repeat"/>
                  <Button color="gold" ko="레벨 업" en="Level up" icon="icon:two-coins:gold" onClick="CloseWindow"/>
                </Panel>
                <Column grow="1" gap="12">
                  <Tabs><Tab value="true" ko="무기" en="Weapon"/><Tab ko="세트" en="Sets"><Badge active="true"/></Tab></Tabs>
                  <Panel grow="1"><RecyclingList name="List" cell="NumberCell" cellHeight="72" gap="6" grow="1"/></Panel>
                </Column>
              </Row>
            </Window>)");
    Language::SetIndex(1);
    At("Theme/MainPanel").SetActive(true);
    RecyclingList& list = *At("List").Get<RecyclingList>();
    for (int number = 1; number <= 10000; ++number)
        list.Add(Numbered(number));
    list.Refresh();
    list.SetValue(1);
    std::vector<std::string> texts;
    for (const Label* label : ReadableLabels())
        texts.push_back(label->Text());
    EXPECT_THAT(texts, testing::AllOf(Contains("Row 10,000"), Contains("Row 9,995"), testing::Not(Contains("Row 1"))));
    EXPECT_LE(At("List").Children().size(), 8u);
    for (const int height : {720, 1080})
    {
        Screen::SetSize(height * 16 / 9, height);
        EXPECT_THAT(LintScreen(), testing::IsEmpty());
        Screen::SavePng(*Screen::Capture(), Format("theme-{0}.png", height));
    }
    if (const char* height = std::getenv("TESSBROOK_SHOW_THEME"))
        App::Run({"Theme", "ui_star", std::atoi(height) * 16 / 9, std::atoi(height)}, [] {});
}

// Keys that no earlier test in this process asked for: the cache remembers what it let go, and keeps longer what is
// made again after that, so a test that used fixed keys would find a second run's pictures treated otherwise.
static uint64_t FreshKeys()
{
    static uint64_t next = 0xCAC0000000;
    return next += 0x1000;
}

TEST(ImageCache, DropsWhatWentUnusedLongestOnceOverItsBudget)
{
    const uint64_t keys = FreshKeys();
    constexpr size_t Picture = 100 * 100 * 4;
    int made = 0;
    const auto get = [&](uint64_t what) {
        return ImageCache::Get({keys + what, 100, 100}, [&] {
            ++made;
            return std::make_shared<Image>(100, 100);
        });
    };
    ImageCache::Trim(0);
    ImageCache::Trim(0);
    for (uint64_t what = 1; what <= 4; ++what)
    {
        get(what);
        ImageCache::Trim(3 * Picture);
    }
    // Over the budget it keeps a little less than the budget, so as not to drop one picture every frame.
    EXPECT_EQ(made, 4);
    get(4);
    get(3);
    EXPECT_EQ(made, 4);
    get(2);
    EXPECT_EQ(made, 5);

    // All that one frame shows stays, however much it is.
    for (uint64_t what = 10; what < 20; ++what)
        get(what);
    ImageCache::Trim(Picture);
    for (uint64_t what = 10; what < 20; ++what)
        get(what);
    EXPECT_EQ(made, 15);
    ImageCache::Trim(Picture);
    ImageCache::Trim(Picture);
    get(10);
    EXPECT_EQ(made, 16);

    // Below the budget, what went unused for the given frames goes too; what was used within them stays.
    for (int frame = 0; frame < 100; ++frame)
    {
        get(30);
        if (frame % 10 == 0)
            get(31);
        if (frame == 0)
            get(32);
        ImageCache::Trim(100 * Picture, 40);
    }
    const int before = made;
    get(30);
    get(31);
    EXPECT_EQ(made, before);
    get(32);
    EXPECT_EQ(made, before + 1);
}

// What no frame drew for a second is packed, unless a list holds it, and is unpacked as it was when asked for again.
TEST(ImageCache, PacksWhatWentUndrawnForASecondAndGivesItBackAsItWas)
{
    const uint64_t keys = FreshKeys();
    const auto get = [&](uint64_t what) {
        return ImageCache::Get({keys + what, 90, 60}, [&] {
            auto image = std::make_shared<Image>(90, 60);
            for (int y = 0; y < 60; ++y)
                for (int x = 0; x < 90; ++x)
                    image->Row(y)[x] = x < 10 + y    ? 0
                                       : x % 23 == 0 ? uint32_t(x * y) * 0x01030507u | 0xff000000
                                                     : 0x80402010;
            image->FindSpans();
            return image;
        });
    };
    const auto pixelsOf = [](const Image& image) {
        std::vector<uint32_t> pixels;
        for (int y = -1; y <= image.Height(); ++y)
            pixels.insert(pixels.end(), image.Row(y) - 1, image.Row(y) + image.Width() + 1);
        return pixels;
    };
    const std::vector<uint32_t> pixels = pixelsOf(*get(1));
    const size_t bytes = get(1)->Bytes();
    const std::weak_ptr<Image> idle = get(1);
    const std::shared_ptr<Image> listed = get(2);
    const size_t before = ImageCache::Bytes();
    for (int frame = 0; frame < 70; ++frame)
        ImageCache::Trim(SIZE_MAX);
    EXPECT_TRUE(idle.lock()->Packed());
    EXPECT_FALSE(listed->Packed());
    EXPECT_LT(ImageCache::Bytes(), before - bytes / 2);
    const auto again = get(1);
    EXPECT_EQ(again, idle.lock());
    EXPECT_FALSE(again->Packed());
    EXPECT_EQ(pixelsOf(*again), pixels);
    EXPECT_EQ(again->Bytes(), bytes);
}

// A small picture, as a spark or a number, frees too little packed to pay for packing it as it comes and goes.
TEST(ImageCache, LeavesASmallPictureUnpacked)
{
    const uint64_t keys = FreshKeys();
    const auto get = [&](uint64_t what, int width, int height) {
        return ImageCache::Get({keys + what, width, height}, [&] {
            auto image = std::make_shared<Image>(width, height);
            for (int y = 0; y < height; ++y)
                std::fill_n(image->Row(y), width, 0x80402010u);
            image->FindSpans();
            return image;
        });
    };
    const std::weak_ptr<Image> small = get(1, 60, 60), large = get(2, 80, 60);
    for (int frame = 0; frame < 70; ++frame)
        ImageCache::Trim(SIZE_MAX);
    EXPECT_FALSE(small.lock()->Packed());
    EXPECT_TRUE(large.lock()->Packed());
}

// A picture that changes its size behind the cache, as one that the SVG reader packs once it is written does, is
// counted as it is from the next look on, and takes with it what it was counted as once it goes.
TEST(ImageCache, CountsWhatAPictureTakesThoughItChangesBehindTheCache)
{
    const uint64_t keys = FreshKeys();
    ImageCache::Trim(0);
    ImageCache::Trim(0);
    const size_t before = ImageCache::Bytes();
    std::weak_ptr<Image> packed;
    {
        const auto image = ImageCache::Get({keys, 200, 100, 0, 0, true}, [] {
            auto made = std::make_shared<Image>(200, 100);
            for (int y = 0; y < 100; ++y)
                std::fill_n(made->Row(y), 200, y < 50 ? 0xff336699u : 0u);
            made->FindSpans();
            return made;
        });
        EXPECT_EQ(ImageCache::Bytes(), before + image->Bytes());
        image->Pack();
        packed = image;
    }
    for (int frame = 0; frame < 40; ++frame)
        ImageCache::Trim(SIZE_MAX);
    ASSERT_FALSE(packed.expired());
    EXPECT_EQ(ImageCache::Bytes(), before + packed.lock()->Bytes());
    for (int frame = 0; frame < 100; ++frame)
        ImageCache::Trim(SIZE_MAX, 40);
    EXPECT_TRUE(packed.expired());
    EXPECT_EQ(ImageCache::Bytes(), before);
}

// What is made again after it was let go for going unused keeps coming back, as a fight's skills, foes and numbers do:
// it waits out six times the idle frames, and the budget holds for it as for any other.
TEST(ImageCache, KeepsLongerWhatCameBackAfterItWasLetGo)
{
    const uint64_t keys = FreshKeys();
    int made = 0;
    const auto get = [&](uint64_t what) {
        return ImageCache::Get({keys + what, 50, 50}, [&] {
            ++made;
            return std::make_shared<Image>(50, 50);
        });
    };
    get(1);
    get(2);
    const auto frames = [](int count) {
        for (int frame = 0; frame < count; ++frame)
            ImageCache::Trim(SIZE_MAX, 40);
    };
    frames(100);
    get(1);
    EXPECT_EQ(made, 3);
    frames(200);
    get(1);
    EXPECT_EQ(made, 3);
    get(2);
    EXPECT_EQ(made, 4);
    frames(300);
    get(1);
    get(2);
    EXPECT_EQ(made, 6);
    ImageCache::Trim(0);
    ImageCache::Trim(0);
    get(1);
    EXPECT_EQ(made, 7);
}

// A list that is drawn again holds its pictures without asking for them: they are in use, and stay kept.
TEST(ImageCache, KeepsWhatAListStillHoldsAndServesAPartFromWhatHoldsItsRows)
{
    const uint64_t keys = FreshKeys();
    int made = 0;
    const auto get = [&](uint64_t what, int first = 0, int end = 0) {
        return ImageCache::Get({keys + what, 100, 100, first, end}, [&] {
            ++made;
            return std::make_shared<Image>(100, end - first > 0 ? end - first : 100, first, 100);
        });
    };
    std::shared_ptr<Image> listed = get(1);
    get(2);
    for (int frame = 0; frame < 100; ++frame)
        ImageCache::Trim(SIZE_MAX, 40);
    EXPECT_EQ(get(1), listed);
    get(2);
    EXPECT_EQ(made, 3);
    // Once let go, it waits out the idle frames like any other.
    listed.reset();
    for (int frame = 0; frame < 100; ++frame)
        ImageCache::Trim(SIZE_MAX, 40);
    get(1);
    EXPECT_EQ(made, 4);

    // Rows within those held are served by them; others make a part of their own, and the one before goes unless
    // this frame used it too.
    const auto part = get(3, 20, 60);
    EXPECT_EQ(get(3, 30, 50), part);
    EXPECT_EQ(made, 5);
    ImageCache::Trim(SIZE_MAX, 40);
    const auto lower = get(3, 50, 90);
    EXPECT_EQ(made, 6);
    EXPECT_EQ(lower->Top(), 50);
    EXPECT_EQ(get(3, 60, 70), lower);
    EXPECT_NE(get(3, 20, 60), part);
    EXPECT_EQ(get(3, 60, 70), lower);
    EXPECT_EQ(made, 7);
    // A whole picture holds every row.
    const auto whole = get(4);
    EXPECT_EQ(get(4, 10, 20), whole);
    EXPECT_EQ(made, 8);
}

// Each change that layout or drawing reads, made between two frames, shows in the next list just as a list made from
// nothing shows it, though the rest of the frame is kept. A style or a field written in place raises its node's mark,
// as the code that writes one does.
TEST_F(WidgetTest, AFrameKeepsOnlyWhatDidNotChange)
{
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"a width", [] { Restyled("Name").style.width = 300; }},
        {"a padding", [] { Restyled("Line").style.pad[3] = 40; }},
        {"a gap", [] { Restyled("Line").style.gap = 30; }},
        {"a child shown", [] { At("Spare").SetActive(true); }},
        {"a child hidden", [] { At("Star").SetActive(false); }},
        {"a child moved to the end", [] { At("Name").SetParent(At("Line")); }},
        {"a child made", [] { At("Line").CreateChild("Made").Add<Box>().fill = Color::Hex(0x40c040); }},
        {"a child gone", [] { At("Star").Destroy(); }},
        {"a name in a sorted grid", [] { At("a").name = "d"; }},
        {"a text", [] { At("Name").Get<Label>()->SetText("A much longer name"); }},
        {"a font size", [] { Restyled("Name").Get<Label>()->fontSize = 34; }},
        {"a text colour", [] { At("Name").Get<Label>()->color = Color::Hex(0xff4040); }},
        {"a picture", [] { At("Star").Get<Sprite>()->SetSprite("ui_check"); }},
        {"a picture's fill", [] { At("Star").Get<Sprite>()->fillAmount = 0.5f; }},
        {"a box's tint", [] { At("Plate").Get<Box>()->tint = Color::Hex(0x808080); }},
        {"a gauge's value", [] { At("Meter").Get<Gauge>()->SetValue(0.9); }},
        {"a place", [] { At("Plate").position.x += 12.5f; }},
        {"a turn", [] { At("Star").rotation = 30; }},
        {"a fade", [] { At("Line").alpha = 0.5f; }},
        {"a clip", [] { At("Grid").clip = true; }},
        {"the language", [] { Language::SetIndex(1); }},
        // A stack's children are placed from its box alone, so those that keep their places stay where they were put
        // only while it keeps its key and its box.
        {"a text in a stack", [] { At("Caption").Get<Label>()->SetText("A much longer caption"); }},
        {"a stack's padding", [] { Restyled("Stack").style.pad[3] = 30; }},
        {"a box made in a stack", [] { At("Stack").CreateChild("Made").Add<Box>().fill = Color::Hex(0x40c040); }},
        // A node whose components were all found to draw nothing is passed by, and so is one that has no children
        // besides, until one that draws joins them.
        {"a box added beside a group", [] { At("Hush").Add<Box>().fill = Color::Hex(0xc040c0); }},
        {"a box added beside a group that clips", [] { At("Hushed").Add<Box>().fill = Color::Hex(0xc040c0); }},
        {"a child made below a group", [] { At("Hush").CreateChild("Made").Add<Box>().fill = Color::Hex(0xc040c0); }},
        {"a child moved to a stack of the same size", [] { At("Corner").SetParent(At("Other")); }},
        {"a node above a stack", [] { Restyled("Above").style.height = 90; }},
        {"the width of a column of stacks, and a text in one",
         [] {
             Restyled("Side").style.width = 360;
             At("Caption").Get<Label>()->SetText("A much longer caption");
         }},
    };
    for (const auto& [what, change] : changes)
    {
        Load(R"(<Row name="Line" height="60" gap="10" anchor="top left">
                  <Box name="Plate" size="80,40" fill="#4060c0" radius="8"/>
                  <Label name="Name" text="Name"/><Sprite name="Star" sprite="ui_star" size="40"/>
                  <Box name="Spare" size="30" fill="#c04040" active="false"/>
                  <Gauge name="Meter" width="160" value="0.3"/>
                </Row>
                <Grid name="Grid" width="210" columns="2" gap="10" anchor="bottom right" sortByName="true">
                  <Label name="c" text="c" height="30"/><Label name="a" text="a" height="30"/>
                  <Label name="b" ko="나" en="b" height="50"/>
                </Grid>
                <Column name="Side" width="320" anchor="top right">
                  <Node name="Above" height="40"/>
                  <Node name="Stack" height="150" pad="10">
                    <Box name="Corner" size="40" fill="#40c040" anchor="top left"/>
                    <Label name="Caption" text="Caption" anchor="bottom right"/>
                    <Box name="Tag" size="30" fill="#c0c040" floating="true" anchor="top right"/>
                  </Node>
                  <Node name="Other" height="150" pad="10"><Box name="Spot" size="20" fill="#4040c0"/></Node>
                  <RadioGroup name="Hush" height="40"/><RadioGroup name="Hushed" height="40" clip="true"/>
                </Column>)");
        std::vector<DrawCommand> kept, whole;
        RecordBothWays(kept, whole);
        RecordBothWays(kept, whole);
        change();
        Steps();
        RecordBothWays(kept, whole);
        EXPECT_EQ(kept, whole) << what << ": the first difference at " << FirstDifference(kept, whole);
        Language::SetIndex(0);
        Scene::Clear();
    }
}

// A frame steps over a tree that nothing in it changed in; a change written in place that raised no mark stays unseen
// there, and the check names the tree that reads otherwise.
TEST_F(WidgetTest, TheLayoutsCheckNamesATreeChangedWithoutAMark)
{
    Load(R"(<Column name="Panel" anchor="top left"><Row name="Line" height="60">
              <Box name="Plate" size="80,40" fill="#4060c0"/><Label name="Name" text="Name"/>
            </Row></Column>)");
    std::vector<DrawCommand> commands;
    const auto frame = [&] {
        Steps();
        Screen::Record(commands);
    };
    frame();
    frame();
    Layout::Check(true);
    const uint64_t unwalked = Layout::Counts().unwalked;
    frame();
    EXPECT_GT(Layout::Counts().unwalked, unwalked);
    At("Name").Get<Label>()->SetText("A longer name");
    Restyled("Plate").style.width = 100;
    frame();
    frame();
    EXPECT_EQ(Layout::Check(true), std::vector<std::string>());
    const float width = At("Plate").size.x;
    At("Plate").style.width = 120;
    frame();
    EXPECT_EQ(At("Plate").size.x, width);
    const std::vector<std::string> stale = Layout::Check(false);
    ASSERT_FALSE(stale.empty());
    EXPECT_TRUE(At("Plate").IsBelow(*Scene::Root().Find(stale.front()))) << stale.front();
}

// Pictures that only change places in the order of drawing, far apart or near, are listed again, not drawn anew.
TEST_F(WidgetTest, PicturesMetInAnotherOrderAreListedAgain)
{
    constexpr int Count = 12;
    const std::pair<const char*, std::function<void()>> moves[] = {
        {"the first to the end", [] { At("L0").SetParent(At("Stack")); }},
        {"the last to the front",
         [] {
             for (int i = 0; i < Count - 1; ++i)
                 At("L" + std::to_string(i)).SetParent(At("Stack"));
         }},
        {"every other to the end",
         [] {
             for (int i = 0; i < Count; i += 2)
                 At("L" + std::to_string(i)).SetParent(At("Stack"));
         }},
    };
    // Stars that are all alike, texts that differ in one box each, and texts that each measure their own box.
    const std::function<std::string(int)> pictures[] = {
        [](int) { return std::string(R"(Sprite sprite="ui_star" size="40")"); },
        [](int i) { return Format(R"(Label text="Row {0}" size="90,30")", i); },
        [](int i) { return Format(R"(Label text="{0}")", std::string(size_t(i + 1), char('a' + i))); },
    };
    for (const auto& picture : pictures)
        for (const auto& [what, move] : moves)
        {
            std::string shown;
            for (int i = 0; i < Count; ++i)
                shown +=
                    Format(R"(<{0} name="L{1}" anchor="top left" x="{2}" y="-{3}"/>)", picture(i), i, 40 * i, 30 * i);
            Load(R"(<Node name="Stack">)" + shown + "</Node>");
            std::vector<DrawCommand> kept, whole;
            RecordBothWays(kept, whole);
            RecordBothWays(kept, whole);
            move();
            Steps();
            const Screen::Relisted before = Screen::Tally();
            RecordBothWays(kept, whole);
            EXPECT_EQ(kept, whole) << picture(0) << ", " << what << ": the first difference at "
                                   << FirstDifference(kept, whole);
            EXPECT_EQ(Screen::Tally().again - before.again, uint64_t(Count)) << picture(0) << ", " << what;
            EXPECT_EQ(Screen::Tally().drawn - before.drawn, 0u) << picture(0) << ", " << what;
            Scene::Clear();
        }
}

// What a frame keeps belongs to the component that listed it: one made where a gone one was, as the allocator likes to
// do at once, draws for itself and is placed for itself; one moved, switched off and on, or pooled and given new data
// shows just what a listing from nothing shows.
TEST_F(WidgetTest, AFrameKeepsNothingOfAGoneComponentAndFollowsMovedAndSwitchedOnes)
{
    struct Case
    {
        const char* what;
        std::function<void()> change;
        // Whether the change leaves every place and picture as it was.
        bool relists;
    };
    const auto remake = [](const char* path, const std::function<void(Node&)>& make) {
        Node& gone = At(path);
        Node& parent = *gone.Parent();
        const std::string name = gone.name;
        const void* was = gone.Components()[0].get();
        gone.Destroy();
        Steps();
        Node& made = parent.CreateChild(name);
        make(made);
        Steps();
#ifndef __SANITIZE_ADDRESS__
        // Outside the sanitizer, which keeps freed memory aside, the case shows only where the address comes back.
        EXPECT_EQ(made.Components()[0].get(), was) << path;
#else
        (void)was;
#endif
    };
    const Case cases[] = {
        {"a label made where a gone one was, with its text",
         [&] { remake("Line/Last", [](Node& node) { node.Add<Label>().SetText("Same"); }); }, false},
        {"a box made where a gone one was",
         [&] {
             remake("Free/Plate", [](Node& node) {
                 node.style.width = 80;
                 node.style.height = 40;
                 node.Add<Box>().fill = Color::Hex(0x4060c0);
             });
         },
         false},
        {"a label moved to a parent at the same place", [] { At("Free/Moved").SetParent(At("Twin")); }, true},
        {"a label switched off and on",
         [] {
             At("Line/Name").Get<Label>()->SetEnabled(false);
             At("Line/Name").Get<Label>()->SetEnabled(true);
         },
         false},
        {"a label hidden and shown",
         [] {
             At("Line/Name").SetActive(false);
             At("Line/Name").SetActive(true);
         },
         false},
        {"a label switched off", [] { At("Line/Name").Get<Label>()->SetEnabled(false); }, false},
        {"pooled cells given new rows",
         [] {
             RecyclingList& list = *At("List").Get<RecyclingList>();
             list.Clear();
             for (int number = 100; number < 120; ++number)
                 list.Add(Numbered(number));
             list.Refresh();
         },
         false},
        {"pooled cells scrolled by a row", [] { At("List").Get<RecyclingList>()->ScrollToRow(1); }, false},
    };
    for (const auto& [what, change, relists] : cases)
    {
        Load(R"(<Template name="NumberCell"><Row component="NumberCell" gap="8">
                  <Label bind="m_Label" grow="1" textAlign="left"/></Row></Template>
                <Row name="Line" height="60" gap="10" anchor="top left">
                  <Label name="Name" text="Name"/><Label name="Last" text="Same"/>
                </Row>
                <Node name="Free" anchor="bottom left" size="300,200">
                  <Box name="Plate" size="80,40" fill="#4060c0"/><Label name="Moved" text="Moved" x="100"/>
                </Node>
                <Node name="Twin" anchor="bottom left" size="300,200"/>
                <ScrollView name="List" component="RecyclingList" cell="NumberCell" cellHeight="40" gap="4"
                            size="300,200" anchor="top right"/>)");
        RecyclingList& list = *At("List").Get<RecyclingList>();
        for (int number = 0; number < 20; ++number)
            list.Add(Numbered(number));
        list.Refresh();
        std::vector<DrawCommand> kept, whole;
        RecordBothWays(kept, whole);
        // What draws anew at every frame, such as the list's bar.
        Screen::Relisted before = Screen::Tally();
        RecordBothWays(kept, whole);
        const uint64_t always = Screen::Tally().drawn - before.drawn;
        change();
        Steps();
        before = Screen::Tally();
        RecordBothWays(kept, whole);
        EXPECT_EQ(kept, whole) << what << ": the first difference at " << FirstDifference(kept, whole);
        if (relists)
        {
            EXPECT_EQ(Screen::Tally().drawn - before.drawn, always) << what;
        }
        Scene::Clear();
    }
}
