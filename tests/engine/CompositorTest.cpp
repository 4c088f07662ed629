#include "engine/draw/Compositor.h"
#include "engine/draw/Divisor.h"
#include "engine/draw/Rows.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <random>

namespace
{
// A picture whose channels all change from pixel to pixel, with a clear rim and clear corners, so that a wrong weight,
// a step to the wrong neighbour or a sample skipped as clear shows.
std::shared_ptr<Image> Picture()
{
    auto image = std::make_shared<Image>(61, 43);
    for (int y = 0; y < image->Height(); ++y)
        for (int x = 0; x < image->Width(); ++x)
        {
            const bool corner = x + y < 24 || (60 - x) + (42 - y) < 16;
            const uint32_t a = x < 2 || y < 2 || corner ? 0 : 128 + (x * 7 + y * 3) % 128;
            image->Row(y)[x] =
                a << 24 | (a * uint32_t(x) / 61) << 16 | (a * uint32_t(y) / 43) << 8 | a * uint32_t(x ^ y) / 64;
        }
    image->FindSpans();
    return image;
}

// Premultiplied bilinear sampling between pixel centres, in floating point.
float Channel(const Image& image, Vec2 at, int shift)
{
    const float x = at.x - 0.5f, y = at.y - 0.5f, left = std::floor(x), top = std::floor(y);
    const auto pixel = [&](int column, int row) {
        const bool inside = column >= 0 && row >= 0 && column < image.Width() && row < image.Height();
        return inside ? float(image.Row(row)[column] >> shift & 255) : 0.f;
    };
    const int c = int(left), r = int(top);
    const float fx = x - left, fy = y - top;
    return (pixel(c, r) * (1 - fx) + pixel(c + 1, r) * fx) * (1 - fy) +
           (pixel(c, r + 1) * (1 - fx) + pixel(c + 1, r + 1) * fx) * fy;
}
}

// Scaled, mirrored and turned pictures on fractions of a pixel, plain, faded or tinted, give what exact bilinear
// sampling laid over the clear colour gives, within the rounding of eight-bit weights. A whole picture fades out over
// half a pixel into its clear border, and a part of one ends at its edges, not showing what lies beyond them.
TEST(CompositorTest, ResampledPicturesMatchExactBilinearSampling)
{
    const auto image = Picture();
    struct Case
    {
        float x, y, degrees;
        Color tint;
        Rect source{0, 0, 61, 43};
    } cases[] = {{0.62f, 0.62f, 0, {}},
                 {1.3f, 1.3f, 23, {}, {12, 9, 30, 22}},
                 {-1.5f, 1.5f, 0, {}, {20, 3, 25, 30}},
                 {1.7f, 1.3f, 0, {}},
                 {-1, 1, 0, {}},
                 {-0.8f, 2.1f, 0, {}},
                 {0.9f, 0.9f, 23, {}},
                 {1.4f, 0.7f, 200, {}},
                 {0.62f, 0.62f, 0, {1, 1, 1, 0.4f}},
                 {0.9f, 0.9f, 23, {1, 1, 1, 0.4f}},
                 {0.9f, 0.9f, 23, {0.3f, 1, 0.6f, 0.7f}}};
    for (const Case& each : cases)
    {
        const float turn = each.degrees * 3.14159265f / 180, c = std::cos(turn), s = std::sin(turn);
        DrawCommand command{
            image,       each.source, {c * each.x, s * each.x, -s * each.y, c * each.y, 60.3f, 50.6f}, {0, 0, 128, 128},
            {each.tint}, false};
        Image target(128, 128);
        Compositor::Draw({command}, {target.Row(0), target.Stride()}, command.bounds);
        const Affine back = command.place.Inverse();
        int worst = 0;
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x)
            {
                const Vec2 at = back * Vec2{float(x) + 0.5f, float(y) + 0.5f};
                const bool part = each.source.w < 61 || each.source.h < 43;
                const Rect shown = part ? each.source : each.source.Grown(0.5f);
                const auto near = [](float a, float b) { return std::abs(a - b) < 0.05f; };
                if (near(at.x, shown.x) || near(at.x, shown.x + shown.w) || near(at.y, shown.y) ||
                    near(at.y, shown.y + shown.h))
                    continue;
                const bool inside = shown.Contains(at);
                const float alpha = inside ? Channel(*image, at, 24) / 255 * each.tint.a : 0;
                for (const int shift : {0, 8, 16})
                {
                    const float under = float(0xff0b0818u >> shift & 255);
                    const float tint = (shift == 0   ? each.tint.b
                                        : shift == 8 ? each.tint.g
                                                     : each.tint.r) *
                                       each.tint.a;
                    const float expected = (inside ? Channel(*image, at, shift) * tint : 0) + under * (1 - alpha);
                    worst = std::max(worst, int(std::abs(expected - float(target.Row(y)[x] >> shift & 255))));
                }
            }
        EXPECT_LE(worst, 3) << each.x << " " << each.y << " " << each.degrees << " " << each.tint.a;
    }
}

// What the samples between a run of rows can reach is every column at which one of them reads a pixel that is not
// clear, and no other: over rows that are empty, inked at one end, or of one stray pixel, for every run short enough to
// ask.
TEST(CompositorTest, TheReachOfRowsIsWhereTheirSamplesReadInk)
{
    std::mt19937 random(5);
    Image image(40, 70);
    for (int y = 0; y < image.Height(); ++y)
        if (y % 9 != 4 && y < 60)
        {
            const int first = int(random() % 40),
                      end = y % 7 == 0 ? first + 1 : first + int(random() % unsigned(41 - first));
            for (int x = first; x < end; ++x)
                image.Row(y)[x] = random() % 5 ? 0xff000000 | uint32_t(random()) : 0;
        }
    image.FindSpans();
    ASSERT_TRUE(image.HasReach());
    // Bordered row r and column c: a sample whose top left is there reads image rows r - 1 and r, columns c - 1 and c.
    const auto inked = [&](int c, int r) {
        for (const int y : {r - 1, r})
            for (const int x : {c - 1, c})
                if (x >= 0 && y >= 0 && x < image.Width() && y < image.Height() && image.Row(y)[x])
                    return true;
        return false;
    };
    for (int top = 0; top <= image.Height(); ++top)
        for (int bottom = top; bottom <= std::min(image.Height(), top + Image::MostReachRows - 1); ++bottom)
        {
            Image::Reach expected{image.Width() + 2, -1};
            for (int r = top; r <= bottom; ++r)
                for (int c = 0; c < image.Width() + 2; ++c)
                    if (inked(c, r))
                        expected = {std::min(expected.first, c), std::max(expected.last, c)};
            const Image::Reach got = image.ReachOf(top, bottom);
            ASSERT_TRUE(got.first == expected.first && got.last == expected.last) << "rows " << top << " to " << bottom;
        }
}

// A divisor gives what division gives, for numbers up to 2^63: at and around its multiples, where a quotient found from
// a product would first go wrong, for powers of two and their neighbours, and for the steps that lines take.
TEST(CompositorTest, ADivisorGivesTheQuotientOfEveryNumber)
{
    std::mt19937_64 random(3);
    std::vector<uint64_t> divisors{1, 2, 3, 5, 7, 255, 256, 257, 65535, 65536, 65537, 92682, (1 << 26) - 1, 1 << 26};
    for (int i = 0; i < 40; ++i)
        divisors.push_back(1 + random() % (uint64_t(1) << (1 + i % 40)));
    divisors.push_back((uint64_t(1) << 62) + 1);
    for (const uint64_t d : divisors)
    {
        const Divisor divisor(d);
        std::vector<uint64_t> numbers{0, 1, d - 1, d, d + 1, 2 * d - 1, 2 * d, (uint64_t(1) << 63) - 1};
        for (const uint64_t top : {uint64_t(1) << 20, uint64_t(1) << 47, ((uint64_t(1) << 63) - 1) / d})
            for (uint64_t k : {top, top - 1, top / 3})
                for (const int64_t off : {-1, 0, 1})
                    if (k * d + uint64_t(off) < uint64_t(1) << 63 && (k > 0 || off >= 0) &&
                        k <= ((uint64_t(1) << 63) - 1) / d)
                        numbers.push_back(k * d + uint64_t(off));
        for (int i = 0; i < 200; ++i)
            numbers.push_back(random() >> (1 + i % 60));
        for (const uint64_t n : numbers)
            ASSERT_EQ(divisor.Of(n), n / d) << n << " / " << d;
    }
}

