#include "server/http/HttpListener.h"

#include "engine/core/Format.h"
#include "platform/Post.h"
#include "server/FormPost.h"
#include "server/GameServer.h"

#include <algorithm>
#include <arpa/inet.h>
#include <charconv>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <httplib.h>
#include <map>
#include <mutex>
#include <netinet/tcp.h>
#include <unistd.h>

namespace
{
constexpr int BadRequest = 400, TooLarge = 413;
// More than a full save takes as a form.
constexpr size_t ReservedBody = 256 << 10;
}

// The library serves a socket only from its own accept loop, which can neither bound what one address holds nor drop
// a client that trickles. An explicit instantiation may name a private member: this reaches the function that serves
// one accepted socket (with its TLS handshake, when the server speaks TLS) through its virtual call.
namespace
{
using ServeSocket = bool (httplib::Server::*)(socket_t);
ServeSocket ServeOf();
template <ServeSocket Member>
struct Reach
{
    friend ServeSocket ServeOf() { return Member; }
};
template struct Reach<&httplib::Server::process_and_close_socket>;

using Clock = std::chrono::steady_clock;

// What counts as one sender: the address, and of IPv6 the network, which one machine usually holds whole.
std::string SenderOf(const sockaddr_storage& peer)
{
    char text[INET6_ADDRSTRLEN] = "";
    if (peer.ss_family == AF_INET)
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(peer).sin_addr, text, sizeof text);
    else if (peer.ss_family == AF_INET6)
    {
        in6_addr network = reinterpret_cast<const sockaddr_in6&>(peer).sin6_addr;
        if (!IN6_IS_ADDR_V4MAPPED(&network))
            std::fill(network.s6_addr + 8, network.s6_addr + 16, 0);
        inet_ntop(AF_INET6, &network, text, sizeof text);
    }
    return text;
}
}

// The open connections, each with the time by which it must be done with its part. A watchdog shuts down those that
// are late, which ends whatever read or write the library is blocked in.
class HttpListener::Connections
{
public:
    struct Connection
    {
        int socket;
        std::string sender;
        Clock::time_point deadline;
    };

    Connections() : m_watchdog([this] { Watch(); }) {}

    ~Connections()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_ended = true;
        }
        m_wake.notify_all();
        m_watchdog.join();
    }

    // Nothing when the sender holds too many already. The socket stays the caller's; the connection keeps a copy of it,
    // so that a late shutdown never reaches another connection that was given the same number.
    Connection* Open(int socket, std::string sender)
    {
        const std::lock_guard lock(m_mutex);
        int& held = m_perSender[sender];
        if (held >= ConnectionsPerAddress)
            return nullptr;
        const int copy = dup(socket);
        if (copy < 0)
            return nullptr;
        ++held;
        auto connection = std::make_unique<Connection>(Connection{copy, std::move(sender), Deadline(RequestSeconds)});
        return m_open.emplace(connection.get(), std::move(connection)).first->first;
    }

    void Close(Connection* connection)
    {
        const std::lock_guard lock(m_mutex);
        if (--m_perSender[connection->sender] == 0)
            m_perSender.erase(connection->sender);
        close(connection->socket);
        m_open.erase(connection);
    }

    // No limit while the game server answers: that is our time, not the client's.
    void Hold(Connection* connection)
    {
        const std::lock_guard lock(m_mutex);
        connection->deadline = Clock::time_point::max();
    }

    void Release(Connection* connection, int seconds)
    {
        const std::lock_guard lock(m_mutex);
        connection->deadline = Deadline(seconds);
    }

    void ShutDownAll()
    {
        const std::lock_guard lock(m_mutex);
        for (const auto& [connection, owned] : m_open)
            shutdown(connection->socket, SHUT_RDWR);
    }

private:
    static Clock::time_point Deadline(int seconds) { return Clock::now() + std::chrono::seconds(seconds); }

    void Watch()
    {
        std::unique_lock lock(m_mutex);
        while (!m_ended)
        {
            m_wake.wait_for(lock, std::chrono::milliseconds(100));
            const Clock::time_point now = Clock::now();
            for (const auto& [connection, owned] : m_open)
            {
                if (connection->deadline <= now)
                {
                    shutdown(connection->socket, SHUT_RDWR);
                    connection->deadline = Clock::time_point::max();
                }
            }
        }
    }

public:
    // The connection that this worker serves.
    static thread_local Connection* served;

private:
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_ended = false;
    std::map<Connection*, std::unique_ptr<Connection>> m_open;
    std::map<std::string, int> m_perSender;
    std::thread m_watchdog;
};

thread_local HttpListener::Connections::Connection* HttpListener::Connections::served = nullptr;

// The library's server, plain or with TLS, from which only the serving of one socket is used.
class HttpListener::Http
{
public:
    explicit Http(const std::optional<Tls>& tls)
        : server(tls ? std::make_unique<httplib::SSLServer>(tls->certificate.c_str(), tls->key.c_str())
                     : std::make_unique<httplib::Server>())
    {
        if (!server->is_valid())
            throw std::runtime_error(Format("cannot use the certificate {0} with the key {1}",
                                            tls->certificate.string(), tls->key.string()));
    }

