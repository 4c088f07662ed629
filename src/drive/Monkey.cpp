// Random input, to find what no scenario thought of.

#include "drive/Targets.h"
#include "engine/Engine.h"

#include <algorithm>

namespace
{
// Makes one random move. A single draw from 0 to 99 picks it: 0 and 1 press escape, 2 to 5 drag, 6
// to 8 hold for a second, and the rest tap. A node that takes drags is dragged whatever the
// number.
void Act(Driver& driver, Rng& draw)
{
    Screen::Layout();
    std::vector<Screen::Placed> candidates = Screen::Shown(true);
    // Nothing behind the front veil can be touched.
    const auto veil = std::find_if(candidates.rbegin(), candidates.rend(), [](const Screen::Placed& placed) {
        return placed.node->blocks && placed.Bounds().w >= Screen::Size().x && placed.Bounds().h >= Screen::Size().y;
    });
    // The search runs from the back of the list, so it stops at the last full-screen blocker.
    // base() points one past that entry, so base() - 1 is the veil itself, which stays a
    // candidate.
    if (veil != candidates.rend())
        candidates.erase(candidates.begin(), veil.base() - 1);
    std::erase_if(candidates, [](const Screen::Placed& placed) {
        const auto* touchable = placed.node->Get<Touchable>();
        return !touchable || !touchable->TakesTouches() || placed.Bounds().Intersection(placed.clip).Empty();
    });
    const int choice = draw.Range(0, 100);
    if (candidates.empty() || choice < 2)
        return driver.Run("key escape");

    const Screen::Placed& chosen = candidates[size_t(draw.Range(0, int(candidates.size())))];
    const Vec2 pixel = chosen.Bounds().Intersection(chosen.clip).Centre();
    // Another node may lie over the chosen one at this pixel, so the test is on the node that
    // would really take the touch.
    if (const Node* hit = Input::NodeAt(pixel); hit && Targets::Quits(*hit))
        return;
    if (choice < 6 || chosen.node->Get<Touchable>()->TakesDrag())
        Targets::Drag(driver, pixel, {draw.Range(-300.f, 300.f), draw.Range(-300.f, 300.f)});
    else
        Targets::Hold(driver, pixel, choice < 9 ? 1 : 0);
    constexpr const char* texts[] = {"hero", "용사", "[ff0000]{0}", "&`,|", "-1", "99999999999999999999", " "};
    if (TextInput::Focused())
        Input::PostText(texts[draw.Range(0, int(std::size(texts)))]);
}

const DriveCommand monkey("monkey", 1, 1, [](Driver& driver, Args args) {
    Rng draw(Random.Range(0, INT32_MAX));
    // Unscaled time keeps the length of the run independent of the game's speed.
    for (const double end = Time::UnscaledNow() + NumberArg(args[0]); Time::UnscaledNow() < end;)
    {
        Act(driver, draw);
        driver.Wait(draw.Range(0.03f, 0.5f));
        if (Scene::QuitRequested())
            throw std::runtime_error("the game quit");
    }
});
}