#if defined(__x86_64__)
// Both ends of a line's steps within bounds are the exact quotients: where a bound lies on a step, a unit to either
// side of one, or anywhere, for steps of both signs from one unit to the largest, powers of two among them, and for
// starts far from the bounds, where the ends are cut.
TEST(CompositorTest, BothEndsOfALinesStepsAreTheExactQuotients)
{
    std::mt19937_64 random(7);
    const auto below = [&](int64_t most) { return int64_t(random() % uint64_t(2 * most + 1)) - most; };
    // Floors and ceilings of exact quotients.
    const auto floorOf = [](__int128 n, __int128 d) { return n / d - (n % d != 0 && (n < 0) != (d < 0)); };
    const auto ceilOf = [&](__int128 n, __int128 d) { return -floorOf(-n, d); };
    std::vector<int64_t> steps{1, 2, 3, 255, 256, 65535, 65536, 65537, 92682, (1 << 26) - 1, 1 << 26};
    for (int i = 0; i < 30; ++i)
        steps.push_back(1 + int64_t(random() % (uint64_t(1) << (1 + i % 26))));
    const int64_t most = int64_t(1) << 51;
    for (const int64_t size : steps)
        for (const int64_t step : {size, -size})
        {
            const LineSteps line(step);
            for (int round = 0; round < 400; ++round)
            {
                const int64_t start = round % 4 == 0 ? below(most) : below(int64_t(1) << 30);
                // A bound on a step from the start, off it by a unit, or anywhere within reach.
                const auto bound = [&] {
                    const int64_t at = start + step * below(round % 3 == 0 ? 6000 : 40);
                    return std::clamp<int64_t>(round % 5 == 4 ? below(most) : at + below(1), -most, most);
                };
                int64_t low = bound(), high = bound();
                if (low > high && round % 7 != 0)
                    std::swap(low, high);
                int first, end;
                line.Of(start, line.Bounds(_mm_setr_pd(double(low), double(high))), first, end);
                const __int128 lowEnd = step > 0 ? ceilOf(low - start, step) : ceilOf(high - start, step),
                               highEnd = step > 0 ? floorOf(high - start, step) : floorOf(low - start, step);
                ASSERT_EQ(first, int(std::clamp<__int128>(lowEnd, -4096, 4096)))
                    << start << " " << step << " " << low << " " << high;
                ASSERT_EQ(end, int(std::clamp<__int128>(highEnd, -4096, 4096)) + 1)
                    << start << " " << step << " " << low << " " << high;
            }
        }
}
#endif

namespace
{
// A picture at a place, given a box in whole pixels that holds all that it touches, as the painter gives it.
DrawCommand Placed(const std::shared_ptr<Image>& image, const Affine& place, bool copied, Paint paint = {})
{
    const Rect whole{0, 0, float(image->Width()), float(image->Height())};
    Rect bounds = place.Bounds(copied ? whole : whole.Grown(1));
    bounds = {std::floor(bounds.x), std::floor(bounds.y), std::ceil(bounds.x + bounds.w) - std::floor(bounds.x),
              std::ceil(bounds.y + bounds.h) - std::floor(bounds.y)};
    return {image, whole, place, bounds.Intersection({0, 0, 160, 120}), paint, copied};
}

// Damage in whole pixels, each rectangle within one band of 48 rows from the top, none overlapping another.
bool ApartInBands(const std::vector<Rect>& damage)
{
    for (size_t i = 0; i < damage.size(); ++i)
    {
        const Rect& rect = damage[i];
        if (rect.Empty() || rect.x != std::floor(rect.x) || rect.y != std::floor(rect.y) ||
            rect.w != std::floor(rect.w) || rect.h != std::floor(rect.h) ||
            int(rect.y) / 48 != int(rect.y + rect.h - 1) / 48)
            return false;
        for (size_t j = 0; j < i; ++j)
            if (!rect.Intersection(damage[j]).Empty())
                return false;
    }
    return true;
}

std::vector<uint32_t> Pixels(const Image& image)
{
    std::vector<uint32_t> pixels;
    for (int y = 0; y < image.Height(); ++y)
        pixels.insert(pixels.end(), image.Row(y), image.Row(y) + image.Width());
    return pixels;
}
}

// Whatever happens to a list between two frames, redrawing only its damage over the old frame gives the new frame
// exactly: pictures that come, go, move, turn, change their paint or their place in the list, over an opaque backdrop
// that hides the clear colour in some bands and not in others.
TEST(CompositorTest, RedrawingTheDamageGivesTheWholeNewFrame)
{
    auto backdrop = std::make_shared<Image>(160, 70);
    for (int y = 0; y < backdrop->Height(); ++y)
        for (int x = 0; x < backdrop->Width(); ++x)
            backdrop->Row(y)[x] = 0xff000000 | uint32_t(x * 1531 + y * 977);
    backdrop->FindSpans();
    const std::shared_ptr<Image> pictures[] = {Picture(), backdrop};
    std::mt19937 random(7);
    const auto any = [&](int below) { return int(random() % unsigned(below)); };
    const auto make = [&] {
        const float turn = float(any(4) == 0 ? 0 : any(360)) * 3.14159265f / 180, scale = 0.5f + float(any(8)) / 8;
        const Vec2 at{float(any(160)) - 30, float(any(120)) - 20};
        if (any(3) == 0)
            return Placed(pictures[0], {1, 0, 0, 1, std::floor(at.x), std::floor(at.y)}, true);
        const Paint paint{{1, float(any(2)), 1, any(3) ? 1 : 0.5f}, any(4) ? 0 : 0.5f, any(5) == 0};
        return Placed(pictures[0], Affine::From(at, float(turn), {scale, scale}), false, paint);
    };
    std::vector<DrawCommand> before{Placed(backdrop, {1, 0, 0, 1, 0, 30}, true)};
    for (int i = 0; i < 20; ++i)
        before.push_back(make());
    Image redrawn(160, 120), whole(160, 120);
    Compositor::Draw(before, {redrawn.Row(0), redrawn.Stride()}, {0, 0, 160, 120});
    for (int round = 0; round < 150; ++round)
    {
        std::vector<DrawCommand> after = before;
        for (int change = 0; change < 1 + any(3); ++change)
        {
            const auto at = after.begin() + 1 + any(int(after.size()) - 1);
            switch (any(5))
            {
            case 0: after.insert(at, make()); break;
            case 1:
                if (after.size() > 2)
                    after.erase(at);
                break;
            case 2: // to another place in the list
            {
                const DrawCommand moved = *at;
                after.erase(at);
                after.insert(after.begin() + 1 + any(int(after.size())), moved);
                break;
            }
            case 3:
                at->place.tx += at->snapped ? 1 : 0.25f;
                *at = Placed(at->image, at->place, at->snapped, at->paint);
                break;
            default: at->paint.tint.a = at->paint.tint.a == 1 ? 0.5f : 1;
            }
        }
        const std::vector<Rect> damage = Compositor::Damage(before, after);
        ASSERT_TRUE(ApartInBands(damage)) << "round " << round;
        Compositor::Draw(after, {redrawn.Row(0), redrawn.Stride()}, damage);
        Compositor::Draw(after, {whole.Row(0), whole.Stride()}, {0, 0, 160, 120});
        ASSERT_EQ(Pixels(redrawn), Pixels(whole)) << "round " << round;
        before = after;
    }
}

