#pragma once

#include "platform/Cipher.h"

#include <chrono>
#include <memory>

class LocalServer;

// Where the game finds its server. The program sets it before the scene starts.
struct ServerAddress
{
    // The address of a server that runs in this process, which is reached without a socket.
    static constexpr const char* InProcess = "local:";

    static ServerAddress& Current()
    {
        static ServerAddress address;
        return address;
    }

    std::string url;
    Cipher cipher;
    // How long game time stands still for a reply. Only scripted runs set it, which makes them repeat.
    std::chrono::milliseconds patience{0};
    // What answers the posts to InProcess, while the program runs its own server.
    std::shared_ptr<LocalServer> local;
};
