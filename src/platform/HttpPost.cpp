#include "platform/HttpPost.h"

#include <array>
#include <curl/curl.h>
#include <stdexcept>

namespace
{
constexpr long GiveUpSeconds = 60;

size_t Collect(char* data, size_t, size_t size, void* target)
{
    auto& text = *static_cast<std::string*>(target);
    if (text.size() + size > HttpPost::MaxSize)
        return 0;
    text.append(data, size);
    return size;
}

// As a form writes a value: letters, digits and "-._~" stay, every other byte is %XX. The library's own escape takes a
// tenth of a millisecond for every 10 KB, which a save of 40 KB would pay on every post.
void AppendFormValue(std::string& form, std::string_view value)
{
    static constexpr auto Plain = [] {
        std::array<bool, 256> plain{};
        for (const unsigned char letter :
             std::string_view("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~"))
            plain[letter] = true;
        return plain;
    }();
    constexpr char Digits[] = "0123456789ABCDEF";
    const size_t start = form.size();
    // At most three bytes for each; the unused room is cut off at the end.
    form.resize(start + 3 * value.size());
    char* out = form.data() + start;
    for (const char letter : value)
    {
        const auto byte = static_cast<unsigned char>(letter);
        if (Plain[byte])
            *out++ = letter;
        else
        {
            out[0] = '%';
            out[1] = Digits[byte >> 4];
            out[2] = Digits[byte & 15];
            out += 3;
        }
    }
    form.resize(size_t(out - form.data()));
}

bool IsLoopback(const std::string& url)
{
    CURLU* parts = curl_url();
    char* name = nullptr;
    curl_url_set(parts, CURLUPART_URL, url.c_str(), CURLU_GUESS_SCHEME);
    curl_url_get(parts, CURLUPART_HOST, &name, 0);
    const std::string host = name ? name : "";
    curl_free(name);
    curl_url_cleanup(parts);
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

void HttpPost::TrustOnly(std::string authorities)
{
    Authorities() = std::move(authorities);
}

HttpPost::HttpPost(const std::string& url, std::string_view field, std::string_view value, const std::string& from)
{
    static const CURLcode started = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (started != CURLE_OK)
        throw std::runtime_error(curl_easy_strerror(started));
    m_transfers = curl_multi_init();
    m_transfer = curl_easy_init();

    m_body.append(field).push_back('=');
    AppendFormValue(m_body, value);

    // Requests are minutes apart, so an open connection would only hold one of the server's threads.
    m_headers = curl_slist_append(curl_slist_append(nullptr, "Connection: close"), "Expect:");
    curl_easy_setopt(m_transfer, CURLOPT_URL, url.c_str());
    curl_easy_setopt(m_transfer, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(m_transfer, CURLOPT_HTTPHEADER, m_headers);
    curl_easy_setopt(m_transfer, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(m_body.size()));
    curl_easy_setopt(m_transfer, CURLOPT_POSTFIELDS, m_body.c_str());
    curl_easy_setopt(m_transfer, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(m_transfer, CURLOPT_WRITEDATA, &m_text);
    curl_easy_setopt(m_transfer, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(m_transfer, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(m_transfer, CURLOPT_TIMEOUT, GiveUpSeconds);
    curl_easy_setopt(m_transfer, CURLOPT_ERRORBUFFER, m_detail);
    curl_easy_setopt(m_transfer, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(m_transfer, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!from.empty())
        curl_easy_setopt(m_transfer, CURLOPT_INTERFACE, ("host!" + from).c_str());
    if (!Authorities().empty())
        curl_easy_setopt(m_transfer, CURLOPT_CAINFO, Authorities().c_str());
    if (IsLoopback(url))
        curl_easy_setopt(m_transfer, CURLOPT_PROXY, "");
    curl_multi_add_handle(m_transfers, m_transfer);
    Done();
}

HttpPost::~HttpPost()
{
    curl_multi_remove_handle(m_transfers, m_transfer);
    curl_easy_cleanup(m_transfer);
    curl_multi_cleanup(m_transfers);
    curl_slist_free_all(m_headers);
}

bool HttpPost::Done()
{
    if (m_done)
        return true;
    int running = 0, queued = 0;
    if (curl_multi_perform(m_transfers, &running) == CURLM_OK && running > 0)
        return false;
    const CURLMsg* outcome = curl_multi_info_read(m_transfers, &queued);
    const CURLcode code = outcome ? outcome->data.result : CURLE_FAILED_INIT;
    if (code == CURLE_PEER_FAILED_VERIFICATION || code == CURLE_SSL_CACERT_BADFILE)
        m_error = std::string("The server's certificate is not trusted, so nothing was sent: ") +
                  (*m_detail ? m_detail : curl_easy_strerror(code));
    else if (code != CURLE_OK)
        m_error = curl_easy_strerror(code);
    m_done = true;
    return true;
}

bool HttpPost::Wait(std::chrono::milliseconds limit)
{
    using namespace std::chrono;
    const auto end = steady_clock::now() + limit;
    while (!Done())
    {
        const auto left = ceil<milliseconds>(end - steady_clock::now()).count();
        if (left <= 0)
            return false;
        curl_multi_poll(m_transfers, nullptr, 0, int(left), nullptr);
    }
    return true;
}