// The damage keeps to what changed: the columns that a turned picture crosses in each band rather than its bounds,
// changes far apart in one band apart, and all of a band where all of it changed. Redrawn over the old frame, it gives
// the new one, and a window is told of it in a few boxes around it.
TEST(CompositorTest, TheDamageFollowsWhatChangedBandByBand)
{
    auto bar = std::make_shared<Image>(4, 150);
    for (int y = 0; y < bar->Height(); ++y)
        for (int x = 0; x < bar->Width(); ++x)
            bar->Row(y)[x] = 0xff000000 | uint32_t(y * 0x010305 + x * 0x402000);
    bar->FindSpans();
    auto backdrop = std::make_shared<Image>(160, 120);
    for (int y = 0; y < backdrop->Height(); ++y)
        for (int x = 0; x < backdrop->Width(); ++x)
            backdrop->Row(y)[x] = 0xff000000 | uint32_t(x * 977 + y * 1531);
    backdrop->FindSpans();
    const DrawCommand back = Placed(backdrop, {}, true);
    const auto small = [](Vec2 at) { return Placed(Picture(), Affine::From(at, 0, {0.5f, 0.5f}), false); };
    const auto turned = [&](float x) { return Placed(bar, Affine::From({x, 5}, 45), false); };
    struct Change
    {
        const char* what;
        std::vector<DrawCommand> before, after;
        // A place that must not be redrawn, and the most that may be, as a share of all that the bounds of the commands
        // that changed hold.
        Vec2 untouched;
        float most;
    } changes[] = {
        {"a bar turned at 45 degrees moving", {back, turned(110)}, {back, turned(110.5f)}, {60, 40}, 0.7f},
        {"two changes far apart in one band",
         {back, small({4, 10}), small({124, 12})},
         {back, small({4.25f, 10}), small({124, 12.5f})},
         {80, 20},
         1},
        {"a picture that goes", {back, small({70, 60}), small({20, 100})}, {back, small({20, 100})}, {70, 20}, 1},
        {"the whole screen", {back}, {Placed(backdrop, {}, true, {{1, 1, 1, 0.5f}})}, {-1, -1}, 1},
    };
    for (const Change& change : changes)
    {
        const std::vector<Rect> damage = Compositor::Damage(change.before, change.after);
        EXPECT_TRUE(ApartInBands(damage)) << change.what;
        float area = 0;
        for (const Rect& rect : damage)
        {
            area += rect.w * rect.h;
            EXPECT_FALSE(rect.Contains(change.untouched)) << change.what;
        }
        std::vector<bool> inChanged(160 * 120);
        for (const auto* list : {&change.before, &change.after})
            for (const DrawCommand& command : *list)
                if (std::ranges::find(change.before, command) == change.before.end() ||
                    std::ranges::find(change.after, command) == change.after.end())
                    for (int y = int(command.bounds.y); y < int(command.bounds.y + command.bounds.h); ++y)
                        for (int x = int(command.bounds.x); x < int(command.bounds.x + command.bounds.w); ++x)
                            inChanged[size_t(y * 160 + x)] = true;
        const float changed = float(std::ranges::count(inChanged, true));
        EXPECT_LE(area, change.most * changed) << change.what;
        Image redrawn(160, 120), whole(160, 120);
        Compositor::Draw(change.before, {redrawn.Row(0), redrawn.Stride()}, {0, 0, 160, 120});
        Compositor::Draw(change.after, {redrawn.Row(0), redrawn.Stride()}, damage);
        Compositor::Draw(change.after, {whole.Row(0), whole.Stride()}, {0, 0, 160, 120});
        EXPECT_EQ(Pixels(redrawn), Pixels(whole)) << change.what;
        // Each box that the window is told of holds the damage that it meets.
        const std::vector<Rect> outline = Compositor::Outline(damage);
        EXPECT_LE(outline.size(), damage.size()) << change.what;
        for (const Rect& rect : damage)
            EXPECT_TRUE(std::ranges::any_of(outline, [&](const Rect& box) { return box.Intersection(rect) == rect; }))
                << change.what;
    }
    const std::vector<Rect> screen{{0, 0, 160, 120}};
    EXPECT_EQ(Compositor::Outline(Compositor::Damage(changes[3].before, changes[3].after)), screen);
}

