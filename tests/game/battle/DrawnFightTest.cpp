#include "engine/draw/Compositor.h"
#include "engine/draw/Screen.h"
#include "support/FullFight.h"
#include "support/GameTest.h"

// A window that composites by itself redraws only the boxes around what changed. Over a busy fight, in which figures
// turn, effects come and go and counters change, what it shows stays the whole frame, pixel for pixel.
TEST_F(GameTest, AFightRedrawnBoxByBoxShowsTheWholeFrames)
{
    Run(FullFight);
    Run("wait 2");
    Image shown(1280, 720), whole(1280, 720);
    std::vector<DrawCommand> before, after;
    int frames = 0, redrawn = 0;
    driver.timeStep = [&](const std::function<void()>& step) {
        step();
        Screen::Record(after);
        const std::vector<Rect> damage =
            before.empty() ? std::vector{Rect{0, 0, 1280, 720}} : Compositor::Damage(before, after);
        Compositor::Draw(after, {shown.Row(0), shown.Stride()}, damage);
        Compositor::Draw(after, {whole.Row(0), whole.Stride()}, {0, 0, 1280, 720});
        int differing = 0;
        for (int y = 0; y < 720; ++y)
            differing += !std::equal(shown.Row(y), shown.Row(y) + 1280, whole.Row(y));
        EXPECT_EQ(differing, 0) << "rows differ in frame " << frames;
        redrawn += !damage.empty();
        ++frames;
        before.swap(after);
    };
    Run("wait 2");
    driver.timeStep = nullptr;
    EXPECT_GT(redrawn, frames / 2);
}
