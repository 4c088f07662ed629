#pragma once

#include "platform/Cipher.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <thread>

class GameServer;

// Puts a game server on a port: takes the encrypted form posts on threads of its own, until it is destroyed.
// A client must send its whole request within RequestSeconds of connecting, and one address holds at most
// ConnectionsPerAddress connections at a time (an IPv6 address counts by its first 64 bits); the others are closed at
// once, so that slow or idle clients never hold the workers that answer everybody else.
class HttpListener
{
public:
    static constexpr int RequestSeconds = 5, ReplySeconds = 5, ConnectionsPerAddress = 16;

    // The certificate chain and its private key, both PEM files, for a listener that speaks HTTPS.
    struct Tls
    {
        std::filesystem::path certificate, key;
    };

    // Port 0 takes a free one. Throws when the address cannot be had or the certificate not read.
    HttpListener(GameServer& server, Cipher cipher, const std::string& host, int port, size_t threads,
                 const std::optional<Tls>& tls = std::nullopt);
    ~HttpListener();

    const std::string& Url() const { return m_url; }

    // The workers that suit this machine: they mostly wait for the network and for the disk.
    static size_t ThreadsForMachine();

private:
    class Http;
    class Connections;

    std::unique_ptr<Connections> m_connections;
    std::unique_ptr<Http> m_http;
    std::string m_url;
    std::thread m_thread;
};
