#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

// A resumable sequence. `Component::Start` runs it up to its first wait; a task can also `co_await` another task.
// Its parameters must be values, and it must not be a capturing lambda, since it outlives the call that made it.
class [[nodiscard]] Task
{
public:
    struct promise_type
    {
        std::coroutine_handle<> caller = std::noop_coroutine();
        std::exception_ptr error;

        struct BackToCaller : std::suspend_always
        {
            auto await_suspend(std::coroutine_handle<promise_type> done) noexcept { return done.promise().caller; }
        };
        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() { return {}; }
        BackToCaller final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Task(Task&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    ~Task()
    {
        if (m_handle)
            m_handle.destroy();
    }

    bool await_ready() const { return false; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> caller)
    {
        m_handle.promise().caller = caller;
        return m_handle;
    }
    void await_resume() const
    {
        if (m_handle.promise().error)
            std::rethrow_exception(m_handle.promise().error);
    }

private:
    friend class TaskRunner;
    explicit Task(std::coroutine_handle<promise_type> handle) : m_handle(handle) {}

    std::coroutine_handle<promise_type> m_handle;
};

// What a task waits for: `co_await Seconds(0.5f)`.
struct Wait : std::suspend_always
{
    enum class Kind
    {
        Seconds,
        RealSeconds,
        EndOfFrame,
        Condition
    };

    Wait(Kind kind, float seconds, std::function<bool()> condition = {});
    bool await_ready() const { return condition && condition(); }
    void await_suspend(std::coroutine_handle<> waiting);

    Kind kind;
    float seconds;
    std::function<bool()> condition;
};

// Scaled seconds; at least until the next frame.
Wait Seconds(float seconds);
Wait RealSeconds(float seconds);
Wait NextFrame();
Wait EndOfFrame();
// Tested now and then once a frame. GCC 12 destroys a temporary inside `co_await` twice if it is an aggregate or a
// lambda that owns something, so capture only pointers and references here.
Wait Until(std::function<bool()> condition);
