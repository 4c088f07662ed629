/*
 * Turns the names in a script into nodes and pixels, and touches them. Matching walks the active
 * scene tree for a target, ReachablePoint asks the input system which node a pixel would really
 * hit, and Reach scrolls and asks again. Locate ties these together with a short wait and explains
 * a failure. Hold and Drag then post the touches and step the driver so that the game sees them.
 * Results describe the screen as it is laid out at that moment, so they should be used before the
 * game runs on.
 */
#include "drive/Targets.h"

#include "engine/Engine.h"
#include "engine/core/Strings.h"
#include "engine/draw/Camera.h"
#include "game/shell/Main.h"
#include "game/shell/MessageBoxManager.h"
#include "game/shell/Window.h"

#include <algorithm>

namespace Targets
{
namespace
{
// A node answers to its own name and to the class name of any of its components.
bool IsNamed(const Node& node, std::string_view name)
{
    return node.name == name || std::ranges::any_of(node.Components(), [&](const auto& component) {
               return component->Type() && component->Type()->name == name;
           });
}

// A target without a closing bracket fits whatever the argument is. The "::" put in front makes
// whole parts match: "Click" and "Shop::Click" both find "Shop::Click(2)", but "Click" does not
// find "Shop::DoubleClick".
bool HasHandler(const Node& node, std::string_view target)
{
    return std::ranges::any_of(HandlersOf(node), [&](const std::string& handler) {
        const std::string text = "::" + (target.ends_with(')') ? handler : handler.substr(0, handler.find('(')));
        return text.ends_with("::" + std::string(target));
    });
}

// The last part of the path must fit the node itself. The parts before it must be found among its
// ancestors in order, but other nodes may lie between them.
bool Matches(const Node& node, const std::vector<std::string_view>& path)
{
    const std::string_view last = path.back();
    const Label* label = last.starts_with("text=") ? node.Get<Label>() : nullptr;
    if (label ? Trim(label->PlainText()) != last.substr(5) : !IsNamed(node, last) && !HasHandler(node, last))
        return false;
    size_t left = path.size() - 1;
    // IsNamed counts as 1 or 0, so an ancestor uses up at most one part. For "A/B/C" left starts
    // at 2, the nearest B lowers it to 1, and an A further up to 0.
    for (const Node* above = node.Parent(); above && left > 0; above = above->Parent())
        left -= IsNamed(*above, path[left - 1]);
    return left == 0;
}

// An inactive node hides its whole subtree. Parents come before their children, and "#" indexes
// count in this order.
void Collect(Node& node, const std::vector<std::string_view>& path, std::vector<Node*>& found)
{
    if (!node.ActiveSelf())
        return;
    if (Matches(node, path))
        found.push_back(&node);
    for (Node* child : node.Children())
        Collect(*child, path, found);
}

const Camera& Interface()
{
    for (const Camera* camera : Camera::Live())
        if (camera->interface)
            return *camera;
    throw std::runtime_error("the interface is switched off");
}
}

// Climbs the base types too, so that events declared in a base class are included. A member is
// treated as an Event only after its kind says that it is one.
std::vector<std::string> HandlersOf(const Node& node)
{
    std::vector<std::string> names;
    for (const auto& component : node.Components())
        for (const ComponentType* type = component->Type(); type; type = type->Base())
            for (const Member& member : type->members)
                if (member.kind && member.kind->event)
                    for (const Event::Target& target : static_cast<Event*>(member.address(*component))->Targets())
                        names.push_back(target.argument ? Format("{0}({1})", target.name, *target.argument)
                                                        : target.name);
    return names;
}

// A number after the last "#" picks one match, counted from 0, as in "Buy#2". If no number
// follows, the "#" stays part of the name.
std::vector<Node*> Matching(std::string_view target)
{
    const size_t mark = target.rfind('#');
    const auto index = mark == target.npos ? std::nullopt : Parse<int>(target.substr(mark + 1));
    if (index)
        target = target.substr(0, mark);
    // A shown text may hold slashes of its own.
    const size_t text = std::min(target.find("text="), target.size());
    // Only what stands before "text=" is split. "Shop/text=1/2" gives "Shop" and an empty last
    // piece, which is then replaced by "text=1/2". This relies on Split keeping that empty piece.
    auto path = Split(target.substr(0, text), '/');
    if (text < target.size())
        path.back() = target.substr(text);
    Screen::Layout();
    std::vector<Node*> found;
    Collect(Scene::Root(), path, found);
    if (!index)
        return found;
    // An index past the end finds nothing. So does a negative one, which becomes a huge number as
    // size_t.
    return size_t(*index) < found.size() ? std::vector{found[size_t(*index)]} : std::vector<Node*>();
}

std::optional<Vec2> ReachablePoint(const Node& node)
{
    const Affine toScreen = Interface().WorldToScreen() * node.WorldTransform();
    // The middle is tried first, then two points off it in opposite directions, in case something
    // small covers the middle.
    for (const Vec2 share : {Vec2{0, 0}, {-0.3f, 0.3f}, {0.3f, -0.3f}})
    {
        const Vec2 pixel = toScreen * Vec2{node.size.x * share.x, node.size.y * share.y};
        // A Button must take the hit itself, so another button lying on it does not count. Other
        // nodes may also be hit through something below them.
        const Node* hit = Input::NodeAt(pixel);
        // A caption is reached through the button that it lies on.
        if (hit &&
            (node.Get<Button>() ? hit == &node : hit->IsBelow(node) || (node.IsBelow(*hit) && hit->Get<Button>())))
            return pixel;
    }
    return std::nullopt;
}

std::optional<Vec2> Reach(const Node& node)
{
    if (const auto pixel = ReachablePoint(node))
        return pixel;
    // Scrolls every list around the node, the innermost first, since lists may be nested. The
    // scrolling stays even if no point is reachable afterwards.
    for (const Node* above = node.Parent(); above; above = above->Parent())
        if (above->measured.scroller)
            above->measured.scroller->ScrollIntoView(node);
    // The scrolling moved things, so their places must be worked out again before the second try.
    Screen::Layout();
    return ReachablePoint(node);
}

Node* FrontPopUp()
{
    Screen::Layout();
    // Starts from whatever takes a touch in the middle of the screen, so a pop-up that leaves the
    // middle free is not found. The first sorted ancestor above the Hud layer is the answer.
    for (Node* node = Input::NodeAt(Screen::Size() * 0.5f); node; node = node->Parent())
    {
        if (node->Sorted() && node->SortLayer() > UiLayer::Hud)
            return node;
    }
    return nullptr;
}

bool Quits(const Node& node)
{
    // The same Yes button serves every message box, so whether it quits depends on the box that is
    // up now.
    const GameMessageType box = Main::m_MessageBoxManager->m_CurWindowInfo.WindowType;
    const bool quitBox =
        box == GameMessageType::ExitGame || box == GameMessageType::ExitApp || box == GameMessageType::UpdateApp;
    // Handlers of AccountResetWindow count as quitting, except those whose name ends in "Window",
    // such as one that merely opens or closes it.
    return std::ranges::any_of(Targets::HandlersOf(node), [&](const std::string& handler) {
        return (quitBox && handler == "MessageBoxManager::ClickYes") ||
               (handler.starts_with("AccountResetWindow::") && !handler.ends_with("Window"));
    });
}

bool Closes(const Node& node)
{
    return std::ranges::any_of(HandlersOf(node),
                               [](const std::string& handler) { return handler.find("Close") != handler.npos; });
}

std::optional<Vec2> WayOut(Node& popUp)
{
    std::optional<Vec2> first;
    for (const Button* button : popUp.GetAllInChildren<Button>())
    {
        const auto pixel = button->ActiveInHierarchy() ? ReachablePoint(button->GetNode()) : std::nullopt;
        if (pixel && Closes(button->GetNode()))
            return pixel;
        // Remembered as a fallback while the search for a closing button goes on.
        if (!first)
            first = pixel;
    }
    return first;
}

// Looks the nodes up again on each try, since a window that is still opening may add or move them.
Vec2 Locate(Driver& driver, const std::string& target)
{
    std::optional<Vec2> pixel;
    std::vector<Node*> nodes;
    const auto reached = [&] {
        nodes = Matching(target);
        // All matches are tried as they lie before any list is scrolled, so a visible match wins
        // over an earlier one that is out of view.
        for (const auto reach : {ReachablePoint, Reach})
            for (const Node* node : nodes)
                if ((pixel = reach(*node)))
                    return true;
        return false;
    };
    if (driver.WaitUntil(reached, 0.7))
        return *pixel;
    if (nodes.empty())
        throw std::runtime_error("nothing of that name is shown");
    // The last try left its matches in nodes. The first of them stands for all, and what lies over
    // its position is named in the error.
    const Node* cover = Input::NodeAt(Interface().WorldToScreen() * nodes[0]->WorldPosition().XY());
    throw std::runtime_error(nodes[0]->Path() + (cover ? " is covered by " + cover->Path() : " takes no touches"));
}

// With 0 seconds this is a tap. The step before the release keeps press and release apart for the
// game.
void Hold(Driver& driver, Vec2 pixel, double seconds)
{
    Input::PostTouch(true, pixel);
    driver.Step();
    driver.Wait(seconds);
    Input::PostTouch(false, pixel);
    driver.Step();
}

void Drag(Driver& driver, Vec2 pixel, Vec2 step)
{
    constexpr int Moves = 8;
    // Pixels count downwards and interface units upwards, hence the minus. At 2 pixels a unit, a
    // step of {100, 50} ends 200 pixels to the right and 100 up.
    const Vec2 end = pixel + Vec2{step.x, -step.y} * Interface().PixelsPerUnit();
    Input::PostTouch(true, pixel);
    // Moves nine times, from the start itself to exactly the end, a step each, so that the game
    // sees a path and not a jump.
    for (int move = 0; move <= Moves; ++move)
    {
        Input::PostMove(Lerp(pixel, end, float(move) / Moves));
        driver.Step();
    }
    // At rest before it lets go, so that a list does not fly on.
    driver.Wait(0.3);
    Input::PostTouch(false, end);
    driver.Step();
}
}
