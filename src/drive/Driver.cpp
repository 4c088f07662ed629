/*
 * Runs the real game from text commands, one step at a time. Static DriveCommand and
 * DriveCondition objects fill two tables before main; Run splits a line into words, expands the
 * variables and calls the command found there. Whatever waits does so through Step, which advances
 * the scene, moves the server's clock along with it and throws when an error was logged. The scene
 * is cleared before the backend goes, because the game may still need its server until then.
 */
#include "drive/Driver.h"

#include "engine/Engine.h"
#include "engine/app/App.h"
#include "engine/core/Strings.h"
#include "platform/GameServices.h"
#include "platform/Links.h"
#include "platform/ServerAddress.h"
#include "platform/TempFolder.h"
#include "server/Backend.h"

#include <iostream>

namespace
{
struct Command
{
    size_t least, most;
    void (*run)(Driver&, Args);
};

struct Condition
{
    size_t argCount;
    bool (*holds)(Args);
};

template <class Entry>
std::map<std::string, Entry>& TableOf()
{
    // Made on first use, so that static objects of other source files can register themselves in
    // whatever order they are built.
    static std::map<std::string, Entry> table;
    return table;
}

template <class Entry>
const Entry& Lookup(Args words, const char* what)
{
    const auto found = words.empty() ? TableOf<Entry>().end() : TableOf<Entry>().find(words[0]);
    if (found == TableOf<Entry>().end())
        throw std::runtime_error(Format("there is no such {0}", what));
    return found->second;
}

// Counts the words a condition takes, its name included. "not" in front of a condition with one
// argument gives 1 + 2 = 3.
size_t ConditionLength(Args words)
{
    return 1 + (!words.empty() && words[0] == "not" ? ConditionLength(words.subspan(1))
                                                    : Lookup<Condition>(words, "condition").argCount);
}

// "$gold", "$gold+5" or "$gold-5".
std::string Expand(const std::string& word, const std::map<std::string, std::string>& variables)
{
    if (!word.starts_with('$'))
        return word;
    const size_t sign = std::min(word.find_first_of("+-"), word.size());
    const auto found = variables.find(word.substr(1, sign - 1));
    // A plus is skipped but a minus stays with the number. With gold at 100, "$gold+5" adds 5 and
    // gives 105, while "$gold-5" adds -5 and gives 95.
    const auto change =
        sign == word.size() ? BigInt() : Parse<BigInt>(std::string_view(word).substr(sign + (word[sign] == '+')));
    if (found == variables.end() || !change)
        throw std::runtime_error("cannot work out " + word);
    return BigInt(BigInt(found->second) + *change).get_str();
}

// A failed comparison says what the value was.
[[noreturn]] void FailCondition(Driver& driver, Args condition, const std::string& why)
{
    // Only a plain condition with three arguments is shown this way; its first two become the
    // arguments of `get`.
    if (condition.size() == 4 && condition[0] != "not")
    {
        std::cout << "the value is ";
        driver.Run("get " + condition[0] + " " + condition[1]);
    }
    throw std::runtime_error(why);
}

const DriveCommand wait("wait", 1, 1, [](Driver& driver, Args args) { driver.Wait(NumberArg(args[0])); });

const DriveCommand expect("expect", 1, 9, [](Driver& driver, Args args) {
    if (!driver.Holds(args))
        FailCondition(driver, args, "it does not hold");
});

const DriveCommand until("until", 1, 9, [](Driver& driver, Args args) {
    // The condition's own length shows where it ends and the optional seconds begin: in "state
    // PLAYING 5" it takes two words and leaves the 5. The min keeps first() in range when words
    // are missing, which Holds then reports.
    const Args condition = args.first(std::min(ConditionLength(args), args.size()));
    const double seconds = args.size() > condition.size() ? NumberArg(args.back()) : 60;
    if (!driver.WaitUntil([&] { return driver.Holds(condition); }, seconds))
        FailCondition(driver, condition, Format("it did not hold within {0} s", seconds));
});
}

DriveCommand::DriveCommand(const char* name, size_t leastArgs, size_t mostArgs, void (*run)(Driver&, Args))
{
    // A name registered twice keeps the later entry.
    TableOf<Command>()[name] = {leastArgs, mostArgs, run};
}

DriveCondition::DriveCondition(const char* name, size_t argCount, bool (*holds)(Args))
{
    TableOf<Condition>()[name] = {argCount, holds};
}

