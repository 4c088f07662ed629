/*
 * Looks over the current screen as a player would see it and lists what looks broken. Uncovered
 * walks the placed nodes from front to back and leaves out those hidden behind others;
 * ReadableLabels and LintScreen both build on its result. LintScreen checks buttons and labels one
 * by one, compares labels with those already seen, and last checks the containers above them. The
 * lint command lets the screen settle and throws all the faults at once.
 */
#include "drive/Lint.h"

#include "drive/Targets.h"
#include "engine/Engine.h"
#include "engine/draw/Image.h"

#include <algorithm>

using Screen::Placed;

namespace
{
bool Inside(const Rect& inner, const Rect& outer)
{
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// Returns the nearest node that passes the test, starting with the node itself, or null when none
// does.
template <class Test>
const Node* Upwards(const Node* node, Test test)
{
    while (node && !test(*node))
        node = node->Parent();
    return node;
}

// What scrolls or is on its way may well be partly out of sight.
bool Moves(const Node& node)
{
    return Upwards(&node, [](const Node& above) { return above.measured.scroller || Tween::Running(above); });
}

// Labels are compared for overlap only when they share this node, since separately sorted layers
// may lie over each other.
const Node* SortingRoot(const Node& node)
{
    return Upwards(&node, [](const Node& above) { return above.Sorted(); });
}

std::vector<Placed> Uncovered()
{
    // The positions must be up to date before Shown is read.
    Screen::Layout();
    std::vector<Placed> shown = Screen::Shown(true), uncovered;
    std::vector<Rect> covers;
    for (auto placed = shown.rbegin(); placed != shown.rend(); ++placed)
    {
        // What is almost transparent is neither reported nor allowed to cover anything.
        if (placed->over || placed->alpha < 0.05f)
            continue;
        const Vec2 centre = placed->Bounds().Centre(), size = Screen::Size();
        // Clamped to the screen because a cover is clipped and would not reach a centre outside
        // it. A button centred at x = -30 is tested at x = 1, so it can still be reported as off
        // the screen.
        const Vec2 onScreen{std::clamp(centre.x, 1.f, size.x - 1), std::clamp(centre.y, 1.f, size.y - 1)};
        if (std::ranges::none_of(covers, [&](const Rect& cover) { return cover.Contains(onScreen); }))
            uncovered.push_back(*placed);
        // Added after the node's own test, so that it does not cover itself. Only the part left by
        // its clip hides what lies behind.
        if (placed->node->blocks)
            covers.push_back(placed->Bounds().Intersection(placed->clip));
    }
    return uncovered;
}

bool HasUnfilledPlaceholder(const std::string& text)
{
    // "{0}" and "{name}" count, while "{}", "{ }" and a brace that is not closed do not. The index
    // moves past each brace, so the search goes on behind it.
    for (size_t at = 0; (at = text.find('{', at)) != text.npos;)
        if (std::isalnum(static_cast<unsigned char>(text[++at])) && text.find('}', at) != text.npos)
            return true;
    return false;
}

// A row, column or grid whose content is larger than it is.
bool Overflows(const Node& node)
{
    if (node.style.flow == Flow::Stack || node.measured.scroller)
        return false;
    // Both boxes are in the node's own space. Hidden and floating children take no part in the
    // flow, and Grown(4) forgives small excesses.
    return std::ranges::any_of(node.Children(), [&](const Node* child) {
        const Rect box = Affine::From(child->placed).Bounds(Rect::Centred(child->size));
        return child->ActiveSelf() && !child->style.floating && !Inside(box, Rect::Centred(node.size).Grown(4));
    });
}
}

std::vector<Label*> ReadableLabels()
{
    std::vector<Label*> labels;
    // Labels come front to back, without those whose box is wholly clipped away.
    for (const Placed& placed : Uncovered())
        if (Label* label = placed.node->Get<Label>();
            label && !label->Text().empty() && !placed.Bounds().Intersection(placed.clip).Empty())
            labels.push_back(label);
    return labels;
}

std::vector<std::string> LintScreen()
{
    // Drawing logs every picture that is missing.
    std::vector<DrawCommand> commands;
    Screen::Record(commands);

    std::vector<std::string> faults;
    std::vector<std::pair<const Label*, Rect>> texts;
    std::vector<const Node*> containers;
    for (const Placed& placed : Uncovered())
    {
        const Node& node = *placed.node;
        const auto fault = [&](std::string_view what) { faults.push_back(Format("{0}: {1}", node.Path(), what)); };
        // Stops at the first ancestor already listed, since everything above it was listed with
        // it. So each container is checked once, however many children are shown.
        for (const Node* above = &node; above && !std::ranges::count(containers, above); above = above->Parent())
            containers.push_back(above);
        if (const Button* button = node.Get<Button>())
        {
            // A toggle may go without handlers.
            if (button->onClick.Empty() && button->onPress.Empty() && button->onDrag.Empty() && !node.Get<Toggle>())
                fault("a button without a handler");
            if (!Inside(placed.Bounds(), placed.clip.Grown(1)) && !Moves(node))
                fault("a button off the screen");
        }
        Label* label = node.Get<Label>();
        if (!label || label->Text().empty())
            continue;
        const std::string quoted = '"' + label->PlainText() + '"';
        // The shrunken box serves both the cut-off and the overlap test. At a font size of 30 and
        // a zoom of 1 it is grown by -6.
        const Rect ink = placed.transform.Bounds(label->InkBox());
        // Without its leading, which may share room with a neighbour.
        const Rect letters = ink.Grown(-0.2f * label->fontSize * placed.zoom);
        if (label->CutOff() || (!Inside(letters, placed.clip) && !Moves(node)))
            fault(quoted + " is cut off");
        if (label->MissesGlyph())
            fault(quoted + " has a sign that no font has");
        if (HasUnfilledPlaceholder(label->Text()))
            fault(quoted + " has an unfilled placeholder");
        // A label on its way somewhere, or fading out, passes over others for a moment.
        if (Upwards(&node, [](const Node& above) {
                // A running tween excuses a label only while it is displaced or faded, not when it
                // rests at its place in full.
                return Tween::Running(above) && (above.position != Vec3{} || above.alpha < 1);
            }))
            continue;
        // Holds only labels seen earlier, so each pair is compared once and none with itself.
        // Labels skipped as moving are not in it either.
        for (const auto& [other, box] : texts)
            if (!box.Intersection(letters.Intersection(placed.clip)).Empty() &&
                SortingRoot(node) == SortingRoot(other->GetNode()))
                fault(Format("{0} overlaps \"{1}\"", quoted, other->PlainText()));
        texts.emplace_back(label, letters.Intersection(placed.clip));
    }
    for (const Node* node : containers)
        if (Overflows(*node))
            faults.push_back(
                Format("{0}: its content does not fit its {1:0} by {2:0}", node->Path(), node->size.x, node->size.y));
    return faults;
}

static const DriveCommand lint("lint", 0, 0, [](Driver& driver, Args) {
    // Long enough for a window to finish opening.
    driver.Wait(0.6);
    // Collects every fault before throwing, so that one run names them all, each on its own line.
    std::string report;
    for (const std::string& fault : LintScreen())
        report += "\n  " + fault;
    if (!report.empty())
        throw std::runtime_error(report);
});
