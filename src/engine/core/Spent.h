#pragma once

#include <array>
#include <chrono>
#include <utility>

// Where a thread's time goes, for measuring a slow frame: each phase counts the time spent in it less what it spent in
// a phase within it, so that the phases add up to the time they were timed over.
namespace Spent
{
enum Phase
{
    Other,
    Building,
    Layout,
    Listing,
    Rasterising,
    Waiting,
    Drawing,
    // Waiting for the server's answer, which only the driver does, for its runs to come out the same.
    Answer,
    Phases
};

// Seconds in each phase since the thread started.
using Tally = std::array<double, Phases>;

namespace Detail
{
using Clock = std::chrono::steady_clock;
inline thread_local Tally g_tally{};
inline thread_local Phase g_current = Other;
inline thread_local Clock::time_point g_since = Clock::now();

inline Phase Switch(Phase to)
{
    const Clock::time_point now = Clock::now();
    g_tally[g_current] += std::chrono::duration<double>(now - g_since).count();
    g_since = now;
    return std::exchange(g_current, to);
}
}

// Counts this thread's time to `phase` for as long as it stands.
class In
{
public:
    explicit In(Phase phase) : m_outer(Detail::Switch(phase)) {}
    ~In() { Detail::Switch(m_outer); }
    In(const In&) = delete;
    In& operator=(const In&) = delete;

private:
    Phase m_outer;
};

inline Tally Now()
{
    Detail::Switch(Detail::g_current);
    return Detail::g_tally;
}

inline const char* Name(Phase phase)
{
    constexpr const char* names[] = {"other",       "building", "layout",  "listing",
                                     "rasterising", "waiting",  "drawing", "answer"};
    return names[phase];
}
}
