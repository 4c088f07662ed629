#include "server/Backend.h"

#include "platform/Device.h"
#include "platform/Files.h"
#include "platform/ServerAddress.h"
#include "server/GameServer.h"
#include "server/HttpListener.h"

Backend::Backend(const std::string& url, std::function<int64_t()> clock, std::optional<int64_t> seed)
    : m_dataFolder(Files::DataFolder())
{
    if (!url.empty())
    {
        ServerAddress::Current() = {url, Cipher::FromEnvironment()};
        return;
    }
    // Only here may the device id come from the seed: on a shared server, two runs would be one device.
    // A damaged one stays for the game to ask about.
    if (seed && !Device::IsIdDamaged())
        Device::UniqueId(seed);
    const Cipher cipher = Cipher::Fresh();
    m_server = std::make_unique<GameServer>(
        GameServer::Settings{Files::DataFolder() / "tessbrook.db", std::move(clock), seed});
    m_listener = std::make_unique<HttpListener>(*m_server, cipher, "127.0.0.1", 0, 2);
    ServerAddress::Current() = {m_listener->Url(), cipher};
}

Backend::~Backend() = default;
