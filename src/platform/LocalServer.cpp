/*
 * Answers posts in this process on at most MaxThreads threads. Send wraps the body in an Exchange,
 * queues it and returns a Posted that shares it; Work takes it from the queue, calls the answer
 * and finishes the exchange, from which Posted::Wait takes the text or the error. m_mutex guards
 * the queue, the threads, the idle count and the stop flag, while each exchange has a mutex of its
 * own. Stop must not be called from within the answer, since a thread cannot join itself.
 */
#include "platform/LocalServer.h"

#include <exception>

// What a post and the thread that answers it share, so that either may be gone before the other.
struct LocalServer::Exchange
{
    explicit Exchange(std::string body) : body(std::move(body)) {}

    void Finish(std::string reply, std::string failure)
    {
        {
            const std::lock_guard lock(mutex);
            text = std::move(reply);
            error = std::move(failure);
            done = true;
        }
        // Notified after the lock is released, so that the woken thread does not run straight into
        // it.
        finished.notify_all();
    }

    const std::string body;
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    std::string text, error;
};

class LocalServer::Posted : public Post
{
public:
    explicit Posted(std::shared_ptr<Exchange> exchange) : m_exchange(std::move(exchange)) {}

    // A limit of zero only looks at the flag.
    bool Done() override { return Wait(std::chrono::milliseconds(0)); }

    bool Wait(std::chrono::milliseconds limit) override
    {
        if (!m_exchange)
            return true;
        {
            std::unique_lock lock(m_exchange->mutex);
            if (!m_exchange->finished.wait_for(lock, limit, [&] { return m_exchange->done; }))
                return false;
            m_text = std::move(m_exchange->text);
            m_error = std::move(m_exchange->error);
        }
        // Outside the lock's block, because this may destroy the exchange and its mutex with it.
        m_exchange.reset();
        return true;
    }

private:
    // Let go once the post is done.
    std::shared_ptr<Exchange> m_exchange;
};

LocalServer::LocalServer(Answer answer) : m_answer(std::move(answer)) {}

LocalServer::~LocalServer()
{
    Stop();
}

std::unique_ptr<Post> LocalServer::Send(std::string_view field, std::string_view value)
{
    auto exchange = std::make_shared<Exchange>(Post::Form(field, value));
    {
        const std::lock_guard lock(m_mutex);
        if (!m_stopped)
        {
            // One thread serves the usual one request at a time; a second one comes only for a request that is sent
            // while another is answered, such as one that the game gave up waiting for.
            if (m_idle == 0 && m_threads.size() < MaxThreads)
                m_threads.emplace_back([this] { Work(); });
            // A thread started just above cannot miss this: it first needs m_mutex, which is held
            // until the return.
            m_waiting.push_back(exchange);
            m_wake.notify_one();
            return std::make_unique<Posted>(std::move(exchange));
        }
    }
    exchange->Finish("", "the game's server has stopped");
    return std::make_unique<Posted>(std::move(exchange));
}

void LocalServer::Stop()
{
    std::vector<std::thread> threads;
    std::deque<std::shared_ptr<Exchange>> waiting;
    {
        const std::lock_guard lock(m_mutex);
        m_stopped = true;
        // Taken out under the lock but joined without it, since Work needs m_mutex to see the flag
        // and leave. A second call finds both lists empty.
        threads.swap(m_threads);
        waiting.swap(m_waiting);
    }
    m_wake.notify_all();
    for (const auto& exchange : waiting)
        exchange->Finish("", "the game's server has stopped");
    for (std::thread& thread : threads)
        thread.join();
}

void LocalServer::Work()
{
    std::unique_lock lock(m_mutex);
    for (;;)
    {
        ++m_idle;
        m_wake.wait(lock, [&] { return m_stopped || !m_waiting.empty(); });
        --m_idle;
        if (m_stopped)
            return;
        const std::shared_ptr<Exchange> exchange = std::move(m_waiting.front());
        m_waiting.pop_front();
        // The answer runs unlocked, so that Send and the other thread can go on meanwhile.
        lock.unlock();
        try
        {
            std::optional<std::string> reply = m_answer(exchange->body);
            if (!reply)
                exchange->Finish("", "the server turned the request away");
            else if (reply->size() > Post::MaxSize)
                exchange->Finish("", "the server's reply is too large");
            else
                exchange->Finish(std::move(*reply), "");
        }
        catch (const std::exception& error)
        {
            exchange->Finish("", std::string("the server failed: ") + error.what());
        }
        lock.lock();
    }
}
