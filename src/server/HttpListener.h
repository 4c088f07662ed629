#pragma once

#include "platform/Cipher.h"

#include <memory>
#include <thread>

class GameServer;

// Puts a game server on a port: takes the encrypted form posts on threads of its own, until it is destroyed.
class HttpListener
{
public:
    // Port 0 takes a free one. Throws when the address cannot be had.
    HttpListener(GameServer& server, Cipher cipher, const std::string& host, int port, size_t threads);
    ~HttpListener();

    const std::string& Url() const { return m_url; }

private:
    class Http;

    std::unique_ptr<Http> m_http;
    std::string m_url;
    std::thread m_thread;
};
