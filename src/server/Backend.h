#pragma once

#include "platform/FolderLock.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class GameServer;
class LocalServer;

// Gives the game a server for as long as it lives, and sets ServerAddress::Current to it: the one at the URL, with the
// key of the environment, or else one of its own in this process, with its database in the data folder, which the
// game's posts reach without a socket.
class Backend
{
public:
    // The clock and the seed are those of GameServer::Settings. Throws with a text meant for the player.
    explicit Backend(const std::string& url, std::function<int64_t()> clock = {},
                     std::optional<int64_t> seed = std::nullopt);
    ~Backend();

    bool IsLocal() const { return m_server != nullptr; }

private:
    // A second game would sign in to the same account, and the first could then save no more.
    FolderLock m_dataFolder;
    std::unique_ptr<GameServer> m_server;
    // Stopped before the server goes.
    std::shared_ptr<LocalServer> m_local;
};
