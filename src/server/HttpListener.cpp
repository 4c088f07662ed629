#include "server/HttpListener.h"

#include "engine/core/Format.h"
#include "platform/HttpPost.h"
#include "server/GameServer.h"

#include <charconv>
#include <httplib.h>

namespace
{
constexpr int BadRequest = 400, TooLarge = 413;

// The library's own form reader stops at 8 KB, which is less than one save.
std::optional<std::string> ReadDataField(std::string_view form)
{
    constexpr std::string_view prefix = "data=";
    if (!form.starts_with(prefix))
        return std::nullopt;
    std::string value;
    value.reserve(form.size());
    for (size_t at = prefix.size(); at < form.size() && form[at] != '&'; ++at)
    {
        unsigned char byte = form[at] == '+' ? ' ' : form[at];
        if (byte == '%')
        {
            const char* digits = form.data() + at + 1;
            if (form.size() - at < 3 || std::from_chars(digits, digits + 2, byte, 16).ptr != digits + 2)
                return std::nullopt;
            at += 2;
        }
        value.push_back(char(byte));
    }
    return value;
}
}

// The library's server, with room for more than five waiting connections.
class HttpListener::Http : public httplib::Server
{
public:
    void WidenBacklog() { ::listen(svr_sock_, SOMAXCONN); }

    std::atomic<bool> ended = false;
};

HttpListener::HttpListener(GameServer& server, Cipher cipher, const std::string& host, int port, size_t threads)
    : m_http(std::make_unique<Http>())
{
    m_http->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    m_http->set_tcp_nodelay(true).set_keep_alive_max_count(1).set_payload_max_length(HttpPost::MaxSize);
    // The default would let a second server share the port and take half of the requests.
    m_http->set_socket_options([](int socket) {
        const int on = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    });
    // Anything but our post is turned away before its body is read.
    m_http->set_pre_routing_handler([](const httplib::Request& request, httplib::Response& response) {
        if (request.method == "POST" && request.path == "/" && !request.is_multipart_form_data() &&
            !request.has_header("Content-Encoding"))
            return Http::HandlerResponse::Unhandled;
        response.status = BadRequest;
        return Http::HandlerResponse::Handled;
    });
    m_http->Post("/", [&server, cipher](const httplib::Request&, httplib::Response& response,
                                        const httplib::ContentReader& read) {
        std::string form;
        if (!read([&](const char* data, size_t size) { return form.append(data, size).size() <= HttpPost::MaxSize; }))
        {
            response.status = TooLarge;
            return;
        }
        // One answer for every way of being garbage, so that it tells nothing about the padding.
        const auto data = ReadDataField(form);
        const auto json = data ? cipher.Decrypt(*data) : std::nullopt;
        if (const auto reply = json ? server.Answer(*json) : std::nullopt)
            response.set_content(cipher.Encrypt(*reply), "text/plain");
        else
            response.status = BadRequest;
    });

    const int bound = port == 0 ? m_http->bind_to_any_port(host) : m_http->bind_to_port(host, port) ? port : -1;
    if (bound < 0)
        throw std::runtime_error(Format("cannot listen on {0} port {1}", host, port));
    m_http->WidenBacklog();
    m_url = Format(host.find(':') == host.npos ? "http://{0}:{1}/" : "http://[{0}]:{1}/", host, bound);
    m_thread = std::thread([this] {
        m_http->listen_after_bind();
        m_http->ended = true;
    });
}

HttpListener::~HttpListener()
{
    // A stop that comes before the thread listens would be missed.
    while (!m_http->is_running() && !m_http->ended)
        std::this_thread::yield();
    m_http->stop();
    m_thread.join();
}
