/*
 * Passes log lines to the installed sink or, without one, to standard error. Info, Warning and
 * Error all go through Write, whose mutex also guards changes to the sink and the verbose flag.
 */
#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <utility>

namespace Log
{
namespace
{
// The local server logs from its own threads.
std::mutex g_mutex;
Sink g_sink;
std::atomic<int> g_errors;
bool g_verbose = false;

const char* Prefix(Level level)
{
    switch (level)
    {
    case Level::Error: return "error: ";
    case Level::Warning: return "warning: ";
    default: return "";
    }
}

void Write(Level level, std::string_view line)
{
    // Held while the sink runs, so a sink must not log or call SetSink itself: the mutex is not
    // recursive.
    std::lock_guard lock(g_mutex);
    if (g_sink)
        g_sink(level, line);
    else if (level != Level::Info || g_verbose)
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), int(line.size()), line.data());
}
}

void Info(std::string_view line)
{
    Write(Level::Info, line);
}

void Warning(std::string_view line)
{
    Write(Level::Warning, line);
}

void Error(std::string_view line)
{
    ++g_errors;
    Write(Level::Error, line);
}

int ErrorCount()
{
    return g_errors;
}

void SetVerbose(bool verbose)
{
    std::lock_guard lock(g_mutex);
    g_verbose = verbose;
}

Sink SetSink(Sink sink)
{
    std::lock_guard lock(g_mutex);
    // An empty sink brings the default output back.
    return std::exchange(g_sink, std::move(sink));
}
}
