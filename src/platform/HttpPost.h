#pragma once

#include "platform/Post.h"

// A post over HTTP or HTTPS, to a server elsewhere or on a port of this machine.
class HttpPost : public Post
{
public:
    // From names the local address to send from; the system picks one when it is empty.
    HttpPost(const std::string& url, std::string_view field, std::string_view value, const std::string& from = "");

    // The certificate authorities (a PEM file) that an HTTPS server's certificate must come from, in place of the
    // system's. Every post verifies the certificate and the host's name.
    static void TrustOnly(std::string authorities);
    // Opens the HTTP library ahead of the first post. Throws when it cannot.
    static void Prepare();
    ~HttpPost() override;

    bool Done() override;
    bool Wait(std::chrono::milliseconds limit) override;

private:
    void* m_transfers = nullptr;
    void* m_transfer = nullptr;
    struct curl_slist* m_headers = nullptr;
    std::string m_body;
    char m_detail[256] = "";
    bool m_done = false;
};
