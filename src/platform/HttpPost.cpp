/*
 * Sends one form post through libcurl's multi interface without blocking. The constructor prepares
 * and starts the transfer; from then on it moves only inside Done, which Wait calls in a loop,
 * sleeping on the sockets in between. Collect gathers the reply in m_text, and Done turns the
 * outcome into m_done and m_error. The libcurl calls go through a table of functions that is
 * loaded once per process.
 */
#include "platform/HttpPost.h"

#include "engine/core/Library.h"

#include <curl/curl.h>
#include <stdexcept>

namespace
{
// A long, because easy_setopt is variadic and reads this option as one. It limits the whole
// transfer, not just the connecting.
constexpr long GiveUpSeconds = 60;

// The HTTP library and what it brings are a score of files, which would add milliseconds to every start, so it is
// opened with the first post, or ahead by HttpPost::Prepare.
struct Functions
{
    decltype(&curl_global_init) global_init;
    decltype(&curl_easy_strerror) easy_strerror;
    decltype(&curl_easy_init) easy_init;
    decltype(&curl_easy_setopt) easy_setopt;
    decltype(&curl_easy_cleanup) easy_cleanup;
    decltype(&curl_free) free;
    decltype(&curl_slist_append) slist_append;
    decltype(&curl_slist_free_all) slist_free_all;
    decltype(&curl_multi_init) multi_init;
    decltype(&curl_multi_add_handle) multi_add_handle;
    decltype(&curl_multi_remove_handle) multi_remove_handle;
    decltype(&curl_multi_cleanup) multi_cleanup;
    decltype(&curl_multi_perform) multi_perform;
    decltype(&curl_multi_info_read) multi_info_read;
    decltype(&curl_multi_poll) multi_poll;
    decltype(&curl_url) url;
    decltype(&curl_url_set) url_set;
    decltype(&curl_url_get) url_get;
    decltype(&curl_url_cleanup) url_cleanup;
};

template <class Function>
void Take(void* library, const char* name, Function& function)
{
    Library::Take(library, name, function, "the HTTP library");
}

const Functions& Curl()
{
    // Initialised once, even when several threads ask together. If the loading throws, the next
    // call tries again.
    static const Functions functions = [] {
        void* library = Library::Open("libcurl.so.4");
        if (!library)
            throw std::runtime_error("cannot open the HTTP library: " + Library::Error());
        Functions loaded;
        Take(library, "curl_global_init", loaded.global_init);
        Take(library, "curl_easy_strerror", loaded.easy_strerror);
        Take(library, "curl_easy_init", loaded.easy_init);
        Take(library, "curl_easy_setopt", loaded.easy_setopt);
        Take(library, "curl_easy_cleanup", loaded.easy_cleanup);
        Take(library, "curl_free", loaded.free);
        Take(library, "curl_slist_append", loaded.slist_append);
        Take(library, "curl_slist_free_all", loaded.slist_free_all);
        Take(library, "curl_multi_init", loaded.multi_init);
        Take(library, "curl_multi_add_handle", loaded.multi_add_handle);
        Take(library, "curl_multi_remove_handle", loaded.multi_remove_handle);
        Take(library, "curl_multi_cleanup", loaded.multi_cleanup);
        Take(library, "curl_multi_perform", loaded.multi_perform);
        Take(library, "curl_multi_info_read", loaded.multi_info_read);
        Take(library, "curl_multi_poll", loaded.multi_poll);
        Take(library, "curl_url", loaded.url);
        Take(library, "curl_url_set", loaded.url_set);
        Take(library, "curl_url_get", loaded.url_get);
        Take(library, "curl_url_cleanup", loaded.url_cleanup);
        return loaded;
    }();
    return functions;
}

size_t Collect(char* data, size_t, size_t size, void* target)
{
    auto& text = *static_cast<std::string*>(target);
    // A count other than the one offered makes libcurl abort the transfer with a write error, so a
    // reply past MaxSize fails the post instead of filling the memory.
    if (text.size() + size > HttpPost::MaxSize)
        return 0;
    text.append(data, size);
    return size;
}

bool IsLoopback(const std::string& url)
{
    CURLU* parts = Curl().url();
    char* name = nullptr;
    Curl().url_set(parts, CURLUPART_URL, url.c_str(), CURLU_GUESS_SCHEME);
    Curl().url_get(parts, CURLUPART_HOST, &name, 0);
    // The name is still null when the URL cannot be parsed; the host is then empty and does not
    // count as loopback.
    const std::string host = name ? name : "";
    Curl().free(name);
    Curl().url_cleanup(parts);
    // The test for digits and dots keeps out a host name that merely begins with "127.".
    return host == "localhost" || host == "[::1]" ||
           (host.starts_with("127.") && host.find_first_not_of("0123456789.") == std::string::npos);
}
}

namespace
{
std::string& Authorities()
{
    static std::string authorities;
    return authorities;
}
}

void HttpPost::Prepare()
{
    Curl();
}

