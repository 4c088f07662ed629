// A window that is built when it is first opened must end up as the one built at load: the same nodes, binds,
// handlers and marks, and the same state once it has been opened, closed and opened again.

#include "drive/Driver.h"
#include "engine/core/Random.h"
#include "engine/scene/Binding.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Label.h"
#include "game/growth/summons/SummonWindow.h"
#include "game/growth/weapons/MainGearWindow.h"
#include "game/shell/Main.h"
#include "game/shell/Window.h"

#include <gtest/gtest.h>
#include <set>
#include <sstream>

namespace
{
std::string Describe(const Object* object)
{
    if (const auto* node = dynamic_cast<const Node*>(object))
        return node->Path();
    if (const auto* component = dynamic_cast<const Component*>(object))
        return component->Describe();
    return "-";
}

// Every node below the root with what is active, every bound field and every handler of its components, and the
// texts of its labels. A list field is read up to its first empty entry, which reading it adds: so this comes last.
std::string Dump(Node& root)
{
    std::ostringstream out;
    for (Node* node : root.Subtree())
    {
        out << node->Path() << (node->ActiveSelf() ? " on" : " off") << "\n";
        for (const auto& held : node->Components())
        {
            Component& component = *held;
            out << "  " << (component.Type() ? component.Type()->name : "?") << (component.Enabled() ? "" : " off");
            if (const auto* label = dynamic_cast<const Label*>(&component))
                out << " \"" << label->Text() << "\"";
            out << "\n";
            for (const ComponentType* type = component.Type(); type; type = type->Base())
                for (const Member& member : type->members)
                {
                    if (!member.kind || !member.address)
                        continue;
                    void* field = member.address(component);
                    if (member.kind->event)
                        for (const Event::Target& target : static_cast<Event*>(field)->Targets())
                            out << "    " << member.name << " -> " << target.name << " of "
                                << Describe(target.component.Get()) << "\n";
                    else if (member.kind->pick && !member.kind->list)
                        out << "    " << member.name << " = " << Describe(member.kind->slot(field, 0).GetObject())
                            << "\n";
                    else if (member.kind->pick)
                        for (int i = 0; i < 256 && member.kind->slot(field, i); ++i)
                            out << "    " << member.name << "[" << i
                                << "] = " << Describe(member.kind->slot(field, i).GetObject()) << "\n";
                }
        }
    }
    return out.str();
}

// Names the first lines that differ, with a few around them.
void ExpectSameLines(const std::string& lazy, const std::string& eager)
{
    std::istringstream a(lazy), b(eager);
    std::vector<std::string> before;
    int shown = 0;
    for (std::string x, y; shown < 8 && (std::getline(a, x), std::getline(b, y), a || b); x.clear(), y.clear())
        if (x != y || shown > 0)
        {
            std::string around;
            for (const std::string& line : before)
                around += "    " + line + "\n";
            ADD_FAILURE() << (shown++ == 0 ? around : "") << "lazy:  " << x << "\nat load: " << y;
            before.clear();
        }
        else if (before.push_back(x); before.size() > 3)
            before.erase(before.begin());
}

struct Played
{
    std::vector<std::string> waiting, faults;
    std::string tree;
    size_t leftWaiting = 0;
    // The next cosmetic draw after signing in, and after opening every window: the phases of every figure shown
    // follow from them.
    int cosmetic = 0, cosmeticAfter = 0;
};

// Signs in, opens each window, closes it and opens it again, and notes the whole interface.
Played Play(bool lazy, const std::vector<std::string>& windows)
{
    Scene::BuildAllAtLoad(!lazy);
    Played played;
    {
        Driver driver({});
        for (Node* node : Scene::Waiting())
            if (node->Get<Window>())
                played.waiting.push_back(node->Path());
        driver.Run("signin");
        played.cosmetic = CosmeticRandom.Range(0, 1 << 30);
        // By the window's place: its class may also be the base of a window that comes before it.
        for (const std::string& path : windows.empty() ? played.waiting : windows)
            for (const char* step : {"open", "close", "open"})
                try
                {
                    Node* node = Scene::Root().Find(path);
                    Window* window = node ? node->Get<Window>() : nullptr;
                    if (!window)
                        throw std::runtime_error("there is no such window");
                    Scene::Ready(window);
                    step[0] == 'o' ? window->OpenWindow() : window->CloseWindow();
                    driver.Step();
                }
                catch (const std::exception& error)
                {
                    played.faults.push_back(std::string(step) + " " + path + ": " + error.what());
                }
        played.cosmeticAfter = CosmeticRandom.Range(0, 1 << 30);
        played.leftWaiting = Scene::Waiting().size();
        for (Node* node : Scene::Waiting())
            played.faults.push_back(node->Path() + " still waits");
        played.tree = Dump(*Scene::Root().Find("UI"));
#define SERVICE(Class) played.tree += "Main::m_" #Class " = " + Describe(Main::m_##Class.GetObject()) + "\n";
#include "game/shell/Registry.inc"
#undef SERVICE
    }
    Scene::BuildAllAtLoad(false);
    return played;
}

TEST(LazyWindows, BuiltOnFirstOpenAsAtLoad)
{
    const Played lazy = Play(true, {});
    ASSERT_GT(lazy.waiting.size(), 40u) << "the windows that wait to be built";
    EXPECT_EQ(lazy.leftWaiting, 0u) << "opening each built it";
    for (const std::string& fault : lazy.faults)
        ADD_FAILURE() << fault;
    const Played eager = Play(false, lazy.waiting);
    EXPECT_TRUE(eager.waiting.empty());
    EXPECT_EQ(lazy.faults, eager.faults);
    EXPECT_EQ(lazy.cosmetic, eager.cosmetic) << "a window that waits drew what it shows at load";
    EXPECT_EQ(lazy.cosmeticAfter, eager.cosmeticAfter) << "a window built late drew more or less than at load";
    ExpectSameLines(lazy.tree, eager.tree);
}

// What reaches a waiting window from outside finds it whole: a handler of a button, the registry, the driver.
TEST(LazyWindows, BuiltByWhatReachesIt)
{
    Driver driver({});
    driver.Run("signin");
    const auto waits = [](const RefBase& entry) {
        const auto* window = dynamic_cast<const Window*>(entry.GetObject());
        return window && std::ranges::count(Scene::Waiting(), &window->GetNode()) > 0;
    };
    ASSERT_TRUE(waits(Main::m_MainGearWindow));
    ASSERT_TRUE(waits(Main::m_SummonWindow));
    ASSERT_TRUE(waits(Main::m_FriendCodeWindow));
    // Asking whether it is open builds nothing.
    driver.Run("expect closed MainGearWindow");
    EXPECT_FALSE(Window::IsShown(Main::m_MainGearWindow));
    EXPECT_TRUE(waits(Main::m_MainGearWindow));

    // The HUD's button, through its handler.
    driver.Run("tap GearBtn\nexpect open MainGearWindow");
    EXPECT_FALSE(waits(Main::m_MainGearWindow));
    EXPECT_TRUE(Main::m_MainGearWindow->m_MainPanel->ActiveInHierarchy());
    // The back key goes to the windows that it knows of, and builds none of them.
    driver.Run("key back");
    EXPECT_TRUE(waits(Main::m_FriendCodeWindow));

    // Through the registry: its fields are bound before the caller reads them.
    EXPECT_TRUE(Main::m_SummonWindow->m_MainPanel);
    EXPECT_FALSE(waits(Main::m_SummonWindow));
}
}
