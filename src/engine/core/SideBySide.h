#pragma once

#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>
#include <vector>

// Runs `each(i)` for every i below `count`, on this thread and on up to three more: one more for each `perThread`
// items. Returns what each threw, by its index, so that the caller can name the first fault in order, as if they had
// run one by one.
template <class Each>
std::vector<std::exception_ptr> SideBySide(size_t count, size_t perThread, const Each& each)
{
    std::vector<std::exception_ptr> faults(count);
    std::atomic<size_t> next = 0;
    const auto run = [&] {
        for (size_t i; (i = next++) < count;)
            try
            {
                each(i);
            }
            catch (...)
            {
                faults[i] = std::current_exception();
            }
    };
    {
        std::vector<std::jthread> helpers;
        for (size_t more = std::min<size_t>(3, count / perThread); more > 0; --more)
            helpers.emplace_back(run);
        run();
    }
    return faults;
}

// Throws the first of them, if any.
inline void ThrowFirst(const std::vector<std::exception_ptr>& faults)
{
    for (const std::exception_ptr& fault : faults)
        if (fault)
            std::rethrow_exception(fault);
}
