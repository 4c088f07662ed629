#include "engine/draw/Compositor.h"

#include <cmath>
#include <gtest/gtest.h>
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
// sampling laid over the clear colour gives, within the rounding of eight-bit weights.
TEST(CompositorTest, ResampledPicturesMatchExactBilinearSampling)
{
    const auto image = Picture();
    struct Case
    {
        float x, y, degrees;
        Color tint;
    } cases[] = {{0.62f, 0.62f, 0, {}},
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
        DrawCommand command{image,
                            {0, 0, 61, 43},
                            {c * each.x, s * each.x, -s * each.y, c * each.y, 60.3f, 50.6f},
                            {0, 0, 128, 128},
                            {each.tint},
                            false};
        Image target(128, 128);
        Compositor::Draw({command}, {target.Row(0), target.Stride()}, command.bounds);
        const Affine back = command.place.Inverse();
        int worst = 0;
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x)
            {
                const Vec2 at = back * Vec2{float(x) + 0.5f, float(y) + 0.5f};
                const float alpha = Channel(*image, at, 24) / 255 * each.tint.a;
                for (const int shift : {0, 8, 16})
                {
                    const float under = float(0xff0b0818u >> shift & 255);
                    const float tint = (shift == 0   ? each.tint.b
                                        : shift == 8 ? each.tint.g
                                                     : each.tint.r) *
                                       each.tint.a;
                    const float expected = Channel(*image, at, shift) * tint + under * (1 - alpha);
                    worst = std::max(worst, int(std::abs(expected - float(target.Row(y)[x] >> shift & 255))));
                }
            }
        EXPECT_LE(worst, 3) << each.x << " " << each.y << " " << each.degrees << " " << each.tint.a;
    }
}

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
        for (const Rect& box : Compositor::Damage(before, after))
            Compositor::Draw(after, {redrawn.Row(0), redrawn.Stride()}, box);
        Compositor::Draw(after, {whole.Row(0), whole.Stride()}, {0, 0, 160, 120});
        ASSERT_EQ(Pixels(redrawn), Pixels(whole)) << "round " << round;
        before = after;
    }
}
