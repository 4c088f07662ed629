#include "engine/draw/Compositor.h"

#include <cmath>
#include <gtest/gtest.h>

namespace
{
// A picture whose channels all change from pixel to pixel, with a clear rim, so that a wrong weight or a step to the
// wrong neighbour shows.
std::shared_ptr<Image> Picture()
{
    auto image = std::make_shared<Image>(61, 43);
    for (int y = 0; y < image->Height(); ++y)
        for (int x = 0; x < image->Width(); ++x)
        {
            const uint32_t a = x < 2 || y < 2 ? 0 : 128 + (x * 7 + y * 3) % 128;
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

// Scaled, mirrored and turned pictures on fractions of a pixel give what exact bilinear sampling laid over the clear
// colour gives, within the rounding of eight-bit weights.
TEST(CompositorTest, ResampledPicturesMatchExactBilinearSampling)
{
    const auto image = Picture();
    struct Case
    {
        float x, y, degrees;
    } cases[] = {{0.62f, 0.62f, 0}, {1.7f, 1.3f, 0}, {-1, 1, 0}, {-0.8f, 2.1f, 0}, {0.9f, 0.9f, 23}, {1.4f, 0.7f, 200}};
    for (const Case& each : cases)
    {
        const float turn = each.degrees * 3.14159265f / 180, c = std::cos(turn), s = std::sin(turn);
        DrawCommand command{
            image, {0, 0, 61, 43}, {c * each.x, s * each.x, -s * each.y, c * each.y, 60.3f, 50.6f}, {0, 0, 128, 128},
            {},    false};
        Image target(128, 128);
        Compositor::Draw({command}, {target.Row(0), target.Stride()}, command.bounds);
        const Affine back = command.place.Inverse();
        int worst = 0;
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x)
            {
                const Vec2 at = back * Vec2{float(x) + 0.5f, float(y) + 0.5f};
                const float alpha = Channel(*image, at, 24) / 255;
                for (const int shift : {0, 8, 16})
                {
                    const float under = float(0xff0b0818u >> shift & 255);
                    const float expected = Channel(*image, at, shift) + under * (1 - alpha);
                    worst = std::max(worst, int(std::abs(expected - float(target.Row(y)[x] >> shift & 255))));
                }
            }
        EXPECT_LE(worst, 3) << each.x << " " << each.y << " " << each.degrees;
    }
}
