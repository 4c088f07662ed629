#pragma once

#include "platform/Cipher.h"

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
};
