/*
 * Keeps every started task in one list and resumes its innermost waiting coroutine when the wait
 * is over. A `co_await` of a Wait records itself in the task that Resume has made current, and
 * Step later reads that record. Stopped and finished tasks are only marked, and leave the list in
 * the end-of-frame Step or in Clear.
 */
#include "engine/scene/TaskRunner.h"

#include "engine/scene/Scene.h"

struct TaskRunner::Running
{
    Ref<Component> owner;
    Task task;
    // The coroutine to resume, which is not the task's own when that one awaits another task.
    std::coroutine_handle<> waiting;
    // Lives in the waiting coroutine's frame.
    const Wait* wait = nullptr;
    int64_t sinceFrame = 0;
    double waited = 0;
    // A stopped task may be the one that is running, so it is only marked, and freed at the end of the frame.
    bool over = false;
};

namespace
{
using Running = TaskRunner::Running;

std::vector<std::unique_ptr<Running>> g_tasks;
Running* g_current = nullptr;

bool WaitIsOver(Running& running)
{
    const Wait& wait = *running.wait;
    // No wait ends in the frame it began, which is why NextFrame can be a wait of 0 seconds.
    if (running.sinceFrame == Time::Frame())
        return false;
    if (wait.kind == Wait::Kind::Condition)
    {
        bool holds = true;
        // Marked over beforehand, so that a condition that throws leaves the task ended; a normal
        // return takes the mark back.
        running.over = true;
        Guarded(running.owner.Get(), [&] {
            holds = wait.condition();
            running.over = false;
        });
        return holds && !running.over;
    }
    running.waited += wait.kind == Wait::Kind::Seconds ? Time::Delta() : Time::UnscaledDelta();
    // The allowance keeps a rounding error in the sum from costing another frame.
    return running.waited + 1e-5 >= wait.seconds;
}
}

Wait::Wait(Kind kind, float seconds, std::function<bool()> condition)
    : kind(kind), seconds(seconds), condition(std::move(condition))
{
}

void Wait::await_suspend(std::coroutine_handle<> waiting)
{
    g_current->waiting = waiting;
    g_current->wait = this;
    g_current->sinceFrame = Time::Frame();
    g_current->waited = 0;
}

Wait Seconds(float seconds)
{
    return {Wait::Kind::Seconds, seconds};
}

Wait RealSeconds(float seconds)
{
    return {Wait::Kind::RealSeconds, seconds};
}

Wait NextFrame()
{
    return RealSeconds(0);
}

Wait EndOfFrame()
{
    return {Wait::Kind::EndOfFrame, 0};
}

Wait Until(std::function<bool()> condition)
{
    return {Wait::Kind::Condition, 0, std::move(condition)};
}

void TaskRunner::Start(Component& owner, Task task)
{
    // Read before the move, which empties the task's handle.
    const std::coroutine_handle<> first = task.m_handle;
    Resume(*g_tasks.emplace_back(new Running{&owner, std::move(task), first}));
}

void TaskRunner::Resume(Running& running)
{
    // A task may start another while it runs, so the outer one is put back afterwards.
    Running* outer = std::exchange(g_current, &running);
    running.wait = nullptr;
    running.waiting.resume();
    g_current = outer;
    if (running.task.m_handle.done())
    {
        running.over = true;
        // Rethrows, under the guard, what the task's promise caught.
        Guarded(running.owner.Get(), [&] { running.task.await_resume(); });
    }
}

void TaskRunner::Stop(const Component& owner)
{
    for (const auto& running : g_tasks)
        if (running->owner.Get() == &owner)
            running->over = true;
}

void TaskRunner::Step(bool endOfFrame)
{
    // Tasks started during the walk have already run to their first wait, so the count is taken
    // beforehand. The list may grow, hence the index.
    for (size_t i = 0, count = g_tasks.size(); i < count; ++i)
    {
        Running& running = *g_tasks[i];
        running.over |= !running.owner;
        if (running.over || !running.wait || endOfFrame != (running.wait->kind == Wait::Kind::EndOfFrame))
            continue;
        if (endOfFrame || WaitIsOver(running))
            Resume(running);
    }
    if (!endOfFrame)
        return;
    // Freeing a task runs its destructors, which may start others.
    std::vector<std::unique_ptr<Running>> finished;
    for (auto& running : g_tasks)
        if (running->over)
            finished.push_back(std::move(running));
    std::erase(g_tasks, nullptr);
}

void TaskRunner::Clear()
{
    // Destructors may start tasks again, so this repeats until none are left.
    while (!g_tasks.empty())
        std::exchange(g_tasks, {}).clear();
}

size_t TaskRunner::Count()
{
    return g_tasks.size();
}
