#pragma once

#include "game/shell/CommonOptions.h"

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <stdexcept>
#include <vector>

class Backend;
class TempFolder;

// The words of a command or condition, after its name.
using Args = std::span<const std::string>;

// The real game without a display, played by the commands of docs/driver.md. Whatever fails throws.
class Driver
{
public:
    struct Options : CommonOptions
    {
        int64_t seed = 1;
        // The server's clock at the start, in Unix seconds: by default noon of Monday 2025-01-06, server time.
        int64_t clock = 1736132400;
        bool verbose = false;
    };

    explicit Driver(Options options);
    ~Driver();

    // One command a line.
    void Run(std::string_view script);
    void Run(Args words);
    bool Holds(Args condition);
    // Fails when the frame logged an error.
    void Step();
    void Wait(double seconds);
    // False when the time ran out first.
    bool WaitUntil(const std::function<bool()>& done, double seconds);
    // Ends the game as closing its window does.
    void Close();

    int64_t Clock() const { return m_clock; }
    void MoveClock(int64_t seconds);

    // When set, it is handed every step to run, so that it can draw or time it.
    std::function<void(const std::function<void()>& step)> timeStep;
    // What `let` remembered.
    std::map<std::string, std::string> variables;

private:
    void FailOnLoggedError();

    std::unique_ptr<TempFolder> m_tempData;
    int64_t m_clockBase;
    // Read by the server's threads.
    std::atomic<int64_t> m_clock;
    std::unique_ptr<Backend> m_backend;
    int m_errorsSeen;
};

// Splits at blanks, keeps what is quoted together, and stops at a word that starts with "#".
std::vector<std::string> SplitCommand(std::string_view line);
double NumberArg(const std::string& word);

// A static object of this type adds a command.
struct DriveCommand
{
    DriveCommand(const char* name, size_t leastArgs, size_t mostArgs, void (*run)(Driver&, Args));
};

// A static object of this type adds a condition for `until` and `expect`.
struct DriveCondition
{
    DriveCondition(const char* name, size_t argCount, bool (*holds)(Args));
};
