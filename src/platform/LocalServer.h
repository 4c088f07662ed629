#pragma once

#include "platform/Post.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

// The game's server when it runs in this process. A post to it is handed over as the very body that HTTP would
// carry, to the function that the server's listener calls with it, and is answered on threads of its own, so that it
// never blocks a frame. Only the socket is left out: what is sent and answered, the limits and the failures are those
// of a post.
class LocalServer
{
public:
    // The body of the reply to a post's body; nothing for a post that the server turns away. Called on the threads
    // that answer, several at once.
    using Answer = std::function<std::optional<std::string>(std::string_view body)>;

    static constexpr size_t MaxThreads = 2;

    explicit LocalServer(Answer answer);
    ~LocalServer();
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    // A post that may outlive this server: it then fails, unless its answer was under way.
    std::unique_ptr<Post> Send(std::string_view field, std::string_view value);

    // Lets the answers under way end, fails the posts that wait and any sent later, and returns once none of its
    // threads runs, after which the answer is never called again.
    void Stop();

private:
    struct Exchange;
    class Posted;

    void Work();

    const Answer m_answer;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::shared_ptr<Exchange>> m_waiting;
    std::vector<std::thread> m_threads;
    size_t m_idle = 0;
    bool m_stopped = false;
};
