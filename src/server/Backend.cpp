#include "server/Backend.h"

#include "platform/Device.h"
#include "platform/Files.h"
#include "platform/LocalServer.h"
#include "platform/ServerAddress.h"
#include "server/FormPost.h"
#include "server/GameServer.h"

namespace
{
// The game's own posts count as one sender, as they did when they came over a loopback connection.
constexpr std::string_view OwnSender = "127.0.0.1";
}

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
    m_local = std::make_shared<LocalServer>([server = m_server.get(), cipher](std::string_view body) {
        return FormPost::Answer(*server, cipher, body, OwnSender);
    });
    ServerAddress::Current() = {ServerAddress::InProcess, cipher, {}, m_local};
}

Backend::~Backend()
{
    if (!m_local)
        return;
    // Whatever the game still holds of a post then fails instead of reaching a server that is gone.
    m_local->Stop();
    if (ServerAddress::Current().local == m_local)
        ServerAddress::Current().local.reset();
}