// A command is redrawn when any of what it is made of changes, by however little, as the commands' own equality has
// it: a zero of either sign is the same, and a place that is not a number is never the same. Alone in its list it is
// redrawn only then. In the middle of a list whose neighbours change it is paired by its hash, which reads the very
// bits, so one the same to the bit is left alone, and one that differs in a number that the hash does not read (its
// colour, how it lays its light, whether it is snapped) is still redrawn.
TEST(CompositorTest, ACommandIsRedrawnWhenAnyOfItsPartsChanges)
{
    const auto picture = Picture(), other = Picture();
    const DrawCommand at = Placed(picture, Affine::From({60, 70}, 30, {0.5f, 0.5f}), false, {{0.5f, 0.6f, 0.7f, 0.8f}});
    const auto with = [&](auto change) {
        DrawCommand changed = at;
        change(changed);
        return changed;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::pair<const char*, DrawCommand> changes[] = {
        {"nothing", at},
        {"the image", with([&](DrawCommand& c) { c.image = other; })},
        {"the source's left", with([](DrawCommand& c) { c.source.x = 0.25f; })},
        {"the source's height", with([](DrawCommand& c) { c.source.h -= 1; })},
        {"the place's scale", with([](DrawCommand& c) { c.place.a *= 1.0001f; })},
        {"the place's shear", with([](DrawCommand& c) { c.place.c += 1e-4f; })},
        {"the place's height", with([](DrawCommand& c) { c.place.ty += 0.01f; })},
        {"the bounds' width", with([](DrawCommand& c) { c.bounds.w -= 1; })},
        {"the bounds' top", with([](DrawCommand& c) { c.bounds.y += 1; })},
        {"the tint's red", with([](DrawCommand& c) { c.paint.tint.r = 0.51f; })},
        {"the tint's green", with([](DrawCommand& c) { c.paint.tint.g = 0.61f; })},
        {"the tint's blue", with([](DrawCommand& c) { c.paint.tint.b = 0.71f; })},
        {"the tint's alpha", with([](DrawCommand& c) { c.paint.tint.a = 0.81f; })},
        {"the flash", with([](DrawCommand& c) { c.paint.flash = 0.5f; })},
        {"adding light", with([](DrawCommand& c) { c.paint.additive = true; })},
        {"being snapped", with([](DrawCommand& c) { c.snapped = true; })},
        {"a zero of the other sign", with([](DrawCommand& c) { c.source.x = -0.f; })},
        {"a place that is not a number", with([&](DrawCommand& c) { c.place.b = nan; })},
    };
    // Neighbours in the top band, which move each time, apart from the command's bands.
    const auto neighbour = [&](float x) { return Placed(picture, Affine::From({x, 2}, 0, {0.25f, 0.25f}), false); };
    for (const auto& [what, changed] : changes)
    {
        DrawCommand before = at;
        // Only a command that is not a number in its place too is compared with one that is.
        if (std::isnan(changed.place.b))
            before.place.b = nan;
        const bool same = before == changed;
        EXPECT_EQ(same, std::string_view(what) == "nothing" || std::string_view(what) == "a zero of the other sign")
            << what;
        EXPECT_EQ(Compositor::Damage({before}, {changed}).empty(), same) << what;
        const std::vector<Rect> damage =
            Compositor::Damage({neighbour(0), before, neighbour(100)}, {neighbour(1), changed, neighbour(101)});
        const bool redrawn = std::ranges::any_of(damage, [&](const Rect& rect) { return rect.y >= 48; });
        EXPECT_TRUE(redrawn || same) << what;
        EXPECT_FALSE(redrawn && std::string_view(what) == "nothing");
    }
}

// Stretches far enough off the screen are joined in floating point rather than in whole pixels: where both are exact,
// they come out the same.
TEST(CompositorTest, TheDamageFarOffTheScreenIsTheSameMoved)
{
    const auto picture = Picture();
    const auto damage = [&](float shift) {
        const auto at = [&](float x, float y) {
            const Rect bounds{x + shift, y, float(picture->Width()), float(picture->Height())};
            return DrawCommand{picture, {0, 0, bounds.w, bounds.h}, Affine::From({bounds.x, y}, 0, {1, 1}), bounds, {},
                               true};
        };
        std::vector<Rect> found = Compositor::Damage({at(0, 0), at(50, 10), at(300, 20), at(120, 70)},
                                                     {at(1, 0), at(50, 10), at(302, 21), at(120, 90), at(200, 5)});
        for (Rect& rect : found)
            rect.x -= shift;
        return found;
    };
    const std::vector<Rect> near = damage(0);
    EXPECT_TRUE(ApartInBands(near));
    EXPECT_GE(near.size(), 4u);
    EXPECT_EQ(damage(float(1 << 23)), near);
}

namespace
{
// A picture of `width` by `height` inked where `inked` says, in colours and opacities that change from pixel to pixel.
template <class F>
std::shared_ptr<Image> Shape(int width, int height, F inked)
{
    auto image = std::make_shared<Image>(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (inked(float(x) + 0.5f, float(y) + 0.5f))
            {
                const uint32_t a = (x + y) % 3 ? 255 : 90 + uint32_t(x * 5 + y * 3) % 160;
                image->Row(y)[x] =
                    a << 24 | (a * uint32_t(x % 64) / 64) << 16 | (a * uint32_t(y % 32) / 32) << 8 | a / 3;
            }
    image->FindSpans();
    return image;
}

// A placed picture whose bounds are those that the painter gives it: for one that is resampled, its inked source
// placed and rounded; for one laid upright on whole pixels, the pixels that it is laid over.
DrawCommand Laid(const std::shared_ptr<Image>& image, const Rect& source, const Affine& place, bool snapped,
                 const Paint& paint, const Rect& screen)
{
    const auto round = [](float value) { return std::floor(value + 0.5f); };
    Rect bounds = place.Bounds(snapped ? source : source.Intersection(image->Ink()).Grown(0.5f));
    if (!snapped)
        bounds = bounds.Grown(0.5f);
    const float x = round(bounds.x), y = round(bounds.y);
    bounds = {x, y, round(bounds.x + bounds.w) - x, round(bounds.y + bounds.h) - y};
    return {image, source, place, bounds.Intersection(screen), paint, snapped};
}
}

// Where the damage follows the ink of the pictures that changed, redrawing it over the old frame still gives the new
// frame exactly: thin, slanted, pointed, hollow and sparse pictures, and a packed backdrop with clear stretches,
// copied, stretched on whole pixels, scaled, mirrored, turned and cut to a part of their source, under every paint, as
// they move, turn, grow, change their paint, come, go and change their place in the list.
TEST(CompositorTest, RedrawingTheDamageOfInkedPicturesGivesTheWholeNewFrame)
{
    constexpr int Width = 320, Height = 240;
    const Rect screen{0, 0, Width, Height};
    auto backdrop = Shape(Width, 100, [](float x, float y) { return int(x + y * 3) % 90 > 20 || y > 80; });
    backdrop->Pack();
    const std::shared_ptr<Image> pictures[] = {
        Shape(40, 140, [](float x, float y) { return std::abs(x - y / 4 - 3) < 2.5f; }),
        Shape(50, 150, [](float x, float y) { return std::abs(x - 25) < (150 - y) * 0.16f + 0.4f; }),
        Shape(70, 70, [](float x, float y) { return std::abs(std::hypot(x - 35, y - 35) - 30) < 3; }),
        Shape(60, 100, [](float x, float y) { return (int(x) * 7 + int(y) * 13) % 97 == 0; }),
        Shape(90, 40, [](float x, float y) { return std::abs(y - 20 - 15 * std::sin(x / 9)) < 2; }),
        Picture(),
    };
    std::vector<std::shared_ptr<Image>> packed;
    for (const auto& picture : pictures)
    {
        packed.push_back(std::make_shared<Image>(*picture));
        packed.back()->Pack();
    }
    std::mt19937 random(13);
    const auto any = [&](int below) { return int(random() % unsigned(below)); };
    // How each picture is laid, from which its command is made anew after each change.
    struct Laying
    {
        int picture, way;
        Vec2 at;
        float degrees = 0, scale = 1;
        bool part = false, packed = false;
        Paint paint;
    };
    const auto command = [&](const Laying& laying) {
        const std::shared_ptr<Image>& image = laying.picture < 0                 ? backdrop
                                              : laying.packed && laying.way == 0 ? packed[size_t(laying.picture)]
                                                                                 : pictures[laying.picture];
        const float w = float(image->Width()), h = float(image->Height());
        const Rect whole{0, 0, w, h};
        const Vec2 at{std::floor(laying.at.x), std::floor(laying.at.y)};
        switch (laying.way)
        {
        case 0: return Laid(image, whole, {1, 0, 0, 1, at.x, at.y}, true, laying.paint, screen);
        case 1: // stretched over whole pixels
        {
            const float across = std::max(1.f, std::round(w * laying.scale)), down = std::round(h * laying.scale);
            return Laid(image, whole, {across / w, 0, 0, down / h, at.x, at.y}, true, laying.paint, screen);
        }
        default:
            const Rect source =
                laying.part ? Rect{std::floor(w / 4), std::floor(h / 5), std::floor(w / 2), std::floor(h / 2)} : whole;
            const Vec2 scale{laying.way == 3 ? -laying.scale : laying.scale, laying.scale};
            return Laid(image, source, Affine::From(laying.at, laying.degrees, scale), false, laying.paint, screen);
        }
    };
    const auto make = [&] {
        Laying laying{
            any(int(std::size(pictures))), any(5), {float(any(Width + 60)) - 40, float(any(Height + 60)) - 40}};
        laying.degrees = laying.way == 4 ? float(any(360)) : 0;
        laying.scale = 0.5f + float(any(12)) / 8;
        laying.part = any(4) == 0;
        laying.packed = any(2) == 0;
        laying.paint = {{any(3) ? 1 : 0.4f, 1, any(2) ? 1 : 0.6f, any(3) ? 1 : 0.5f}, any(5) ? 0 : 0.5f, any(6) == 0};
        return laying;
    };
    std::vector<Laying> before{{-1, 0, {0, 120}}};
    for (int i = 0; i < 24; ++i)
        before.push_back(make());
    const auto list = [&](const std::vector<Laying>& layings) {
        std::vector<DrawCommand> commands;
        for (const Laying& laying : layings)
            if (DrawCommand each = command(laying); !each.bounds.Empty())
                commands.push_back(std::move(each));
        return commands;
    };
    Image redrawn(Width, Height), whole(Width, Height);
    Compositor::Draw(list(before), {redrawn.Row(0), redrawn.Stride()}, screen);
    for (int round = 0; round < 200; ++round)
    {
        std::vector<Laying> after = before;
        for (int change = 0; change < 1 + any(4); ++change)
        {
            const auto at = after.begin() + any(int(after.size()));
            switch (any(8))
            {
            case 0: after.insert(at, make()); break;
            case 1:
                if (after.size() > 2)
                    after.erase(at);
                break;
            case 2: {
                const Laying moved = *at;
                after.erase(at);
                after.insert(after.begin() + any(int(after.size()) + 1), moved);
                break;
            }
            case 3: at->degrees += 3.5f; break;
            case 4: at->scale *= 1.07f; break;
            case 5: at->paint.tint.a = at->paint.tint.a == 1 ? 0.5f : 1; break;
            default: at->at = at->at + Vec2{float(any(9)) / 4 - 1, float(any(9)) / 4 - 1};
            }
        }
        const std::vector<DrawCommand> old = list(before), now = list(after);
        const std::vector<Rect> damage = Compositor::Damage(old, now);
        for (const Rect& rect : damage)
            ASSERT_TRUE(rect.Intersection(screen) == rect) << "round " << round;
        ASSERT_TRUE(ApartInBands(damage)) << "round " << round;
        Compositor::Draw(now, {redrawn.Row(0), redrawn.Stride()}, damage);
        Compositor::Draw(now, {whole.Row(0), whole.Stride()}, screen);
        ASSERT_EQ(Pixels(redrawn), Pixels(whole)) << "round " << round;
        before = after;
    }
}

// A thin slanted picture that moves redraws in each band only the columns that its ink reaches there, not its box:
// copied, packed and faded, and turned with clear columns on either side of its ink.
TEST(CompositorTest, TheDamageOfAThinSlantedPictureLeavesMostOfItsBoxOut)
{
    const Rect screen{0, 0, 320, 240};
    const auto stroke = Shape(150, 150, [](float x, float y) { return std::abs(x - y) < 2; });
    const auto bar = Shape(60, 200, [](float x, float) { return x > 27 && x < 33; });
    auto packed = std::make_shared<Image>(*stroke);
    packed->Pack();
    struct Move
    {
        const char* what;
        DrawCommand from, to;
    } moves[] = {
        {"copied", Laid(stroke, {0, 0, 150, 150}, {1, 0, 0, 1, 40, 30}, true, {}, screen),
         Laid(stroke, {0, 0, 150, 150}, {1, 0, 0, 1, 41, 30}, true, {}, screen)},
        {"packed", Laid(packed, {0, 0, 150, 150}, {1, 0, 0, 1, 140, 60}, true, {{1, 1, 1, 0.5f}}, screen),
         Laid(packed, {0, 0, 150, 150}, {1, 0, 0, 1, 140, 62}, true, {{1, 1, 1, 0.5f}}, screen)},
        {"turned", Laid(bar, {0, 0, 60, 200}, Affine::From({150, 10}, 30), false, {}, screen),
         Laid(bar, {0, 0, 60, 200}, Affine::From({150.5f, 10}, 30), false, {}, screen)},
        // Bounds that reach bands which its inked box does not cross, as rounding outwards can leave them.
        {"turned within wider bounds", Laid(bar, {0, 0, 60, 200}, Affine::From({150, 60}, 30), false, {}, screen),
         Laid(bar, {0, 0, 60, 200}, Affine::From({150.5f, 60}, 30), false, {}, screen)},
    };
    for (DrawCommand* command : {&moves[3].from, &moves[3].to})
    {
        ASSERT_GT(command->bounds.y, 48);
        command->bounds = command->bounds.Grown(60).Intersection(screen);
    }
    auto backdrop = Shape(320, 240, [](float, float) { return true; });
    const DrawCommand back = Laid(backdrop, screen, {}, true, {}, screen);
    for (const Move& move : moves)
    {
        const std::vector<DrawCommand> before{back, move.from}, after{back, move.to};
        const std::vector<Rect> damage = Compositor::Damage(before, after);
        float area = 0;
        for (const Rect& rect : damage)
            area += rect.w * rect.h;
        const Rect& a = move.from.bounds;
        const Rect& b = move.to.bounds;
        const float wide = std::max(a.x + a.w, b.x + b.w) - std::min(a.x, b.x),
                    high = std::max(a.y + a.h, b.y + b.h) - std::min(a.y, b.y);
        EXPECT_LT(area, 0.45f * wide * high) << move.what;
        Image redrawn(320, 240), whole(320, 240);
        Compositor::Draw(before, {redrawn.Row(0), redrawn.Stride()}, screen);
        Compositor::Draw(after, {redrawn.Row(0), redrawn.Stride()}, damage);
        Compositor::Draw(after, {whole.Row(0), whole.Stride()}, screen);
        EXPECT_EQ(Pixels(redrawn), Pixels(whole)) << move.what;
    }
}

// A backdrop held packed draws the very pixels of its rows, under every paint and in boxes that cut its runs anywhere:
// rows of one colour, clear stretches, translucent runs, runs too short to keep, stray pixels and an empty row, over
// pictures that show through it.
TEST(CompositorTest, APackedImageDrawsThePixelsOfItsRows)
{
    std::mt19937 random(11);
    auto plain = std::make_shared<Image>(150, 40);
    for (int y = 0; y < plain->Height(); ++y)
    {
        uint32_t* row = plain->Row(y);
        for (int x = 0; x < plain->Width(); ++x)
            switch (y % 5)
            {
            case 0: row[x] = 0xff000000 | uint32_t(y * 0x030201); break;
            case 1: row[x] = x < 20 || x >= 140 ? 0 : x < 70 ? 0x80402010 : 0xff204060; break;
            case 2: row[x] = x / 5 % 2 ? 0xff808080 : 0x40100804; break;
            case 3: row[x] = x % 37 == 0 || x > 146 ? random() | 0xff000000 : 0xffa0c0e0; break;
            default: row[x] = y == 39 ? 0 : random() % 3 ? uint32_t(random()) & 0x7f7f7f7f : 0;
            }
    }
    plain->FindSpans();
    auto packed = std::make_shared<Image>(*plain);
    packed->Pack();
    ASSERT_TRUE(packed->Packed());
    EXPECT_LT(packed->Bytes(), plain->Bytes() / 2);
    std::vector<uint32_t> unpacked(size_t(plain->Stride()) * size_t(plain->Height() + 2));
    packed->WriteTo(unpacked.data());
    EXPECT_TRUE(std::equal(unpacked.begin(), unpacked.end(), plain->Row(-1) - 1));

    const Paint paints[] = {{}, {{1, 1, 1, 0.5f}}, {{0.3f, 1, 0.6f, 0.8f}}, {{}, 0.5f}, {{1, 1, 1, 0.7f}, 0, true}};
    const Vec2 places[] = {{5, 20}, {-37, 61}, {23, -13}};
    const Rect boxes[] = {{0, 0, 160, 120}, {13, 21, 71, 50}, {59, 0, 3, 120}, {100, 70, 60, 50}};
    for (const Paint& paint : paints)
        for (const Vec2 at : places)
            for (const Rect& box : boxes)
            {
                Image expected(160, 120), got(160, 120);
                for (const auto& [image, target] : {std::pair(plain, &expected), std::pair(packed, &got)})
                    Compositor::Draw({Placed(Picture(), Affine::From({80, 60}, 0.4f, {2, 2}), false),
                                      Placed(image, {1, 0, 0, 1, at.x, at.y}, true, paint)},
                                     {target->Row(0), target->Stride()}, box);
                ASSERT_EQ(Pixels(got), Pixels(expected))
                    << "at " << at.x << " " << at.y << " box " << box.x << " " << box.y << " tint " << paint.tint.a;
            }
}

// What is fetched ahead of drawing is only a hint, for boxes that the drawing works out: whatever the box, inside the
// picture or across or beyond any of its edges, every address lies within the picture's own memory, which the checked
// build (its indices checked) makes sure of. For a picture with its spans found, one without, and a packed one.
TEST(CompositorTest, FetchingAheadStaysInsideThePicture)
{
    Image found(20, 9), bare(20, 9);
    for (Image* image : {&found, &bare})
        for (int y = 2; y < 7; ++y)
            for (int x = 3; x < 17; ++x)
                image->Row(y)[x] = 0xff000000 | uint32_t(x * 9 + y);
    found.FindSpans();
    Image packed = found;
    packed.Pack();
    constexpr int Far = 1 << 20;
    const int boxes[][4] = {{0, 0, 20, 9},          {3, 2, 17, 7},         {-5, -5, 2, 2}, {18, 7, 40, 30},
                            {-Far, -Far, Far, Far}, {-Far, 4, 1 - Far, 5}, {5, 5, 5, 8},   {25, 0, 30, 9},
                            {0, 12, 20, 14},        {8, -3, 9, 0},         {-1, 9, 21, 10}};
    for (const auto& [left, top, right, bottom] : boxes)
        for (const Image* image : {&found, &bare, &packed})
            image->Prefetch(left, top, right, bottom);
    EXPECT_TRUE(packed.Packed() && found.HasReach() && !bare.HasSpans());
}

namespace
{
using Compositor::Rows::Loops;
using Compositor::Rows::Pixel;

// Pixels as the compositor meets them: mostly premultiplied, with clear, opaque and saturated ones among them, and some
// whose colour exceeds their alpha so that carries between channels show.
std::vector<Pixel> RandomPixels(std::mt19937& random, size_t count)
{
    std::vector<Pixel> pixels(count);
    for (Pixel& p : pixels)
    {
        const uint32_t a = random() % 4 == 0 ? (random() % 2) * 255 : random() % 256;
        const auto channel = [&] { return a == 0 ? 0 : random() % (a + 1); };
        switch (random() % 8)
        {
        case 0: p = random(); break;
        case 1: p = random() % 2 ? 0xffffffff : 0; break;
        default: p = a << 24 | channel() << 16 | channel() << 8 | channel();
        }
    }
    return pixels;
}
}

// The vector loops give the plain loops' pixels to the bit: at every length around the vector widths, at every
// misalignment, at the weights' ends and past them, and where sampling steps left, right, up, down or not at all.
TEST(CompositorTest, VectorRowLoopsGiveThePlainLoopsPixels)
{
    using Compositor::Rows::Chunk;
    const Loops& plain = Compositor::Rows::Plain();
    std::vector<std::pair<const char*, const Loops*>> sets{
        {"sse2", Compositor::Rows::Sse2()}, {"avx2", Compositor::Rows::Avx2()}, {"avx512", Compositor::Rows::Avx512()}};
    std::erase_if(sets, [](const auto& set) { return set.second == nullptr; });
#if defined(__x86_64__)
    ASSERT_FALSE(sets.empty());
#endif
    std::mt19937 random(11);
    const auto any = [&](int low, int high) { return low + int(random() % unsigned(high - low + 1)); };
    const int counts[] = {0, 1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 31, 33, 100, 511, Chunk};
    const uint32_t weights[] = {0, 1, 128, 255, 256, 300};
    // A bordered image wide enough for a chunk at two pixels a step, with a clear block that some lines cross and some
    // lie in, where whole vectors of samples are clear.
    constexpr int Stride = 2 * Chunk + 8, Height = 64;
    std::vector<Pixel> image = RandomPixels(random, size_t(Stride) * Height);
    for (int y = 20; y < 44; ++y)
        std::fill_n(image.begin() + y * Stride, Stride / 2, 0);
    for (const auto& [name, fast] : sets)
        for (const int count : counts)
            for (int round = 0; round < 12; ++round)
            {
                const int offset = round % 4;
                std::vector<Pixel> from = RandomPixels(random, size_t(count + 4));
                const std::vector<Pixel> under = RandomPixels(random, from.size());
                // Clear runs, as at the edges of a copied picture, in some rounds; in some of those, one pixel that
                // has colour but no alpha, which adds light.
                if (round % 3 == 2)
                    std::fill(from.begin() + count / 4, from.begin() + count * 3 / 4, 0);
                if (round % 6 == 5)
                    from[size_t(count / 2)] = 0x00302010;
                std::vector<Pixel> expected = under, got = under;
                const auto same = [&](const char* what, const auto& run) {
                    expected = got = under;
                    run(plain, expected.data() + offset);
                    run(*fast, got.data() + offset);
                    ASSERT_EQ(expected, got) << name << " " << what << " count " << count << " round " << round;
                };
                const Pixel* source = from.data() + (3 - offset);
                same("over", [&](const Loops& loops, Pixel* to) { loops.over(to, source, count); });
                same("add", [&](const Loops& loops, Pixel* to) { loops.addLight(to, source, count); });
                const Pixel colors[] = {0xff0b0818, 0, 0x80402010, from[0]};
                same("fill", [&](const Loops& loops, Pixel* to) { loops.fill(to, colors[round % 4], count); });
                const uint32_t weight = weights[size_t(round) % std::size(weights)];
                const Compositor::Rows::Tinting tint{weight, uint32_t(any(0, int(weight))), uint32_t(any(0, 256)),
                                                     round % 3 ? weight : 256, round % 2 ? 0 : weights[5 - round / 2]};
                same("tint", [&](const Loops& loops, Pixel* to) { loops.tint(to, source, count, tint); });
                same("tint in place", [&](const Loops& loops, Pixel* to) {
                    std::copy(source, source + count, to);
                    loops.tint(to, to, count, tint);
                });
                // Steps within two pixels, the unscaled one and none among them; starts that keep every read inside,
                // some on a fraction's ends or its smallest step from 0, the lightest weight that is not 0.
                if (count == 0)
                    continue;
                const int steps[] = {1 << 16, -(1 << 16), 0, 2 << 16, -(2 << 16), any(-(2 << 16), 2 << 16)};
                const int du = steps[round % 6], dv = round % 4 == 1 ? 0 : any(-(60 << 16), 60 << 16) / count;
                const auto start = [&](int step, int size) {
                    const int low = std::max(0, -(count - 1) * step),
                              high = ((size - 2) << 16) - 1 - std::max(0, (count - 1) * step);
                    const int at = any(low, high);
                    const int ends[] = {0, 0xff00, 0x100};
                    return round % 4 ? at : std::clamp((at & ~0xffff) | ends[round / 4 % 3], low, high);
                };
                const int u = start(du, Stride), v = start(dv, Height);
                for (int put = 0; put < 3; ++put)
                {
                    same("line", [&](const Loops& loops, Pixel* to) {
                        loops.line[put](to, image.data(), Stride, u, v, du, dv, count, weight);
                    });
                    same("row", [&](const Loops& loops, Pixel* to) {
                        loops.row[put](to, image.data(), Stride, u, std::clamp(v, 0, ((Height - 1) << 16) - 1), du,
                                       count, weight);
                    });
                    // The line again as two runs in one call, the first of them empty where the line is one pixel.
                    const int half = count / 2;
                    const auto runs = [&](Pixel* to, int along) {
                        return std::array<Compositor::Rows::Run, 2>{
                            {{to, u, v, half}, {to + half, u + half * du, along, count - half}}};
                    };
                    same("lines", [&](const Loops& loops, Pixel* to) {
                        loops.lines[put](runs(to, v + half * dv).data(), 2, image.data(), Stride, du, dv, weight);
                    });
                    same("rows", [&](const Loops& loops, Pixel* to) {
                        auto both = runs(to, std::clamp(v, 0, ((Height - 1) << 16) - 1));
                        both[0].v = both[1].v;
                        loops.rows[put](both.data(), 2, image.data(), Stride, du, weight);
                    });
                }
            }
}

// The vector loops find a turned line's samples as the plain loop does in pictures of every width, those whose rows lie
// further apart than 16 bits count among them, along lines that cross every row.
TEST(CompositorTest, TurnedLinesGiveThePlainLoopsPixelsInPicturesOfAnyWidth)
{
    const Loops& plain = Compositor::Rows::Plain();
    std::mt19937 random(23);
    for (const Loops* fast : {Compositor::Rows::Sse2(), Compositor::Rows::Avx2(), Compositor::Rows::Avx512()})
        for (const int stride : {300, 32767, 32768, 40000})
        {
            if (fast == nullptr)
                continue;
            constexpr int Height = 5, Count = 77;
            const std::vector<Pixel> image = RandomPixels(random, size_t(stride) * Height);
            const std::vector<Pixel> under = RandomPixels(random, Count);
            // Down three rows while going right or left; a coordinate's 16 whole bits reach no further right than this.
            for (const int du : {1 << 16, -(1 << 16), 70000})
                for (int put = 0; put < 3; ++put)
                {
                    const int u = (std::min(stride, 32767) - Count - 14) << 16 | 0x8000, dv = (3 << 16) / Count;
                    std::vector<Pixel> expected = under, got = under;
                    plain.line[put](expected.data(), image.data(), stride, du < 0 ? u + (Count << 16) : u, 0x4000, du,
                                    dv, Count, 200);
                    fast->line[put](got.data(), image.data(), stride, du < 0 ? u + (Count << 16) : u, 0x4000, du, dv,
                                    Count, 200);
                    ASSERT_EQ(expected, got) << "stride " << stride << " step " << du << " put " << put;
                }
        }
}

namespace
{
// The paint's weights as the compositor works them out.
Compositor::Rows::Tinting Tinted(const Paint& paint)
{
    const uint32_t a = uint32_t(paint.tint.a * 256);
    return {a, uint32_t(paint.tint.r * float(a)), uint32_t(paint.tint.g * float(a)), uint32_t(paint.tint.b * float(a)),
            uint32_t(paint.flash * 256)};
}

// Lays an upright command over what `target` holds inside `box`, pixel by pixel and all of it, with the plain loops.
void LayWhole(const DrawCommand& command, Image& target, const Rect& box)
{
    const Compositor::Rows::Loops& plain = Compositor::Rows::Plain();
    const Rect part = command.bounds.Intersection(box);
    for (int y = int(part.y); y < int(part.y + part.h); ++y)
        for (int x = int(part.x); x < int(part.x + part.w); ++x)
        {
            const bool copied = command.place.a == 1 && command.place.d == 1;
            const int row = copied ? y - int(command.place.ty)
                                   : std::clamp(int((float(y) + 0.5f - command.place.ty) / command.place.d), 0,
                                                command.image->Height() - 1);
            Pixel pixel = command.image->Row(row)[copied ? x - int(command.place.tx) : int(command.source.x)];
            plain.tint(&pixel, &pixel, 1, Tinted(command.paint));
            (command.paint.additive ? plain.addLight : plain.over)(target.Row(y) + x, &pixel, 1);
        }
}
}

// What an opaque picture covers is not drawn, and the frame is the same as when everything is laid in full: stacks of
// opaque, translucent, tinted, flashed and additive pictures, stretched columns and packed ones, side by side and
// shorter than a band, over a turned picture and the clear colour, in boxes whose bands cut them anywhere.
TEST(CompositorTest, WhatOpaquePicturesHideIsLeftOutWithoutChangingAPixel)
{
    std::mt19937 random(5);
    const auto block = [&](int width, int height, bool opaque, int hole = 0) {
        auto image = std::make_shared<Image>(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                const bool inHole = x >= hole && x < width - hole && y >= hole && y < height - hole && hole > 0;
                const uint32_t a = inHole ? 0 : opaque ? 255 : 60 + random() % 150;
                image->Row(y)[x] =
                    a == 0 ? 0 : a << 24 | (random() % (a + 1)) << 16 | (random() % (a + 1)) << 8 | a / 2;
            }
        image->FindSpans();
        return image;
    };
    const auto packed = [&](std::shared_ptr<Image> image) {
        auto copy = std::make_shared<Image>(*image);
        copy->Pack();
        return copy;
    };
    // A column of one pixel, opaque in some rows.
    auto strip = std::make_shared<Image>(3, 30);
    for (int y = 0; y < 30; ++y)
        strip->Row(y)[1] = y % 7 == 3 ? 0x80402010 : 0xff000000 | uint32_t(y * 0x050301);
    strip->FindSpans();
    auto solid = block(70, 90, true), wide = block(160, 60, true), glass = block(50, 70, false),
         ring = block(60, 60, true, 12), low = block(90, 10, true);
    const auto copied = [](const std::shared_ptr<Image>& image, int x, int y, Paint paint = {}) {
        return Placed(image, {1, 0, 0, 1, float(x), float(y)}, true, paint);
    };
    const auto column = [&](int x, int y, int width, float scale, Paint paint = {}) {
        return DrawCommand{strip,
                           {1, 0, 1, 30},
                           {float(width), 0, 0, scale, float(x - width), float(y)},
                           Rect{float(x), float(y), float(width), 30 * scale}.Intersection({0, 0, 160, 120}),
                           paint,
                           true};
    };
    const Paint tinted{{0.3f, 1, 0.6f, 1}, 0.4f}, faded{{1, 1, 1, 0.6f}}, added{{1, 1, 1, 1}, 0, true};
    struct Stack
    {
        const char* what;
        std::vector<DrawCommand> layers;
    } stacks[] = {
        {"opaque over translucent", {copied(glass, 20, 10), copied(solid, 30, 20)}},
        {"translucent over opaque over translucent",
         {copied(glass, 10, 5), copied(solid, 20, 0), copied(glass, 40, 30)}},
        {"two side by side hide all", {copied(glass, 0, 0), copied(wide, 0, 0), copied(wide, 0, 60)}},
        {"tinted and flashed still hide", {copied(glass, 30, 30), copied(solid, 10, 10, tinted)}},
        {"faded or additive hide nothing",
         {copied(glass, 30, 30), copied(solid, 10, 10, faded), copied(solid, 50, 20, added)}},
        {"a ring hides only its rim", {copied(glass, 40, 40), copied(ring, 30, 30)}},
        {"packed", {copied(glass, 5, 50), copied(packed(wide), 0, 40), copied(packed(glass), 60, 30)}},
        {"columns", {copied(solid, 0, 0), column(10, 5, 120, 4), column(20, 0, 50, 1), column(30, 60, 90, 2, tinted)}},
        {"shorter than a band", {copied(solid, 40, 0), copied(low, 20, 30), copied(low, 60, 35)}},
    };
    const Rect boxes[] = {{0, 0, 160, 120}, {13, 21, 71, 50}, {59, 0, 3, 120}, {0, 44, 160, 9}};
    const auto turned = Placed(Picture(), Affine::From({80, 60}, 0.4f, {2, 2}), false);
    for (const Stack& stack : stacks)
        for (const bool under : {false, true})
            for (const Rect& box : boxes)
            {
                std::vector<DrawCommand> commands = stack.layers;
                Image expected(160, 120), got(160, 120);
                Compositor::Draw(under ? std::vector{turned} : std::vector<DrawCommand>{},
                                 {expected.Row(0), expected.Stride()}, box);
                if (under)
                    commands.insert(commands.begin(), turned);
                for (const DrawCommand& layer : stack.layers)
                {
                    DrawCommand whole = layer;
                    if (layer.image->Packed())
                        whole.image = std::make_shared<Image>(*layer.image), whole.image->Unpack();
                    LayWhole(whole, expected, box);
                }
                Compositor::Draw(commands, {got.Row(0), got.Stride()}, box);
                ASSERT_EQ(Pixels(got), Pixels(expected))
                    << stack.what << (under ? " over a turned picture" : "") << " box " << box.x << " " << box.y;
            }
}

#if defined(__x86_64__)
// Sampled pictures give the same pixels whether their rows are cut four at a time or one at a time: upright, at small
// and large angles, mirrored either way, shrunk and enlarged, along lines that cross many rows of a tall picture, over
// ink whose rows end raggedly inside a clear margin, in boxes that end on any row of a band.
TEST(CompositorTest, RowsCutInFoursGiveThePixelsOfRowsCutOneAtATime)
{
    if (Compositor::Rows::Avx2() == nullptr)
        GTEST_SKIP() << "the processor has no AVX2";
    std::mt19937 random(31);
    const auto any = [&](int below) { return int(random() % unsigned(below)); };
    const auto picture = [&](int width, int height, int margin) {
        auto image = std::make_shared<Image>(width, height);
        for (int y = margin; y < height - margin; ++y)
            for (int x = margin + any(width / 3), end = width - margin - any(width / 3); x < end; ++x)
            {
                const uint32_t a = 60 + uint32_t(any(196));
                image->Row(y)[x] = a << 24 | uint32_t(any(int(a) + 1)) << 16 | uint32_t(any(int(a) + 1)) << 8 |
                                   uint32_t(any(int(a) + 1));
            }
        image->FindSpans();
        return image;
    };
    const std::shared_ptr<Image> pictures[] = {picture(30, 40, 3), picture(20, 160, 2), picture(150, 24, 4),
                                               picture(64, 64, 0)};
    for (int round = 0; round < 300; ++round)
    {
        std::vector<DrawCommand> stack;
        for (int layers = 1 + any(4); layers-- > 0;)
        {
            const float degrees = any(5) == 0   ? 0
                                  : any(4) == 0 ? float(any(7) - 3)
                                                : float(any(3600)) / 10,
                        scale = 0.4f + float(any(25)) / 10;
            const Vec2 at{float(any(1600)) / 10 - 20, float(any(1200)) / 10 - 20},
                sizes{any(3) == 0 ? -scale : scale, any(5) == 0 ? -scale : scale};
            stack.push_back(Placed(pictures[any(4)], Affine::From(at, degrees, sizes), false));
        }
        const int left = any(150), top = any(110);
        const Rect box{float(left), float(top), float(1 + any(160 - left)), float(1 + any(120 - top))};
        Image fours(160, 120), ones(160, 120);
        Compositor::Draw(stack, {fours.Row(0), fours.Stride()}, box);
        Compositor::CutRowsInFours(false);
        Compositor::Draw(stack, {ones.Row(0), ones.Stride()}, box);
        Compositor::CutRowsInFours(true);
        ASSERT_EQ(Pixels(fours), Pixels(ones)) << "round " << round;
    }
}
#endif

// Random stacks of opaque, rimmed, holed and translucent pictures, upright on whole pixels (packed or not) and turned
// or scaled, plain, tinted, flashed, faded and additive, in random boxes, give the very pixels that laying them one at
// a time gives: each over a copy of the frame so far, drawn into that frame, so that whatever is left out under it is
// what the frame already holds.
TEST(CompositorTest, RandomStacksDrawAsLaidOneAtATime)
{
    std::mt19937 random(11);
    const auto any = [&](int below) { return int(random() % unsigned(below)); };
    // `rim` translucent pixels around an opaque inside, clear corners and a clear hole of `hole` pixels in the middle.
    const auto picture = [&](int width, int height, int rim, int hole, bool glass) {
        auto image = std::make_shared<Image>(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                const int edge = std::min({x, y, width - 1 - x, height - 1 - y});
                const bool corner = std::min(x, width - 1 - x) + std::min(y, height - 1 - y) < rim;
                const bool inHole =
                    hole > 0 && std::abs(2 * x + 1 - width) < hole && std::abs(2 * y + 1 - height) < hole;
                const uint32_t a = corner || inHole ? 0 : glass || edge < rim ? 40 + uint32_t(any(200)) : 255;
                image->Row(y)[x] = a == 0 ? 0
                                          : a << 24 | uint32_t(any(int(a) + 1)) << 16 | uint32_t(any(int(a) + 1)) << 8 |
                                                uint32_t(any(int(a) + 1));
            }
        image->FindSpans();
        return image;
    };
    std::vector<std::shared_ptr<Image>> pictures = {picture(70, 90, 0, 0, false),  picture(60, 50, 2, 0, false),
                                                    picture(64, 64, 1, 30, false), picture(150, 14, 0, 0, false),
                                                    picture(24, 110, 1, 0, false), picture(45, 35, 0, 0, true),
                                                    picture(160, 60, 0, 0, false)};
    const size_t unpacked = pictures.size();
    for (size_t i = 0; i < unpacked; ++i)
    {
        auto copy = std::make_shared<Image>(*pictures[i]);
        copy->Pack();
        pictures.push_back(copy);
    }
    const Paint paints[] = {{},
                            {},
                            {},
                            {{0.3f, 1, 0.6f, 1}},
                            {{1, 1, 1, 1}, 0.4f},
                            {{1, 1, 1, 0.6f}},
                            {{1, 0.5f, 1, 0.8f}, 0.3f},
                            {{1, 1, 1, 1}, 0, true}};
    for (int round = 0; round < 300; ++round)
    {
        std::vector<DrawCommand> stack;
        for (int layers = 2 + any(9); layers-- > 0;)
        {
            const Paint paint = paints[any(int(std::size(paints)))];
            if (any(5) < 3)
                stack.push_back(Placed(pictures[size_t(any(int(pictures.size())))],
                                       {1, 0, 0, 1, float(any(200) - 40), float(any(160) - 40)}, true, paint));
            else
            {
                const float turn = any(3) == 0 ? 0 : float(any(360)) * 3.14159265f / 180;
                const float scale = 0.6f + float(any(10)) / 10;
                const Vec2 at{float(any(1600)) / 10 - 20, float(any(1200)) / 10 - 20};
                stack.push_back(
                    Placed(pictures[size_t(any(int(unpacked)))], Affine::From(at, turn, {scale, scale}), false, paint));
            }
        }
        const int left = any(150), top = any(110);
        const Rect box = any(4) == 0
                             ? Rect{0, 0, 160, 120}
                             : Rect{float(left), float(top), float(1 + any(160 - left)), float(1 + any(120 - top))};
        Image got(160, 120), laid(160, 120);
        Compositor::Draw(stack, {got.Row(0), got.Stride()}, box);
        Compositor::Draw({}, {laid.Row(0), laid.Stride()}, box);
        for (const DrawCommand& layer : stack)
        {
            auto frame = std::make_shared<Image>(laid);
            frame->FindSpans();
            Compositor::Draw({Placed(frame, {}, true), layer}, {laid.Row(0), laid.Stride()}, box);
        }
        ASSERT_EQ(Pixels(got), Pixels(laid)) << "round " << round;
    }
}

// A frame damaged nearly whole, which several threads draw band by band, gives the pixels that the calling thread alone
// gives: pictures scaled and turned across many bands, copied ones, packed backdrops and faded layers over the whole
// frame, in a damage of one box and of boxes that split each band.
TEST(CompositorTest, FramesDrawnSideBySideGiveThePixelsOfOneThread)
{
    constexpr int Width = 1280, Height = 720;
    std::mt19937 random(5);
    const auto any = [&](int below) { return int(random() % unsigned(below)); };
    const auto picture = [&](int width, int height, bool pack) {
        auto image = std::make_shared<Image>(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                const uint32_t a = (x + y) % 7 == 0 ? 0 : (x / 9 + y / 5) % 3 == 0 ? 255 : 50 + uint32_t(any(200));
                image->Row(y)[x] = a == 0 ? 0
                                          : a << 24 | uint32_t(any(int(a) + 1)) << 16 | uint32_t(any(int(a) + 1)) << 8 |
                                                uint32_t(any(int(a) + 1));
            }
        image->FindSpans();
        if (pack)
            image->Pack();
        return image;
    };
    const std::shared_ptr<Image> backdrop = picture(700, 400, true), glow = picture(300, 300, false),
                                 part = picture(60, 80, false), shade = picture(1, 720, false);
    const auto placed = [&](const std::shared_ptr<Image>& image, const Affine& place, bool copied, Paint paint = {}) {
        DrawCommand command = Placed(image, place, copied, paint);
        const Rect whole{0, 0, float(image->Width()), float(image->Height())};
        const Rect bounds = place.Bounds(copied ? whole : whole.Grown(1));
        command.bounds =
            Rect{std::floor(bounds.x), std::floor(bounds.y), std::ceil(bounds.x + bounds.w) - std::floor(bounds.x),
                 std::ceil(bounds.y + bounds.h) - std::floor(bounds.y)}
                .Intersection({0, 0, float(Width), float(Height)});
        return command;
    };
    for (int round = 0; round < 4; ++round)
    {
        std::vector<DrawCommand> frame;
        for (int i = 0; i < 4; ++i)
            frame.push_back(placed(backdrop, {1, 0, 0, 1, float(any(Width) - 200), float(any(Height) - 100)}, true));
        for (int i = 0; i < 60; ++i)
        {
            const Vec2 at{float(any(Width * 10)) / 10, float(any(Height * 10)) / 10};
            const float turn = float(any(360)) * 3.14159265f / 180, scale = 0.5f + float(any(30)) / 10;
            const Paint paint = any(3) == 0 ? Paint{{1, 0.8f, 0.6f, 0.5f}} : Paint{};
            frame.push_back(placed(any(4) == 0 ? glow : part, Affine::From(at, turn, {scale, scale}), false, paint));
        }
        for (int i = 0; i < 10; ++i)
            frame.push_back(placed(part, {1, 0, 0, 1, float(any(Width)), float(any(Height))}, true));
        // A shade over the whole frame as a window's dimming is, and a faded one over most of it.
        frame.push_back(placed(shade, {float(Width), 0, 0, 1, 0, 0}, true, {{1, 1, 1, 0.4f}}));
        frame.push_back(placed(glow, Affine::From({640, 360}, 0.3f, {2.5f, 2.2f}), false, {{1, 1, 1, 0.7f}}));
        std::vector<Rect> damage = {{0, 0, float(Width), float(Height)}};
        if (round % 2 == 1)
        {
            damage.clear();
            for (int top = 0; top < Height; top += 48)
                for (int left = 0, split = 1 + any(Width - 2); left < Width; left = split, split = Width)
                    damage.push_back({float(left), float(top), float(split - left), 48});
        }
        Image together(Width, Height), alone(Width, Height);
        Compositor::Draw(frame, {together.Row(0), together.Stride(), Width, Height}, damage);
        Compositor::DrawSideBySide(false);
        Compositor::Draw(frame, {alone.Row(0), alone.Stride(), Width, Height}, damage);
        Compositor::DrawSideBySide(true);
        ASSERT_EQ(Pixels(together), Pixels(alone)) << "round " << round;
    }
}
