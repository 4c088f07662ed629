// Walks every screen that tapping leads to, and lints each. A new window joins the walk without being listed.

#include "drive/Lint.h"
#include "drive/Targets.h"
#include "engine/core/Strings.h"
#include "game/net/UserData.h"
#include "game/shell/Game.h"
#include "game/shell/MessageBoxManager.h"
#include "game/stage/StageManager.h"

#include <iostream>
#include <set>

namespace
{
// Long enough for a window to finish opening or closing.
constexpr double Settle = 0.6;

std::vector<std::string> g_allowedKorean;

// Long enough for what redraws itself at its next refresh to follow a change of language.
constexpr double Refresh = 1.1;

// Number units do not count, nor do the words and the nodes that `as-written` named, with what is below them.
bool ShowsKorean(const Label& label)
{
    std::string text = label.Text();
    const std::string path = label.GetNode().Path() + "/";
    for (const std::string& word : g_allowedKorean)
        text = path.find("/" + word + "/") != path.npos ? "" : ReplaceAll(text, word, "");
    const std::u32string codes = U" " + DecodeUtf8(text);
    for (size_t i = 1; i < codes.size(); ++i)
        if (codes[i] >= U'가' && codes[i] <= U'힣' &&
            std::u32string_view(U"만억조경해자양구간정재극").find(codes[i]) == codes.npos)
            return true;
    return false;
}

// The components of a class on the active nodes of a subtree. Most of the scene is hidden, and is not walked.
template <class T>
std::vector<T*> Active(const Node& node = Scene::Root(), std::vector<T*> found = {})
{
    if (T* own = node.Get<T>())
        found.push_back(own);
    for (const Node* child : node.Children())
        if (child->ActiveSelf())
            found = Active<T>(*child, std::move(found));
    return found;
}

std::vector<Window*> OpenWindows()
{
    std::vector<Window*> windows = Active<Window>();
    std::erase_if(windows, [](const Window* window) {
        return !window->m_isVisible || !window->m_MainPanel || !window->m_MainPanel->ActiveInHierarchy();
    });
    return windows;
}

class Tour
{
public:
    Tour(Driver& driver, std::string shotPrefix) : m_driver(driver), m_shotPrefix(std::move(shotPrefix)) {}

    void Run()
    {
        Look(nullptr);
        GoHome();
        for (Window* window : Scene::Root().GetAllInChildren<Window>())
            if (!m_opened.contains(window) && window->m_WindowPanel && window->ActiveInHierarchy() &&
                window != Main::m_MessageBoxManager.Get())
                Peek(*window);
        std::cout << m_screens.size() << " screens, " << m_tapped.size() << " buttons\n";
        std::string report;
        for (const std::string& fault : m_faults)
            report += "\n  " + fault;
        if (!report.empty())
            throw std::runtime_error(report);
    }

private:
    // A button, and the one whose tap brought it into reach.
    struct Way
    {
        Ref<Node> button;
        const Way* before;
    };

    static bool InReach(const Way& way)
    {
        return way.button && way.button->ActiveInHierarchy() && Targets::Reach(*way.button);
    }

    // The open windows and the chosen tabs of the pop-up in front.
    std::string ScreenName()
    {
        std::string name = "Hud";
        const Node* front = Targets::FrontPopUp();
        for (const Window* window : OpenWindows())
        {
            m_opened.insert(window);
            if (front && (window->m_MainPanel->IsBelow(*front)))
                name += "-" + std::string(window->Type()->name);
        }
        if (!front)
            return name + (Main::m_StageManager->m_StageType == StageType::Normal
                               ? ""
                               : Format("{0}", int(Main::m_StageManager->m_StageType)));
        for (const Toggle* tab : Active<Toggle>(*front))
            if (tab->Value() && tab->GetNode().Parent()->GetInParents<RadioGroup>())
                name += Format("-{0}", std::ranges::find(tab->GetNode().Parent()->Children(), &tab->GetNode()) -
                                           tab->GetNode().Parent()->Children().begin());
        return name == "Hud" ? front->Parent()->name : name.substr(4);
    }

    void Look(const Way* cameBy)
    {
        const std::string name = ScreenName();
        std::vector<Way> ways;
        for (Button* button : Active<Button>())
        {
            if (Targets::Quits(button->GetNode()))
                continue;
            // A list has a button for each row; one of them stands for all.
            std::string key = button->GetNode().Get<Toggle>() ? button->GetNode().Path() : "";
            for (const std::string& handler : Targets::HandlersOf(button->GetNode()))
                key += handler;
            if (!m_tapped.contains(key) && !Targets::Closes(button->GetNode()) && Targets::Reach(button->GetNode()))
            {
                m_tapped.insert(key);
                ways.push_back({&button->GetNode(), cameBy});
            }
        }
        if (m_screens.insert(name).second || !ways.empty())
            Inspect(name);
        // Tabs come last, the outermost at the very end, since a window reopens on the tab that it was left on.
        std::ranges::stable_sort(ways, std::greater(), [](const Way& way) {
            return way.button->Get<Toggle>() ? std::ranges::count(way.button->Path(), '/') : PTRDIFF_MAX;
        });
        for (const Way& way : ways)
            if (Approach(way) || (GoHome(), Approach(way)))
            {
                Tap(way);
                Look(&way);
            }
    }

