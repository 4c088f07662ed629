#pragma once

#include <chrono>
#include <string>
#include <string_view>

// One HTTP form post with a single field. It never blocks a frame: it moves on each time it is asked whether it is
// done.
class HttpPost
{
public:
    // Of a post and of a reply. A save lists every piece of equipment, and those drop for as long as the game runs:
    // this is room for half a million.
    static constexpr size_t MaxSize = 32 << 20;

    // From names the local address to send from; the system picks one when it is empty.
    HttpPost(const std::string& url, std::string_view field, std::string_view value, const std::string& from = "");

    // The certificate authorities (a PEM file) that an HTTPS server's certificate must come from, in place of the
    // system's. Every post verifies the certificate and the host's name.
    static void TrustOnly(std::string authorities);
    // Opens the HTTP library ahead of the first post. Throws when it cannot.
    static void Prepare();
    ~HttpPost();
    HttpPost(const HttpPost&) = delete;
    HttpPost& operator=(const HttpPost&) = delete;

    bool Done();
    // Blocks until the post is done or the time is up, and says whether it is done.
    bool Wait(std::chrono::milliseconds limit);

    const std::string& Text() const { return m_text; }
    // Empty unless the transport failed or the status was an error.
    const std::string& Error() const { return m_error; }

private:
    void* m_transfers = nullptr;
    void* m_transfer = nullptr;
    struct curl_slist* m_headers = nullptr;
    std::string m_body;
    std::string m_text;
    std::string m_error;
    char m_detail[256] = "";
    bool m_done = false;
};