std::vector<std::string> SplitCommand(std::string_view line)
{
    std::vector<std::string> words;
    for (line = Trim(line); !line.empty() && line[0] != '#'; line = Trim(line))
    {
        std::string& word = words.emplace_back();
        // Quotes are dropped and only switch whether a blank ends the word, so "a b"c becomes the
        // single word a bc. A quote left open runs to the end of the line.
        for (bool quoted = false; !line.empty() && (quoted || line[0] != ' '); line.remove_prefix(1))
            if (line[0] == '"')
                quoted = !quoted;
            else
                word += line[0];
    }
    return words;
}

double NumberArg(const std::string& word)
{
    const auto number = Parse<double>(std::string_view(word).substr(word.starts_with('+')));
    if (!number)
        throw std::runtime_error("\"" + word + "\" is not a number");
    return *number;
}

// The error count is taken first, so errors logged before the driver existed do not fail its first
// step.
Driver::Driver(Options options) : m_clockBase(options.clock), m_clock(options.clock), m_errorsSeen(Log::ErrorCount())
{
    // The folder must be set before Apply. Its owner is declared ahead of m_backend and so is
    // removed after it.
    if (options.dataDir.empty())
        options.dataDir = (m_tempData = std::make_unique<TempFolder>())->Path();
    options.Apply();
    // Captures the flag by value, since the sink outlives the constructor's options.
    Log::SetSink([verbose = options.verbose](Log::Level level, std::string_view line) {
        if (verbose || level == Log::Level::Error)
            std::cerr << (level == Log::Level::Error ? "error: " : "") << line << '\n';
    });
    Random.Seed(options.seed);
    CosmeticRandom.Seed(options.seed);
    Links::RecordOnly();
    GameServices::Get() = {};
    m_backend = std::make_unique<Backend>(
        options.server, [this] { return Clock(); }, options.seed);
    // Our own server always answers, however slow the machine is just now.
    ServerAddress::Current().patience = std::chrono::seconds(m_backend->IsLocal() ? 60 : 2);
    Scene::Load();
    Step();
    Step();
}

Driver::~Driver()
{
    // The members are still alive here, so the scene can let go while its backend exists.
    Scene::Clear();
    Log::SetSink({});
}

void Driver::Run(std::string_view script)
{
    for (const std::string_view line : Split(script, '\n'))
        try
        {
            if (const auto words = SplitCommand(line); !words.empty())
                Run(words);
        }
        catch (const std::exception& error)
        {
            // Commands that run others add their own line in front, so a failed tap within signin
            // names both.
            throw std::runtime_error(Format("{0}: {1}", Trim(line), error.what()));
        }
}

void Driver::Run(Args words)
{
    const Command& command = Lookup<Command>(words, "command");
    std::vector<std::string> args;
    // Variables are expanded in the arguments only, not in the command's name.
    for (const std::string& word : words.subspan(1))
        args.push_back(Expand(word, variables));
    if (args.size() < command.least || args.size() > command.most)
        throw std::runtime_error("wrong number of arguments");
    command.run(*this, args);
    FailOnLoggedError();
}

bool Driver::Holds(Args condition)
{
    if (ConditionLength(condition) != condition.size())
        throw std::runtime_error("wrong number of arguments");
    return condition[0] == "not" ? !Holds(condition.subspan(1))
                                 : Lookup<Condition>(condition, "condition").holds(condition.subspan(1));
}

void Driver::FailOnLoggedError()
{
    // The count is stored even when this throws, so one error does not fail the following command
    // too.
    if (std::exchange(m_errorsSeen, Log::ErrorCount()) != Log::ErrorCount())
        throw std::runtime_error("an error was logged");
}

void Driver::Step()
{
    if (timeStep)
        timeStep([] { Scene::Step(); });
    else
        Scene::Step();
    // Moves nothing by itself, but works the clock out again after the time this step took.
    MoveClock(0);
    FailOnLoggedError();
}

void Driver::Wait(double seconds)
{
    WaitUntil([] { return false; }, seconds);
}

bool Driver::WaitUntil(const std::function<bool()>& done, double seconds)
{
    // The condition is tested before each step and once after the last. If StepsPerSecond were 60,
    // half a second would allow 30 steps and 31 tests; zero seconds tests once without stepping.
    for (int64_t steps = std::llround(seconds * Time::StepsPerSecond); !done(); Step())
        if (steps-- <= 0)
            return false;
    return true;
}

void Driver::Close()
{
    // The pause notice may fail with nothing left to save, and then no step follows it to notice.
    App::Close([this] { Step(); });
    FailOnLoggedError();
}

void Driver::MoveClock(int64_t seconds)
{
    m_clockBase += seconds;
    // Worked out from the base each time, so rounding does not add up. A base of 1736132400 moved
    // by 3600, with UnscaledNow at 90.5, gives 1736136090.
    m_clock = m_clockBase + int64_t(Time::UnscaledNow());
}
