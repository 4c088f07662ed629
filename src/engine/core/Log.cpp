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

void Write(Level level, std::string_view line)
{
    std::lock_guard lock(g_mutex);
    if (g_sink)
        g_sink(level, line);
    else
        std::fprintf(stderr, "%s%.*s\n", level == Level::Error ? "error: " : "", int(line.size()), line.data());
}
}

void Info(std::string_view line)
{
    Write(Level::Info, line);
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

Sink SetSink(Sink sink)
{
    std::lock_guard lock(g_mutex);
    return std::exchange(g_sink, std::move(sink));
}
}