    // A window that no tap led to is opened directly. Its buttons are left alone, since it may lack its subject.
    void Peek(Window& window)
    {
        window.OpenWindow();
        m_driver.Wait(Settle);
        const std::string name = "Unreached-" + window.GetNode().name;
        m_screens.insert(name);
        const std::set<std::string> before = m_faults;
        Inspect(name);
        // Without a subject it may show at once what are alternatives, which need not fit together.
        std::erase_if(m_faults, [&](const std::string& fault) {
            return !before.contains(fault) && fault.find("does not fit") != fault.npos;
        });
        window.Hide();
    }

    void Inspect(const std::string& name)
    {
        for (ScrollView* view : Active<ScrollView>())
            if (!dynamic_cast<RecyclingList*>(view))
                view->ScrollToTop();
        for (std::string& fault : LintScreen())
            m_faults.insert(std::move(fault));
        for (const Label* label : ReadableLabels())
            if (Language::Index() == 1 && ShowsKorean(*label))
                m_faults.insert(Format("{0}: \"{1}\" is Korean", label->GetNode().Path(), label->PlainText()));
        if (!m_shotPrefix.empty())
            Screen::SavePng(*Screen::Capture(), Format("{0}{1:D3}-{2}.png", m_shotPrefix, m_shots++, name));
        if (Language::Index() == Language::Korean)
            SwitchToEnglishAndBack(name);
    }

    // What is open follows a change of language, so none of our Korean may stay once the screen reads in English.
    void SwitchToEnglishAndBack(const std::string& name)
    {
        Language::SetIndex(Language::English);
        m_driver.Wait(Refresh);
        for (const Label* label : ReadableLabels())
            if (ShowsKorean(*label))
                m_faults.insert(Format("{0}: \"{1}\" stays Korean after a switch to English on {2}",
                                       label->GetNode().Path(), label->PlainText(), name));
        Language::SetIndex(Language::Korean);
        m_driver.Wait(Refresh);
    }

    bool Approach(const Way& way)
    {
        if (InReach(way))
            return true;
        if (!way.before || !Approach(*way.before))
            return false;
        Tap(*way.before);
        return InReach(way);
    }

    void Tap(const Way& way)
    {
        const std::string path = way.button->Path();
        try
        {
            Input::PostTouch(true, Targets::Reach(*way.button).value());
            Input::PostTouch(false, Targets::Reach(*way.button).value());
            m_driver.Step();
            // The walk goes on at its own speed and in its own language, whatever was tapped.
            Time::SetScale(1);
            Main::m_UserData->m_SelectedLanguageIndex = m_language;
            m_driver.Wait(Settle);
        }
        catch (const std::exception& error)
        {
            m_faults.insert(Format("{0}: {1}", path, error.what()));
        }
    }

    bool TapClose()
    {
        for (const Button* button : Active<Button>())
            if (const auto pixel =
                    Targets::Closes(button->GetNode()) ? Targets::ReachablePoint(button->GetNode()) : std::nullopt)
            {
                Targets::Hold(m_driver, *pixel);
                return true;
            }
        return false;
    }

    // Back to the normal stage with nothing open.
    void GoHome()
    {
        for (int round = 0; round < 20 && Main::m_MessageBoxManager->isShow; ++round)
            m_driver.Run("key escape");
        // A window's own pop-ups would still be there when it is opened again.
        for (int round = 0; round < 4 && TapClose(); ++round)
            m_driver.Wait(Settle);
        for (Window* window : OpenWindows())
            if (window->m_MainPanel->SortLayer() >= UiLayer::Windows)
                window->CloseWindow();
        if (Main::m_StageManager->m_StageType != StageType::Normal)
            m_driver.Run("call StageWindow::ClickOutBtn");
        m_driver.Wait(Settle);
        m_driver.Run("signin");
    }

    Driver& m_driver;
    std::string m_shotPrefix;
    int m_shots = 0, m_language = Language::Index();
    std::set<std::string> m_screens, m_tapped, m_faults;
    std::set<const Window*> m_opened;
};

const DriveCommand tour("tour", 0, 1,
                        [](Driver& driver, Args args) { Tour(driver, args.empty() ? "" : args[0]).Run(); });

const DriveCommand asWritten("as-written", 1, 99, [](Driver&, Args args) {
    g_allowedKorean.insert(g_allowedKorean.end(), args.begin(), args.end());
});
}