    // Binds through the library, which sets the socket up as it expects, and gives the listening socket.
    int Bind(const std::string& host, int port)
    {
        struct Binder : httplib::Server
        {
            static auto Socket() { return &Binder::svr_sock_; }
        };
        const int bound = port == 0 ? server->bind_to_any_port(host) : server->bind_to_port(host, port) ? port : -1;
        if (bound < 0)
            throw std::runtime_error(Format("cannot listen on {0} port {1}", host, port));
        listening = (*server).*Binder::Socket();
        // The library asks for only five waiting connections.
        ::listen(listening, SOMAXCONN);
        return bound;
    }

    void Serve(int socket) { ((*server).*ServeOf())(socket); }

    std::unique_ptr<httplib::Server> server;
    int listening = -1;
    std::atomic<bool> stopping = false;
};

HttpListener::HttpListener(GameServer& server, Cipher cipher, const std::string& host, int port, size_t threads,
                           const std::optional<Tls>& tls)
    : m_connections(std::make_unique<Connections>()), m_http(std::make_unique<Http>(tls))
{
    httplib::Server& http = *m_http->server;
    http.set_tcp_nodelay(true).set_keep_alive_max_count(1).set_payload_max_length(Post::MaxSize);
    http.set_keep_alive_timeout(RequestSeconds).set_read_timeout(RequestSeconds).set_write_timeout(ReplySeconds);
    // The default would let a second server share the port and take half of the requests.
    http.set_socket_options([](int socket) {
        const int on = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    });
    // Anything but our post is turned away before its body is read.
    http.set_pre_routing_handler([](const httplib::Request& request, httplib::Response& response) {
        if (request.method == "POST" && request.path == "/" && !request.is_multipart_form_data() &&
            !request.has_header("Content-Encoding"))
            return httplib::Server::HandlerResponse::Unhandled;
        response.status = BadRequest;
        return httplib::Server::HandlerResponse::Handled;
    });
    http.Post("/", [this, &server, cipher](const httplib::Request& request, httplib::Response& response,
                                           const httplib::ContentReader& read) {
        std::string form;
        // Room for a usual body at once. What is stated beyond it is not taken on trust, so that a client who
        // names a huge body and sends none of it holds no more than that.
        const std::string& stated = request.get_header_value("Content-Length");
        if (size_t length = 0; std::from_chars(stated.data(), stated.data() + stated.size(), length).ec == std::errc())
            form.reserve(std::min(length, ReservedBody));
        if (!read([&](const char* data, size_t size) { return form.append(data, size).size() <= Post::MaxSize; }))
        {
            response.status = TooLarge;
            return;
        }
        m_connections->Hold(Connections::served);
        if (const auto reply = FormPost::Answer(server, cipher, form, Connections::served->sender))
            response.set_content(*reply, "text/plain");
        else
            response.status = BadRequest;
        m_connections->Release(Connections::served, ReplySeconds);
    });

    const int bound = m_http->Bind(host, port);
    m_url = Format(host.find(':') == host.npos ? "{0}://{1}:{2}/" : "{0}://[{1}]:{2}/", tls ? "https" : "http", host,
                   bound);
    m_thread = std::thread([this, threads] {
        httplib::ThreadPool workers(threads);
        for (;;)
        {
            sockaddr_storage peer{};
            socklen_t size = sizeof peer;
            const int socket = accept4(m_http->listening, reinterpret_cast<sockaddr*>(&peer), &size, SOCK_CLOEXEC);
            if (socket < 0)
            {
                if (m_http->stopping)
                    break;
                if (errno == EINTR || errno == ECONNABORTED || errno == EAGAIN || errno == EPROTO)
                    continue;
                // Out of descriptors or memory: the waiting connections stay in the backlog until some are closed.
                if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM)
                {
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                    continue;
                }
                std::fprintf(stderr, "server: cannot take connections: %s\n", std::strerror(errno));
                break;
            }
            const int on = 1;
            setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
            Connections::Connection* connection = m_connections->Open(socket, SenderOf(peer));
            if (!connection)
            {
                close(socket);
                continue;
            }
            workers.enqueue([this, socket, connection] {
                Connections::served = connection;
                m_http->Serve(socket);
                m_connections->Close(connection);
            });
        }
        workers.shutdown();
    });
}

HttpListener::~HttpListener()
{
    m_http->stopping = true;
    shutdown(m_http->listening, SHUT_RDWR);
    m_connections->ShutDownAll();
    m_thread.join();
    close(m_http->listening);
}

size_t HttpListener::ThreadsForMachine()
{
    return std::clamp<size_t>(16 * std::max(1u, std::thread::hardware_concurrency()), 64, 512);
}
