#pragma once

#include "platform/Cipher.h"

#include <chrono>

// Where the game finds its server. The program sets it before the scene starts.
struct ServerAddress
{
    static ServerAddress& Current()
    {
        static ServerAddress address;
        return address;
    }

    std::string url;
    Cipher cipher;
    // How long game time stands still for a reply. Only scripted runs set it, which makes them repeat.
    std::chrono::milliseconds patience{0};
};
