// The commands that read and set the game's own state.

#include "drive/Driver.h"
#include "game/net/UserData.h"
#include "game/shell/Game.h"
#include "game/stage/StageManager.h"

#include <iostream>

namespace
{
// Reads a BigInt, so that amounts beyond the range of int pass unharmed; callers that need an int
// narrow it themselves.
BigInt WholeArg(const std::string& word)
{
    const auto number = Parse<BigInt>(word);
    if (!number)
        throw std::runtime_error("\"" + word + "\" is not a whole number");
    return *number;
}

// Returns a reference, so that reading and `set` share one lookup. The inv table holds big numbers
// and cannot be returned as an int&, so callers deal with it before they come here.
int& IntCell(const std::string& table, int row)
{
    if (table != "sel" && table != "buf")
        throw std::runtime_error("the tables are sel, inv and buf");
    return table == "sel" ? SelValue(row) : Tables().m_BUF[row].m_iCurLevel;
}

// The battle power as it was last measured, whole or in one of its three parts.
double Power(const std::string& part)
{
    const UserData& user = *Main::m_UserData;
    const std::map<std::string, double> parts = {{"total", user.m_CurMyBP},
                                                 {"attack", user.m_CurMyBP_ATK},
                                                 {"health", user.m_CurMyBP_HP},
                                                 {"recovery", user.m_CurMyBP_HPRecv}};
    // A misspelt part throws, so that it cannot pass for a power of zero.
    if (!parts.contains(part))
        throw std::runtime_error("the parts of the power are total, attack, health and recovery");
    return parts.at(part);
}

// The one reader behind `get`, `let` and the comparisons.
BigInt Read(const std::string& table, const std::string& rowWord)
{
    // For power the second word is the name of a part, not a row, so this must come before it is
    // parsed as a number.
    if (table == "power")
        return ToBigInt(Power(rowWord));
    const int row = ToInt(WholeArg(rowWord));
    return table == "inv" ? InvCount(row) : BigInt(IntCell(table, row));
}

// The arguments are row, comparison and value, as in `sel 3 >= 10`. If the cell holds 12, cmp
// gives a positive order, so ">=", ">" and "!=" are true and the others false. Both sides are
// whole numbers of any size, so nothing is rounded.
bool Compare(const std::string& table, Args args)
{
    const int order = cmp(Read(table, args[0]), WholeArg(args[2]));
    const std::map<std::string, bool> results = {{"==", order == 0}, {"=", order == 0},  {"!=", order != 0},
                                                 {"<", order < 0},   {"<=", order <= 0}, {">", order > 0},
                                                 {">=", order >= 0}};
    if (!results.contains(args[1]))
        throw std::runtime_error("\"" + args[1] + "\" is no comparison");
    return results.at(args[1]);
}

// Built whole if it waits to be, unless the caller only asks whether it is open: one that waits never was.
Component& Named(const std::string& className, bool build = true)
{
    Component* component = Scene::Find(className, build);
    if (!component)
        throw std::runtime_error("the scene has no " + className);
    return *component;
}

// The cast gives null for a component of another class, which is reported by name instead of being
// used as a window.
Window& WindowNamed(const std::string& className, bool build = true)
{
    auto* window = dynamic_cast<Window*>(&Named(className, build));
    if (!window)
        throw std::runtime_error(className + " is no window");
    return *window;
}

// Asks without building, so that a question does not change the scene. The panel is looked at only
// once m_isVisible holds, and both must agree.
bool IsOpen(Args args)
{
    const Window& window = WindowNamed(args[0], false);
    return window.m_isVisible && window.m_MainPanel->ActiveInHierarchy();
}

// These conditions differ only in the table that they hand to Compare.
const DriveCondition sel("sel", 3, [](Args args) { return Compare("sel", args); });
const DriveCondition inv("inv", 3, [](Args args) { return Compare("inv", args); });
const DriveCondition buf("buf", 3, [](Args args) { return Compare("buf", args); });
const DriveCondition power("power", 3, [](Args args) { return Compare("power", args); });
const DriveCondition isOpen("open", 1, IsOpen);
// An unknown class throws here just as in `open`, so a misspelt name does not count as closed.
const DriveCondition isClosed("closed", 1, [](Args args) { return !IsOpen(args); });

const DriveCondition state("state", 1, [](Args args) {
    // Without this test a misspelt state would merely compare as unequal, and a script would wait
    // for it in vain.
    if (!StateNamed(args[0]))
        throw std::runtime_error("there is no such state");
    return StateNamed(args[0]) == Main::m_StageManager->m_StageState;
});

const DriveCommand get("get", 2, 2, [](Driver&, Args args) { std::cout << Read(args[0], args[1]) << std::endl; });

// Writes the cell directly and runs no step. power cannot be set: it falls through to IntCell,
// which rejects the name.
const DriveCommand set("set", 3, 3, [](Driver&, Args args) {
    const int row = ToInt(WholeArg(args[1]));
    if (args[0] == "inv")
        Tables().m_INV[row].m_iValue = WholeArg(args[2]);
    else
        IntCell(args[0], row) = ToInt(WholeArg(args[2]));
});

// Kept as decimal text, the form in which a `restart` hands variables to the next process.
const DriveCommand let("let", 3, 3,
                       [](Driver& driver, Args args) { driver.variables[args[0]] = Read(args[1], args[2]).get_str(); });

const DriveCommand open("open", 1, 1, [](Driver& driver, Args args) {
    WindowNamed(args[0]).OpenWindow();
    driver.Step();
});

// "Class::Handler" or "Class::Handler(2)".
const DriveCommand call("call", 1, 1, [](Driver& driver, Args args) {
    const std::string& word = args[0];
    // A missing part counts as lying at the end of the word. In "Shop::Click(2)" colons is 4,
    // bracket 11 and the size 14: the class is the first 4 characters, the handler the 5 from
    // position 6, and the argument the 1 from position 12.
    const size_t colons = std::min(word.find("::"), word.size()), bracket = std::min(word.find('('), word.size());
    Component& component = Named(word.substr(0, colons));
    // Without "::" colons equals the size and is never below bracket, so no handler is looked up
    // and the error below follows.
    const Member* handler =
        colons < bracket ? component.Type()->FindMember(word.substr(colons + 2, bracket - colons - 2)) : nullptr;
    if (!handler || !handler->call)
        throw std::runtime_error("there is no such handler");
    // A handler named without brackets gets 0.
    handler->call(component,
                  bracket < word.size() ? ToInt(WholeArg(word.substr(bracket + 1, word.size() - bracket - 2))) : 0);
    driver.Step();
});

// The index is 0 for korean and 1 for english. It is set in the user data, and the step lets the
// game run once with it.
const DriveCommand language("language", 1, 1, [](Driver& driver, Args args) {
    if (args[0] != "korean" && args[0] != "english")
        throw std::runtime_error("the languages are korean and english");
    Main::m_UserData->m_SelectedLanguageIndex = args[0] == "english";
    driver.Step();
});
}