void HttpPost::TrustOnly(std::string authorities)
{
    // The constructor reads this, so a post that is already made keeps the authorities it began
    // with.
    Authorities() = std::move(authorities);
}

HttpPost::HttpPost(const std::string& url, std::string_view field, std::string_view value, const std::string& from)
{
    // Runs once for the process and keeps its result, so after a failure each later post throws
    // the same error.
    static const CURLcode started = Curl().global_init(CURL_GLOBAL_DEFAULT);
    if (started != CURLE_OK)
        throw std::runtime_error(Curl().easy_strerror(started));
    m_transfers = Curl().multi_init();
    m_transfer = Curl().easy_init();

    m_body = Form(field, value);

    // Requests are minutes apart, so an open connection would only hold one of the server's threads.
    m_headers = Curl().slist_append(Curl().slist_append(nullptr, "Connection: close"), "Expect:");
    Curl().easy_setopt(m_transfer, CURLOPT_URL, url.c_str());
    Curl().easy_setopt(m_transfer, CURLOPT_PROTOCOLS_STR, "http,https");
    Curl().easy_setopt(m_transfer, CURLOPT_HTTPHEADER, m_headers);
    Curl().easy_setopt(m_transfer, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(m_body.size()));
    // libcurl keeps this pointer and makes no copy, so m_body must not change while the transfer
    // lives.
    Curl().easy_setopt(m_transfer, CURLOPT_POSTFIELDS, m_body.c_str());
    Curl().easy_setopt(m_transfer, CURLOPT_WRITEFUNCTION, Collect);
    Curl().easy_setopt(m_transfer, CURLOPT_WRITEDATA, &m_text);
    // A status of 400 or above becomes an error instead of a reply.
    Curl().easy_setopt(m_transfer, CURLOPT_FAILONERROR, 1L);
    // Keeps libcurl from using signals for its timeouts, which would disturb a program with
    // several threads.
    Curl().easy_setopt(m_transfer, CURLOPT_NOSIGNAL, 1L);
    Curl().easy_setopt(m_transfer, CURLOPT_TIMEOUT, GiveUpSeconds);
    Curl().easy_setopt(m_transfer, CURLOPT_ERRORBUFFER, m_detail);
    Curl().easy_setopt(m_transfer, CURLOPT_SSL_VERIFYPEER, 1L);
    Curl().easy_setopt(m_transfer, CURLOPT_SSL_VERIFYHOST, 2L);
    // The prefix tells libcurl that this is an address or host name, not the name of a network
    // interface.
    if (!from.empty())
        Curl().easy_setopt(m_transfer, CURLOPT_INTERFACE, ("host!" + from).c_str());
    if (!Authorities().empty())
        Curl().easy_setopt(m_transfer, CURLOPT_CAINFO, Authorities().c_str());
    // An empty proxy also overrides the proxy variables of the environment. A proxy elsewhere
    // would take a loopback address for its own machine.
    if (IsLoopback(url))
        Curl().easy_setopt(m_transfer, CURLOPT_PROXY, "");
    Curl().multi_add_handle(m_transfers, m_transfer);
    // Starts the request now instead of when the caller first asks.
    Done();
}

HttpPost::~HttpPost()
{
    // The transfer leaves the multi handle before either is freed, and the headers go last because
    // the transfer points to them.
    Curl().multi_remove_handle(m_transfers, m_transfer);
    Curl().easy_cleanup(m_transfer);
    Curl().multi_cleanup(m_transfers);
    Curl().slist_free_all(m_headers);
}

bool HttpPost::Done()
{
    if (m_done)
        return true;
    int running = 0, queued = 0;
    if (Curl().multi_perform(m_transfers, &running) == CURLM_OK && running > 0)
        return false;
    const CURLMsg* outcome = Curl().multi_info_read(m_transfers, &queued);
    // There is no message when the multi interface itself failed; the post then ends with a
    // general error instead of staying open.
    const CURLcode code = outcome ? outcome->data.result : CURLE_FAILED_INIT;
    if (code == CURLE_PEER_FAILED_VERIFICATION || code == CURLE_SSL_CACERT_BADFILE)
        m_error = std::string("The server's certificate is not trusted, so nothing was sent: ") +
                  (*m_detail ? m_detail : Curl().easy_strerror(code));
    else if (code != CURLE_OK)
        m_error = Curl().easy_strerror(code);
    m_done = true;
    return true;
}

bool HttpPost::Wait(std::chrono::milliseconds limit)
{
    using namespace std::chrono;
    const auto end = steady_clock::now() + limit;
    while (!Done())
    {
        // Rounded up: with 0.3 ms left this is 1, so the loop sleeps once more instead of giving
        // up early.
        const auto left = ceil<milliseconds>(end - steady_clock::now()).count();
        if (left <= 0)
            return false;
        Curl().multi_poll(m_transfers, nullptr, 0, int(left), nullptr);
    }
    return true;
}
