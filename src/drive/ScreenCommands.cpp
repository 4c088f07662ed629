// The commands that touch and read the screen.

#include "drive/Targets.h"
#include "engine/Engine.h"

#include <algorithm>
#include <iostream>

namespace
{
// The target is located anew for every tap, since the tap before may have moved or covered it. A
// count of 0 gives no tap.
const DriveCommand tap("tap", 1, 2, [](Driver& driver, Args args) {
    for (double left = args.size() > 1 ? NumberArg(args[1]) : 1; left > 0; --left)
        Targets::Hold(driver, Targets::Locate(driver, args[0]));
});

const DriveCommand hold("hold", 2, 2, [](Driver& driver, Args args) {
    Targets::Hold(driver, Targets::Locate(driver, args[0]), NumberArg(args[1]));
});

const DriveCommand drag("drag", 3, 3, [](Driver& driver, Args args) {
    Targets::Drag(driver, Targets::Locate(driver, args[0]), {float(NumberArg(args[1])), float(NumberArg(args[2]))});
});

// Replaces what the field holds.
const DriveCommand type("type", 2, 99, [](Driver& driver, Args args) {
    // The tap is what gives the field the focus; the keys and text below go to whatever has it.
    Targets::Hold(driver, Targets::Locate(driver, args[0]));
    if (!TextInput::Focused())
        throw std::runtime_error("it takes no text");
    // The length is read once, before the first key is posted, so the number of presses does not
    // depend on when they take effect.
    for (size_t left = TextInput::Focused()->Text().size(); left > 0; --left)
        Input::PostKey(Key::Backspace, true);
    // The command line was split into words, so they are joined again with single spaces: `type
    // Name a b` posts "a" and then " b".
    for (size_t i = 1; i < args.size(); ++i)
        Input::PostText((i > 1 ? " " : "") + args[i]);
    driver.Step();
});

// The second argument is how many seconds the key stays down, 0 if left out. Names are matched
// without regard to case.
const DriveCommand key("key", 1, 2, [](Driver& driver, Args args) {
    const std::map<std::string, Key> keys = {{"escape", Key::Escape},
                                             {"back", Key::Escape},
                                             {"enter", Key::Enter},
                                             {"backspace", Key::Backspace},
                                             {"delete", Key::Delete},
                                             {"left", Key::Left},
                                             {"right", Key::Right},
                                             {"home", Key::Home},
                                             {"end", Key::End},
                                             {"w", Key::W},
                                             {"a", Key::A},
                                             {"s", Key::S},
                                             {"d", Key::D}};
    std::string name = args[0];
    // The parameter is unsigned because std::tolower is undefined for negative values, which a
    // plain char can give for bytes outside ASCII.
    std::ranges::transform(name, name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (!keys.contains(name))
        throw std::runtime_error("there is no such key");
    Input::PostKey(keys.at(name), true);
    // The step between press and release lets the game run once with the key down, even when the
    // wait is 0.
    driver.Step();
    driver.Wait(args.size() > 1 ? NumberArg(args[1]) : 0);
    Input::PostKey(keys.at(name), false);
    driver.Step();
});

const DriveCommand shot("shot", 1, 1, [](Driver&, Args args) { Screen::SavePng(*Screen::Capture(), args[0]); });

// Prints a line for each visible label or touchable node: its path, its box, the text in quotes if
// it is a label, then the handlers that a touch runs. The paths and handlers can be used as
// targets for `tap` and the others.
const DriveCommand ui("ui", 0, 0, [](Driver&, Args) {
    Screen::Layout();
    for (const Screen::Placed& placed : Screen::Shown(true))
    {
        const Label* label = placed.node->Get<Label>();
        const Rect box = placed.Bounds();
        // A label is listed only if it has text, and any other node only if it has a Touchable.
        // What is fully transparent or clipped away is left out.
        if (placed.over || placed.alpha <= 0 || box.Intersection(placed.clip).Empty() ||
            (label ? label->Text().empty() : !placed.node->Get<Touchable>()))
            continue;
        std::cout << Format("{0} [{1:0},{2:0} {3:0}x{4:0}]", placed.node->Path(), box.x, box.y, box.w, box.h);
        if (label)
            std::cout << " \"" << label->PlainText() << '"';
        for (const std::string& handler : Targets::HandlersOf(*placed.node))
            std::cout << ' ' << handler;
        std::cout << '\n';
    }
});

// Being covered or scrolled out of sight does not matter here; `reachable` is the stricter test.
const DriveCondition shown("shown", 1, [](Args args) { return !Targets::Matching(args[0]).empty(); });

// Shown and not hidden behind anything that would take the touch first.
const DriveCondition reachable("reachable", 1, [](Args args) {
    return std::ranges::any_of(Targets::Matching(args[0]),
                               [](const Node* node) { return Targets::ReachablePoint(*node).has_value(); });
});

// Looks for the words anywhere inside a label. The raw text is tried first, and the plain text
// only if there is a bracket that could begin markup. So "Lv 5" is also found in "Lv [ff0000]5".
const DriveCondition text("text", 1, [](Args args) {
    Screen::Layout();
    return std::ranges::any_of(Screen::Shown(), [&](const Screen::Placed& placed) {
        const Label* label = placed.node->Get<Label>();
        return label && (label->Text().find(args[0]) != std::string::npos ||
                         (label->Text().find('[') != std::string::npos &&
                          label->PlainText().find(args[0]) != std::string::npos));
    });
});

const DriveCondition quit("quit", 0, [](Args) { return Scene::QuitRequested(); });
}
