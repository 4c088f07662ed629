/*
 * Plays commands from standard input one line at a time, and a script file is simply put in place
 * of standard input. Each line goes to the Driver, except `restart`, which closes the driver and
 * replaces the process with a fresh one. The line number, clock, temporary data folder and
 * variables cross over as hidden --resume flags, while the open input carries its own position. A
 * signal ends the reading like the end of the input does, so both go through the same closing.
 */
#include "drive/Script.h"

#include "drive/Driver.h"
#include "engine/draw/RasterStore.h"
#include "platform/TempFolder.h"
#include "server/Calendar.h"

#include "game/net/UnsavedWindow.h"

#include <CLI/CLI.hpp>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace
{
// The type that a signal handler may write to. ReadLine checks it before each byte and once more
// at the end.
volatile std::sig_atomic_t g_signalled = 0;

// As the game does: SIGINT and SIGTERM close it with its last save, and so does SIGHUP unless it was started to outlive
// its terminal. The handlers interrupt the read of the next line, and the closing follows.
void CloseOnSignals()
{
    // The flags stay zero, which leaves out SA_RESTART: a blocked read then fails instead of
    // resuming, and ReadLine returns.
    struct sigaction action = {};
    action.sa_handler = [](int) { g_signalled = 1; };
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
    {
        struct sigaction before = {};
        // Only asks for the present handling. A SIGHUP that was set to be ignored, as nohup does,
        // stays ignored.
        sigaction(signal, nullptr, &before);
        if (signal != SIGHUP || before.sa_handler != SIG_IGN)
            sigaction(signal, &action, nullptr);
    }
}

// Unbuffered, so that the program which `restart` starts reads on from the next line.
bool ReadLine(std::string& line)
{
    line.clear();
    char c = 0;
    while (!g_signalled && read(STDIN_FILENO, &c, 1) == 1 && c != '\n')
        line += c;
    // An empty line still counts, because c holds its newline. A last line without a newline
    // counts because it has text. At the end of the input neither holds, and a line that a signal
    // cut short is dropped.
    return !g_signalled && (c == '\n' || !line.empty());
}

// What the driver hands to the process that follows a `restart`.
struct Resumed
{
    // The lines read so far, used to number errors. Anything but 0 also marks a process that
    // follows a `restart`.
    int line = 0;
    // Empty when the user named a data folder, since that flag is passed on by itself.
    std::string tempData;
    std::map<std::string, std::string> variables;
};

// A new process, so that nothing but the data folder can carry the game's state over.
[[noreturn]] void Restart(std::vector<std::string> words, const Resumed& resumed, int64_t clock)
{
    // The resume flags are always appended last, so cutting from the first one removes the whole
    // set of an earlier restart and they do not pile up.
    words.erase(std::ranges::find(words, "--resume-line"), words.end());
    words.insert(words.end(), {"--resume-line", std::to_string(resumed.line), "--resume-clock", std::to_string(clock)});
    if (!resumed.tempData.empty())
        words.insert(words.end(), {"--resume-data", resumed.tempData});
    for (const auto& [name, value] : resumed.variables)
        words.insert(words.end(), {"--resume-let", name, value});
    // These pointers lead into the strings of words, which must not change from here on. execv
    // needs the closing null.
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    // execv drops whatever is still buffered in this process.
    std::cout.flush();
    execv(std::filesystem::read_symlink("/proc/self/exe").c_str(), argv.data());
    throw std::runtime_error("cannot start again");
}
}

int RunScript(int argc, char** argv)
{
    Driver::Options options;
    // 0 stands for a clock not yet set. --resume-clock fills it after a restart, and then --date
    // is not read again.
    options.clock = 0;
    Resumed resumed;
    std::string script, date;
    CLI::App app("Plays Tessbrook from a script or standard input, without a display.");
    options.AddTo(app);
    app.add_option("--seed", options.seed, "The same seed, date and script give the same run")->capture_default_str();
    app.add_option("--date", date, "The server's time at the start, such as 2025-01-06T12:00; by default now");
    app.add_flag("--verbose", options.verbose, "Shows the whole log, not only errors");
    app.add_option("script", script, "One command a line")->check(CLI::ExistingFile);
    std::string bakeRasters;
    app.add_option("--bake-rasters", bakeRasters,
                   "Writes every picture rasterised on the way to FILE, for the game to start from")
        ->group("");
    app.add_option("--resume-line", resumed.line)->group("");
    app.add_option("--resume-clock", options.clock)->group("");
    app.add_option("--resume-data", resumed.tempData)->group("");
    app.add_option("--resume-let", resumed.variables)->group("");
    // Returns from RunScript by itself after --help or a bad flag.
    CLI11_PARSE(app, argc, argv);

    try
    {
        // The copy that dup2 makes stays open across execv, with its read position, so a resumed
        // process must not open the script again. A failed open gives -1, which makes dup2 fail as
        // well, so one test covers both.
        if (resumed.line == 0 && !script.empty() && dup2(open(script.c_str(), O_RDONLY | O_CLOEXEC), STDIN_FILENO) < 0)
            throw std::runtime_error("cannot be read");
        if (options.clock == 0)
            options.clock = date.empty() ? std::time(nullptr) : Calendar::ParseDate(date);
        // Declared before the driver, so that the folder outlives it. execv runs no destructors,
        // so at a restart the folder stays for the next process to take over by its path.
        std::optional<TempFolder> tempData;
        if (options.dataDir.empty())
            options.dataDir = resumed.tempData =
                (resumed.tempData.empty() ? tempData.emplace() : tempData.emplace(resumed.tempData)).Path();

        if (!bakeRasters.empty())
            RasterStore::Record();
        CloseOnSignals();
        auto driver = std::make_unique<Driver>(options);
        driver->variables = resumed.variables;
        for (std::string line; ReadLine(line); std::cout.flush())
        {
            // Counted before the line runs, so that an error names the line that caused it.
            ++resumed.line;
            if (SplitCommand(line) != std::vector<std::string>{"restart"})
            {
                driver->Run(line);
                continue;
            }
            // The order matters: close first, read the variables and the clock while the driver
            // still exists, then destroy it, because nothing is cleaned up once execv succeeds.
            driver->Close();
            resumed.variables = driver->variables;
            const int64_t clock = driver->Clock();
            driver.reset();
            Restart({argv, argv + argc}, resumed, clock);
        }
        driver->Close();
        if (!bakeRasters.empty())
            RasterStore::Write(bakeRasters);
        // After a signal nobody can be asked to try the last save again.
        if (g_signalled && UnsavedWindow::LastSaveFailed())
            throw std::runtime_error("the progress since the last save could not be saved");
        return 0;
    }
    catch (const std::exception& error)
    {
        std::cerr << (script.empty() ? "input" : script) << ':' << resumed.line << ": " << error.what() << '\n';
        return 1;
    }
}
